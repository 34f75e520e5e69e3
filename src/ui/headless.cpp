/*
 * Stands in for a display: message boxes, modal shows, dialogs and document opening answer from
 * hooks or queued answers, else a default, and are recorded for tests to read. Timers live in a
 * map from timer to due time plus a sequence number; AdvanceTime fires them in due order, and each
 * DoEvents lets `doEventsMilliseconds` pass, then runs the test hook and polls the app's helpers.
 */
#include "ui/headless.h"

#include "runtime/errors.h"
#include "ui/app.h"
#include "ui/document_opener.h"

namespace tmm::ui {

int HeadlessBackend::MsgBox(const MsgBoxRequest& r) {
    int answer;
    // The hook wins over the queue, the queue over the default button; a box with no owner records
    // "" as its form.
    if (onMsgBox) {
        answer = onMsgBox(r);
    } else if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    } else {
        answer = MsgBoxDefaultAnswer(r.buttons);
    }
    messages.push_back({r.prompt, r.buttons, r.title, answer, r.owner ? r.owner->Name() : std::string()});
    return answer;
}

void HeadlessBackend::RunModal(Form& f) {
    modalForms.push_back(f.Name());
    if (onModal) onModal(f);
    // Hides a form still shown so the modal Show can return; a form already hidden or unloaded, or
    // an ended app, is left alone.
    if (f.IsLoaded() && f.Visible() && !(app_ && app_->Ended())) f.Hide();
}

void HeadlessBackend::DoEvents() {
    ++doEventsCalls;
    if (doEventsMilliseconds > 0) AdvanceTime(doEventsMilliseconds);
    if (onDoEvents) onDoEvents();
    if (app_) app_->PollHelpers();
}

void HeadlessBackend::StartTimer(Timer& t) {
    // The sequence number orders timers due at the same moment by when they were started;
    // restarting a timer replaces its entry.
    timers_[&t] = Due{now_ + t.Interval(), seq_++};
}

void HeadlessBackend::StopTimer(Timer& t) {
    timers_.erase(&t);
}

void HeadlessBackend::OpenDocument(const std::filesystem::path& file, std::function<void()> failed) {
    if (noDocumentProgram) rt::Raise(rt::err::CannotCreateComponent);
    if (desktopOpener && app_) {
        OpenWithDesktop(*app_, file, std::move(failed));
        return;
    }
    openedDocuments.push_back(file);
    documentFailures.push_back(std::move(failed));
}

void HeadlessBackend::AdvanceTime(long milliseconds) {
    long target = now_ + milliseconds;
    // A tick due exactly at the target still fires. Interval 100 from time 0, AdvanceTime(250):
    // ticks at 100 and 200, then now is 250.
    while (!(app_ && app_->Ended())) {
        const Timer* next = nullptr;
        Due best{0, 0};
        for (const auto& [t, due] : timers_) {
            if (due.at > target) continue;
            if (!next || due.at < best.at || (due.at == best.at && due.seq < best.seq)) {
                next = t;
                best = due;
            }
        }
        if (!next) break;
        if (clock_) clock_->AdvanceMilliseconds(best.at - now_);
        now_ = best.at;
        auto* timer = const_cast<Timer*>(next);
        // Rescheduled before Tick, so a Tick that stops or restarts the timer overrides this
        // entry.
        timers_[next] = Due{now_ + timer->Interval(), seq_++};
        timer->Tick();
    }
    if (clock_) clock_->AdvanceMilliseconds(target - now_);
    now_ = target;
}

}  // namespace tmm::ui

namespace tmm::ui {

std::optional<FileDialogAnswer> HeadlessBackend::ShowSaveDialog(const FileDialogRequest& r) {
    saveDialogs.push_back(r);
    if (saveAnswers.empty()) return std::nullopt;
    auto a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
}

std::optional<Color> HeadlessBackend::ShowColorDialog(Form* /*owner*/) {
    ++colorDialogs;
    if (colorAnswers.empty()) return std::nullopt;
    auto a = colorAnswers.front();
    colorAnswers.pop_front();
    return a;
}

std::shared_ptr<PrintDevice> HeadlessBackend::ShowPrintDialog(const PrintDialogRequest& r) {
    printDialogs.push_back(r);
    bool ok = true;
    // An empty queue means OK.
    if (!printAnswers.empty()) {
        ok = printAnswers.front();
        printAnswers.pop_front();
    }
    return ok ? printDevice : nullptr;
}

}  // namespace tmm::ui
