/*
 * Implements the behaviour of the form controls. Each control registers with its form when built
 * and unregisters when destroyed. Setters store a value and tell the form's peer, through Changed,
 * which property moved. Simulated user actions (Click, PressKey, UserSetText, UserSelect, mouse
 * events) run inside app().Dispatch and are dropped unless CanReceiveUserInput holds. Overrides of
 * FireClick and DefaultKeyAction give each kind its own response to clicks and keys. Text
 * positions such as SelStart count UTF-8 code points, and the helpers turn them into byte offsets.
 */
#include "ui/controls.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "ui/app.h"
#include "ui/backend.h"
#include "ui/canvas.h"
#include "ui/form.h"

namespace tmm::ui {

namespace {

// Byte offset of code point `cp` in UTF-8 text (clamped to the end).
std::size_t ByteOffset(std::string_view s, int cp) {
    // Each step passes the lead byte and then any continuation bytes (10xxxxxx). For "aé" (61 C3
    // A9), cp 2 gives byte 3, and cp 5 is clamped to 3.
    std::size_t i = 0;
    for (int n = 0; n < cp && i < s.size(); ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

// Counts every byte that is not a continuation byte, so "aé" counts 2.
int CodePoints(std::string_view s) {
    int n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The next code point of UTF-8 text from byte `i`, advancing `i` (invalid bytes pass as they are).
int NextCodePoint(std::string_view s, std::size_t& i) {
    // The caller must keep i below s.size(). The lead byte sets how many bytes follow: 0xF0 and up
    // adds 3, 0xE0 adds 2, 0xC0 adds 1. For C3 A9 that is 1 extra, and cp = (0x03 << 6) | 0x29 =
    // 0xE9. A sequence cut short at the end of the text keeps the bits read so far.
    auto b = static_cast<unsigned char>(s[i++]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    int cp = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : extra == 1 ? (b & 0x1F) : b;
    for (int k = 0; k < extra && i < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

}  // namespace

// Gives the key code a typed character would come from: lower-case letters become upper case ('q'
// gives 81), and digits and the listed control keys stay as they are. The listed punctuation maps
// to 186 through 191, and anything else gives 0.
int KeyCodeOfCharacter(int ch) {
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return ch;
    switch (ch) {
        case KeyBack:
        case KeyTab:
        case KeyReturn:
        case KeyEscape:
        case KeySpace:
            return ch;
        case ';':
            return 186;
        case '=':
            return 187;
        case ',':
            return 188;
        case '-':
            return 189;
        case '.':
            return 190;
        case '/':
            return 191;
        default:
            return 0;  // no key of its own: KeyPress only
    }
}

// ---------------------------------------------------------------------------------------- Control

Container::Container(Control& c) : form_(c.form()), control_(&c) {}

// Registering here and unregistering in the destructor keeps the form's control list to living
// controls. container_ is the control the Container names; ShownOnForm and EnabledOnForm walk up
// from it.
Control::Control(Container where, ControlKind kind, std::string name)
    : form_(where.form()), container_(where.control()), kind_(kind), name_(std::move(name)) {
    form_.Register(this);
}

Control::~Control() {
    form_.Unregister(this);
}

App& Control::app() const {
    return form_.app();
}

// With no peer on the form, the change is only stored.
void Control::Changed(Prop p) {
    if (auto* peer = form_.peer()) peer->ControlChanged(*this, p);
}

// Unchanged geometry is a no-op. Otherwise the GeometryChanged hook runs before the peer hears of
// it.
void Control::Move(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    GeometryChanged();
    Changed(Prop::Geometry);
}

void Control::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    // visible_ is already false here, so the check also catches focus resting on a control inside
    // this one. Focus is never left on a control that is not shown.
    if (!v && form_.focus_ && (form_.focus_ == this || !form_.focus_->ShownOnForm())) form_.focus_ = nullptr;
    Changed(Prop::Visible);
}

// A control shows only if it and every container above it are visible. The walk ends at the null
// container.
bool Control::ShownOnForm() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_) return false;
    return true;
}

void Control::SetEnabled(bool v) {
    if (!Update(enabled_, v, Prop::Enabled)) return;
    // A timer is rearmed so the backend starts or stops it to match Enabled.
    if (kind_ == ControlKind::Timer) static_cast<Timer*>(this)->Rearm();
}

bool Control::EnabledOnForm() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_) return false;
    return true;
}

void Control::SetToolTipText(std::string_view t) {
    Update(toolTip_, t, Prop::ToolTip);
}

void Control::SetBackColor(Color c) {
    Update(backColor_, c, Prop::Appearance);
}

void Control::SetForeColor(Color c) {
    Update(foreColor_, c, Prop::Appearance);
}

void Control::SetFont(const Font& f) {
    if (!Update(font_, f, Prop::Appearance)) return;
    // A label with AutoSize refits to the new font. The SetFont helpers below copy the current
    // font and change one field, so the other fields keep their values.
    if (kind_ == ControlKind::Label) static_cast<Label*>(this)->FitToCaption();
}

void Control::SetFontBold(bool b) {
    Font f = font_;
    f.bold = b;
    SetFont(f);
}

void Control::SetFontSize(double points) {
    Font f = font_;
    f.size = points;
    SetFont(f);
}

void Control::SetFontName(std::string_view name) {
    Font f = font_;
    f.name = name;
    SetFont(f);
}

void Control::SetMousePointer(int p) {
    Update(mousePointer_, p, Prop::Appearance);
}

void Control::ZOrder(int position) {
    // Told every time: bringing a control to the front again still raises it above later ones.
    zOrder_ = position == 0 ? 0 : 1;
    Changed(Prop::ZOrder);
}

void Control::SetFocus() {
    // The platform refuses focus to a hidden or disabled control (error 5); a screen that asks
    // for it in such a moment loses nothing by being ignored.
    if (!CanTakeFocus() || !ShownOnForm() || !EnabledOnForm()) return;
    // MoveFocus sets the form's focus_, which HasFocus compares against.
    form_.MoveFocus(this);
}

bool Control::HasFocus() const {
    return form_.focus_ == this;
}

bool Control::Live() const {
    return form_.IsLoaded();
}

bool Control::CanReceiveUserInput() const {
    // Input is taken only when all of these hold: the form is loaded and enabled, the control and
    // its containers are shown and enabled, no modal form blocks this one, and, if the app names a
    // single input-only control, that control is this one.
    const Control* only = app().InputOnlyControl();
    return form_.IsLoaded() && form_.Enabled() && ShownOnForm() && EnabledOnForm() &&
           !app().BlockedByModal(form_) && (only == nullptr || only == this);
}

void Control::FireClick() {
    if (OnClick) OnClick();
}

void Control::Click() {
    // Checks run at dispatch time, not at call time. A click focuses the control first, unless it
    // cannot take focus or is a menu. FireClick then lets option buttons select and check boxes
    // toggle.
    app().Dispatch([this] {
        if (!CanReceiveUserInput()) return;
        if (CanTakeFocus() && kind_ != ControlKind::Menu) SetFocus();
        FireClick();
    });
}

void Control::DblClick() {
    app().Dispatch([this] {
        if (CanReceiveUserInput() && OnDblClick) OnDblClick();
    });
}

// Returns true only when the form's key dispatch did not swallow the key. It stays false when the
// control cannot take input. result is read after Dispatch returns.
bool Control::PressKey(int keyCode, int shift, int keyAscii) {
    bool result = false;
    app().Dispatch([&] {
        if (!CanReceiveUserInput()) return;
        if (!HasFocus()) SetFocus();
        result = !form_.DispatchKey(this, keyCode, shift, keyAscii).swallowed;
    });
    return result;
}

void Control::MouseMove(int button, int shift, double x, double y) {
    app().Dispatch([&] {
        if (CanReceiveUserInput() && OnMouseMove) OnMouseMove(button, shift, x, y);
    });
}

void Control::MouseDown(int button, int shift, double x, double y) {
    app().Dispatch([&] {
        if (CanReceiveUserInput() && OnMouseDown) OnMouseDown(button, shift, x, y);
    });
}

void Control::MouseUp(int button, int shift, double x, double y) {
    app().Dispatch([&] {
        if (CanReceiveUserInput() && OnMouseUp) OnMouseUp(button, shift, x, y);
    });
}

// By default a control has no key action, and the key is left unhandled.
bool Control::DefaultKeyAction(int) {
    return false;
}

bool Control::DefaultKeyDownAction(int, int) {
    return false;
}

// ---------------------------------------------------------------------------------- CommandButton

CommandButton::CommandButton(Container where, std::string name)
    : Control(where, ControlKind::CommandButton, std::move(name)) {}
void CommandButton::SetCaption(std::string_view c) {
    Update(caption_, c, Prop::Caption);
}

// Finds the first '&' followed by a character; "&&" is a literal ampersand and is skipped. "Save
// && &quit" gives 'Q', and a caption ending in a lone '&' gives 0.
char CommandButton::AccessKey(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        char k = caption[i + 1];
        return (k >= 'a' && k <= 'z') ? static_cast<char>(k - 'a' + 'A') : k;
    }
    return 0;
}

void CommandButton::SetPicture(const Picture& p) {
    Update(picture_, p, Prop::Picture);
}

void CommandButton::SetGraphical(bool g) {
    Update(graphical_, g, Prop::Appearance);
}

void CommandButton::SetDefault(bool d) {
    // Clearing the other buttons' flags tells only this button's peer of the change.
    if (d == default_) return;
    // One default button per form.
    if (d)
        for (Control* c : form().controls())
            if (c != this && c->kind() == ControlKind::CommandButton)
                static_cast<CommandButton*>(c)->default_ = false;
    default_ = d;
    Changed(Prop::Appearance);
}

void CommandButton::SetCancel(bool c) {
    // As with Default, only one button keeps Cancel, but no Changed is sent and repeated calls are
    // not skipped.
    if (c)
        for (Control* other : form().controls())
            if (other != this && other->kind() == ControlKind::CommandButton)
                static_cast<CommandButton*>(other)->cancel_ = false;
    cancel_ = c;
}

void CommandButton::SetValue(bool v) {
    // Only true acts, by clicking. False does nothing.
    if (v) FireClick();
}

bool CommandButton::DefaultKeyAction(int keyAscii) {
    // Enter and Space click the button that has the key.
    if (keyAscii != KeyReturn && keyAscii != KeySpace) return false;
    FireClick();
    return true;
}

// ------------------------------------------------------------------------------------------ Label

Label::Label(Container where, std::string name)
    : Control(where, ControlKind::Label, std::move(name)) {
    // Labels, images, timers, menus, frames, lines and shapes all start out of the tab order.
    SetTabStop(false);
}
void Label::SetCaption(std::string_view c) {
    if (Update(caption_, c, Prop::Caption)) FitToCaption();
}

// Splits the caption on '\n' and drops a trailing '\r'. Width is the widest line and height is
// line height times the line count, so an empty caption still counts one line. Border style 1 adds
// 2 pixels (30 twips) to each. "ab\r\ncde" is as wide as "cde" and two lines high.
void Label::FitToCaption() {
    if (!autoSize_) return;
    const TextMetrics& m = app().backend().Metrics();
    const FontSpec& spec = font();
    double width = 0;
    int lines = 0;
    std::string_view rest = caption_;
    while (true) {
        auto nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        width = std::max(width, m.Width(spec, line));
        ++lines;
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    int frame = borderStyle_ == 1 ? 2 * TwipsPerPixel : 0;
    Move(Left(), Top(), static_cast<int>(std::ceil(width)) + frame,
         static_cast<int>(std::ceil(m.LineHeight(spec) * lines)) + frame);
}

void Label::SetAlignment(int a) {
    Update(alignment_, a, Prop::Appearance);
}

void Label::SetAutoSize(bool a) {
    if (Update(autoSize_, a, Prop::Appearance)) FitToCaption();
}

void Label::SetWordWrap(bool w) {
    Update(wordWrap_, w, Prop::Appearance);
}

void Label::SetBackStyle(int s) {
    Update(backStyle_, s, Prop::Appearance);
}

void Label::SetBorderStyle(int s) {
    if (Update(borderStyle_, s, Prop::Appearance)) FitToCaption();
}

// ---------------------------------------------------------------------------------------- TextBox

TextBox::TextBox(Container where, std::string name)
    : Control(where, ControlKind::TextBox, std::move(name)) {
    // Text boxes, list boxes, combo boxes and rich text boxes start in the system window colours.
    SetBackColor(SysWindowBackground);
    SetForeColor(SysWindowText);
}

void TextBox::ReplaceText(std::string t, int caret, bool byUser) {
    // The user's edit is a change even where its text comes out the same (a number typed over
    // itself): what the box held behind its text is replaced by what the user gave.
    bool changed = byUser || t != text_;
    text_ = std::move(t);
    // Any replacement collapses the selection to the caret, clamped to the new length.
    selStart_ = std::clamp(caret, 0, CodePoints(text_));
    selLength_ = 0;
    Changed(Prop::Text);
    // OnChange runs only while the form is loaded, though the peer hears of every replacement.
    if (changed && Live() && OnChange) OnChange();
}

bool TextBox::ShowsWhole(std::string_view text) const {
    return app().backend().TextBoxShowsWhole(*this, text);
}

void TextBox::SetText(std::string_view t) {
    if (t == text_) return;
    // Setting text from code puts the caret at 0.
    ReplaceText(std::string(t), 0);
}

// The caret goes to the code-point length of t as given, so after conversion or a MaxLength cut it
// is clamped to the result.
void TextBox::UserSetText(std::string_view t) {
    app().Dispatch([&] {
        std::string s(t);
        if (!MultiLine()) {
            // A box of one line takes a pasted line break as a blank: "Line A Line B", never the
            // lines run together.
            std::string one;
            for (std::size_t i = 0; i < s.size(); ++i) {
                // A CR LF pair yields one blank: "A\r\nB" becomes "A B".
                if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
                one += s[i] == '\r' || s[i] == '\n' ? ' ' : s[i];
            }
            s = std::move(one);
        }
        // The cut falls on a code point boundary: with MaxLength 3, "héllo" becomes "hél".
        if (maxLength_ > 0 && CodePoints(s) > maxLength_) s.resize(ByteOffset(s, maxLength_));
        ReplaceText(std::move(s), CodePoints(t), true);
    });
}

// The user's selection is clamped into the text, and nothing is told of it.
void TextBox::UserSetSelection(int start, int length) {
    int n = CodePoints(text_);
    selStart_ = std::clamp(start, 0, n);
    selLength_ = std::clamp(length, 0, n - selStart_);
}

void TextBox::SetSelStart(int s) {
    // Setting SelStart collapses the selection, and SelLength can reach only to the end of the
    // text.
    selStart_ = std::clamp(s, 0, CodePoints(text_));
    selLength_ = 0;
    Changed(Prop::Selection);
}

void TextBox::SetSelLength(int n) {
    selLength_ = std::clamp(n, 0, CodePoints(text_) - selStart_);
    Changed(Prop::Selection);
}

std::string TextBox::SelText() const {
    // Code point positions become byte offsets before the substring is taken.
    std::size_t a = ByteOffset(text_, selStart_);
    std::size_t b = ByteOffset(text_, selStart_ + selLength_);
    return text_.substr(a, b - a);
}

void TextBox::SetSelText(std::string_view t) {
    std::size_t a = ByteOffset(text_, selStart_);
    std::size_t b = ByteOffset(text_, selStart_ + selLength_);
    std::string s = text_.substr(0, a) + std::string(t) + text_.substr(b);
    // The caret lands after the inserted text. This is not a user edit, so OnChange follows only
    // if the text differs.
    ReplaceText(std::move(s), selStart_ + CodePoints(t));
}

void TextBox::SetLocked(bool l) {
    Update(locked_, l, Prop::Appearance);
}

void TextBox::SetMultiLine(bool m) {
    Update(multiLine_, m, Prop::Appearance);
}

void TextBox::SetScrollBars(int s) {
    Update(scrollBars_, s, Prop::Appearance);
}

void TextBox::SetAlignment(int a) {
    Update(alignment_, a, Prop::Appearance);
}

void TextBox::SetPasswordChar(char c) {
    Update(passwordChar_, c, Prop::Appearance);
}

// Returns true when the key is consumed. A locked box swallows printable keys and Backspace
// without editing.
bool TextBox::DefaultKeyAction(int keyAscii) {
    if (locked_) return keyAscii >= 32 || keyAscii == KeyBack;
    std::size_t a = ByteOffset(text_, selStart_);
    std::size_t b = ByteOffset(text_, selStart_ + selLength_);
    if (keyAscii == KeyBack) {
        // With no selection, Backspace removes the code point before the caret (b is the caret's
        // offset). At the start of the text it is only swallowed.
        if (a == b) {
            if (selStart_ == 0) return true;
            a = ByteOffset(text_, selStart_ - 1);
            std::string s = text_.substr(0, a) + text_.substr(b);
            ReplaceText(std::move(s), selStart_ - 1, true);
        } else {
            std::string s = text_.substr(0, a) + text_.substr(b);
            ReplaceText(std::move(s), selStart_, true);
        }
        return true;
    }
    std::string ins;
    if (keyAscii == KeyReturn) {
        // In a one-line box, Enter and Tab are not handled here.
        if (!multiLine_) return false;
        ins = "\r\n";
    } else if (keyAscii >= 32) {
        rt::AppendUtf8(ins, static_cast<std::uint32_t>(keyAscii));
    } else if (keyAscii == KeyTab && multiLine_) {
        ins = "\t";
    } else {
        return false;
    }
    // An insertion that would exceed MaxLength is swallowed unmade. With MaxLength 5 and 5
    // characters, typing fails unless at least one character is selected.
    if (maxLength_ > 0 && CodePoints(text_) - selLength_ + CodePoints(ins) > maxLength_) return true;
    std::string s = text_.substr(0, a) + ins + text_.substr(b);
    ReplaceText(std::move(s), selStart_ + CodePoints(ins), true);
    return true;
}

// Each code point becomes a key press, with Shift set for upper-case letters. "Hi" sends (72,
// Shift, 72) and then (73, 0, 105). Typing stops once the app has ended.
void TextBox::Type(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && !app().Ended()) {
        int cp = NextCodePoint(text, i);
        int shift = (cp >= 'A' && cp <= 'Z') ? ShiftMask : 0;
        PressKey(KeyCodeOfCharacter(cp), shift, cp);
    }
}

// ------------------------------------------------------------------------------------------ Image

Image::Image(Container where, std::string name)
    : Control(where, ControlKind::Image, std::move(name)) {
    SetTabStop(false);
}
void Image::SetPicture(const Picture& p) {
    picture_ = p;
    // Without Stretch, the control takes the picture's size, and an empty picture keeps the
    // current size. The peer is told even when the same picture is set again.
    if (!stretch_ && !p.IsEmpty()) Move(Left(), Top(), p.WidthTwips(), p.HeightTwips());
    Changed(Prop::Picture);
}

void Image::LoadPicture(const std::filesystem::path& file) {
    SetPicture(ui::LoadPicture(file));
}

void Image::SetStretch(bool s) {
    if (s == stretch_) return;
    stretch_ = s;
    // Turning Stretch off snaps the control back to the picture's size.
    if (!s && !picture_.IsEmpty()) Move(Left(), Top(), picture_.WidthTwips(), picture_.HeightTwips());
    Changed(Prop::Appearance);
}

void Image::SetBorderStyle(int s) {
    Update(borderStyle_, s, Prop::Appearance);
}

void Image::SetChoice(bool c) {
    // A choice image joins the tab order and clicks on Space.
    SetTabStop(c);
    Update(choice_, c, Prop::Appearance);
}

bool Image::DefaultKeyAction(int keyAscii) {
    if (!choice_ || keyAscii != KeySpace) return false;
    FireClick();
    return true;
}

// ------------------------------------------------------------------------------------------ Timer

Timer::Timer(Form& f, std::string name) : Control(f, ControlKind::Timer, std::move(name)) {
    SetVisible(false);
    SetTabStop(false);
}

Timer::~Timer() {
    // The backend timer is stopped so it cannot tick for a destroyed control.
    app().backend().StopTimer(*this);
}

void Timer::SetInterval(int ms) {
    // A negative interval becomes 0, which Rearm treats as stopped.
    interval_ = std::max(ms, 0);
    if (Running()) app().backend().StopTimer(*this);  // the count starts anew
    Rearm();
}

bool Timer::Running() const {
    return app().backend().TimerRunning(*this);
}

void Timer::Rearm() {
    // The timer runs only while the form is loaded, the timer is enabled, the interval is positive
    // and the app has not ended. The backend is started or stopped to match.
    bool run = form().IsLoaded() && Enabled() && interval_ > 0 && !app().Ended();
    bool running = Running();
    if (run && !running)
        app().backend().StartTimer(*this);
    else if (!run && running)
        app().backend().StopTimer(*this);
}

void Timer::Tick() {
    app().Dispatch([this] {
        // Conditions are checked again because the form may have unloaded or the timer been
        // disabled since the backend fired.
        if (form().IsLoaded() && Enabled() && OnTimer) OnTimer();
    });
}

// ------------------------------------------------------------------------------------------- Menu

Menu::Menu(Form& f, std::string name, std::string_view caption)
    : Control(f, ControlKind::Menu, std::move(name)), caption_(caption) {
    SetTabStop(false);
}

Menu::Menu(Menu& parent, std::string name, std::string_view caption)
    : Control(parent.form(), ControlKind::Menu, std::move(name)), parent_(&parent), caption_(caption) {
    SetTabStop(false);
    // Child menus are kept in the parent's items_ in the order they are built.
    parent.items_.push_back(this);
}

void Menu::SetCaption(std::string_view c) {
    Update(caption_, c, Prop::Caption);
}

void Menu::SetChecked(bool c) {
    Update(checked_, c, Prop::Value);
}

// ------------------------------------------------------------------------------------------ Frame

Frame::Frame(Container where, std::string name)
    : Control(where, ControlKind::Frame, std::move(name)) {
    SetTabStop(false);
}
void Frame::SetCaption(std::string_view c) {
    Update(caption_, c, Prop::Caption);
}

void Frame::SetBorderStyle(int s) {
    Update(borderStyle_, s, Prop::Appearance);
}

// ----------------------------------------------------------------------------------- OptionButton

OptionButton::OptionButton(Container where, std::string name)
    : Control(where, ControlKind::OptionButton, std::move(name)) {}
void OptionButton::SetCaption(std::string_view c) {
    Update(caption_, c, Prop::Caption);
}

void OptionButton::SetValue(bool v) {
    // Selecting an option clears every other selected option in the same container, telling each
    // one's peer. OnClick follows only a selection made while the form is loaded, and clearing is
    // silent.
    if (v == value_) return;
    value_ = v;
    if (v) {
        for (Control* c : form().controls()) {
            if (c == this || c->kind() != ControlKind::OptionButton || c->container() != container())
                continue;
            auto* o = static_cast<OptionButton*>(c);
            if (o->value_) {
                o->value_ = false;
                o->Changed(Prop::Value);
            }
        }
    }
    Changed(Prop::Value);
    if (v && Live() && OnClick) OnClick();
}

void OptionButton::FireClick() {
    // A click on an option selects it; Click fires once, from the change of Value.
    if (value_) {
        if (OnClick) OnClick();
        return;
    }
    SetValue(true);
}

bool OptionButton::DefaultKeyAction(int keyAscii) {
    if (keyAscii != KeySpace) return false;
    FireClick();
    return true;
}

// --------------------------------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Container where, std::string name)
    : Control(where, ControlKind::CheckBox, std::move(name)) {}
void CheckBox::SetCaption(std::string_view c) {
    Update(caption_, c, Prop::Caption);
}

void CheckBox::SetValue(int v) {
    if (!Update(value_, v, Prop::Value)) return;
    // Any change of value, from code or from a click, raises OnClick while the form is loaded.
    if (Live() && OnClick) OnClick();
}

void CheckBox::FireClick() {
    // Toggles, so a grayed box becomes checked.
    SetValue(value_ == Checked ? Unchecked : Checked);
}

bool CheckBox::DefaultKeyAction(int keyAscii) {
    if (keyAscii != KeySpace) return false;
    FireClick();
    return true;
}

// ------------------------------------------------------------------------------------ RichTextBox

RichTextBox::RichTextBox(Container where, std::string name)
    : Control(where, ControlKind::RichTextBox, std::move(name)) {
    SetBackColor(SysWindowBackground);
    SetForeColor(SysWindowText);
}

void RichTextBox::LoadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing path or a folder raises FileNotFound before anything is read. The file name is
    // kept only after parsing succeeds, while SetDocument clears it.
    if (!std::filesystem::is_regular_file(file, ec)) rt::Raise(rt::err::FileNotFound);
    document_ = ParseRtf(rt::ReadFileBytes(file));
    fileName_ = file;
    Changed(Prop::Document);
}

void RichTextBox::SetDocument(RichTextDocument d) {
    document_ = std::move(d);
    fileName_.clear();
    Changed(Prop::Document);
}

void RichTextBox::SetLocked(bool l) {
    Update(locked_, l, Prop::Appearance);
}

// ------------------------------------------------------------------------------------ Line, Shape

Line::Line(Container where, std::string name)
    : Control(where, ControlKind::Line, std::move(name)) {
    SetTabStop(false);
}
void Line::SetPoints(int x1, int y1, int x2, int y2) {
    // Unchanged end points are a no-op.
    if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_) return;
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    Changed(Prop::Geometry);
}

void Line::SetBorderColor(Color c) {
    Update(borderColor_, c, Prop::Appearance);
}

void Line::SetBorderWidth(int w) {
    Update(borderWidth_, w, Prop::Appearance);
}

void Line::SetBorderStyle(int s) {
    Update(borderStyle_, s, Prop::Appearance);
}

Shape::Shape(Container where, std::string name)
    : Control(where, ControlKind::Shape, std::move(name)) {
    SetTabStop(false);
}
// Each generated setter ignores an equal value and reports an appearance change.
#define TMM_SHAPE_SETTER(Name, member, Type) \
    void Shape::Set##Name(Type v) {          \
        if (v == member) return;             \
        member = v;                          \
        Changed(Prop::Appearance);           \
    }
TMM_SHAPE_SETTER(ShapeType, shape_, int)
TMM_SHAPE_SETTER(BackStyle, backStyle_, int)
TMM_SHAPE_SETTER(FillStyle, fillStyle_, int)
TMM_SHAPE_SETTER(FillColor, fillColor_, Color)
TMM_SHAPE_SETTER(BorderColor, borderColor_, Color)
TMM_SHAPE_SETTER(BorderWidth, borderWidth_, int)
TMM_SHAPE_SETTER(BorderStyle, borderStyle_, int)
#undef TMM_SHAPE_SETTER

// ------------------------------------------------------------------------------- ListBox, ComboBox

void ListControl::AddItem(std::string_view item, int index) {
    // A negative index appends and an index past the count raises InvalidCall; an index equal to
    // the count inserts at the end. An insertion at or before the selected item moves the
    // selection with it: listIndex 2 with an insert at 1 becomes 3.
    if (index < 0 || index > ListCount()) {
        if (index > ListCount()) rt::Raise(rt::err::InvalidCall);
        items_.emplace_back(item);
    } else {
        items_.insert(items_.begin() + index, std::string(item));
        if (listIndex_ >= index) ++listIndex_;
    }
    Changed(Prop::Items);
}

void ListControl::RemoveItem(int index) {
    if (index < 0 || index >= ListCount()) rt::Raise(rt::err::InvalidCall);
    items_.erase(items_.begin() + index);
    // Removing the selected item clears the selection without ListIndexChanged or OnClick. Later
    // items shift down by one.
    if (listIndex_ == index) {
        listIndex_ = -1;
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    Changed(Prop::Items);
}

void ListControl::Clear() {
    items_.clear();
    listIndex_ = -1;
    // The Cleared hook lets a combo box empty its text.
    Cleared();
    Changed(Prop::Items);
}

const std::string& ListControl::List(int index) const {
    static const std::string empty;
    // An out-of-range index, such as -1, gives an empty string, so ListBox::Text with no selection
    // is "".
    if (index < 0 || index >= ListCount()) return empty;
    return items_[static_cast<std::size_t>(index)];
}

void ListControl::SetListIndex(int i) {
    // Accepts -1 through the count minus one, and anything else raises error 380. ListIndexChanged
    // runs before the peer hears of it, and OnClick follows while the form is loaded.
    if (i < -1 || i >= ListCount()) rt::Raise(380, "Invalid property value");
    if (i == listIndex_) return;
    listIndex_ = i;
    ListIndexChanged();
    Changed(Prop::Value);
    if (Live() && OnClick) OnClick();
}

void ListControl::UserSelect(int index) {
    app().Dispatch([&] {
        // Unlike SetListIndex, a bad index from the user is ignored rather than raised.
        if (!CanReceiveUserInput() || index < -1 || index >= ListCount()) return;
        // Picking an item from a combo box's list is a click even when it is the item shown.
        if (kind() == ControlKind::ComboBox && index == listIndex_ && index >= 0) {
            if (Live() && OnClick) OnClick();
            return;
        }
        SetListIndex(index);
    });
}

ListBox::ListBox(Container where, std::string name)
    : ListControl(where, ControlKind::ListBox, std::move(name)) {
    SetBackColor(SysWindowBackground);
    SetForeColor(SysWindowText);
}
std::string ListBox::Text() const {
    return List(ListIndex());
}

ComboBox::ComboBox(Container where, std::string name)
    : ListControl(where, ControlKind::ComboBox, std::move(name)) {
    SetBackColor(SysWindowBackground);
    SetForeColor(SysWindowText);
}
void ComboBox::SetText(std::string_view t) {
    if (t == text_) return;
    text_ = t;
    // The selection follows the first item equal to the text, or -1, set directly without
    // ListIndexChanged or OnClick.
    auto it = std::find(items_.begin(), items_.end(), text_);
    listIndex_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    Changed(Prop::Text);
    if (Live() && OnChange) OnChange();
}

void ComboBox::UserSetText(std::string_view t) {
    app().Dispatch([&] {
        // Typing is ignored when the style is 2.
        if (CanReceiveUserInput() && style_ != 2) SetText(t);
    });
}

bool ComboBox::ShowsWhole(std::string_view text) const {
    return app().backend().ComboBoxShowsWhole(*this, text);
}

void ComboBox::SetStyle(int s) {
    Update(style_, s, Prop::Appearance);
}

void ComboBox::Cleared() {
    // The text goes without a Change event, as the list's own reset does on the desktop.
    text_.clear();
}

void ComboBox::ListIndexChanged() {
    // Choosing an item copies its text into the box, or an empty string for -1, with no OnChange.
    text_ = List(listIndex_);
    Changed(Prop::Text);
}

}  // namespace tmm::ui
