#pragma once
// What the UI layer asks of the toolkit that shows it. The headless backend (tests) and the Qt
// backend implement it; nothing else in the program talks to a toolkit.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/bitmap_file.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/printer.h"

namespace tmm::ui {

class App;
class Form;

// A form's window in the toolkit. The form tells it what changed; it tells the form (through the
// App) what the user did.
class FormPeer {
public:
    virtual ~FormPeer() = default;
    virtual void FormChanged(Prop p) = 0;  // Caption, Visible, Geometry, Appearance, Picture (icon)
    virtual void ControlChanged(Control& c, Prop p) = 0;
    virtual void ControlAdded(Control& c) = 0;
    virtual void ControlRemoved(Control& c) = 0;
    virtual void Activate() = 0;  // bring the window to the front and make it active
    virtual void FocusChanged(Control* c) = 0;
    // A window that shows part of its client area (one taller than the screen) scrolls it by a
    // page, down or up; false where the window shows the whole of it.
    virtual bool ScrollPage(bool /*down*/) { return false; }
};

// The Save common dialog as a control sets it up (see ui/common_dialog.h).
struct FileDialogRequest {
    std::string title;
    std::string filter;   // "Rich Text File(*.rtf)|*.rtf|Bitmap File(*.bmp)|*.bmp"
    int filterIndex = 1;  // 1 for the first entry
    std::string defaultExt;
    std::filesystem::path initDir;
    std::string fileName;
    int flags = 0;
    Form* owner = nullptr;
};
// The user's choice: the full path and the filter entry chosen (1 for the first).
struct FileDialogAnswer {
    std::filesystem::path file;
    int filterIndex = 1;
};
struct PrintDialogRequest {
    int flags = 0;
    Form* owner = nullptr;
    // Where printing to a PDF file proposes to write (the save dialogs' start folder).
    std::filesystem::path pdfFolder;
};

struct MsgBoxRequest {
    std::string prompt;
    int buttons = OkOnly;
    std::string title;
    Form* owner = nullptr;  // the active form, if any
};

class Backend {
public:
    virtual ~Backend() = default;
    // Called by the App once it exists.
    virtual void Attach(App& app) = 0;
    virtual std::unique_ptr<FormPeer> CreatePeer(Form& f) = 0;
    // Shows a modal message box and returns the answer (vbOK, vbYes, ...).
    virtual int MsgBox(const MsgBoxRequest& r) = 0;
    // Runs until the form is no longer visible or loaded, or the program ended.
    virtual void RunModal(Form& f) = 0;
    // Lets the toolkit handle pending events (the platform's DoEvents).
    virtual void DoEvents() = 0;
    // Starts (again) or stops counting for a timer.
    virtual void StartTimer(Timer& t) = 0;
    virtual void StopTimer(Timer& t) = 0;
    virtual bool TimerRunning(const Timer& t) const = 0;
    // The screen size in pixels.
    virtual int ScreenWidthPixels() const = 0;
    virtual int ScreenHeightPixels() const = 0;
    virtual void SetScreenMousePointer(int pointer) = 0;
    // Opens an existing file with the desktop's program and returns at once; raises run-time
    // error 429 when no opener can be started. `failed` runs (from the event loop) when the
    // opener answers later that no program took the file.
    virtual void OpenDocument(const std::filesystem::path& file, std::function<void()> failed) = 0;
    // Helper programs were started (App::StartHelper): the event loop is to call
    // App::PollHelpers now and then until none is running.
    virtual void WatchHelpers() {}
    // The program ends: close every window, leave the event loop.
    virtual void Ended() = 0;
    // The last loaded form was unloaded: the program has nothing left to run.
    virtual void LastFormUnloaded() {}

    // The Save dialog: the chosen file, or nothing when the user cancelled. Without a toolkit
    // every dialog is cancelled.
    virtual std::optional<FileDialogAnswer> ShowSaveDialog(const FileDialogRequest&) { return std::nullopt; }
    // The Print dialog: the device of the printer chosen, or nullptr when the user cancelled.
    virtual std::shared_ptr<PrintDevice> ShowPrintDialog(const PrintDialogRequest&) { return nullptr; }
    // The user's documents folder, where save dialogs start when the installation folder's
    // "save" folder cannot be written.
    virtual std::filesystem::path DocumentsFolder() const;
    // The Color dialog: the colour chosen (&HBBGGRR), or nothing when the user cancelled.
    virtual std::optional<Color> ShowColorDialog(Form* /*owner*/) { return std::nullopt; }
    // Measures text as the backend shows it (labels sized to their caption).
    virtual const TextMetrics& Metrics() const;
    // Whether a text box of one line shows `text` whole at its width and in its font, no part of
    // it scrolled out of sight. Without a toolkit: the text measured with Metrics() against the
    // box's width less what an entry field of the desktop keeps for its frame, margins and caret.
    virtual bool TextBoxShowsWhole(const TextBox& box, std::string_view text) const;
    // The same for the text area of a combo box: its width less the drop-down button.
    virtual bool ComboBoxShowsWhole(const ComboBox& box, std::string_view text) const;
    // The same measurement for drawing canvases (picture boxes, the printer). The backend
    // outlives every form, so the canvases may share its metrics without owning them.
    std::shared_ptr<const TextMetrics> CanvasTextMetrics() const {
        return std::shared_ptr<const TextMetrics>(std::shared_ptr<const TextMetrics>{}, &Metrics());
    }
    // Turns a canvas into pixels for SavePicture.
    virtual const CanvasRasterizer& Rasterizer() const {
        static const HeadlessRasterizer rasterizer;
        return rasterizer;
    }
};

}  // namespace tmm::ui

namespace tmm::ui {
// The answers a message box offers, in button order.
std::vector<int> MsgBoxAnswers(int buttons);
// The answer of the default button.
int MsgBoxDefaultAnswer(int buttons);
// The answer of closing the box (Escape or the close box): Cancel, OK for a lone OK, 0 when the
// box cannot be closed without a choice.
int MsgBoxCloseAnswer(int buttons);
// Critical, Question, Exclamation, Information or 0.
int MsgBoxIcon(int buttons);
}  // namespace tmm::ui
