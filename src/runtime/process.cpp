/*
 * Starts a helper with posix_spawnp from its own argument vector, then polls waitpid without
 * blocking until the helper ends, its state cannot be read, or the wait runs out. LaunchAndWait
 * always calls through the `launcher` pointer, which SetLauncherForTesting swaps.
 */
#include "runtime/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "runtime/errors.h"

extern char** environ;

namespace tmm::rt {

namespace {

LaunchResult SpawnAndWait(std::vector<std::string> args, std::chrono::milliseconds wait,
                          std::chrono::milliseconds poll) {
    std::vector<char*> argv;
    // The pointers point into `args`, which this function owns until it returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (args.empty() ||
        ::posix_spawnp(&pid, args.front().c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        Raise(err::CannotCreateComponent);

    using Outcome = LaunchResult::Outcome;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        int status = 0;
        // A result of 0 means the child is still running.
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return {WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Succeeded : Outcome::Failed,
                    pid};
        // EINTR is only retried at the next poll.
        if (r < 0 && errno != EINTR) return {Outcome::WaitFailed, pid};
        // Checked after waitpid, so a zero wait still looks once.
        if (std::chrono::steady_clock::now() >= deadline) return {Outcome::StillRunning, pid};
        std::this_thread::sleep_for(poll);
    }
}

Launcher launcher = SpawnAndWait;

}  // namespace

LaunchResult LaunchAndWait(std::vector<std::string> args, std::chrono::milliseconds wait,
                           std::chrono::milliseconds poll) {
    return launcher(std::move(args), wait, poll);
}

Launcher SetLauncherForTesting(Launcher replacement) {
    // Passing nullptr restores SpawnAndWait.
    return std::exchange(launcher, replacement ? replacement : SpawnAndWait);
}

}  // namespace tmm::rt
