#include "ui/document_opener.h"

#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "runtime/errors.h"

namespace tmm::ui {
namespace {

// xdg-open as a child process, looked at without blocking.
class DesktopOpener : public OpenerProcess {
public:
    Outcome Start(const std::vector<std::string>& args) override {
        using namespace std::chrono_literals;
        const rt::LaunchResult r = rt::LaunchAndWait(args, 0ms, 0ms);
        pid_ = r.pid;
        return r.outcome;
    }
    Outcome Poll() override {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Succeeded : Outcome::Failed;
        if (done < 0 && errno != EINTR) return Outcome::WaitFailed;
        return Outcome::StillRunning;
    }
    void Pause(std::chrono::milliseconds interval) override { std::this_thread::sleep_for(interval); }

private:
    pid_t pid_ = 0;
};

}  // namespace

void OpenWithDesktop(const std::filesystem::path& file, const std::function<void()>& whileWaiting) {
    DesktopOpener opener;
    OpenWithDesktop(file, whileWaiting, opener);
}

void OpenWithDesktop(const std::filesystem::path& file, const std::function<void()>& whileWaiting,
                     OpenerProcess& opener) {
    using namespace std::chrono_literals;
    using Outcome = OpenerProcess::Outcome;
    if (whileWaiting) whileWaiting();  // what the caller showed before the wait (a "Loading..." caption)
    // The opener's exit status says whether a program took the file. A failure is reported
    // whenever it comes, never taken for success because it came late.
    Outcome outcome = opener.Start({"xdg-open", file.string()});
    while (outcome == Outcome::StillRunning) {
        if (whileWaiting) whileWaiting();
        opener.Pause(20ms);
        outcome = opener.Poll();
    }
    if (outcome == Outcome::Failed) rt::Raise(rt::err::CannotCreateComponent);
}

}  // namespace tmm::ui
