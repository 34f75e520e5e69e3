#pragma once
// The views of the controls: the widget side of each control, and the one table that says which
// view a control gets. A control kind or control class without a view is refused loudly.
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "ui/controls.h"

class QMenuBar;

namespace tmm::qt {

class QtFormPeer;
class PeerGuard;

// The widget side of one control. The peer asks it to follow the control's changes; the view
// reports the user's actions to the control.
class ControlView {
public:
    virtual ~ControlView() = default;
    virtual QWidget* widget() const = 0;
    virtual void Update(ui::Prop p) = 0;
    // Hands the control what its widget keeps by itself (a text box's caret and selection), before
    // a key reaches the control.
    virtual void SyncFromWidget() {}
    // Whether the change `p` needs another widget (a text box going between one line and many):
    // the peer then makes the view anew.
    virtual bool NeedsNewWidget(ui::Prop /*p*/) const { return false; }
    // Takes the view's widgets off the window when its control goes.
    virtual void Remove() {
        if (QWidget* w = widget()) {
            w->hide();
            w->deleteLater();
        }
    }
};

// The view of a layer control shown by one widget. Each update runs while the peer pushes the
// model into the widgets, after the properties every control has (ApplyCommon) unless the view
// places its widget itself.
class WidgetView : public ControlView {
public:
    QWidget* widget() const override { return widget_; }
    void Update(ui::Prop p) final;

protected:
    // Routes the widget's input to `c` (see QtFormPeer::InstallInput).
    WidgetView(ui::Control& c, QWidget* w, QtFormPeer& peer, bool textEditing, bool applyCommon = true);
    // Brings the widget up to the control's change `p`.
    virtual void Apply(ui::Prop p) = 0;

    QtFormPeer& peer_;
    QWidget* widget_;

private:
    ui::Control& control_;
    bool applyCommon_;
};

// Makes the view of one control; `parent` is the widget of the control's container. A control
// without a widget of its own (a timer, the common dialog) gets no view (nullptr).
using ViewFactory = std::unique_ptr<ControlView> (*)(ui::Control& c, QWidget* parent, QtFormPeer& peer);
using ViewList = std::vector<std::pair<ui::Control*, std::unique_ptr<ControlView>>>;

// The factory of a control's view: by exact class for the controls other parts of the program add
// (picture box, grid, ...), else by kind for the layer's own controls. Throws std::logic_error,
// naming the control, its kind and its class, for a control the backend has no view for.
ViewFactory ViewFactoryFor(const ui::Control& c);
// "TextBox", "Custom", ...: a kind as the diagnostics name it.
const char* KindName(ui::ControlKind k);

// Adds the form's menus to its menu bar, with a view for each menu item appended to `views`.
void AddMenuViews(QMenuBar& bar, const std::vector<ui::Menu*>& tops, PeerGuard* guard, ViewList& views);

// What views share: the properties every control has (geometry, visibility, enabled, tooltip,
// font, pointer, z-order, repaint) ...
void ApplyCommon(const ui::Control& c, QWidget* w, ui::Prop p);
// ... and its colours; a system colour is left to the style unless `evenSystem`.
void SetColors(QWidget* w, ui::Color back, ui::Color fore, bool fill, bool evenSystem);
// ... or only the colours of its entry field (a combo box's field, an option button's circle);
// disabled, the field is greyed as a disabled box is.
void SetFieldColors(QWidget* w, ui::Color back, ui::Color fore);

// The factories in the table of views, one group per file.
// qt_button_views.cpp
std::unique_ptr<ControlView> MakeCommandButtonView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
std::unique_ptr<ControlView> MakeOptionButtonView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
std::unique_ptr<ControlView> MakeCheckBoxView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
// qt_text_views.cpp
std::unique_ptr<ControlView> MakeLabelView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
std::unique_ptr<ControlView> MakeTextBoxView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
std::unique_ptr<ControlView> MakeRichTextBoxView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
// qt_list_views.cpp
std::unique_ptr<ControlView> MakeComboBoxView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
std::unique_ptr<ControlView> MakeListBoxView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
// qt_shape_views.cpp
std::unique_ptr<ControlView> MakeLineView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
std::unique_ptr<ControlView> MakeShapeView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
std::unique_ptr<ControlView> MakeImageView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
std::unique_ptr<ControlView> MakeFrameView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
// qt_drawing_views.cpp
std::unique_ptr<ControlView> MakePictureBoxView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
std::unique_ptr<ControlView> MakeScrollBarView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
std::unique_ptr<ControlView> MakeHScrollBarView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
// qt_flex_grid.cpp
std::unique_ptr<ControlView> MakeFlexGridView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
// qt_tab_control.cpp
std::unique_ptr<ControlView> MakeTabControlView(ui::Control& c, QWidget* parent, QtFormPeer& peer);
std::unique_ptr<ControlView> MakeTabPageView(ui::Control& c, QWidget* parent, QtFormPeer& peer);

}  // namespace tmm::qt
