#pragma once
// Stand-ins for the desktop's helper programs (xdg-open, xdg-email), as shell scripts in a
// scratch folder put first on PATH: each records its arguments, one a line, and then ends with the
// exit status it was given, at once or only when the test releases it. A released helper ends
// promptly; one never released gives up after a minute, so a test that fails leaves nothing
// running for long.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/files.h"
#include "ui/app.h"

namespace tmm::testing {

class StandInHelpers {
public:
    StandInHelpers() {
        const char* p = std::getenv("PATH");
        savedPath_ = p ? p : "";
        std::filesystem::create_directories(bin());
        ::setenv("PATH", (bin().string() + ":" + savedPath_).c_str(), 1);
    }
    ~StandInHelpers() {
        Release();
        ::setenv("PATH", savedPath_.c_str(), 1);
    }
    StandInHelpers(const StandInHelpers&) = delete;
    StandInHelpers& operator=(const StandInHelpers&) = delete;

    // The helper `name` ends with `status`; with `waitForRelease` only after Release.
    void Install(const std::string& name, int status, bool waitForRelease) {
        const auto script = bin() / name;
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\n' \"$@\" > '" << Args(name).string() << ".part'\n"
                              << "mv '" << Args(name).string() << ".part' '" << Args(name).string() << "'\n"
                              << (waitForRelease ? "i=0\nwhile [ ! -e '" + ReleaseFile().string() +
                                                       "' ] && [ $i -lt 3000 ]; do sleep 0.02; i=$((i+1)); done\n"
                                                 : std::string())
                              << "exit " << status << "\n";
        ::chmod(script.c_str(), 0755);
    }
    // Lets every waiting helper end.
    void Release() { WriteBytes(ReleaseFile(), ""); }
    // The arguments the helper `name` was started with, one a line ("" before it started).
    std::string ArgsOf(const std::string& name) const { return ReadBytes(Args(name)); }
    const std::filesystem::path& folder() const { return scratch_.path(); }

private:
    std::filesystem::path bin() const { return scratch_.path() / "bin"; }
    std::filesystem::path Args(const std::string& name) const { return scratch_.path() / (name + ".args"); }
    std::filesystem::path ReleaseFile() const { return scratch_.path() / "release"; }
    ScratchFolder scratch_{"tmm_helpers_"};
    std::string savedPath_;
};

// Blocks until every helper `app` started has ended, without collecting them: the App's next
// look (PollHelpers, or a DoEvents) finds them ended. No clock: the helpers' ends are waited for.
inline void WaitForHelpersToEnd(const ui::App& app) {
    for (pid_t pid : app.helpers().Running()) {
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
        }
    }
}

}  // namespace tmm::testing
