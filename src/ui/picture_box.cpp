/*
 * Implements the picture box and the two scroll bars. A PictureBox keeps its canvas's device size
 * equal to its own size from construction onward, and turns backend mouse positions in twips into
 * the canvas's user units before raising mouse events. VScrollBar holds Min, Max and Value as
 * 16-bit values, with Value kept between the smaller and larger of Min and Max. It fires OnChange
 * for changes from code, the keyboard or a dropped thumb, and OnScroll while the user drags.
 */
#include "ui/picture_box.h"

#include <algorithm>

#include "runtime/errors.h"
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::ui {

// A picture box starts with no border and an empty caption. Its canvas takes its text metrics from
// the backend, and its device size starts at the box's size.
PictureBox::PictureBox(Container where, std::string name) : Frame(where, std::move(name)) {
    SetBorderStyle(0);
    SetCaption("");
    canvas_.SetTextMetrics(form().app().backend().CanvasTextMetrics());
    canvas_.SetDeviceSize(Width(), Height());
}

// Each move or resize sets the canvas's device area to the box's new size, so the user scale keeps
// spanning the whole box.
void PictureBox::GeometryChanged() {
    canvas_.SetDeviceSize(Width(), Height());
}

// Nothing changes here; reporting Prop::Picture is what makes the backend show the canvas's new
// drawing.
void PictureBox::Refresh() {
    Changed(Prop::Picture);
}

void PictureBox::SetPicture(const Picture& p) {
    Update(picture_, p, Prop::Picture);
}

void PictureBox::SetBackColor(Color c) {
    canvas_.SetBackColor(c);
    Control::SetBackColor(c);
}

void PictureBox::SetKeyboardClick(bool k) {
    SetTabStop(k);
    Update(keyboardClick_, k, Prop::Appearance);
}

// Only Space clicks, and only when KeyboardClick is set; returning false leaves every other key to
// the default handling.
bool PictureBox::DefaultKeyAction(int keyAscii) {
    if (!keyboardClick_ || keyAscii != KeySpace) return false;
    FireClick();
    return true;
}

// For a canvas whose scale runs from 0 to 100 across the box, a press at its middle arrives as x =
// 50.
void PictureBox::UserMouseDown(int button, int shift, double xTwips, double yTwips) {
    MouseDown(button, shift, canvas_.FromDeviceX(xTwips), canvas_.FromDeviceY(yTwips));
}
void PictureBox::UserMouseMove(int button, int shift, double xTwips, double yTwips) {
    MouseMove(button, shift, canvas_.FromDeviceX(xTwips), canvas_.FromDeviceY(yTwips));
}
void PictureBox::UserMouseUp(int button, int shift, double xTwips, double yTwips) {
    MouseUp(button, shift, canvas_.FromDeviceX(xTwips), canvas_.FromDeviceY(yTwips));
    // A left-button press and release on the box is also its Click, as on the platform.
    if (button == LeftButton) Click();
}

namespace {
// Every range and step setter runs this check first, so a value outside the 16-bit range raises
// error 380 before any field changes.
void Check16(int v) {
    if (v < -32768 || v > 32767) rt::Raise(380, "Invalid property value");
}
}  // namespace

VScrollBar::VScrollBar(Container where, std::string name)
    : Control(where, ControlKind::Custom, std::move(name)) {}

// If Value falls outside the new range, it moves to Min through SetValue, which may fire Change.
// For example, Min set to 10 with Max 20 and Value 5 gives Value 10. Min above Max is allowed.
void VScrollBar::SetMin(int v) {
    Check16(v);
    min_ = v;
    Changed(Prop::Value);
    if (value_ < std::min(min_, max_) || value_ > std::max(min_, max_)) SetValue(min_);
}

// This mirrors SetMin: lowering Max to 50 while Value is 80 moves Value to 50.
void VScrollBar::SetMax(int v) {
    Check16(v);
    max_ = v;
    Changed(Prop::Value);
    if (value_ < std::min(min_, max_) || value_ > std::max(min_, max_)) SetValue(max_);
}

// The range check comes before any change, so an invalid value leaves Value as it was. Change
// fires only on a real change while the control is Live.
void VScrollBar::SetValue(int v) {
    if (v < std::min(min_, max_) || v > std::max(min_, max_)) rt::Raise(380, "Invalid property value");
    if (!Update(value_, v, Prop::Value)) return;
    if (OnChange && Live()) OnChange();
}

void VScrollBar::SetSmallChange(int v) {
    Check16(v);
    if (v < 0) rt::Raise(380, "Invalid property value");
    smallChange_ = v;
    Changed(Prop::Value);
}

void VScrollBar::SetLargeChange(int v) {
    Check16(v);
    if (v < 0) rt::Raise(380, "Invalid property value");
    largeChange_ = v;
    Changed(Prop::Value);
}

// Dispatch runs the move for the app. A bar that cannot take input ignores it, and the position is
// clamped: with a range of 0 to 100 and Value 100, a drag to 150 fires no Scroll. Value is written
// directly, not through SetValue.
void VScrollBar::UserScroll(int v, bool tracking) {
    app().Dispatch([&] {
        if (!CanReceiveUserInput()) return;
        v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
        if (tracking) {
            if (v == value_) return;
            value_ = v;
            if (OnScroll) OnScroll();
        } else {
            bool changed = v != value_;
            value_ = v;
            if (changed && OnChange) OnChange();
        }
    });
}

// Ctrl and Alt combinations are left to other handlers.
bool VScrollBar::DefaultKeyDownAction(int keyCode, int shift) {
    if (shift & (CtrlMask | AltMask)) return false;
    // Down and Right go towards Max, Up and Left towards Min, whichever end is the larger.
    const int towardsMax = max_ >= min_ ? 1 : -1;
    int v = value_;
    switch (keyCode) {
        case KeyDown:
        case KeyRight:
            // With Min 100, Max 0 and SmallChange 5, towardsMax is -1, so Down takes Value 50 to
            // 45.
            v += towardsMax * smallChange_;
            break;
        case KeyUp:
        case KeyLeft:
            v -= towardsMax * smallChange_;
            break;
        case KeyPageDown:
            v += towardsMax * largeChange_;
            break;
        case KeyPageUp:
            v -= towardsMax * largeChange_;
            break;
        case KeyHome:
            v = min_;
            break;
        case KeyEnd:
            v = max_;
            break;
        default:
            return false;
    }
    // The key counts as handled even when the bar cannot take input.
    if (CanReceiveUserInput()) SetValue(std::clamp(v, std::min(min_, max_), std::max(min_, max_)));
    return true;
}

}  // namespace tmm::ui
