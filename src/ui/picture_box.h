#pragma once
// A picture box: a container whose drawing area is a ui::Canvas. What the program draws stays
// in the canvas's display list (the persistent image), so the box repaints itself after being
// covered and SavePicture writes what was drawn. It can hold a picture, shown stretched over the
// box beneath the drawing, and it holds other controls as a frame does.
//
// Mouse events reach the program in the canvas's scale (user units), as the platform reports
// them for a picture box with a user scale.
#include "ui/canvas.h"
#include "ui/controls.h"

namespace tmm::ui {

class PictureBox : public Frame {
public:
    PictureBox(Container where, std::string name);

    // The drawing area; its device size follows the box's size.
    Canvas& canvas() { return canvas_; }
    const Canvas& canvas() const { return canvas_; }
    // Tells the backend to show what was drawn since the last time.
    void Refresh();

    const Picture& picture() const { return picture_; }
    void SetPicture(const Picture& p);
    void SetBackColor(Color c);

    // A box that acts when clicked (a thumbnail that opens its graph, a colour swatch) is used by
    // keyboard too: it is a Tab stop, takes the focus (shown as a dotted frame) and Space clicks it.
    bool KeyboardClick() const { return keyboardClick_; }
    void SetKeyboardClick(bool k);
    bool CanTakeFocus() const override { return keyboardClick_; }
    bool DefaultKeyAction(int keyAscii) override;

    // For backends: the user's mouse at a point of the box in twips from its top-left corner.
    // Releasing the left button also clicks the box.
    void UserMouseDown(int button, int shift, double xTwips, double yTwips);
    void UserMouseMove(int button, int shift, double xTwips, double yTwips);
    void UserMouseUp(int button, int shift, double xTwips, double yTwips);

protected:
    void GeometryChanged() override;

private:
    Canvas canvas_;
    Picture picture_;
    bool keyboardClick_ = false;
};

// A vertical scroll bar: Value between Min and Max (Min at the top). Setting Value from code fires
// Change; the user dragging the thumb fires Scroll while it moves and Change when it is dropped.
class VScrollBar : public Control {
public:
    VScrollBar(Container where, std::string name);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }
    int SmallChange() const { return smallChange_; }
    int LargeChange() const { return largeChange_; }
    // The range and steps are 16-bit values as on the platform: outside -32768..32767 raises
    // run-time error 380. A value outside the range raises 380 too.
    void SetMin(int v);
    void SetMax(int v);
    void SetValue(int v);
    void SetSmallChange(int v);
    void SetLargeChange(int v);

    std::function<void()> OnChange;
    std::function<void()> OnScroll;

    // The user moves the thumb to `v` (tracking: Scroll) or lets it go there (Change).
    void UserScroll(int v, bool tracking);

    // A bar is a Tab stop and the keyboard moves it as on the desktop: the arrow keys by
    // SmallChange, Page Up and Page Down by LargeChange, Home and End to Min and Max (Change fires).
    bool CanTakeFocus() const override { return true; }
    bool DefaultKeyDownAction(int keyCode, int shift) override;

private:
    int min_ = 0, max_ = 32767, value_ = 0, smallChange_ = 1, largeChange_ = 1;
};

// The same bar lying horizontally: its minimum at the left.
class HScrollBar : public VScrollBar {
public:
    HScrollBar(Container where, std::string name) : VScrollBar(where, std::move(name)) {}
};

}  // namespace tmm::ui
