#pragma once
// The application form's inputs as data: which field each of the 51 text boxes edits, which
// filled flag each input keeps, which flags each of the twelve tabs counts, and the light a tab
// shows for them. The form screen and its tests read these tables; nothing here touches a screen.
#include <cstdint>
#include <string>
#include <string_view>

#include "shared/state.h"

namespace tmm::forms {

inline constexpr int kTextBoxCount = 51;
inline constexpr int kTabCount = 12;

// The filled flag of text box `box` (1 .. 51): 1 to 10, then 13 to 20, 23, 24, 26, 27, 29 to 50
// and 53 to 59 (the other indices belong to the option groups and the check box).
int FlagOfTextBox(int box);

// The string a text box edits: the sender's details of `UserInfo` for boxes 1 to 7 (name,
// company, two address lines, job title, phone, fax), then the 44 text fields of the form in the
// order of the data file for boxes 8 to 51.
std::string& FieldOfTextBox(State& s, int box);

// The filled value of a text box holding `text`: 1 for any text at all (blanks count), else 0 -
// but the shock details (box 17) count as filled while the vibration box is not ticked ("NO"),
// and the oscillation angle and frequency (boxes 21, 22) while the bearing does not oscillate.
std::int16_t TextBoxFlag(const ApplicationFormData& d, int box, std::string_view text);

// The flags of the option groups and the check box follow their fields: 1 once answered, 0 while
// the field is empty (as after File > New). Writes flags 11, 12, 21, 22, 25, 28, 51 and 52.
void SyncKeywordFlags(ApplicationFormData& d);

// The range of flags a tab counts (tab 0 .. 11).
struct FlagRange {
    int first = 0;
    int last = 0;
    int Count() const { return last - first + 1; }
};
FlagRange FlagsOfTab(int tab);
// The tabs' captions, FROM to REMARKS.
std::string_view TabCaption(int tab);

enum class TabLight { Red, Yellow, Green };
// Red with none of the tab's flags set, green with all, yellow in between.
TabLight LightOfTab(const ApplicationFormData& d, int tab);
// The light's icon, relative to the installation folder.
std::string_view LightIcon(TabLight light);

}  // namespace tmm::forms
