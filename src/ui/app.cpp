/*
 * Runs the program's forms over a platform backend: the App loads, shows, hides and unloads forms,
 * tracks their load order, stacking order and the active form, and runs event handlers through
 * Dispatch, which reports escaping errors in a message box instead of ending the program. Modal
 * shows, message boxes and DoEvents run nested backend loops and throw ProgramEnded once End has
 * run, so stacks unwind to the outermost Dispatch. Unloaded forms are retired rather than freed
 * until no event runs. Helpers map message box flags to answers, and InputOnlyTo confines input to
 * one control while it lives.
 */
#include "ui/app.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "runtime/errors.h"

namespace tmm::ui {

// Keeps the pointer for reading back and passes it to the backend at once.
void Screen::SetMousePointer(int p) {
    mousePointer_ = p;
    backend_.SetScreenMousePointer(p);
}

// A null clock selects the App's own system clock.
App::App(Backend& backend, const rt::Clock* clock)
    : backend_(backend), clock_(clock ? clock : &systemClock_), screen_(backend) {
    backend_.Attach(*this);
}

App::~App() {
    // Forms go first: their controls still talk to the backend and to the App on the way out.
    retired_.clear();
    // Forms are freed in reverse load order, the last loaded first; forms_.clear() then frees
    // whatever forms_ still holds.
    for (auto it = loadOrder_.rbegin(); it != loadOrder_.rend(); ++it) {
        for (auto f = forms_.begin(); f != forms_.end(); ++f) {
            if (f->second.get() == *it) {
                forms_.erase(f);
                break;
            }
        }
    }
    forms_.clear();
}

void App::SetClock(const rt::Clock* clock) {
    clock_ = clock ? clock : &systemClock_;
}

// Throws when no state has been attached instead of returning a null reference.
State& App::state() const {
    if (!state_) throw std::logic_error("the application has no program state");
    return *state_;
}

// Returns a copy, so callers may load or unload forms while walking it.
std::vector<Form*> App::Forms() const {
    return loadOrder_;
}

// A form is blocked while InputOnlyTo confines input to another form, or when a modal form stands
// above it; the walk goes from the top of the stacking order down and stops at the form itself.
bool App::BlockedByModal(const Form& f) const {
    if (inputOnly_ && &inputOnly_->form() != &f) return true;
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        if (*it == &f) return false;
        if ((*it)->modal_) return true;
    }
    return false;
}

void App::ThrowIfEnded() const {
    if (ended_) throw ProgramEnded{};
}

// Only the outermost call catches; nested calls run fn directly so errors reach it. After End a
// nested call throws ProgramEnded to unwind, and an outermost call runs nothing.
void App::Dispatch(const std::function<void()>& fn) {
    if (ended_) {
        if (depth_ > 0) throw ProgramEnded{};
        return;
    }
    if (depth_ > 0) {
        fn();
        return;
    }
    ++depth_;
    ++running_;
    try {
        // ProgramEnded only unwinds to here and is swallowed; run-time and standard errors become
        // a message box.
        fn();
    } catch (const ProgramEnded&) {
    } catch (const rt::RuntimeError& e) {
        ReportUnhandled("Run-time error '" + std::to_string(e.number()) + "':\n\n" + e.description());
    } catch (const std::exception& e) {
        ReportUnhandled(std::string("Unexpected error:\n\n") + e.what());
    }
    --depth_;
    --running_;
    // Retired forms are freed only when running_ is back to zero, since a retired form's handler
    // may still be on the stack.
    if (running_ == 0) retired_.clear();
}

void App::ReportUnhandled(const std::string& text) {
    // The platform would end the program here; the user keeps the program and what was entered.
    if (ended_) return;
    // A failing message box is ignored so that reporting never throws out of Dispatch.
    try {
        MsgBox(text, Critical, title_);
    } catch (...) {
    }
}

// The form is marked loaded and joins the load order before Form_Load runs; its timers are rearmed
// for the new load.
void App::LoadForm(Form& f) {
    f.loaded_ = true;
    loadOrder_.push_back(&f);
    f.peer_ = backend_.CreatePeer(f);
    for (Control* c : f.controls_)
        if (c->kind() == ControlKind::Timer) static_cast<Timer*>(c)->Rearm();
    Dispatch([&f] { f.Form_Load(); });
}

void App::SetActive(Form* f) {
    if (f == active_) return;
    Form* old = active_;
    active_ = f;
    if (old && old->loaded_) old->Form_Deactivate();
    // The active_ == f check skips Form_Activate when the old form's Form_Deactivate already
    // changed the active form.
    if (f && active_ == f && f->loaded_) f->Form_Activate();
}

void App::ShowForm(Form& f, int style) {
    // Show never reloads an unloaded form.
    if (!f.loaded_)
        throw std::logic_error("Show on a form that was unloaded: touch it through the App again");
    Dispatch([&] {
        // A hidden form joins the top of the stacking order; a visible one is moved to the top.
        if (style == Modal) f.modal_ = true;
        if (!f.visible_) {
            f.visible_ = true;
            zOrder_.push_back(&f);
            f.Notify(Prop::Visible);
        } else {
            std::erase(zOrder_, &f);
            zOrder_.push_back(&f);
        }
        SetActive(&f);
        // Handlers run by SetActive may have hidden or unloaded the form, which ends the show.
        if (!f.loaded_ || !f.visible_) return;
        if (f.peer_) f.peer_->Activate();
        if (!f.focus_) {
            // The first control in tab order that can take the focus gets it.
            std::vector<Control*> order(f.controls_);
            std::stable_sort(order.begin(), order.end(),
                             [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
            for (Control* c : order) {
                if (c->CanTakeFocus() && c->TabStop() && c->ShownOnForm() && c->EnabledOnForm()) {
                    f.MoveFocus(c);
                    break;
                }
            }
        }
        // A modal show waits in the backend's loop, then clears the modal flag and throws
        // ProgramEnded if End ran meanwhile.
        if (style == Modal && f.loaded_ && f.visible_) {
            {
                NestedLoop loop(*this);
                backend_.RunModal(f);
            }
            f.modal_ = false;
            ThrowIfEnded();
        }
    });
}

void App::HideForm(Form& f) {
    // Hiding a hidden form runs no handler.
    if (!f.visible_) return;
    Dispatch([&] {
        f.visible_ = false;
        std::erase(zOrder_, &f);
        f.Notify(Prop::Visible);
        // Only hiding the active form moves activation, to the form now on top.
        if (active_ != &f) return;
        if (zOrder_.empty()) {
            active_ = nullptr;  // the program has no window left to activate
            return;
        }
        Form* next = zOrder_.back();
        SetActive(next);
        if (active_ == next && next->peer_) next->peer_->Activate();
    });
}

bool App::UnloadForm(Form& f, int mode) {
    if (!f.loaded_) return true;
    int cancel = 0;
    // Either handler may cancel with a non-zero value, leaving the form loaded and returning
    // false; each later loaded_ check stops a second teardown when a handler already unloaded the
    // form.
    f.Form_QueryUnload(cancel, mode);
    if (cancel != 0) return false;
    if (!f.loaded_) return true;
    f.Form_Unload(cancel);
    if (cancel != 0) return false;
    if (!f.loaded_) return true;
    HideForm(f);
    if (!f.loaded_) return true;
    // Timers rearmed, focus cleared and peer dropped, so a later load starts afresh.
    f.loaded_ = false;
    f.modal_ = false;
    for (Control* c : f.controls_)
        if (c->kind() == ControlKind::Timer) static_cast<Timer*>(c)->Rearm();
    f.focus_ = nullptr;
    f.peer_.reset();
    std::erase(loadOrder_, &f);
    std::erase(zOrder_, &f);
    if (active_ == &f) active_ = nullptr;
    for (auto it = forms_.begin(); it != forms_.end(); ++it) {
        if (it->second.get() == &f) {
            // Kept until the running event is over: its handler may still be on the stack.
            retired_.push_back(std::move(it->second));
            forms_.erase(it);
            break;
        }
    }
    if (running_ == 0) retired_.clear();
    // The backend is told when no form remains loaded.
    if (loadOrder_.empty()) backend_.LastFormUnloaded();
    return true;
}

void App::UserActivated(Form& f) {
    // Ignored while one of the App's own dialogs is open; a hidden, unloaded, already active or
    // modally blocked form is not raised.
    if (OwnDialogOpen()) return;
    Dispatch([&] {
        if (!f.loaded_ || !f.visible_ || active_ == &f || BlockedByModal(f)) return;
        std::erase(zOrder_, &f);
        zOrder_.push_back(&f);
        SetActive(&f);
    });
}

int App::MsgBox(std::string_view prompt, int buttons, std::string_view title) {
    ThrowIfEnded();
    // An empty title takes the App's title, and the active form goes with the request.
    // ProgramEnded is thrown before the box if End already ran, and after it if End ran while it
    // was open.
    MsgBoxRequest r{std::string(prompt), buttons, title.empty() ? title_ : std::string(title), active_};
    int answer;
    {
        OwnDialog dialog(*this);
        NestedLoop loop(*this);
        answer = backend_.MsgBox(r);
    }
    ThrowIfEnded();
    return answer;
}

Picture App::ScreenPicture(const std::filesystem::path& file) {
    std::string what;
    // A whole file is loaded; a missing or damaged one gives an empty picture.
    switch (CheckPictureFile(file)) {
        case PictureFileState::Whole:
            return LoadPicture(file);
        case PictureFileState::Missing:
            what = "is missing";
            break;
        case PictureFileState::Damaged:
            what = "is damaged";
            break;
    }
    // Each picture is named once a run: a window opened again shows it blank without a word more.
    if (picturesTold_.insert(file).second)
        MsgBox("The picture file " + file.string() + " " + what +
                   " and cannot be shown. Installing the program "
                   "again restores it.",
               OkOnly + Exclamation, what == "is missing" ? "Missing picture" : "Damaged picture");
    return {};
}

void App::OpenDocument(const std::filesystem::path& file, std::function<void()> failed) {
    std::error_code ec;
    // A path that is not a regular file raises LinkFailure at once; the failure callback later
    // runs through Dispatch so its errors are reported like a handler's.
    if (!std::filesystem::is_regular_file(file, ec)) rt::Raise(rt::err::LinkFailure);
    backend_.OpenDocument(file, [this, failed = std::move(failed)] {
        if (failed) Dispatch(failed);
    });
}

void App::StartHelper(std::vector<std::string> args, HelperPrograms::Ended ended) {
    helpers_.Start(std::move(args), [this, ended = std::move(ended)](bool succeeded) {
        // The ended callback runs through Dispatch, like any event handler.
        if (ended) Dispatch([&] { ended(succeeded); });
    });
    backend_.WatchHelpers();
}

void App::PollHelpers() {
    // After End no helper is polled, so no ended callback runs any more.
    if (!ended_) helpers_.Poll();
}

// Lets the backend handle pending events, then throws ProgramEnded if one of them ended the
// program.
void App::DoEvents() {
    {
        NestedLoop loop(*this);
        backend_.DoEvents();
    }
    ThrowIfEnded();
}

void App::End() {
    // Runs once: stops every loaded form's timers, hides visible forms without unloading them,
    // clears the stacking order and active form and tells the backend. Every call, first or
    // repeated, throws ProgramEnded.
    if (!ended_) {
        ended_ = true;
        for (Form* f : loadOrder_) {
            for (Control* c : f->controls_)
                if (c->kind() == ControlKind::Timer) backend_.StopTimer(*static_cast<Timer*>(c));
            if (f->visible_) {
                f->visible_ = false;
                f->Notify(Prop::Visible);
            }
        }
        zOrder_.clear();
        active_ = nullptr;
        backend_.Ended();
    }
    throw ProgramEnded{};
}

std::filesystem::path Backend::DocumentsFolder() const {
    const char* home = std::getenv("HOME");
    // Falls back to the temporary folder when HOME is unset or empty, and to HOME itself without a
    // Documents folder.
    if (!home || !*home) return std::filesystem::temp_directory_path();
    std::error_code ec;
    const std::filesystem::path documents = std::filesystem::path(home) / "Documents";
    return std::filesystem::is_directory(documents, ec) ? documents : std::filesystem::path(home);
}

bool Backend::TextBoxShowsWhole(const TextBox& box, std::string_view text) const {
    // A sunken frame of 2 pixels and a margin of 2 pixels on each side, and a pixel for the caret
    // after the last character.
    constexpr int kKeptPixels = 2 * (2 + 2) + 1;
    // Nine pixels are kept; if TwipsPerPixel is 15, a 1500-twip box shows text up to 1365 twips
    // wide.
    return Metrics().Width(box.font(), text) <= box.Width() - kKeptPixels * TwipsPerPixel;
}

bool Backend::ComboBoxShowsWhole(const ComboBox& box, std::string_view text) const {
    // The text box's frame, margins and caret, and the drop-down button of the desktop (as wide
    // as a scroll bar).
    constexpr int kKeptPixels = 2 * (2 + 2) + 1 + 17;
    // Here 26 pixels are kept, 17 more than a text box.
    return Metrics().Width(box.font(), text) <= box.Width() - kKeptPixels * TwipsPerPixel;
}

const TextMetrics& Backend::Metrics() const {
    // One shared headless measurer, built on first use.
    static const HeadlessTextMetrics metrics;
    return metrics;
}

// ------------------------------------------------------------------------------- message box help

std::vector<int> MsgBoxAnswers(int buttons) {
    // The low four bits choose the button set; any other value gives OK alone.
    switch (buttons & 0x0F) {
        case OkCancel:
            return {vbOK, vbCancel};
        case AbortRetryIgnore:
            return {vbAbort, vbRetry, vbIgnore};
        case YesNoCancel:
            return {vbYes, vbNo, vbCancel};
        case YesNo:
            return {vbYes, vbNo};
        case RetryCancel:
            return {vbRetry, vbCancel};
        default:
            return {vbOK};
    }
}

int MsgBoxDefaultAnswer(int buttons) {
    auto answers = MsgBoxAnswers(buttons);
    // Bits 8 to 11 pick the default by position: with 0x100 the index is 1, so YesNo defaults to
    // No; an index past the set falls back to the first button.
    auto index = static_cast<std::size_t>((buttons & 0xF00) / 256);
    return index < answers.size() ? answers[index] : answers.front();
}

// Closing a one-button box gives that button, a set with Cancel gives Cancel, and others such as
// YesNo or AbortRetryIgnore give 0.
int MsgBoxCloseAnswer(int buttons) {
    auto answers = MsgBoxAnswers(buttons);
    if (answers.size() == 1) return answers.front();
    if (std::find(answers.begin(), answers.end(), vbCancel) != answers.end()) return vbCancel;
    return 0;
}

int MsgBoxIcon(int buttons) {
    // The icon flags sit in bits 4 to 6.
    return buttons & 0x70;
}

}  // namespace tmm::ui

namespace tmm::ui {

// Disables every other enabled visible form and every other enabled focusable control on the live
// control's form, remembering exactly those, then focuses the live control where it can take the
// focus.
InputOnlyTo::InputOnlyTo(Control& live) : app_(live.app()) {
    app_.inputOnly_ = &live;
    for (Form* f : app_.VisibleForms())
        if (f != &live.form() && f->Enabled()) {
            f->SetEnabled(false);
            forms_.push_back(f);
        }
    for (Control* c : live.form().controls())
        if (c != &live && c->CanTakeFocus() && c->Enabled()) {
            c->SetEnabled(false);
            controls_.push_back(c);
        }
    if (live.CanTakeFocus() && live.ShownOnForm() && live.EnabledOnForm()) live.SetFocus();
}

// Re-enables only what the constructor disabled, skipping forms unloaded since; after End nothing
// is re-enabled.
InputOnlyTo::~InputOnlyTo() {
    app_.inputOnly_ = nullptr;
    if (app_.Ended()) return;
    for (Control* c : controls_) c->SetEnabled(true);
    for (Form* f : forms_)
        if (f->IsLoaded()) f->SetEnabled(true);
}

}  // namespace tmm::ui
