#include "ui/form.h"

#include <algorithm>

#include "ui/app.h"
#include "ui/backend.h"
#include "ui/picture_box.h"
#include "ui/tab_control.h"

namespace tmm::ui {

Form::Form(App& app, std::string name) : app_(app), name_(std::move(name)) {}

Form::~Form() = default;

void Form::Register(Control* c) {
    c->tabIndex_ = static_cast<int>(controls_.size());
    controls_.push_back(c);
    if (peer_) peer_->ControlAdded(*c);
}

void Form::Unregister(Control* c) {
    if (focus_ == c) focus_ = nullptr;
    std::erase(controls_, c);
    if (peer_) peer_->ControlRemoved(*c);
}

void Form::Notify(Prop p) {
    if (peer_) peer_->FormChanged(p);
}

std::vector<Menu*> Form::menus() const {
    std::vector<Menu*> out;
    for (Control* c : controls_)
        if (c->kind() == ControlKind::Menu && !static_cast<Menu*>(c)->parentMenu())
            out.push_back(static_cast<Menu*>(c));
    return out;
}

void Form::Show(int style) {
    app_.ShowForm(*this, style);
}
void Form::HideOnCloseBox(int& cancel, int unloadMode) {
    if (unloadMode != FormControlMenu) return;
    cancel = 1;
    Hide();
}

void Form::Hide() {
    app_.HideForm(*this);
}

bool Form::Unload() {
    bool done = true;
    App& a = app_;
    a.Dispatch([&] { done = a.UnloadForm(*this, FormCode); });
    return done;
}

void Form::SetVisible(bool v) {
    if (v)
        Show();
    else
        Hide();
}

bool Form::IsActive() const {
    return app_.ActiveForm() == this;
}

void Form::SetCaption(std::string_view c) {
    if (AssignChanged(caption_, c)) Notify(Prop::Caption);
}

void Form::SetBackColor(Color c) {
    if (AssignChanged(backColor_, c)) Notify(Prop::Appearance);
}

void Form::Move(int left, int top, int width, int height) {
    bool resized = width != width_ || height != height_;
    if (!resized && left == left_ && top == top_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Notify(Prop::Geometry);
    if (resized && loaded_) Form_Resize();
}

void Form::UserMoved(int left, int top, int width, int height) {
    app_.Dispatch([&] {
        bool resized = width != width_ || height != height_;
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        if (resized && loaded_) Form_Resize();
    });
}

void Form::CenterOnScreen() {
    Screen& s = app_.screen();
    Move((s.Width() - width_) / 2, (s.Height() - height_) / 2, width_, height_);
}

void Form::SetMousePointer(int p) {
    if (AssignChanged(mousePointer_, p)) Notify(Prop::Appearance);
}

void Form::SetIcon(const Picture& p) {
    icon_ = p;
    Notify(Prop::Picture);
}

void Form::SetPicture(const Picture& p) {
    if (AssignChanged(picture_, p)) Notify(Prop::Picture);
}

void Form::SetWindowState(int s) {
    if (AssignChanged(windowState_, s)) Notify(Prop::Geometry);
}

void Form::SetBorderStyle(int s) {
    if (AssignChanged(borderStyle_, s)) Notify(Prop::Appearance);
}

void Form::SetMaxButton(bool b) {
    if (AssignChanged(maxButton_, b)) Notify(Prop::Appearance);
}

void Form::SetMinButton(bool b) {
    if (AssignChanged(minButton_, b)) Notify(Prop::Appearance);
}

void Form::SetControlBox(bool b) {
    if (AssignChanged(controlBox_, b)) Notify(Prop::Appearance);
}

void Form::SetEnabled(bool e) {
    if (AssignChanged(enabled_, e)) Notify(Prop::Enabled);
}

void Form::MoveFocus(Control* c) {
    if (focus_ == c) return;
    Control* old = focus_;
    focus_ = c;
    if (peer_) peer_->FocusChanged(c);
    if (!loaded_) return;
    if (old && old->OnLostFocus) old->OnLostFocus();
    if (focus_ == c && c && c->OnGotFocus) c->OnGotFocus();
}

void Form::UserFocus(Control* c) {
    app_.Dispatch([&] {
        if (!loaded_ || focus_ == c) return;
        if (c && (!c->CanTakeFocus() || !c->ShownOnForm() || !c->EnabledOnForm())) return;
        MoveFocus(c);
    });
}

void Form::Close() {
    App& a = app_;
    a.Dispatch([&] {
        // Input limited to one control (InputOnlyTo) keeps every window open.
        if (!a.BlockedByModal(*this) && a.InputOnlyControl() == nullptr) a.UnloadForm(*this, FormControlMenu);
    });
}

bool Form::PressKey(int keyCode, int shift, int keyAscii) {
    bool result = false;
    app_.Dispatch([&] {
        if (loaded_ && enabled_ && !app_.BlockedByModal(*this))
            result = !DispatchKey(focus_, keyCode, shift, keyAscii).swallowed;
    });
    return result;
}

void Form::Click() {
    app_.Dispatch([&] {
        if (loaded_ && enabled_ && !app_.BlockedByModal(*this)) Form_Click();
    });
}

void Form::MouseMove(int button, int shift, double x, double y) {
    app_.Dispatch([&] {
        if (loaded_ && enabled_ && !app_.BlockedByModal(*this)) Form_MouseMove(button, shift, x, y);
    });
}

Control* Form::FindAccessKey(int keyCode) const {
    if (keyCode <= 0 || keyCode > 127) return nullptr;
    for (Control* c : controls_) {
        const std::string* caption = nullptr;
        if (c->kind() == ControlKind::CommandButton)
            caption = &static_cast<CommandButton*>(c)->Caption();
        else if (c->kind() == ControlKind::OptionButton)
            caption = &static_cast<OptionButton*>(c)->Caption();
        else if (c->kind() == ControlKind::CheckBox)
            caption = &static_cast<CheckBox*>(c)->Caption();
        if (caption && CommandButton::AccessKey(*caption) == static_cast<char>(keyCode) && c->ShownOnForm() &&
            c->EnabledOnForm())
            return c;
    }
    return nullptr;
}

std::vector<Control*> Form::TabOrder() const {
    std::vector<Control*> order(controls_);
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    return order;
}

bool Form::Reachable(const Control& c) const {
    if (!c.CanTakeFocus() || !c.TabStop() || !c.EnabledOnForm() || c.kind() == ControlKind::Menu) return false;
    for (const Control* x = &c; x; x = x->container()) {
        if (x->Visible()) continue;
        // A page is hidden only while another tab is selected; an enabled tab can be selected.
        const auto* page = dynamic_cast<const TabPage*>(x);
        if (!page || !page->owner().TabEnabled(page->Index())) return false;
    }
    return true;
}

bool Form::IsTabStop(const Control& c) const {
    if (!Reachable(c)) return false;
    if (!c.InChoiceGroup()) return true;
    // A group of choices is one stop: its chosen member, else its first.
    const Control* first = nullptr;
    for (const Control* m : TabOrder()) {
        if (!m->InChoiceGroup() || m->kind() != c.kind() || m->container() != c.container() || !Reachable(*m)) continue;
        if (m->Chosen()) return m == &c;
        if (!first) first = m;
    }
    return first == &c;
}

Control* Form::NextTabStop(const Control* from, bool forward) const {
    const std::vector<Control*> order = TabOrder();
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    if (n == 0) return nullptr;
    const auto at = std::find(order.begin(), order.end(), from);
    // From the form itself, forward starts at the first control and backward at the last.
    std::ptrdiff_t i = at == order.end() ? (forward ? -1 : n) : at - order.begin();
    for (std::ptrdiff_t step = 0; step < n; ++step) {
        i = ((forward ? i + 1 : i - 1) % n + n) % n;
        Control* c = order[static_cast<std::size_t>(i)];
        if (c != from && IsTabStop(*c)) return c;
    }
    return nullptr;
}

Control* Form::FirstTabStopIn(const Control& container) const {
    for (Control* c : TabOrder()) {
        if (!IsTabStop(*c)) continue;
        for (const Control* x = c->container(); x; x = x->container())
            if (x == &container) return c;
    }
    return nullptr;
}

void Form::TabFocus(Control& c) {
    // Outermost first, so a page inside a page is shown by both its tabs.
    std::vector<TabPage*> pages;
    for (Control* x = c.container(); x; x = x->container())
        if (auto* page = dynamic_cast<TabPage*>(x); page && !page->Visible()) pages.push_back(page);
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) (*it)->owner().SetTab((*it)->Index());
    c.SetFocus();
}

bool Form::NavigationKey(Control* target, int keyCode, int shift) {
    const bool ctrl = (shift & CtrlMask) != 0, alt = (shift & AltMask) != 0, back = (shift & ShiftMask) != 0;
    if (alt) return false;
    if (keyCode == KeyTab && !ctrl) {
        if (Control* next = NextTabStop(target, !back)) TabFocus(*next);
        return true;
    }
    // The arrow keys move within a group of choices (the options of its container, or its click
    // areas made choices), round from the last to the first, and select the one they reach, as on
    // the desktop.
    const bool arrow = keyCode == KeyUp || keyCode == KeyDown || keyCode == KeyLeft || keyCode == KeyRight;
    if (arrow && !ctrl && target && target->InChoiceGroup()) {
        const bool forward = keyCode == KeyDown || keyCode == KeyRight;
        std::vector<Control*> group;
        for (Control* c : TabOrder())
            if (c->InChoiceGroup() && c->kind() == target->kind() && c->container() == target->container() &&
                (c == target || (c->CanTakeFocus() && c->EnabledOnForm() && c->ShownOnForm())))
                group.push_back(c);
        // Up and Down keep to the column of a group laid out in rows and columns (the one above or
        // below, round within the column); a group of one column or one row goes in its order.
        if (keyCode == KeyUp || keyCode == KeyDown) {
            std::vector<Control*> column;
            for (Control* c : group)
                if (c->Left() < target->Left() + target->Width() && target->Left() < c->Left() + c->Width())
                    column.push_back(c);
            if (column.size() > 1 && column.size() < group.size()) {
                std::stable_sort(column.begin(), column.end(),
                                 [](const Control* a, const Control* b) { return a->Top() < b->Top(); });
                group = std::move(column);
            }
        }
        const auto at = std::find(group.begin(), group.end(), target);
        if (group.size() > 1 && at != group.end()) {
            const auto n = static_cast<std::ptrdiff_t>(group.size());
            const std::ptrdiff_t i = ((at - group.begin()) + (forward ? 1 : n - 1)) % n;
            Control* next = group[static_cast<std::size_t>(i)];
            next->SetFocus();
            next->FireClick();
        }
        return true;
    }
    // Ctrl+Tab and Ctrl+Page Down select the next tab, Ctrl+Shift+Tab and Ctrl+Page Up the one before,
    // of the tab control that holds the focus.
    if (!ctrl || (keyCode != KeyTab && keyCode != KeyPageDown && keyCode != KeyPageUp)) return false;
    TabControl* tabs = nullptr;
    for (Control* x = target; x && !tabs; x = x->container()) {
        if (auto* t = dynamic_cast<TabControl*>(x)) tabs = t;
        if (auto* page = dynamic_cast<TabPage*>(x)) tabs = &page->owner();
    }
    if (!tabs) return false;
    tabs->StepTab(keyCode == KeyPageUp || (keyCode == KeyTab && back) ? -1 : 1);
    return true;
}

namespace {

// Whether a control pages through what it holds by Page Up and Page Down (a box of many lines, a
// list, a grid, a scroll bar). A one-line box and a drop-down list have no use for them (the list
// steps by the arrow keys).
bool PagesItself(const Control& c) {
    switch (c.kind()) {
        case ControlKind::CommandButton:
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
            return false;
        case ControlKind::TextBox:
            return static_cast<const TextBox&>(c).MultiLine();
        case ControlKind::ComboBox:
            return static_cast<const ComboBox&>(c).Style() == 1;  // a list always open
        default:
            return dynamic_cast<const PictureBox*>(&c) == nullptr;
    }
}

}  // namespace

// Page Up and Page Down that reach no control paging by them (a button, a one-line box, a
// drop-down list or the window itself has the focus) scroll a window that scrolls by one vertical
// bar, as if the bar had the focus. A window of several bars leaves them to the bar the user is
// on. A window of none that the screen shows in part (taller than the screen) scrolls its view.
bool Form::PageKeyScrollsWindow(Control* target, int keyCode, int shift) {
    if ((keyCode != KeyPageDown && keyCode != KeyPageUp) || (shift & (CtrlMask | AltMask))) return false;
    if (target && PagesItself(*target)) return false;
    VScrollBar* bar = nullptr;
    for (Control* c : controls_) {
        auto* v = dynamic_cast<VScrollBar*>(c);
        if (!v || dynamic_cast<HScrollBar*>(c) || !v->ShownOnForm()) continue;
        if (bar) return false;
        bar = v;
    }
    if (!bar) return peer_ && peer_->ScrollPage(keyCode == KeyPageDown);
    if (!bar->EnabledOnForm()) return false;
    bar->DefaultKeyDownAction(keyCode, shift);
    return true;
}

CommandButton* Form::FindButton(bool wantDefault) const {
    for (Control* c : controls_) {
        if (c->kind() != ControlKind::CommandButton) continue;
        auto* b = static_cast<CommandButton*>(c);
        if ((wantDefault ? b->Default() : b->Cancel()) && b->ShownOnForm() && b->EnabledOnForm()) return b;
    }
    return nullptr;
}

Form::KeyOutcome Form::DispatchKey(Control* target, int keyCode, int shift, int keyAscii,
                                   bool defaultAction) {
    // A control that goes away inside a handler takes no further events.
    auto alive = [&] {
        return loaded_ &&
               (!target || std::find(controls_.begin(), controls_.end(), target) != controls_.end());
    };
    bool swallowed = false;
    // Tab moves the focus before any handler sees it, as the desktop's dialog keys do.
    if (keyCode == KeyTab && !(shift & (CtrlMask | AltMask))) {
        NavigationKey(target, keyCode, shift);
        return KeyOutcome{0, 0, true};
    }
    if (keyCode != 0) {
        if (keyPreview_ || !target) Form_KeyDown(keyCode, shift);
        if (keyCode != 0 && target && alive() && target->OnKeyDown) target->OnKeyDown(keyCode, shift);
        if (keyCode == 0) swallowed = true;
    }
    if (keyCode == KeyTab && (shift & CtrlMask) && !(shift & (ShiftMask | AltMask)) && target && alive() &&
        target->kind() == ControlKind::TextBox && static_cast<TextBox*>(target)->MultiLine()) {
        keyAscii = KeyTab;  // Ctrl+Tab types a tab into a box of many lines
    } else if (keyCode != 0 && alive() && NavigationKey(target, keyCode, shift)) {
        return KeyOutcome{0, 0, true};
    } else if (keyCode != 0 && defaultAction && target && alive() && target->DefaultKeyDownAction(keyCode, shift)) {
        return KeyOutcome{0, 0, true};
    } else if (keyCode != 0 && alive() && PageKeyScrollsWindow(target, keyCode, shift)) {
        return KeyOutcome{0, 0, true};
    }
    if (keyCode != 0 && (shift & AltMask) && alive()) {
        // Alt with a caption's access key ("&Next") presses that button, option or check box.
        if (Control* c = FindAccessKey(keyCode)) {
            if (c->CanTakeFocus() && c->kind() != ControlKind::CommandButton) c->SetFocus();
            c->FireClick();
            return KeyOutcome{0, 0, true};
        }
    }
    if (keyAscii != 0 && alive()) {
        if (keyPreview_ || !target) Form_KeyPress(keyAscii);
        if ((keyAscii == KeyReturn || keyAscii == KeyEscape) && alive()) {
            bool onButton = target && target->kind() == ControlKind::CommandButton;
            CommandButton* b = FindButton(keyAscii == KeyReturn);
            if (b && !(keyAscii == KeyReturn && onButton)) {
                keyAscii = 0;
                b->FireClick();
            }
        }
        if (keyAscii != 0 && target && alive() && target->OnKeyPress) target->OnKeyPress(keyAscii);
        if (keyAscii == KeyEscape && escapeCloses_ && alive()) {
            keyAscii = 0;
            Close();
        }
        if (defaultAction && keyAscii != 0 && target && alive()) target->DefaultKeyAction(keyAscii);
        if (keyAscii == 0) swallowed = true;
    }
    KeyOutcome outcome{keyCode, keyAscii, swallowed};
    int upCode = keyCode;
    if (upCode != 0 && alive()) {
        if (keyPreview_ || !target) Form_KeyUp(upCode, shift);
        if (upCode != 0 && target && alive() && target->OnKeyUp) target->OnKeyUp(upCode, shift);
    }
    return outcome;
}

}  // namespace tmm::ui
