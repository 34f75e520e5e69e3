#pragma once
// The Qt backend: shows the UI layer's forms as Qt windows and runs its services (message boxes,
// timers, screen, documents) with Qt. Needs a QApplication made before it.
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ui/app.h"
#include "ui/backend.h"

class QEventLoop;
class QTimer;

namespace tmm::qt {

class QtBackend final : public ui::Backend {
public:
    // Made after the QApplication. Qt sets the C library's locale from the environment when the
    // application starts; numbers are written and read with a point whatever the user's locale
    // (the files and every figure depend on it), so the numeric part is set back to "C" here.
    QtBackend();
    ~QtBackend() override;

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
    void OpenDocument(const std::filesystem::path& file, std::function<void()> failed) override;
    void WatchHelpers() override;
    void Ended() override;
    void LastFormUnloaded() override;
    const ui::TextMetrics& Metrics() const override;
    bool TextBoxShowsWhole(const ui::TextBox& box, std::string_view text) const override;
    bool ComboBoxShowsWhole(const ui::ComboBox& box, std::string_view text) const override;
    std::optional<ui::FileDialogAnswer> ShowSaveDialog(const ui::FileDialogRequest& r) override;
    std::shared_ptr<ui::PrintDevice> ShowPrintDialog(const ui::PrintDialogRequest& r) override;
    std::filesystem::path DocumentsFolder() const override;
    std::optional<ui::Color> ShowColorDialog(ui::Form* owner) override;
    const ui::CanvasRasterizer& Rasterizer() const override;

    // Peers tell the backend when a form's visibility changes, so modal loops can finish.
    void CheckModalLoops();
    // The program asked for a form's window to become active. Until the window system has done
    // so (or a moment has passed), activations of other windows are the echo of earlier requests,
    // not the user's.
    void ExpectActivation(const ui::Form* f);
    // Whether an activation the window system reports for a form is the user's doing.
    bool AcceptActivation(const ui::Form* f);
    // One of the program's own dialogs has closed. The window system picks a window to activate
    // then, maybe another of the program's: the first activation it reports is not the user's,
    // and the program's active form is asked for again.
    void OwnDialogClosed();
    void FormGone(const ui::Form* f);

private:
    struct ModalLoop {
        ui::Form* form;
        QEventLoop* loop;
    };
    ui::App* app_ = nullptr;
    std::unordered_map<const ui::Timer*, QTimer*> timers_;
    std::vector<ModalLoop> modalLoops_;
    QTimer* helperWatch_ = nullptr;  // looks at the running helper programs
    bool overrideCursor_ = false;
    const ui::Form* expectedActive_ = nullptr;
    bool afterOwnDialog_ = false;
    QElapsedTimer expectedSince_;
};

// Where a window's frame (title bar included) goes so that all of it is on `screen`: where it is
// when it is, else moved the least; a frame larger than the screen at the screen's top left.
QPoint PlacedOnScreen(const QRect& frame, const QRect& screen);
// The least width of a message box whose whole title shows in the window manager's title bar.
int MessageBoxWidthForTitle(const QString& title, const QFont& font);
// The window of a loaded form (nullptr when it is not loaded or not shown with Qt).
QWidget* FormWindow(const ui::Form& f);
// The widget of a control (nullptr when it has none).
QWidget* ControlWidget(const ui::Control& c);
// Renders a form's window, shown or not, into an image.
QImage GrabForm(const ui::Form& f);
// The Qt cursor of a mouse pointer value.
Qt::CursorShape CursorShape(int pointer);

}  // namespace tmm::qt
