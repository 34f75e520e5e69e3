#pragma once
// The Qt window of one form, kept in step with the form both ways, and the views of its controls
// (made from the table in qt_control_views.cpp): a change of a control's state updates its view;
// the user's actions on the window and the widgets reach the form and the controls as the layer's
// events.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qt/qt_backend.h"
#include "qt/qt_control_views.h"
#include "ui/backend.h"
#include "ui/form.h"

class QMenuBar;

namespace tmm::qt {

class FormWindowWidget;
class FormScrollArea;
class QtFormPeer;

// Receives the widgets' events and is the context of their signal connections. It outlives the
// peer a little (deleted later), so a widget's event that unloads its own form never runs into
// a destroyed object: `peer` is simply cleared.
class PeerGuard : public QObject {
public:
    QtFormPeer* peer = nullptr;
    // Whether a widget's signal now is the user's doing: the form is still shown by the peer, and
    // the peer is not pushing the controls' state into the widgets.
    bool UserActs() const;
    bool eventFilter(QObject* o, QEvent* e) override;
};

class QtFormPeer final : public ui::FormPeer {
public:
    QtFormPeer(ui::Form& f, QtBackend& backend);
    ~QtFormPeer() override;

    void FormChanged(ui::Prop p) override;
    void ControlChanged(ui::Control& c, ui::Prop p) override;
    void ControlAdded(ui::Control& c) override;
    void ControlRemoved(ui::Control& c) override;
    void Activate() override;
    // Takes back a minimisation the user made in the window manager.
    void RestoreFromMinimised();
    void FocusChanged(ui::Control* c) override;
    bool ScrollPage(bool down) override;

    ui::Form& form() const { return form_; }
    QtBackend& backend() const { return backend_; }
    QWidget* window() const;
    // The widget controls are placed on (below the menu bar).
    QWidget* client() const { return client_; }
    QWidget* WidgetOf(const ui::Control& c) const;
    // The widget a control's own widget goes into: its frame's, or the client area.
    QWidget* ContainerWidget(const ui::Control& c) const;
    // The context of the views' signal connections.
    PeerGuard* guard() const { return guard_; }
    // Routes focus, keys and mouse of a widget to its control (`textEditing`: the widget edits
    // text itself, the control's handlers only see and may change or swallow the keys).
    void InstallInput(ui::Control& c, QWidget* w, bool textEditing);
    // Routes the events of a further widget of a control (a combo box's editor) to it as well.
    void RouteInput(ui::Control& c, QWidget* w);
    // Routes focus and keys only, for a widget that reports its mouse to its control itself (a
    // drawing, a scroll bar); it takes the focus when the control can.
    void InstallKeys(ui::Control& c, QWidget* w);

    // While one lives, the peer is pushing the model into widgets: their signals are not the user's.
    class ApplyingModel {
    public:
        explicit ApplyingModel(QtFormPeer& p) : p_(p) { ++p_.applying_; }
        ~ApplyingModel() { --p_.applying_; }
        ApplyingModel(const ApplyingModel&) = delete;
        ApplyingModel& operator=(const ApplyingModel&) = delete;

    private:
        QtFormPeer& p_;
    };

private:
    friend class PeerGuard;
    friend class FormWindowWidget;
    std::unique_ptr<ControlView> MakeView(ui::Control& c);
    ControlView* ViewOf(const ui::Control& c) const;
    void UpdateAll(ui::Control& c);
    void ApplyGeometry();
    void ApplyWindowFlags();
    void ApplyTabOrder();
    void RebuildMenus();
    bool Filter(QObject* o, QEvent* e);
    QObject* OwningWidget(QWidget* w) const;
    void UserClose();
    void UserActivated();
    void UserMovedOrResized();

    ui::Form& form_;
    QtBackend& backend_;
    QPointer<FormWindowWidget> window_;
    FormScrollArea* scroll_ = nullptr;  // holds the client area: it scrolls where the screen is too small
    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    PeerGuard* guard_ = nullptr;
    ViewList views_;
    std::unordered_map<QObject*, ui::Control*> controlOf_;
    std::unordered_map<const ui::Control*, bool> textEditing_;
    std::unordered_set<QObject*> keysOnly_;
    int applying_ = 0;  // > 0 while the model is pushed into widgets: their signals are not the user's
};

}  // namespace tmm::qt
