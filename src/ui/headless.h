#pragma once
// The headless backend: the program runs without a display. Tests drive it through the controls
// (type, click, press keys), move time for the timers, answer message boxes from a script and
// read what the program showed.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "ui/backend.h"

namespace tmm::ui {

class HeadlessBackend final : public Backend {
public:
    struct MessageBoxCall {
        std::string prompt;
        int buttons = OkOnly;
        std::string title;
        int answer = vbOK;
        std::string activeForm;  // the form that was active, "" for none
    };

    // Every message box shown, in order.
    std::vector<MessageBoxCall> messages;
    // Answers for the next message boxes, in order; when empty a box gets its default button.
    std::deque<int> answers;
    // When set, answers message boxes in place of the queue (it may also act on the program).
    std::function<int(const MsgBoxRequest&)> onMsgBox;
    // Runs while a form is shown modally; a form still visible afterwards is hidden.
    std::function<void(Form&)> onModal;
    // When set, gives each form loaded from then on a peer, for a test that watches the order in
    // which a form and its controls change; unset, forms have none.
    std::function<std::unique_ptr<FormPeer>(Form&)> createPeer;
    // Names of the forms shown modally, in order.
    std::vector<std::string> modalForms;
    // Documents handed to the desktop's program.
    std::vector<std::filesystem::path> openedDocuments;
    // What runs when each opened document's opener fails late (one for each opened document).
    std::vector<std::function<void()>> documentFailures;
    // When true, opening a document fails as with no program to open it (error 429).
    bool noDocumentProgram = false;
    // When true, documents are opened as the desktop program does it (xdg-open on PATH, watched
    // at each DoEvents) and are not recorded.
    bool desktopOpener = false;
    int screenWidthPx = 1920;
    int screenHeightPx = 1080;
    int screenMousePointer = PointerDefault;
    bool ended = false;
    int doEventsCalls = 0;
    // Runs at each DoEvents: the user acting while a handler lets events run.
    std::function<void()> onDoEvents;
    // Save dialogs shown, and the answers for the next ones, in order (nothing: the user cancels;
    // an empty queue cancels too).
    std::vector<FileDialogRequest> saveDialogs;
    std::deque<std::optional<FileDialogAnswer>> saveAnswers;
    // Print dialogs shown; each takes the next answer (false cancels), OK when the queue is
    // empty. OK prints on `printDevice`.
    std::vector<PrintDialogRequest> printDialogs;
    std::deque<bool> printAnswers;
    std::shared_ptr<PrintDevice> printDevice = std::make_shared<HeadlessPrintDevice>();
    // The user's documents folder (empty: the temporary folder, so tests never write to the
    // home folder of whoever runs them).
    std::filesystem::path documentsFolder;
    // Color dialogs shown, and the answers for the next ones (nothing: the user cancels; an empty
    // queue cancels too).
    int colorDialogs = 0;
    std::deque<std::optional<Color>> colorAnswers;
    // Text measurement and canvas rendering (tests may put the Qt ones here).
    std::shared_ptr<const TextMetrics> textMetrics;
    const CanvasRasterizer* rasterizer = nullptr;
    // Each DoEvents lets this much time pass (timers and a linked clock), so that a handler
    // waiting on the clock in a DoEvents loop gets to its end.
    long doEventsMilliseconds = 10;

    // Moves the timers' time on, firing every tick that falls due, in time order. A FixedClock
    // linked with LinkClock moves with it.
    void AdvanceTime(long milliseconds);
    long Now() const { return now_; }
    void LinkClock(rt::FixedClock* clock) { clock_ = clock; }
    // The last message box, or nullptr.
    const MessageBoxCall* LastMessage() const { return messages.empty() ? nullptr : &messages.back(); }

    void Attach(App& app) override { app_ = &app; }
    std::unique_ptr<FormPeer> CreatePeer(Form& f) override { return createPeer ? createPeer(f) : nullptr; }
    int MsgBox(const MsgBoxRequest& r) override;
    void RunModal(Form& f) override;
    void DoEvents() override;
    void StartTimer(Timer& t) override;
    void StopTimer(Timer& t) override;
    bool TimerRunning(const Timer& t) const override { return timers_.count(&t) != 0; }
    int ScreenWidthPixels() const override { return screenWidthPx; }
    int ScreenHeightPixels() const override { return screenHeightPx; }
    void SetScreenMousePointer(int p) override { screenMousePointer = p; }
    void OpenDocument(const std::filesystem::path& file, std::function<void()> failed) override;
    void Ended() override { ended = true; }
    std::optional<FileDialogAnswer> ShowSaveDialog(const FileDialogRequest& r) override;
    std::shared_ptr<PrintDevice> ShowPrintDialog(const PrintDialogRequest& r) override;
    std::filesystem::path DocumentsFolder() const override {
        return documentsFolder.empty() ? std::filesystem::temp_directory_path() : documentsFolder;
    }
    std::optional<Color> ShowColorDialog(Form* owner) override;
    const TextMetrics& Metrics() const override { return textMetrics ? *textMetrics : Backend::Metrics(); }
    const CanvasRasterizer& Rasterizer() const override {
        return rasterizer ? *rasterizer : Backend::Rasterizer();
    }

private:
    struct Due {
        long at;
        long seq;
    };
    App* app_ = nullptr;
    rt::FixedClock* clock_ = nullptr;
    std::map<const Timer*, Due> timers_;
    long now_ = 0;
    long seq_ = 0;
};

}  // namespace tmm::ui
