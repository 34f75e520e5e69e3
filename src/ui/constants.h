#pragma once
// Numbers the screens use with forms, controls and message boxes, as the platform numbers them.
#include <cstdint>

#include "shared/message_port.h"

namespace tmm::ui {

// Message box buttons, icons and default button (added together), and the answers: the one set
// of values computations use too.
using msgbox::OkOnly;
using msgbox::OkCancel;
using msgbox::AbortRetryIgnore;
using msgbox::YesNoCancel;
using msgbox::YesNo;
using msgbox::RetryCancel;
using msgbox::Critical;
using msgbox::Question;
using msgbox::Exclamation;
using msgbox::Information;
using msgbox::DefaultButton1;
using msgbox::DefaultButton2;
using msgbox::DefaultButton3;
inline constexpr int vbOK = msgbox::Ok;
inline constexpr int vbCancel = msgbox::Cancel;
inline constexpr int vbAbort = msgbox::Abort;
inline constexpr int vbRetry = msgbox::Retry;
inline constexpr int vbIgnore = msgbox::Ignore;
inline constexpr int vbYes = msgbox::Yes;
inline constexpr int vbNo = msgbox::No;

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
inline constexpr Color SysButtonShadow = 0x80000010;
inline constexpr Color SysGrayText = 0x80000011;
inline constexpr Color SysInfoBackground = 0x80000018;
inline constexpr bool IsSystemColor(Color c) {
    return (c & 0x80000000u) != 0;
}
// The RGB value a colour shows as (system colours as the classic desktop scheme draws them).
Color ResolveColor(Color c);

// Twips: 1440 to the inch, 15 to a pixel at 96 dots per inch.
inline constexpr int TwipsPerPixel = 15;

}  // namespace tmm::ui
