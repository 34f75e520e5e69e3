#include "ui/document_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "runtime/errors.h"

extern char** environ;

namespace tmm::ui {

void OpenWithDesktop(const std::filesystem::path& file) {
    std::string program = "xdg-open";
    std::string arg = file.string();
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        tmm::rt::Raise(tmm::rt::err::CannotCreateComponent);
    // The opener normally hands the file on and exits at once; its exit status says whether a
    // program was found. One that takes longer is left to finish on its own.
    for (int i = 0; i < 40; ++i) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                tmm::rt::Raise(tmm::rt::err::CannotCreateComponent);
            return;
        }
        if (r < 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace tmm::ui
