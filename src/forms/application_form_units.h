#pragma once
// What a change of the display unit system does to the application form's answers that carry a
// unit (loads, moments, lengths, temperatures): each keeps its physical meaning in the new units.
#include <string>
#include <string_view>

#include "shared/application_form_data.h"

namespace tmm::forms {

// Rewrites the answers that carry a unit from one unit system to the other (`toUs`: metric to
// US, else US to metric). An answer that is a number is converted and written as every converted
// value is (ConvertedText, seven significant digits: "4.448222", "4.448222E+39"); while
// the answer reads as written, the exact value behind it is what a further change converts. An
// answer holding a number among other words cannot be converted: it keeps its words and says the
// unit it was typed in ("100 to 200 pounds"), and no unit in force is written beside it
// (AnswerNamesItsUnit). A change back to the units an answer was typed in gives back the text the
// user typed, to the character, while the answer reads as the change wrote it. An answer that
// already names a unit, of its own kind or another ("400 N" as a length), is left as typed.
// Answers without a digit ("Catalog", empty) stay as they are.
void ConvertApplicationFormUnits(ApplicationFormData& d, bool toUs);

// The user typed `answer` (a field of `d`) again, perhaps to the same text a change of units
// wrote: that text is the answer now, with no earlier typing behind it.
void AnswerRetyped(ApplicationFormData& d, const std::string& answer);

// Whether an answer ends with a unit of the form's own ("100 to 200 pounds", "400 N", "20 deg. C"):
// the form, its printout and its document then write no unit in force beside it, which would
// contradict it ("100 to 200 pounds N").
bool AnswerNamesItsUnit(std::string_view answer);

// `unit` (the unit in force, as written after an answer) or nothing when the answer names its own.
std::string UnitAfterAnswer(std::string_view answer, const std::string& unit);

}  // namespace tmm::forms
