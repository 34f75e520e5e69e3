#pragma once
// How a computation shows a message box without knowing the screens: one port, which the program
// implements with real message boxes and tests with a recording double. The button, icon and
// answer values are the platform's, and the UI layer uses these same constants.
#include <string>

namespace tmm {

namespace msgbox {
// Buttons (one of these) ...
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
// ... plus an icon.
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
// ... plus the default button.
inline constexpr int DefaultButton1 = 0;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
// The button pressed.
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace msgbox

class MessagePort {
public:
    virtual ~MessagePort() = default;
    // A modal message box: the prompt, the buttons plus icon, and the title (empty: the program's
    // title). Returns the button pressed (msgbox::Ok, msgbox::Yes, ...).
    virtual int MsgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
};

}  // namespace tmm
