#pragma once
// Opening a file with the desktop's program (xdg-open), started directly, never through a shell,
// so no character of a file name can change what runs.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/process.h"

namespace tmm::ui {

// Waits for the opener's own answer however long it takes (a slow desktop may need seconds to
// start a program), calling `whileWaiting` (if any) first and then about every 20 ms, so windows
// go on painting. Raises run-time error 429 when the opener cannot be started or answers that
// it found no program for the file, or none could open it.
void OpenWithDesktop(const std::filesystem::path& file, const std::function<void()>& whileWaiting = {});

// The opener as the wait sees it: the desktop's own program by default; tests hand in a stand-in
// that answers when they choose, with a clock of its own.
class OpenerProcess {
public:
    using Outcome = rt::LaunchResult::Outcome;
    virtual ~OpenerProcess() = default;
    // Starts the opener with `args` (raising run-time error 429 when it cannot be started) and
    // gives its outcome so far: StillRunning while it has not answered.
    virtual Outcome Start(const std::vector<std::string>& args) = 0;
    // Its outcome now.
    virtual Outcome Poll() = 0;
    // Lets `interval` pass before the next look.
    virtual void Pause(std::chrono::milliseconds interval) = 0;
};

void OpenWithDesktop(const std::filesystem::path& file, const std::function<void()>& whileWaiting,
                     OpenerProcess& opener);

}  // namespace tmm::ui
