#pragma once
// Starting a desktop helper program (an opener, a mail launcher) directly, with its arguments kept
// apart and never through a shell, so no character of an argument can change what runs.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace tmm::rt {

struct LaunchResult {
    enum class Outcome {
        Succeeded,     // ended within the wait with exit status 0
        Failed,        // ended within the wait otherwise (non-zero status or a signal)
        StillRunning,  // still running when the wait was over: `pid` is the caller's to collect
        WaitFailed,    // its state could not be read any more
    };
    Outcome outcome;
    pid_t pid;
};

// Starts `args[0]` (looked up on PATH) with `args` and waits up to `wait` for it to end, looking
// every `poll`. Raises run-time error 429 when the program cannot be started.
LaunchResult LaunchAndWait(std::vector<std::string> args, std::chrono::milliseconds wait,
                           std::chrono::milliseconds poll);

// What LaunchAndWait does, replaceable by a test that stands in for a helper with a given outcome
// (one that has already failed when it is first looked at, say). Sets the one used from now on
// (nullptr: the real one) and returns the one used before.
using Launcher = LaunchResult (*)(std::vector<std::string> args, std::chrono::milliseconds wait,
                                  std::chrono::milliseconds poll);
Launcher SetLauncherForTesting(Launcher launcher);

}  // namespace tmm::rt
