#pragma once
// The Qt backend: shows the UI layer's forms as Qt windows and runs its services (message boxes,
// timers, screen, documents) with Qt. Needs a QApplication made before it.
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "ui/app.h"
#include "ui/backend.h"

class QEventLoop;
class QTimer;

namespace tmm::qt {

class QtFormPeer;

// The widget side of one control. The peer asks it to follow the control's changes; the view
// reports the user's actions to the control.
class ControlView {
public:
    virtual ~ControlView() = default;
    virtual QWidget* widget() const = 0;
    virtual void Update(ui::Prop p) = 0;
};

// Makes the view of a control type the backend does not know (drawing canvas, grids, tabs).
// `parent` is the widget of the control's container.
using ViewFactory =
    std::function<std::unique_ptr<ControlView>(ui::Control& c, QWidget* parent, QtFormPeer& peer)>;

class QtBackend final : public ui::Backend {
public:
    QtBackend();
    ~QtBackend() override;

    // Registers the view of a control class (matched on the control's exact type).
    static void RegisterView(std::type_index controlType, ViewFactory factory);
    static const ViewFactory* FindView(std::type_index controlType);

    ui::App* app() const { return app_; }
    // Runs the event loop until the program ends or its last window closes.
    int Run();

    void Attach(ui::App& app) override { app_ = &app; }
    std::unique_ptr<ui::FormPeer> CreatePeer(ui::Form& f) override;
    int MsgBox(const ui::MsgBoxRequest& r) override;
    void RunModal(ui::Form& f) override;
    void DoEvents() override;
    void StartTimer(ui::Timer& t) override;
    void StopTimer(ui::Timer& t) override;
    bool TimerRunning(const ui::Timer& t) const override;
    int ScreenWidthPixels() const override;
    int ScreenHeightPixels() const override;
    void SetScreenMousePointer(int pointer) override;
    void OpenDocument(const std::filesystem::path& file) override;
    void Ended() override;
    void LastFormUnloaded() override;
    const ui::TextMetrics& Metrics() const override;
    std::optional<ui::FileDialogAnswer> ShowSaveDialog(const ui::FileDialogRequest& r) override;
    std::shared_ptr<ui::PrintDevice> ShowPrintDialog(const ui::PrintDialogRequest& r) override;
    const ui::CanvasRasterizer& Rasterizer() const override;

    // Peers tell the backend when a form's visibility changes, so modal loops can finish.
    void CheckModalLoops();
    // The program asked for a form's window to become active. Until the window system has done
    // so (or a moment has passed), activations of other windows are the echo of earlier requests,
    // not the user's.
    void ExpectActivation(const ui::Form* f);
    // Whether an activation the window system reports for a form is the user's doing.
    bool AcceptActivation(const ui::Form* f);
    void FormGone(const ui::Form* f);

private:
    struct ModalLoop {
        ui::Form* form;
        QEventLoop* loop;
    };
    ui::App* app_ = nullptr;
    std::unordered_map<const ui::Timer*, QTimer*> timers_;
    std::vector<ModalLoop> modalLoops_;
    bool overrideCursor_ = false;
    const ui::Form* expectedActive_ = nullptr;
    QElapsedTimer expectedSince_;
};

// The window of a loaded form (nullptr when it is not loaded or not shown with Qt).
QWidget* FormWindow(const ui::Form& f);
// The widget of a control (nullptr when it has none).
QWidget* ControlWidget(const ui::Control& c);
// Renders a form's window, shown or not, into an image.
QImage GrabForm(const ui::Form& f);
// The Qt cursor of a mouse pointer value.
Qt::CursorShape CursorShape(int pointer);

}  // namespace tmm::qt
