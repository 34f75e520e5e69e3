#include "ui/mail.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "runtime/errors.h"

extern char** environ;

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

    std::vector<std::string> args = Arguments(program_, subject, attachment);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (::posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        rt::Raise(rt::err::CannotCreateComponent);

    // xdg-email hands the message to the mail program and usually ends at once; its exit status
    // tells whether a mail program was found. One that is still running after the wait is taken
    // to be showing the message.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs_);
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
            rt::Raise(rt::err::CannotCreateComponent);
        }
        if (r < 0 && errno != EINTR) rt::Raise(rt::err::CannotCreateComponent);
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    running_.push_back(pid);
}

}  // namespace tmm::ui
