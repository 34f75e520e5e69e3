#include "ui/document_opener.h"

#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "runtime/errors.h"
#include "runtime/process.h"

namespace tmm::ui {

void OpenWithDesktop(const std::filesystem::path& file) {
    using namespace std::chrono_literals;
    using Outcome = rt::LaunchResult::Outcome;
    // The opener normally hands the file on and exits at once; its exit status says whether a
    // program was found. One that takes longer is left to finish on its own.
    rt::LaunchResult r = rt::LaunchAndWait({"xdg-open", file.string()}, 2000ms, 50ms);
    switch (r.outcome) {
        case Outcome::Succeeded:
        case Outcome::WaitFailed:
            return;
        case Outcome::Failed:
            rt::Raise(rt::err::CannotCreateComponent);
        case Outcome::StillRunning:
            std::thread([pid = r.pid] {
                int status = 0;
                ::waitpid(pid, &status, 0);
            }).detach();
            return;
    }
}

}  // namespace tmm::ui
