#include "ui/document_opener.h"

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "runtime/errors.h"
#include "runtime/process.h"

namespace tmm::ui {

void OpenWithDesktop(const std::filesystem::path& file, const std::function<void()>& whileWaiting) {
    using namespace std::chrono_literals;
    using Outcome = rt::LaunchResult::Outcome;
    if (whileWaiting) whileWaiting();  // what the caller showed before the wait (a "Loading..." caption)
    // The opener's exit status says whether a program took the file. A failure is reported
    // whenever it comes, never taken for success because it came late.
    rt::LaunchResult r = rt::LaunchAndWait({"xdg-open", file.string()}, 0ms, 0ms);
    while (r.outcome == Outcome::StillRunning) {
        if (whileWaiting) whileWaiting();
        std::this_thread::sleep_for(20ms);
        int status = 0;
        const pid_t done = ::waitpid(r.pid, &status, WNOHANG);
        if (done == r.pid)
            r.outcome = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Succeeded : Outcome::Failed;
        else if (done < 0 && errno != EINTR)
            r.outcome = Outcome::WaitFailed;
    }
    if (r.outcome == Outcome::Failed) rt::Raise(rt::err::CannotCreateComponent);
}

}  // namespace tmm::ui
