#pragma once
// The way a save's path is followed: one name at a time, each opened in the folder held before it
// without following it, so that what is judged is what is used.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "runtime/files.h"

namespace tmm::rt {

// A descriptor closed when it goes, unless it is let go.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// The folder `folder` (a path from the folder open as `from`, AT_FDCWD: the current one, or from
// the root) of the file `target`, held open and named by target's folder: its files are made,
// checked and renamed in that very folder. It is reached one name at a time, each opened in the
// folder held before it without following it: a link on the way is judged (FollowedOnTheWay) and
// read through the descriptor judged, so no name is looked up again after its check. `links`
// counts the links followed in the whole save (40 at most). Error 76 when there is no such
// folder; 75 naming `chosen` when it leads through a link of another user's.
std::shared_ptr<const FolderHandle> ReachFolder(const std::filesystem::path& chosen, int from,
                                                const std::filesystem::path& folder,
                                                const std::filesystem::path& target, int& links);

// What the link open as `link` (O_PATH, not followed) holds; `chosen` names the save in errors.
std::filesystem::path LinkText(int link, const std::filesystem::path& chosen);

}  // namespace tmm::rt
