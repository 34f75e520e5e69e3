#pragma once
// The Qt window of one form and the widgets of its controls, kept in step with the controls both
// ways: a change of a control's state updates its widget; the user's actions on a widget reach
// the control as the layer's events.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

#include "qt/qt_backend.h"
#include "ui/backend.h"
#include "ui/form.h"

class QMenuBar;

namespace tmm::qt {

class FormWindowWidget;
class PeerGuard;

class QtFormPeer final : public ui::FormPeer {
public:
    QtFormPeer(ui::Form& f, QtBackend& backend);
    ~QtFormPeer() override;

    void FormChanged(ui::Prop p) override;
    void ControlChanged(ui::Control& c, ui::Prop p) override;
    void ControlAdded(ui::Control& c) override;
    void ControlRemoved(ui::Control& c) override;
    void Activate() override;
    void FocusChanged(ui::Control* c) override;

    ui::Form& form() const { return form_; }
    QtBackend& backend() const { return backend_; }
    QWidget* window() const;
    // The widget controls are placed on (below the menu bar).
    QWidget* client() const { return client_; }
    QWidget* WidgetOf(const ui::Control& c) const;
    // The widget a control's own widget goes into: its frame's, or the client area.
    QWidget* ContainerWidget(const ui::Control& c) const;
    // Routes focus, keys and mouse of a widget to its control (`textEditing`: the widget edits
    // text itself, the control's handlers only see and may change or swallow the keys).
    void InstallInput(ui::Control& c, QWidget* w, bool textEditing);
    // Applies the properties every control has (geometry, visibility, enabled, tooltip, font,
    // colours, pointer).
    void ApplyCommon(ui::Control& c, QWidget* w, ui::Prop p);

private:
    friend class PeerGuard;
    friend class FormWindowWidget;
    std::unique_ptr<ControlView> MakeView(ui::Control& c);
    void UpdateBuiltin(ui::Control& c, QWidget* w, ui::Prop p);
    void UpdateAll(ui::Control& c);
    void ApplyGeometry();
    void ApplyWindowFlags();
    void ApplyTabOrder();
    void RebuildMenus();
    bool Filter(QObject* o, QEvent* e);
    QObject* OwningWidget(QWidget* w) const;
    void SyncSelectionFromWidget(ui::Control& c);
    void UserClose();
    void UserActivated();
    void UserMovedOrResized();

    ui::Form& form_;
    QtBackend& backend_;
    QPointer<FormWindowWidget> window_;
    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    PeerGuard* guard_ = nullptr;
    std::vector<std::pair<ui::Control*, std::unique_ptr<ControlView>>> views_;
    std::unordered_map<QObject*, ui::Control*> controlOf_;
    std::unordered_map<const ui::Control*, bool> textEditing_;
    int applying_ = 0;  // > 0 while the model is pushed into widgets: their signals are not the user's
    friend class BuiltinView;
    friend class MenuView;
};

}  // namespace tmm::qt
