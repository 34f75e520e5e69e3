#pragma once
// The application: owns the forms, knows the active window, runs events, and offers the services
// screens use (message boxes, the screen, timers, the clock, opening documents, End).
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "runtime/clock.h"
#include "shared/message_port.h"
#include "ui/backend.h"
#include "ui/form.h"
#include "ui/helper_programs.h"
#include "ui/picture.h"

namespace tmm {
struct State;
}

namespace tmm::ui {

// Thrown by App::End to leave every running handler at once. Not a std::exception, so that the
// program's own `catch (const std::exception&)` cannot swallow it; the App catches it where the
// event started.
struct ProgramEnded {};

class Screen {
public:
    explicit Screen(Backend& b) : backend_(b) {}
    int Width() const { return backend_.ScreenWidthPixels() * TwipsPerPixel; }
    int Height() const { return backend_.ScreenHeightPixels() * TwipsPerPixel; }
    int TwipsPerPixelX() const { return TwipsPerPixel; }
    int TwipsPerPixelY() const { return TwipsPerPixel; }
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int p);

private:
    Backend& backend_;
    int mousePointer_ = PointerDefault;
};

class App {
public:
    // The backend must outlive the App. Without a clock the machine's clock is used.
    explicit App(Backend& backend, const rt::Clock* clock = nullptr);
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The form of type F, loaded (its Form_Load run) if it was not: touching a form loads it.
    template <class F>
    F& form() {
        auto key = std::type_index(typeid(F));
        auto it = forms_.find(key);
        if (it != forms_.end()) return static_cast<F&>(*it->second);
        auto made = std::make_unique<F>(*this);
        F& ref = *made;
        forms_.emplace(key, std::move(made));
        LoadForm(ref);
        return ref;
    }
    // The form of type F when it is loaded, without loading it.
    template <class F>
    F* loadedForm() const {
        auto it = forms_.find(std::type_index(typeid(F)));
        return it == forms_.end() ? nullptr : static_cast<F*>(it->second.get());
    }
    template <class F>
    bool IsLoaded() const {
        return loadedForm<F>() != nullptr;
    }
    // Every loaded form, in the order they were loaded.
    std::vector<Form*> Forms() const;
    // The visible forms, the front one last.
    const std::vector<Form*>& VisibleForms() const { return zOrder_; }
    // The active window among this program's forms, or nullptr.
    Form* ActiveForm() const { return active_; }
    // Whether the user's input is kept from `f`: a modal form in front of it, or input limited to
    // another form's control (InputOnlyTo).
    bool BlockedByModal(const Form& f) const;
    // The control the user's input is limited to, or nullptr.
    const Control* InputOnlyControl() const { return inputOnly_; }

    // A modal message box; returns the answer. An empty title gives the program's title.
    int MsgBox(std::string_view prompt, int buttons = OkOnly, std::string_view title = {});
    // The same message boxes as the port computations show their messages through.
    MessagePort& messages() { return messages_; }
    Screen& screen() { return screen_; }
    const rt::Clock& clock() const { return *clock_; }
    void SetClock(const rt::Clock* clock);
    Backend& backend() const { return backend_; }
    // The program's title (message boxes without a title show it).
    const std::string& Title() const { return title_; }
    void SetTitle(std::string t) { title_ = std::move(t); }
    // Opens a file with the desktop's program and returns at once, never waiting on it: a missing
    // file raises run-time error 31024, no opener to start 429. `failed` runs as an event of its
    // own when the opener answers, however late, that no program took the file.
    void OpenDocument(const std::filesystem::path& file, std::function<void()> failed = {});
    // Starts a desktop helper program (see HelperPrograms) and returns at once; `ended` runs as an
    // event of its own when the helper ends. Raises run-time error 429 when it cannot be started.
    void StartHelper(std::vector<std::string> args, HelperPrograms::Ended ended);
    // For backends: looks at the running helpers once, without waiting.
    void PollHelpers();
    const HelperPrograms& helpers() const { return helpers_; }
    // A picture that decorates one of the program's screens. A missing or damaged file gives an
    // empty picture, after a message naming the file and what is wrong with it (once a run for
    // each file, however often the screen loads it).
    Picture ScreenPicture(const std::filesystem::path& file);
    // Lets pending window events run inside a handler.
    void DoEvents();
    // Ends the program at once: every window closes, no further event runs, and the handler that
    // called End does not go on.
    [[noreturn]] void End();
    bool Ended() const { return ended_; }
    // The program-wide shared records (set by the program; tests of the layer alone have none).
    State& state() const;
    bool HasState() const { return state_ != nullptr; }
    void SetState(State* s) { state_ = s; }

    // Runs one event of the application. At the outermost level it is where an event starts: End
    // stops it, and an error no handler took is reported in a message box instead of ending the
    // program. Nested calls simply run. After End nothing runs.
    void Dispatch(const std::function<void()>& fn);
    // For backends running a nested event loop (modal forms and message boxes): events inside it
    // start afresh.
    class NestedLoop {
    public:
        explicit NestedLoop(App& a) : app_(a), saved_(a.depth_) { a.depth_ = 0; }
        ~NestedLoop() { app_.depth_ = saved_; }
        NestedLoop(const NestedLoop&) = delete;
        NestedLoop& operator=(const NestedLoop&) = delete;

    private:
        App& app_;
        int saved_;
    };
    // For backends: the user activated one of this program's windows (other windows, message
    // boxes and dialogs are not reported). Ignored while one of the program's own dialogs is open.
    void UserActivated(Form& f);
    // One of the program's own dialogs (a message box, a file, print or colour dialog) is open
    // while this lives: it is not another window of the program, so what the window system
    // activates meanwhile leaves the active form as it is.
    class OwnDialog {
    public:
        explicit OwnDialog(App& a) : app_(a) { ++a.ownDialogs_; }
        ~OwnDialog() { --app_.ownDialogs_; }
        OwnDialog(const OwnDialog&) = delete;
        OwnDialog& operator=(const OwnDialog&) = delete;

    private:
        App& app_;
    };
    bool OwnDialogOpen() const { return ownDialogs_ > 0; }

private:
    friend class Form;
    friend class Timer;
    void LoadForm(Form& f);
    void ShowForm(Form& f, int style);
    void HideForm(Form& f);
    bool UnloadForm(Form& f, int mode);
    void SetActive(Form* f);
    void ReportUnhandled(const std::string& text);
    void ThrowIfEnded() const;

    class Messages final : public MessagePort {
    public:
        explicit Messages(App& app) : app_(app) {}
        int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
            return app_.MsgBox(prompt, buttons, title);
        }

    private:
        App& app_;
    };

    Backend& backend_;
    Messages messages_{*this};
    rt::SystemClock systemClock_;
    const rt::Clock* clock_;
    Screen screen_;
    std::string title_ = "Tarnova MM";
    State* state_ = nullptr;
    std::unordered_map<std::type_index, std::unique_ptr<Form>> forms_;
    std::vector<Form*> loadOrder_;
    std::vector<std::unique_ptr<Form>> retired_;
    std::vector<Form*> zOrder_;
    Form* active_ = nullptr;
    bool ended_ = false;
    int depth_ = 0;    // nesting of Dispatch inside the current event loop
    int running_ = 0;  // Dispatch calls running in all loops
    int ownDialogs_ = 0;
    const Control* inputOnly_ = nullptr;
    HelperPrograms helpers_;
    std::set<std::filesystem::path> picturesTold_;
    friend class InputOnlyTo;
};

// A long handler that lets events run (DoEvents) and offers the user one control to stop it: while
// an InputOnlyTo lives, the user's clicks and keys reach only that control (Esc too, when it is its
// form's Cancel button); its form cannot be closed, the other windows cannot be activated, and the
// other controls that take input, on its form and on every other window, are switched off so that
// they look it. Everything switched off is switched on again at the end. Not nested.
class InputOnlyTo {
public:
    explicit InputOnlyTo(Control& live);
    ~InputOnlyTo();
    InputOnlyTo(const InputOnlyTo&) = delete;
    InputOnlyTo& operator=(const InputOnlyTo&) = delete;

private:
    App& app_;
    std::vector<Form*> forms_;        // the windows switched off
    std::vector<Control*> controls_;  // the live form's controls switched off
};

}  // namespace tmm::ui
