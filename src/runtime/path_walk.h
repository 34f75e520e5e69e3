#pragma once
// How a save's path is followed, and the one rule for the links on it.
//
// A path is followed as the system follows it, one name at a time, each name opened in the folder
// held before it without following it: what is judged is what is used, and no name is looked up
// again after its check.
//
// The rule for links. A link is followed only where no other user can have put it where it is, nor
// any folder before it on the walk: every folder the walk passed to reach it, the folder it lies in
// among them, is one no other user may write to (by its mode and its ACL; a sticky folder counts for
// an entry that is the user's or root's, which no one else may move), and the link is the user's
// own, root's, or that of the owner of the folder it lies in (who is then the one user besides root
// who may write to that folder). Any other link is not followed: a link on the way to a save's
// folder refuses the save, one at the name saved to is replaced by the file saved. The folder a save
// goes to, the name it saves, the check after its rename and a working folder's base all follow links
// by this rule alone (FollowsLink in path_walk.cpp).
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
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

// Where a save to a path goes.
struct SavePlace {
    // The folder, held open, in which the file's name was judged: its files are made, checked and
    // renamed in that very folder.
    std::shared_ptr<const FolderHandle> folder;
    // The file's path, named through the links followed to it.
    std::filesystem::path target;
    // Whether another user may have changed where the path leads: a folder passed on the way, or the
    // file's folder, is one another user may write to (or it could not be told).
    bool othersMayChange = false;
};

// Where a save to `chosen` goes: a link on the way, and one at its name, is followed by the rule
// above, 40 links at most. Error 76 when a folder on the way is not there; 75 naming `chosen` and
// the link when a link on the way is not followed ("... leads through the link ..., which another
// user may have put there"), or when the system reports a failure.
SavePlace FindSavePlace(const std::filesystem::path& chosen);

// What `chosen`, followed as FindSavePlace follows it, leads to now against the file open as `fd`,
// as FolderHandle::Compare says it: 0 when it is that file, ENOENT when nothing is there (or a
// folder on the way is gone), EEXIST when another file is (or a link the rule does not follow is on
// the way); else the error number that kept the system from telling.
int CompareWhereItLeads(const std::filesystem::path& chosen, int fd);

// Whether no other user can move what lies in `folder` away, nor change where its path leads: every
// folder on the way to it and the folder itself is one no other user may write to, and every link on
// the way is followed by the rule above. `why` names the first that does not pass (or what kept it
// from being read). The rule a working folder's base is held to.
bool NoOneElseCanMoveIn(const std::filesystem::path& folder, std::string& why);

}  // namespace tmm::rt
