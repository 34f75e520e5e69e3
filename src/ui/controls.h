#pragma once
// Controls: plain state plus events. A screen declares its controls as members named as the
// screen names them (`ui::TextBox Text1{*this};`) and connects its handlers in its constructor
// (`Command1.OnClick = [this] { Command1_Click(); };`).
//
// Setting a property from code fires what the platform fires (TextBox::SetText fires Change only
// on a real change; OptionButton::SetValue(true) fires Click). The methods a user's action stands
// for (Click, Type, PressKey) run as one event of the application: tests call them, and the Qt
// backend calls them when the user acts on a widget.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/constants.h"
#include "ui/font.h"
#include "ui/picture.h"
#include "ui/rich_text.h"

namespace tmm::ui {

class App;
class Form;
class Frame;
class Control;

enum class ControlKind {
    CommandButton,
    Label,
    TextBox,
    Image,
    Timer,
    Menu,
    Frame,
    OptionButton,
    CheckBox,
    RichTextBox,
    ComboBox,
    ListBox,
    Line,
    Shape,
    Custom,  // controls other parts of the program add (canvas, grids, ...)
};

// What changed, so a backend can update only that.
enum class Prop {
    Caption,
    Text,
    Visible,
    Enabled,
    Geometry,
    Appearance,  // colours, font, alignment, border, styles
    Picture,
    Value,
    Selection,
    Items,
    ToolTip,
    Document,
    Timer,
    Other,
    ZOrder,   // brought to the front or sent to the back
    Refresh,  // repaint now
};

// The key code of the key that types a character on a US keyboard ('a' and 'A' are key 65, '-' is
// 189), 0 for a character without a key of its own.
int KeyCodeOfCharacter(int ch);

using KeyHandler = std::function<void(int& keyCode, int shift)>;
using KeyPressHandler = std::function<void(int& keyAscii)>;
using MouseHandler = std::function<void(int button, int shift, double x, double y)>;

// A property setter's common step: stores `v` unless `field` already holds it; returns whether
// the property changed (and the backend needs to hear of it).
template <class Field, class Value>
bool AssignChanged(Field& field, const Value& v) {
    if (v == field) return false;
    field = v;
    return true;
}

// Where a control is made: on a form (`*this` in a form's member list), or inside a container
// control such as a frame or a picture box.
class Container {
public:
    Container(Form& f) : form_(f) {}  // NOLINT: implicit, so members read `Text1{*this, "Text1"}`
    Container(Control& c);            // NOLINT: implicit, so members read `Option1{Frame1, "Option1"}`
    Form& form() const { return form_; }
    Control* control() const { return control_; }

private:
    Form& form_;
    Control* control_ = nullptr;
};

class Control {
public:
    // Every control is made with its name (the member's name on its form), on a form or inside a
    // container control.
    Control(Container where, ControlKind kind, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    Form& form() const { return form_; }
    App& app() const;
    Control* container() const { return container_; }
    // The control's name on its form ("Text1"): for diagnostics and for finding its widget.
    const std::string& Name() const { return name_; }

    // Position and size in twips, relative to the container (form or frame).
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { Move(v, top_, width_, height_); }
    void SetTop(int v) { Move(left_, v, width_, height_); }
    void SetWidth(int v) { Move(left_, top_, v, height_); }
    void SetHeight(int v) { Move(left_, top_, width_, v); }
    void Move(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    // Visible and inside visible containers (the form's own visibility aside).
    bool ShownOnForm() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    // Enabled and inside enabled containers.
    bool EnabledOnForm() const;
    const std::string& ToolTipText() const { return toolTip_; }
    void SetToolTipText(std::string_view t);
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color c);
    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color c);
    const Font& font() const { return font_; }
    void SetFont(const Font& f);
    void SetFontBold(bool b);
    void SetFontSize(double points);
    void SetFontName(std::string_view name);
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int i) { tabIndex_ = i; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool b) { tabStop_ = b; }
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int p);
    std::string Tag;

    // 0 brings the control in front of its siblings, 1 sends it behind them.
    void ZOrder(int position = 0);
    int ZOrderPosition() const { return zOrder_; }
    // Repaints the control at once (inside a long handler).
    void Refresh() { Changed(Prop::Refresh); }

    // Gives the control the focus (GotFocus here, LostFocus on the control that had it).
    void SetFocus();
    bool HasFocus() const;
    virtual bool CanTakeFocus() const { return false; }
    // A member of a group of choices: the option buttons of one container, or the click areas of
    // one container made choices (Image::SetChoice). A group is one Tab stop, at its chosen member
    // (the first while none is chosen), and the arrow keys move within it, as on the desktop.
    virtual bool InChoiceGroup() const { return false; }
    virtual bool Chosen() const { return false; }

    // The user's actions (each one event of the application).
    // A click: ignored when the control or its form cannot take it.
    void Click();
    void DblClick();
    // A key pressed while this control has the focus: KeyDown, KeyPress (when `keyAscii` is not 0),
    // KeyUp, with the form's KeyPreview, Default and Cancel buttons and the control's own action
    // (a text box inserts the character). Returns false when a handler swallowed the key.
    bool PressKey(int keyCode, int shift = 0, int keyAscii = 0);
    void MouseMove(int button, int shift, double x, double y);
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);

    // Events.
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void()> OnGotFocus;
    std::function<void()> OnLostFocus;
    KeyHandler OnKeyDown;
    KeyHandler OnKeyUp;
    KeyPressHandler OnKeyPress;
    MouseHandler OnMouseDown;
    MouseHandler OnMouseMove;
    MouseHandler OnMouseUp;

    // For backends: the control's action on a character no handler took (a text box inserts it,
    // a button is pressed by Enter or Space). Returns true when the control used the character.
    virtual bool DefaultKeyAction(int keyAscii);
    // The control's own use of a key without a character (an arrow moving a scroll bar), when no
    // handler took it. Returns true when the control used the key.
    virtual bool DefaultKeyDownAction(int keyCode, int shift);
    // For backends and the control itself: tell the form's peer that a property changed.
    void Changed(Prop p);
    // Runs the control's Click as the platform does when code presses it.
    virtual void FireClick();

protected:
    bool CanReceiveUserInput() const;
    // Events fire once the form is loaded: what a screen's constructor sets is its designed state.
    bool Live() const;
    // Runs after Left, Top, Width or Height changed, before the backend hears of it.
    virtual void GeometryChanged() {}
    // Stores `v` and tells the backend `what` changed, unless the property already holds it.
    // Returns whether it changed.
    template <class Field, class Value>
    bool Update(Field& field, const Value& v, Prop what) {
        if (!AssignChanged(field, v)) return false;
        Changed(what);
        return true;
    }

private:
    friend class Form;
    Form& form_;
    Control* container_ = nullptr;
    ControlKind kind_;
    std::string name_;
    int left_ = 0, top_ = 0, width_ = 1215, height_ = 495;
    bool visible_ = true;
    bool enabled_ = true;
    std::string toolTip_;
    Color backColor_ = SysButtonFace;
    Color foreColor_ = SysButtonText;
    Font font_;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    int mousePointer_ = PointerDefault;
    int zOrder_ = -1;  // as made
};

class CommandButton : public Control {
public:
    CommandButton(Container where, std::string name);

    // The caption; "&" marks the access key ("&Next" is Alt+N), "&&" is a plain "&".
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view c);
    // The access key of a caption, upper case, or 0.
    static char AccessKey(std::string_view caption);
    const Picture& picture() const { return picture_; }
    void SetPicture(const Picture& p);
    // Graphical style: the picture above the caption.
    bool Graphical() const { return graphical_; }
    void SetGraphical(bool g);
    bool Default() const { return default_; }
    void SetDefault(bool d);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool c);
    // Pressing from code: SetValue(true) fires Click (even when disabled, as the platform does).
    void SetValue(bool v);
    bool Value() const { return false; }
    bool CanTakeFocus() const override { return true; }
    bool DefaultKeyAction(int keyAscii) override;

private:
    std::string caption_;
    Picture picture_;
    bool graphical_ = false;
    bool default_ = false;
    bool cancel_ = false;
};

class Label : public Control {
public:
    Label(Container where, std::string name);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view c);
    int Alignment() const { return alignment_; }
    void SetAlignment(int a);
    // AutoSize: the label takes the size of its caption as the backend measures it.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w);
    // 0 transparent, 1 opaque.
    int BackStyle() const { return backStyle_; }
    void SetBackStyle(int s);
    // 0 none, 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int s);

private:
    friend class Control;
    void FitToCaption();
    std::string caption_;
    int alignment_ = AlignLeft;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    int backStyle_ = 1;
    int borderStyle_ = 0;
};

class TextBox : public Control {
public:
    TextBox(Container where, std::string name);

    const std::string& Text() const { return text_; }
    // Fires Change only when the text really changes; the caret goes to the start. (An edit by the
    // user, typed, pasted or cut, fires Change even where the text comes out the same.)
    void SetText(std::string_view t);
    // Selection in characters (UTF-8 code points).
    int SelStart() const { return selStart_; }
    void SetSelStart(int s);
    int SelLength() const { return selLength_; }
    void SetSelLength(int n);
    std::string SelText() const;
    // Replaces the selection (Change fires when the text changes).
    void SetSelText(std::string_view t);
    // 0: no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n; }
    bool Locked() const { return locked_; }
    void SetLocked(bool l);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool m);
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    int ScrollBars() const { return scrollBars_; }
    void SetScrollBars(int s);
    int Alignment() const { return alignment_; }
    void SetAlignment(int a);
    // A character shown in place of each typed one (passwords), 0 for none.
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char c);

    // Whether the box, of one line, shows `text` whole at its width and in its font, no part of it
    // scrolled out of sight (the backend measures it as it shows it).
    bool ShowsWhole(std::string_view text) const;

    // The user types `text`: each character is one key press (KeyDown, KeyPress, KeyUp);
    // "\r" is Enter and "\b" Backspace.
    void Type(std::string_view text);
    // The user replaces the whole text (pasting, or a backend's editor changing it): Change fires,
    // also when the text comes out as it was.
    void UserSetText(std::string_view text);
    // For backends: the user moved the caret or the selection.
    void UserSetSelection(int start, int length);

    std::function<void()> OnChange;

    bool CanTakeFocus() const override { return true; }
    bool DefaultKeyAction(int keyAscii) override;

private:
    // `byUser`: an edit by the user, which fires Change whatever the text comes out as.
    void ReplaceText(std::string t, int caret, bool byUser = false);
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    int maxLength_ = 0;
    bool locked_ = false;
    bool multiLine_ = false;
    int scrollBars_ = 0;
    int alignment_ = AlignLeft;
    char passwordChar_ = 0;
};

// An image control: shows a picture, stretched to the control or at its own size.
class Image : public Control {
public:
    Image(Container where, std::string name);

    const Picture& picture() const { return picture_; }
    // Without Stretch the control takes the picture's size.
    void SetPicture(const Picture& p);
    // Loads the picture from a file; a missing or unreadable file gives an empty picture.
    void LoadPicture(const std::filesystem::path& file);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool s);
    // 0 none, 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int s);
    // A click area that is one of a group of choices (see Control::InChoiceGroup): it takes the
    // focus, Space clicks it, an arrow key clicks the one it moves to; the chosen one of the group
    // is the one that shows its border.
    bool Choice() const { return choice_; }
    void SetChoice(bool c);
    bool CanTakeFocus() const override { return choice_; }
    bool InChoiceGroup() const override { return choice_; }
    bool Chosen() const override { return choice_ && borderStyle_ == 1; }
    bool DefaultKeyAction(int keyAscii) override;

private:
    Picture picture_;
    bool stretch_ = false;
    int borderStyle_ = 0;
    bool choice_ = false;
};

// Ticks every Interval milliseconds while Enabled and its form is loaded. Enabling a disabled
// timer or changing the interval starts the count anew.
class Timer : public Control {
public:
    Timer(Form& f, std::string name);
    ~Timer() override;

    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool TimerEnabled() const { return Enabled(); }
    void SetTimerEnabled(bool e) { SetEnabled(e); }
    // True while the backend is counting for it.
    bool Running() const;

    std::function<void()> OnTimer;
    // Called by the backend when the interval has passed.
    void Tick();
    // Starts or stops the count with the state now (called on changes and on load/unload).
    void Rearm();

private:
    int interval_ = 0;
};

// A menu item. Top-level items sit on the form's menu bar; an item made with a parent menu sits
// in that menu. The caption "-" is a separator line.
class Menu : public Control {
public:
    Menu(Form& f, std::string name, std::string_view caption);
    Menu(Menu& parent, std::string name, std::string_view caption);

    Menu* parentMenu() const { return parent_; }
    const std::vector<Menu*>& items() const { return items_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view c);
    bool Checked() const { return checked_; }
    void SetChecked(bool c);
    bool IsSeparator() const { return caption_ == "-"; }

private:
    Menu* parent_ = nullptr;
    std::vector<Menu*> items_;
    std::string caption_;
    bool checked_ = false;
};

// A frame groups controls: they move, show and enable with it, and option buttons inside it
// form their own group.
class Frame : public Control {
public:
    Frame(Container where, std::string name);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view c);
    // 0 none, 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int s);

private:
    std::string caption_;
    int borderStyle_ = 1;
};

class OptionButton : public Control {
public:
    OptionButton(Container where, std::string name);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view c);
    bool Value() const { return value_; }
    // True clears the other options of the same container and fires Click when it was not set;
    // false only clears it.
    void SetValue(bool v);
    bool CanTakeFocus() const override { return true; }
    bool InChoiceGroup() const override { return true; }
    bool Chosen() const override { return value_; }
    // Space selects the option.
    bool DefaultKeyAction(int keyAscii) override;
    void FireClick() override;

private:
    std::string caption_;
    bool value_ = false;
};

class CheckBox : public Control {
public:
    CheckBox(Container where, std::string name);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view c);
    // Unchecked, Checked or Grayed; a change fires Click.
    int Value() const { return value_; }
    void SetValue(int v);
    bool CanTakeFocus() const override { return true; }
    bool DefaultKeyAction(int keyAscii) override;
    void FireClick() override;

private:
    std::string caption_;
    int value_ = Unchecked;
};

// Shows a rich-text document (the RTF reader's model).
class RichTextBox : public Control {
public:
    RichTextBox(Container where, std::string name);

    // Reads and shows an RTF file. A missing file raises run-time error 53, an unreadable one 75;
    // the document shown before stays.
    void LoadFile(const std::filesystem::path& file);
    const RichTextDocument& document() const { return document_; }
    void SetDocument(RichTextDocument d);
    // The plain text of the document.
    std::string Text() const { return document_.PlainText(); }
    bool Locked() const { return locked_; }
    void SetLocked(bool l);
    const std::filesystem::path& FileName() const { return fileName_; }
    bool CanTakeFocus() const override { return true; }

private:
    RichTextDocument document_;
    std::filesystem::path fileName_;
    bool locked_ = true;
};

// A straight line drawn on its container, from (X1, Y1) to (X2, Y2) in twips; it can be moved at
// run time (graph read-outs). It takes no clicks or focus.
class Line : public Control {
public:
    Line(Container where, std::string name);

    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    void SetX1(int v) { SetPoints(v, y1_, x2_, y2_); }
    void SetY1(int v) { SetPoints(x1_, v, x2_, y2_); }
    void SetX2(int v) { SetPoints(x1_, y1_, v, y2_); }
    void SetY2(int v) { SetPoints(x1_, y1_, x2_, v); }
    void SetPoints(int x1, int y1, int x2, int y2);
    Color BorderColor() const { return borderColor_; }
    void SetBorderColor(Color c);
    // In pixels.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    // 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int s);

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    Color borderColor_ = vbBlack;
    int borderWidth_ = 1;
    int borderStyle_ = 1;
};

// A rectangle, square, oval, circle or rounded rectangle filling its Left/Top/Width/Height.
class Shape : public Control {
public:
    Shape(Container where, std::string name);

    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
    int ShapeType() const { return shape_; }
    void SetShapeType(int s);
    // 0 transparent, 1 opaque (filled with BackColor under the fill).
    int BackStyle() const { return backStyle_; }
    void SetBackStyle(int s);
    // 0 solid, 1 transparent.
    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int s);
    Color FillColor() const { return fillColor_; }
    void SetFillColor(Color c);
    Color BorderColor() const { return borderColor_; }
    void SetBorderColor(Color c);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int s);

private:
    int shape_ = 0;
    int backStyle_ = 0;
    int fillStyle_ = 1;
    Color fillColor_ = vbBlack;
    Color borderColor_ = vbBlack;
    int borderWidth_ = 1;
    int borderStyle_ = 1;
};

// A list of texts with one selected (ListIndex -1 for none). A change of ListIndex fires Click.
class ListControl : public Control {
public:
    void AddItem(std::string_view item, int index = -1);
    // An index out of range raises run-time error 5.
    void RemoveItem(int index);
    // Empties the list; a combo box's text goes with it, as on the desktop.
    void Clear();
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const;
    const std::vector<std::string>& items() const { return items_; }
    int ListIndex() const { return listIndex_; }
    // -1 clears the selection; an index out of range raises run-time error 380.
    void SetListIndex(int i);
    bool CanTakeFocus() const override { return true; }
    // The user picks an item.
    void UserSelect(int index);

protected:
    ListControl(Container where, ControlKind k, std::string name) : Control(where, k, std::move(name)) {}
    virtual void ListIndexChanged() {}
    virtual void Cleared() {}
    std::vector<std::string> items_;
    int listIndex_ = -1;
};

class ListBox : public ListControl {
public:
    ListBox(Container where, std::string name);
    // The selected item's text, "" without selection.
    std::string Text() const;
};

// Style 2 (drop-down list) allows only items; styles 0 and 1 also take typed text.
class ComboBox : public ListControl {
public:
    ComboBox(Container where, std::string name);
    const std::string& Text() const { return text_; }
    // Fires Change on a real change; selects the matching item, if any.
    void SetText(std::string_view t);
    int Style() const { return style_; }
    void SetStyle(int s);
    // The user edits the text of an editable combo box.
    void UserSetText(std::string_view t);
    // Whether the box's text area (its width less the drop-down button) shows `text` whole, in its
    // font, no part of it scrolled out of sight or under the button.
    bool ShowsWhole(std::string_view text) const;
    std::function<void()> OnChange;

protected:
    void ListIndexChanged() override;
    void Cleared() override;

private:
    std::string text_;
    int style_ = 0;
};

}  // namespace tmm::ui
