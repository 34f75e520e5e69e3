#pragma once
// A form: a window with its controls. A screen derives from Form, declares its controls as
// members and overrides the Form_ handlers it needs. The App owns every form: touching a form
// through App::form<T>() loads it; Unload resets it to its designed state (the next touch makes
// a new one), so screens reach forms through the App, never through kept references.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/constants.h"
#include "ui/controls.h"
#include "ui/picture.h"

namespace tmm::ui {

class App;
class FormPeer;

class Form {
public:
    Form(App& app, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    App& app() const { return app_; }
    const std::string& Name() const { return name_; }

    // Lifecycle. Show makes the form visible and active (a modal Show returns when the form is
    // hidden or unloaded); Hide hides it (the next of this program's windows becomes active);
    // Unload asks QueryUnload and Unload, hides and unloads it. Returns false when cancelled.
    void Show(int style = Modeless);
    void Hide();
    bool Unload();
    bool IsLoaded() const { return loaded_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool IsModal() const { return modal_; }
    bool IsActive() const;

    // Properties.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view c);
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color c);
    // Position of the window and size of its client area, in twips.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { Move(v, top_, width_, height_); }
    void SetTop(int v) { Move(left_, v, width_, height_); }
    void SetWidth(int v) { Move(left_, top_, v, height_); }
    void SetHeight(int v) { Move(left_, top_, width_, v); }
    void Move(int left, int top, int width, int height);
    int ScaleWidth() const { return width_; }
    int ScaleHeight() const { return height_; }
    // Repaints the window at once (inside a long handler).
    void Refresh() { Notify(Prop::Refresh); }
    // left = (screen width - width) / 2, top = (screen height - height) / 2.
    void CenterOnScreen();
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int p);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool k) { keyPreview_ = k; }
    // Escape that the window leaves untaken (no handler swallows it, no Cancel button takes it)
    // closes the window as its close box does: for windows that Escape hides as a class.
    bool EscapeCloses() const { return escapeCloses_; }
    void SetEscapeCloses(bool e) { escapeCloses_ = e; }
    const Picture& Icon() const { return icon_; }
    void SetIcon(const Picture& p);
    // The form's own picture: painted as the background at the top left corner, unscaled, under
    // every control.
    const Picture& picture() const { return picture_; }
    void SetPicture(const Picture& p);
    int WindowState() const { return windowState_; }
    void SetWindowState(int s);
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int s);
    bool MaxButton() const { return maxButton_; }
    void SetMaxButton(bool b);
    bool MinButton() const { return minButton_; }
    void SetMinButton(bool b);
    bool ControlBox() const { return controlBox_; }
    void SetControlBox(bool b);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);

    // The control with the focus, or nullptr.
    Control* ActiveControl() const { return focus_; }
    // The control Tab (forward) or Shift+Tab moves the focus to from `from` (nullptr: from the
    // form itself): the next in TabIndex order (ties in the order they were made) that takes the
    // focus and is a tab stop, going round; nullptr when there is none. A control on a tab of a
    // tab control that is not selected counts: reaching it selects its tab.
    Control* NextTabStop(const Control* from, bool forward) const;
    // The first tab stop of the controls inside `container`, or nullptr.
    Control* FirstTabStopIn(const Control& container) const;
    // Moves the focus to `c` as Tab does: the tabs that hold it are selected first.
    void TabFocus(Control& c);
    // The controls in the order they were made (containers before what they hold).
    const std::vector<Control*>& controls() const { return controls_; }
    // Top-level menu items, in order.
    std::vector<Menu*> menus() const;

    // The user's actions (each one event of the application): the close box, and a key pressed
    // while the form itself (no control) has the focus.
    void Close();
    bool PressKey(int keyCode, int shift = 0, int keyAscii = 0);
    void Click();
    // The pointer moved over the form's own surface (not over a control), in twips.
    void MouseMove(int button, int shift, double x, double y);

    // For backends.
    FormPeer* peer() const { return peer_.get(); }
    // The user moved the focus to `c` (nullptr: to the form).
    void UserFocus(Control* c);
    // The window was moved or resized by the user (sizes in twips).
    void UserMoved(int left, int top, int width, int height);
    // The key pipeline shared by controls and the form: KeyPreview, Default and Cancel buttons,
    // the control's handlers and, with `defaultAction`, its own action (a backend whose widget
    // edits text itself passes false and applies the outcome).
    struct KeyOutcome {
        int keyCode = 0;   // after KeyDown (0: swallowed)
        int keyAscii = 0;  // after KeyPress and the Default/Cancel buttons (0: swallowed)
        bool swallowed = false;
    };
    KeyOutcome DispatchKey(Control* target, int keyCode, int shift, int keyAscii, bool defaultAction = true);

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {}
    virtual void Form_Unload(int& /*cancel*/) {}
    virtual void Form_Resize() {}
    virtual void Form_Click() {}
    virtual void Form_KeyDown(int& /*keyCode*/, int /*shift*/) {}
    virtual void Form_KeyUp(int& /*keyCode*/, int /*shift*/) {}
    virtual void Form_KeyPress(int& /*keyAscii*/) {}
    virtual void Form_MouseMove(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    // For a window that stays loaded for the run: from Form_QueryUnload, the close box only hides
    // it; the program's own end still unloads it.
    void HideOnCloseBox(int& cancel, int unloadMode);

private:
    friend class App;
    friend class Control;
    void Register(Control* c);
    void Unregister(Control* c);
    void MoveFocus(Control* c);
    CommandButton* FindButton(bool wantDefault) const;
    std::vector<Control*> TabOrder() const;
    // Takes the focus by Tab, group of choices aside; a tab stop is also its group's stop.
    bool Reachable(const Control& c) const;
    bool IsTabStop(const Control& c) const;
    // The keys the form handles itself: Tab, and the keys that change the tab of a tab control.
    bool NavigationKey(Control* target, int keyCode, int shift);
    bool PageKeyScrollsWindow(Control* target, int keyCode, int shift);
    Control* FindAccessKey(int keyCode) const;
    void Notify(Prop p);

    App& app_;
    std::string name_;
    std::vector<Control*> controls_;
    Control* focus_ = nullptr;
    std::unique_ptr<FormPeer> peer_;
    bool loaded_ = false;
    bool visible_ = false;
    bool modal_ = false;
    bool shownOnce_ = false;
    std::string caption_;
    Color backColor_ = SysButtonFace;
    int left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    int mousePointer_ = PointerDefault;
    bool keyPreview_ = false;
    bool escapeCloses_ = false;
    Picture icon_;
    Picture picture_;
    int windowState_ = WindowNormal;
    int borderStyle_ = BorderSizable;
    bool maxButton_ = true;
    bool minButton_ = true;
    bool controlBox_ = true;
    bool enabled_ = true;
};

}  // namespace tmm::ui
