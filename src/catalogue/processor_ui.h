#pragma once
// What the part-number processor needs of the screens: a message box, the part-number entry
// screen and the main menu's part-number label. The UI layer implements it; tests record calls.
#include <string>

namespace tmm::catalogue {

// Message box button and icon values as the platform numbers them.
inline constexpr int kMsgOkOnly = 0;
inline constexpr int kMsgCritical = 16;

struct ProcessorUi {
    virtual ~ProcessorUi() = default;
    // A modal message box with an OK button (plus the icon in `buttons`).
    virtual void MsgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
    // Shows the entry screen Form9 (loading it first if needed), empties its box Text1 and gives
    // the box the focus.
    virtual void ShowPartNumberEntry() = 0;
    // The caption of the main menu's part-number label (Form3.Label3).
    virtual void SetMainMenuPartNumber(const std::string& partNumber) = 0;
};

}  // namespace tmm::catalogue
