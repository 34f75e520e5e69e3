#include "ui/mail.h"

#include <sys/wait.h>

#include <chrono>

#include "runtime/errors.h"
#include "runtime/process.h"

namespace tmm::ui {

DesktopMailService::DesktopMailService(std::string program, int waitMs)
    : program_(std::move(program)), waitMs_(waitMs) {}

DesktopMailService::~DesktopMailService() {
    ReapFinished();
}

std::vector<std::string> DesktopMailService::Arguments(const std::string& program, const std::string& subject,
                                                       const std::filesystem::path& attachment) {
    return {program, "--subject", subject, "--attach", attachment.string()};
}

void DesktopMailService::ReapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

void DesktopMailService::Compose(const std::string& subject, const std::filesystem::path& attachment) {
    ReapFinished();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(attachment, ec)) rt::Raise(rt::err::FileNotFound);

    // xdg-email hands the message to the mail program and usually ends at once; its exit status
    // tells whether a mail program was found. One that is still running after the wait is taken
    // to be showing the message.
    using Outcome = rt::LaunchResult::Outcome;
    rt::LaunchResult r = rt::LaunchAndWait(Arguments(program_, subject, attachment),
                                           std::chrono::milliseconds(waitMs_), std::chrono::milliseconds(10));
    if (r.outcome == Outcome::Succeeded) return;
    if (r.outcome != Outcome::StillRunning) rt::Raise(rt::err::CannotCreateComponent);
    running_.push_back(r.pid);
}

}  // namespace tmm::ui
