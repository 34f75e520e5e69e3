/*
 * Picks the factory that builds a control's Qt view and holds the behaviour the views share.
 * ViewFactoryFor looks up the control's exact dynamic class in one table, then its kind in
 * another, and throws when neither matches. Timers, menus and the common dialog map to a factory
 * that returns no view. WidgetView ties a control to one widget: its constructor routes the
 * widget's input to the control through the peer, and each Update runs under the peer's
 * ApplyingModel guard, with the common properties applied before the view's own Apply. SetColors
 * and SetFieldColors set a palette's enabled colours and fixed disabled looks.
 */
#include "qt/qt_control_views.h"

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "qt/qt_backend.h"
#include "qt/qt_form_peer.h"
#include "qt/qt_support.h"
#include "ui/common_dialog.h"
#include "ui/flex_grid.h"
#include "ui/picture_box.h"
#include "ui/tab_control.h"

namespace tmm::qt {

namespace {

// Returns no view, for a control without a widget of its own.
std::unique_ptr<ControlView> MakeNoView(ui::Control&, QWidget*, QtFormPeer&) {
    return nullptr;
}

// The layer's own controls, by kind. A menu's view is made with the window's menu bar
// (AddMenuViews), never on its own; a timer has no widget.
struct KindView {
    ui::ControlKind kind;
    ViewFactory make;
};
// Searched in order, and the first entry with the control's kind wins. Custom has no entry, so a
// custom control must be found by class or the lookup throws.
constexpr KindView kKindViews[] = {
    {ui::ControlKind::CommandButton, MakeCommandButtonView},
    {ui::ControlKind::Label, MakeLabelView},
    {ui::ControlKind::TextBox, MakeTextBoxView},
    {ui::ControlKind::Image, MakeImageView},
    {ui::ControlKind::Timer, MakeNoView},
    {ui::ControlKind::Menu, MakeNoView},
    {ui::ControlKind::Frame, MakeFrameView},
    {ui::ControlKind::OptionButton, MakeOptionButtonView},
    {ui::ControlKind::CheckBox, MakeCheckBoxView},
    {ui::ControlKind::RichTextBox, MakeRichTextBoxView},
    {ui::ControlKind::ComboBox, MakeComboBoxView},
    {ui::ControlKind::ListBox, MakeListBoxView},
    {ui::ControlKind::Line, MakeLineView},
    {ui::ControlKind::Shape, MakeShapeView},
};

// The controls other parts of the program add, by their exact class; found before the kind, so a
// picture box (a kind of frame) gets its own view.
struct ClassView {
    std::type_index type;
    ViewFactory make;
};
// Entries match by typeid equality, so a subclass of a listed class does not match that class's
// entry; it falls through to the kind table.
const ClassView kClassViews[] = {
    {typeid(ui::PictureBox), MakePictureBoxView},
    {typeid(ui::VScrollBar), MakeScrollBarView},
    {typeid(ui::HScrollBar), MakeHScrollBarView},
    {typeid(ui::FlexGrid), MakeFlexGridView},
    {typeid(ui::TabControl), MakeTabControlView},
    {typeid(ui::TabPage), MakeTabPageView},
    {typeid(ui::CommonDialog), MakeNoView},  // no widget: it only shows dialogs
};

}  // namespace

// Any value outside the named kinds gives "unknown".
const char* KindName(ui::ControlKind k) {
    switch (k) {
        case ui::ControlKind::CommandButton:
            return "CommandButton";
        case ui::ControlKind::Label:
            return "Label";
        case ui::ControlKind::TextBox:
            return "TextBox";
        case ui::ControlKind::Image:
            return "Image";
        case ui::ControlKind::Timer:
            return "Timer";
        case ui::ControlKind::Menu:
            return "Menu";
        case ui::ControlKind::Frame:
            return "Frame";
        case ui::ControlKind::OptionButton:
            return "OptionButton";
        case ui::ControlKind::CheckBox:
            return "CheckBox";
        case ui::ControlKind::RichTextBox:
            return "RichTextBox";
        case ui::ControlKind::ComboBox:
            return "ComboBox";
        case ui::ControlKind::ListBox:
            return "ListBox";
        case ui::ControlKind::Line:
            return "Line";
        case ui::ControlKind::Shape:
            return "Shape";
        case ui::ControlKind::Custom:
            return "Custom";
    }
    return "unknown";
}

// The class table is tried first, so a listed class wins over whatever its kind says.
ViewFactory ViewFactoryFor(const ui::Control& c) {
    const std::type_index type(typeid(c));
    for (const ClassView& v : kClassViews)
        if (v.type == type) return v.make;
    for (const KindView& v : kKindViews)
        if (v.kind == c.kind()) return v.make;
    // The message names the control, its kind and its class name as the implementation spells it
    // (type_info::name), so the missing table entry can be found.
    throw std::logic_error("The Qt backend has no view for control \"" + c.Name() + "\" of kind " +
                           KindName(c.kind()) + " (class " + type.name() +
                           "): add its view to the table in qt_control_views.cpp");
}

WidgetView::WidgetView(ui::Control& c, QWidget* w, QtFormPeer& peer, bool textEditing, bool applyCommon)
    : peer_(peer), widget_(w), control_(c), applyCommon_(applyCommon) {
    // Input is routed at construction, before any Update. textEditing tells the peer whether the
    // widget edits text.
    peer.InstallInput(c, w, textEditing);
}

void WidgetView::Update(ui::Prop p) {
    // The guard marks the whole update as the model being pushed into the widgets; it ends when
    // Update returns.
    QtFormPeer::ApplyingModel applying(peer_);
    // Common properties come first, so the view's Apply can override what ApplyCommon set. A view
    // that places its widget itself passes applyCommon as false.
    if (applyCommon_) ApplyCommon(control_, widget_, p);
    Apply(p);
}

void ApplyCommon(const ui::Control& c, QWidget* w, ui::Prop p) {
    switch (p) {
        case ui::Prop::Geometry:
            w->setGeometry(Px(c.Left()), Px(c.Top()), Px(c.Width()), Px(c.Height()));
            break;
        case ui::Prop::Visible:
            w->setVisible(c.Visible());
            break;
        case ui::Prop::Enabled:
            w->setEnabled(c.Enabled());
            break;
        case ui::Prop::ToolTip:
            w->setToolTip(Q(c.ToolTipText()));
            break;
        case ui::Prop::ZOrder:
            // Position 0 raises the widget above its siblings; any other position sends it to the
            // bottom.
            if (c.ZOrderPosition() == 0)
                w->raise();
            else
                w->lower();
            break;
        case ui::Prop::Refresh:
            // repaint paints at once rather than scheduling a paint.
            w->repaint();
            break;
        case ui::Prop::Appearance:
            w->setFont(ToQFont(c.font()));
            // The default pointer clears the widget's own cursor, so it shows its parent's.
            if (c.MousePointer() == ui::PointerDefault)
                w->unsetCursor();
            else
                w->setCursor(CursorShape(c.MousePointer()));
            break;
        // Every other property is left to the view's Apply.
        default:
            break;
    }
}

// Only the window, base and button roles and their text roles change. A system colour is skipped
// unless evenSystem is set, so the style's colour stays.
void SetColors(QWidget* w, ui::Color back, ui::Color fore, bool fill, bool evenSystem) {
    QPalette pal = w->palette();
    // The colours are the enabled look. A disabled control is drawn as the desktop draws one,
    // whatever its colours: grey text, and an entry field on the button face.
    const QColor greyText = ToQColor(ui::SysGrayText), face = ToQColor(ui::SysButtonFace);
    // Active and inactive share the enabled colour, so a control keeps its colours when its window
    // loses focus.
    auto set = [&pal](QPalette::ColorRole role, const QColor& enabled, const QColor& disabled) {
        pal.setColor(QPalette::Active, role, enabled);
        pal.setColor(QPalette::Inactive, role, enabled);
        pal.setColor(QPalette::Disabled, role, disabled);
    };
    if (evenSystem || !ui::IsSystemColor(back)) {
        // When disabled, the entry field (Base) turns to the button face, while Window and Button
        // keep the back colour.
        QColor b = ToQColor(back);
        set(QPalette::Window, b, b);
        set(QPalette::Base, b, face);
        set(QPalette::Button, b, b);
    }
    if (evenSystem || !ui::IsSystemColor(fore)) {
        // When disabled, all three text roles turn grey, whatever the fore colour.
        QColor f = ToQColor(fore);
        set(QPalette::WindowText, f, greyText);
        set(QPalette::Text, f, greyText);
        set(QPalette::ButtonText, f, greyText);
    }
    w->setPalette(pal);
    // `fill` decides whether the widget paints its background colour behind itself.
    w->setAutoFillBackground(fill);
}

// Unlike SetColors, this applies system colours too and changes only Base and Text. A disabled
// field is always grey text on the button face.
void SetFieldColors(QWidget* w, ui::Color back, ui::Color fore) {
    QPalette pal = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, ToQColor(back));
        pal.setColor(group, QPalette::Text, ToQColor(fore));
    }
    pal.setColor(QPalette::Disabled, QPalette::Base, ToQColor(ui::SysButtonFace));
    pal.setColor(QPalette::Disabled, QPalette::Text, ToQColor(ui::SysGrayText));
    w->setPalette(pal);
}

}  // namespace tmm::qt
