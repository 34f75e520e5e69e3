#pragma once
// Numbers the screens use with forms, controls and message boxes, as the platform numbers them.
#include <cstdint>

namespace tmm::ui {

// Message box buttons, icons and default button (added together).
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton1 = 0;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;

// Message box answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Form.Show styles.
inline constexpr int Modeless = 0;
inline constexpr int Modal = 1;

// Why a form is being unloaded (QueryUnload's unloadMode).
inline constexpr int FormControlMenu = 0;  // the close box
inline constexpr int FormCode = 1;         // Unload from code
inline constexpr int AppWindows = 2;
inline constexpr int AppTaskManager = 3;
inline constexpr int FormMDIForm = 4;

// Window states.
inline constexpr int WindowNormal = 0;
inline constexpr int WindowMinimized = 1;
inline constexpr int WindowMaximized = 2;

// Form border styles.
inline constexpr int BorderNone = 0;
inline constexpr int BorderFixedSingle = 1;
inline constexpr int BorderSizable = 2;
inline constexpr int BorderFixedDialog = 3;
inline constexpr int BorderFixedToolWindow = 4;
inline constexpr int BorderSizableToolWindow = 5;

// Mouse pointers.
inline constexpr int PointerDefault = 0;
inline constexpr int PointerArrow = 1;
inline constexpr int PointerCross = 2;
inline constexpr int PointerIBeam = 3;
inline constexpr int PointerSizeAll = 5;
inline constexpr int PointerHourglass = 11;
inline constexpr int PointerNoDrop = 12;
inline constexpr int PointerArrowHourglass = 13;
inline constexpr int PointerHand = 99;  // stands in for a custom hand cursor

// Label and text alignment.
inline constexpr int AlignLeft = 0;
inline constexpr int AlignRight = 1;
inline constexpr int AlignCenter = 2;

// Check box values.
inline constexpr int Unchecked = 0;
inline constexpr int Checked = 1;
inline constexpr int Grayed = 2;

// Key codes (KeyDown/KeyUp) and characters (KeyPress).
inline constexpr int KeyBack = 8;
inline constexpr int KeyTab = 9;
inline constexpr int KeyReturn = 13;
inline constexpr int KeyShift = 16;
inline constexpr int KeyControl = 17;
inline constexpr int KeyMenu = 18;
inline constexpr int KeyEscape = 27;
inline constexpr int KeySpace = 32;
inline constexpr int KeyPageUp = 33;
inline constexpr int KeyPageDown = 34;
inline constexpr int KeyEnd = 35;
inline constexpr int KeyHome = 36;
inline constexpr int KeyLeft = 37;
inline constexpr int KeyUp = 38;
inline constexpr int KeyRight = 39;
inline constexpr int KeyDown = 40;
inline constexpr int KeyInsert = 45;
inline constexpr int KeyDelete = 46;
inline constexpr int KeyF1 = 112;
// Shift argument bits.
inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;
// Mouse buttons.
inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int MiddleButton = 4;

// Colours are 0x00BBGGRR as the platform stores them (&HC0FFFF is light yellow). Values with the
// top bit set name a system colour.
using Color = std::uint32_t;
constexpr Color RGB(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr Color vbBlack = 0x000000;
inline constexpr Color vbWhite = 0xFFFFFF;
inline constexpr Color vbRed = 0x0000FF;
inline constexpr Color vbGreen = 0x00FF00;
inline constexpr Color vbBlue = 0xFF0000;
inline constexpr Color vbYellow = 0x00FFFF;
inline constexpr Color SysButtonFace = 0x8000000F;
inline constexpr Color SysButtonText = 0x80000012;
inline constexpr Color SysWindowBackground = 0x80000005;
inline constexpr Color SysWindowText = 0x80000008;
inline constexpr Color SysHighlight = 0x8000000D;
inline constexpr Color SysInfoBackground = 0x80000018;
inline constexpr bool IsSystemColor(Color c) {
    return (c & 0x80000000u) != 0;
}
// The RGB value a colour shows as (system colours as the classic desktop scheme draws them).
Color ResolveColor(Color c);

// Twips: 1440 to the inch, 15 to a pixel at 96 dots per inch.
inline constexpr int TwipsPerPixel = 15;

}  // namespace tmm::ui
