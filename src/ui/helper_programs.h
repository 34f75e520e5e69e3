#pragma once
// Desktop helper programs (a document opener, a mail launcher) started and left to run. The
// program never waits on one: the event loop looks at them now and then, and each one's end is
// told to whoever started it, however late it comes.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace tmm::ui {

class HelperPrograms {
public:
    // Called once the helper has ended: `succeeded` when it ended with exit status 0.
    using Ended = std::function<void(bool succeeded)>;

    HelperPrograms() = default;
    HelperPrograms(const HelperPrograms&) = delete;
    HelperPrograms& operator=(const HelperPrograms&) = delete;

    // Starts `args[0]` (looked up on PATH) with `args`, directly and never through a shell, and
    // returns at once. Raises run-time error 429 when it cannot be started. `ended` is never
    // called from inside Start, only from Poll.
    void Start(std::vector<std::string> args, Ended ended);
    // Looks once, without waiting, at every helper still running and tells the end of those that
    // ended (in the order they were started). A helper whose state can no longer be read counts
    // as failed.
    void Poll();
    bool AnyRunning() const { return !running_.empty(); }
    // The process ids of the helpers still running.
    std::vector<pid_t> Running() const;

private:
    struct Helper {
        pid_t pid;
        Ended ended;
    };
    std::vector<Helper> running_;
};

}  // namespace tmm::ui
