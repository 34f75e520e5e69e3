#pragma once
// What a change of the display unit system does to the application form's answers that carry a
// unit (loads, moments, lengths, temperatures): each keeps its physical meaning in the new units.
#include "shared/application_form_data.h"

namespace tmm::forms {

// Rewrites the answers that carry a unit from one unit system to the other (`toUs`: metric to
// US, else US to metric). An answer that is a number is converted and written with five
// significant digits; the exact value behind it is kept while the answer reads as written, so a
// change and back restores what was typed. An answer holding a number among other words cannot
// be converted: it keeps its words and says the unit it was typed in ("100 to 200 pounds").
// Answers without a digit ("Catalog", empty) stay as they are.
void ConvertApplicationFormUnits(ApplicationFormData& d, bool toUs);

}  // namespace tmm::forms
