#include "ui/helper_programs.h"

#include <sys/wait.h>

#include <cerrno>
#include <chrono>

#include "runtime/process.h"

namespace tmm::ui {

void HelperPrograms::Start(std::vector<std::string> args, Ended ended) {
    using namespace std::chrono_literals;
    // No wait at all: an outcome already there is still told from Poll, like any other.
    const rt::LaunchResult r = rt::LaunchAndWait(std::move(args), 0ms, 0ms);
    using Outcome = rt::LaunchResult::Outcome;
    if (r.outcome == Outcome::StillRunning) {
        running_.push_back({r.pid, std::move(ended)});
        return;
    }
    // Ended (and reaped) before the first look: keep its answer for the next Poll.
    const bool ok = r.outcome == Outcome::Succeeded;
    running_.push_back({-1, [ended = std::move(ended), ok](bool) {
                            if (ended) ended(ok);
                        }});
}

void HelperPrograms::Poll() {
    // Those that ended are taken out first: a report may show a message box, whose own event
    // loop polls again.
    std::vector<std::pair<Ended, bool>> done;
    std::erase_if(running_, [&](Helper& h) {
        if (h.pid < 0) {
            done.emplace_back(std::move(h.ended), true);
            return true;
        }
        int status = 0;
        const pid_t r = ::waitpid(h.pid, &status, WNOHANG);
        if (r == 0 || (r < 0 && errno == EINTR)) return false;
        const bool ok = r == h.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        done.emplace_back(std::move(h.ended), ok);
        return true;
    });
    for (auto& [ended, ok] : done)
        if (ended) ended(ok);
}

std::vector<pid_t> HelperPrograms::Running() const {
    std::vector<pid_t> pids;
    for (const Helper& h : running_)
        if (h.pid > 0) pids.push_back(h.pid);
    return pids;
}

}  // namespace tmm::ui
