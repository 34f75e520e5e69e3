#include "runtime/path_walk.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "runtime/errors.h"
#include "runtime/folder_status.h"
#include "runtime/program_folders.h"
#include "runtime/staged_files.h"
#include "runtime/system_calls.h"

namespace fs = std::filesystem;

namespace tmm::rt {

namespace {

constexpr int kFolder = O_PATH | O_DIRECTORY | O_CLOEXEC;
// The most links one walk follows, as the system follows at most 40.
constexpr int kMostLinks = 40;
// A link on the way that the rule does not follow (PathWalk::refused names it).
constexpr int kRefused = -1;

// What the link open as `link` (O_PATH, not followed) holds: 0, or the system's error.
int ReadLink(int link, fs::path& text) {
    std::string read(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(link, "", read.data(), read.size());
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) < read.size()) {
            read.resize(static_cast<std::size_t>(n));
            text = read;
            return 0;
        }
        if (read.size() >= 65536) return ENAMETOOLONG;
        read.resize(read.size() * 2);
    }
}

// A path followed one name at a time from a folder held open. Every folder in which a name is looked
// up is judged for what is found there (WhoElseCanMoveIn): the first that another user may have
// changed is remembered, and after it no link is followed.
class PathWalk {
public:
    // `moments`: the save's test moments are called (StagingMoment::LinkJudged).
    explicit PathWalk(bool moments) : moments_(moments) {}

    // The folder the walk stands in, open as a path only.
    int folder() const { return at_.get(); }
    // Why another user may have changed something on the walk so far; empty when no one may.
    const std::string& whoElse() const { return whoElse_; }
    // The link that was not followed (kRefused), as the walk reached it.
    const fs::path& refused() const { return refused_; }
    // Whether the last error came of a link followed (too many, or its text unreadable).
    bool failedAtLink() const { return failedAtLink_; }

    // Goes to the folder `path` leads to: from the root when it is absolute, else from the folder the
    // walk stands in (the current folder at first). 0, or the system's error (ENOENT; ENOTDIR where a
    // name on the way is no folder), or kRefused.
    int Into(const fs::path& path) {
        if (path.is_absolute() || at_.get() < 0) {
            if (const int error = Restart(path.is_absolute()); error != 0) return error;
        }
        NamesToLookUp names;
        names.Push(path);
        while (!names.Empty()) {
            const std::string name = names.Next();
            if (name.empty() || name == ".") continue;
            Descriptor next;
            struct stat st {};
            if (const int error = Look(name, next, st); error != 0) return error;
            if (S_ISDIR(st.st_mode)) {
                at_.reset(next.release());
                shown_ /= name;
                continue;
            }
            if (!S_ISLNK(st.st_mode)) return ENOTDIR;
            if (!FollowsLink(st)) {
                refused_ = shown_ / name;
                return kRefused;
            }
            fs::path text;
            if (const int error = Follow(name, next, text); error != 0) return error;
            if (text.is_absolute()) {
                if (const int error = Restart(true); error != 0) return error;
            }
            names.Push(text);
        }
        return 0;
    }

    // Looks `name` up in the folder the walk stands in, without following it, and judges that folder
    // for it: `entry` is what is there, open as a path only, of status `st`. 0, or the system's error
    // (ENOENT: nothing is there).
    int Look(const std::string& name, Descriptor& entry, struct stat& st) {
        failedAtLink_ = false;
        entry.reset(sys::Openat(at_.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (entry.get() < 0) return errno;
        if (sys::Fstat(entry.get(), &st) != 0) return errno;
        wayKept_ = whoElse_.empty();
        // ".." is the real parent of the folder held: no one puts it there.
        if (name == "..") return 0;
        const int error = ReadFolderStatus(at_.get(), status_);
        statusRead_ = error == 0;
        const std::string who = statusRead_ ? WhoElseCanMoveIn(status_, ::geteuid(), ::getegid(), st.st_uid)
                                            : std::generic_category().message(error);
        folderKept_ = who.empty();
        if (!folderKept_ && whoElse_.empty()) whoElse_ = "inside " + Shown() + ", " + who;
        return 0;
    }

    // The rule for links (path_walk.h), for the link of status `link` just looked up (Look): followed
    // only where no folder passed before the one it lies in can have been changed by another user,
    // and it is the user's own or root's in a folder no one else may write to, or that of the owner
    // of a folder no one but that owner (and root) may write to.
    bool FollowsLink(const struct stat& link) const {
        if (!wayKept_) return false;
        if (link.st_uid == ::geteuid() || link.st_uid == 0) return folderKept_;
        return statusRead_ && status_.owner == link.st_uid &&
               WhoElseCanMoveIn(status_, link.st_uid, static_cast<gid_t>(-1), link.st_uid).empty();
    }

    // Follows the link `name`, open as `link` and judged to be followed (FollowsLink): counted, and read
    // through that very descriptor into `text`. 0, or the system's error (ELOOP past the most links).
    int Follow(const std::string& name, const Descriptor& link, fs::path& text) {
        failedAtLink_ = true;
        if (++links_ > kMostLinks) return ELOOP;
        if (moments_) CallStagingHook(StagingMoment::LinkJudged, shown_ / name);
        if (const int error = ReadLink(link.get(), text); error != 0) return error;
        failedAtLink_ = false;
        return 0;
    }

    // Goes to the last name of `chosen`: through its folders (Into), then through each link at that
    // name that the rule follows, into the folder its text leads to. `target` is then the path of the
    // last name as reached through those links, and `st` the status of what is there (all zero where
    // nothing is). 0, or an error as Into gives it (EISDIR, failedAtLink, for a link whose text ends
    // in no name).
    int ToLastName(const fs::path& chosen, fs::path& target, struct stat& st) {
        target = chosen;
        if (const int error = Into(chosen.parent_path()); error != 0) return error;
        for (;;) {
            const std::string name = target.filename().string();
            Descriptor entry;
            st = {};
            const int error = Look(name, entry, st);
            if (error == ENOENT) {
                st = {};
                return 0;
            }
            if (error != 0) return error;
            if (!S_ISLNK(st.st_mode) || !FollowsLink(st)) return 0;
            fs::path text;
            if (const int failed = Follow(name, entry, text); failed != 0) return failed;
            if (!text.has_filename()) {
                failedAtLink_ = true;
                return EISDIR;
            }
            // A link's text leads from the folder it lies in, or from the root.
            target = text.is_absolute() ? text : target.parent_path() / text;
            if (const int failed = Into(text.parent_path()); failed != 0) return failed;
        }
    }

private:
    // Stands at the root, or at the current folder.
    int Restart(bool root) {
        at_.reset(sys::Openat(AT_FDCWD, root ? "/" : ".", kFolder));
        if (at_.get() < 0) return errno;
        shown_ = root ? fs::path("/") : fs::path();
        return 0;
    }
    std::string Shown() const { return shown_.empty() ? std::string(".") : shown_.string(); }

    bool moments_;
    Descriptor at_;
    fs::path shown_;  // the folder the walk stands in, as reached (for words)
    std::string whoElse_;
    fs::path refused_;
    int links_ = 0;
    bool failedAtLink_ = false;
    // The folder of the name looked up last: its status, whether it was read, whether no one else
    // may move what was found there, and whether no folder before it may have been changed.
    FolderStatus status_{};
    bool statusRead_ = false;
    bool folderKept_ = false;
    bool wayKept_ = false;
};

// Raises what kept a save to `chosen` from reaching the folder of `target` (PathWalk::Into).
void RaiseIfNotReached(int error, const PathWalk& walk, const fs::path& chosen, const fs::path& target) {
    if (error == 0) return;
    if (error == kRefused)
        RaisePathFileAccess(chosen.string() + " leads through the link " + walk.refused().string() +
                            ", which another user may have put there");
    if (walk.failedAtLink()) RaiseFileAccessError(chosen, error);
    if (error == ENOENT || error == ENOTDIR) Raise(err::PathNotFound);
    RaiseFileAccessError(target, error);
}

}  // namespace

SavePlace FindSavePlace(const fs::path& chosen) {
    // A link at the name the rule follows is a name the user gave the file it leads to; any other is
    // no name of the user's choosing, and is replaced by the file saved, as nothing there would be.
    PathWalk walk(true);
    SavePlace place;
    struct stat st {};
    RaiseIfNotReached(walk.ToLastName(chosen, place.target, st), walk, chosen, place.target);
    place.folder = std::make_shared<const FolderHandle>(walk.folder(), place.target.parent_path());
    place.othersMayChange = !walk.whoElse().empty() || place.folder->OthersMayWrite();
    return place;
}

int CompareWhereItLeads(const fs::path& chosen, int fd) {
    struct stat held {};
    if (sys::Fstat(fd, &held) != 0) return errno;
    PathWalk walk(false);
    fs::path target;
    struct stat st {};
    const int error = walk.ToLastName(chosen, target, st);
    // A link the rule no longer follows, or one that no longer names a file, leads elsewhere.
    if (error == kRefused || (error == EISDIR && walk.failedAtLink())) return EEXIST;
    if (error == ENOTDIR) return ENOENT;
    if (error != 0) return error;
    if (st.st_mode == 0) return ENOENT;
    return st.st_dev == held.st_dev && st.st_ino == held.st_ino ? 0 : EEXIST;
}

bool NoOneElseCanMoveIn(const fs::path& folder, std::string& why) {
    std::error_code ec;
    const fs::path start = fs::absolute(folder, ec);
    if (ec) {
        why = ec.message() + ": " + folder.string();
        return false;
    }
    PathWalk walk(false);
    const int error = walk.Into(start);
    if (error == kRefused) {
        why = walk.refused().string() + " is a link another user may have put there";
        return false;
    }
    if (error != 0) {
        why = std::generic_category().message(error) + ": " + folder.string();
        return false;
    }
    if (!walk.whoElse().empty()) {
        why = walk.whoElse();
        return false;
    }
    // The folder itself, for what the user puts in it.
    FolderStatus status{};
    if (const int failed = ReadFolderStatus(walk.folder(), status); failed != 0) {
        why = std::generic_category().message(failed) + ": " + start.string();
        return false;
    }
    const std::string who = WhoElseCanMoveIn(status, ::geteuid(), ::getegid());
    if (!who.empty()) why = "inside " + start.string() + ", " + who;
    return who.empty();
}

}  // namespace tmm::rt
