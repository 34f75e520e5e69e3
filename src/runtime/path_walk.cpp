#include "runtime/path_walk.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "runtime/errors.h"
#include "runtime/folder_status.h"
#include "runtime/program_folders.h"
#include "runtime/system_calls.h"

namespace fs = std::filesystem;

namespace tmm::rt {

namespace {

// Whether a link on the way to a save's folder, of status `link`, lying in the folder open as
// `folder`, is followed: the user's own and the system's are; another user's only where no third
// party can have put it there, that is where it is the folder's owner's and no one else may
// write to the folder (WhoElseCanMoveIn, the owner's own group counting as shared).
bool FollowedOnTheWay(int folder, const struct stat& link) {
    if (link.st_uid == ::geteuid() || link.st_uid == 0) return true;
    FolderStatus status{};
    return ReadFolderStatus(folder, status) == 0 && status.owner == link.st_uid &&
           WhoElseCanMoveIn(status, link.st_uid, static_cast<gid_t>(-1)).empty();
}

[[noreturn]] void RaiseFolderNotReached(const fs::path& target, int error) {
    if (error == ENOENT || error == ENOTDIR) Raise(err::PathNotFound);
    RaiseFileAccessError(target, error);
}

}  // namespace

fs::path LinkText(int link, const fs::path& chosen) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(link, "", text.data(), text.size());
        if (n < 0) RaiseFileAccessError(chosen, errno);
        if (static_cast<std::size_t>(n) < text.size()) {
            text.resize(static_cast<std::size_t>(n));
            return text;
        }
        if (text.size() >= 65536) RaiseFileAccessError(chosen, ENAMETOOLONG);
        text.resize(text.size() * 2);
    }
}

std::shared_ptr<const FolderHandle> ReachFolder(const fs::path& chosen, int from, const fs::path& folder,
                                                const fs::path& target, int& links) {
    constexpr int kFolder = O_PATH | O_DIRECTORY | O_CLOEXEC;
    const bool fromTheRoot = folder.is_absolute();
    Descriptor at(sys::Openat(fromTheRoot ? AT_FDCWD : from, fromTheRoot ? "/" : ".", kFolder));
    if (at.get() < 0) RaiseFolderNotReached(target, errno);
    NamesToLookUp names;
    names.Push(folder);
    while (!names.Empty()) {
        const std::string name = names.Next();
        if (name.empty() || name == ".") continue;
        // ".." of a folder held is its real parent, whatever link led to it.
        Descriptor next(sys::Openat(at.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) RaiseFolderNotReached(target, errno);
        struct stat st {};
        if (sys::Fstat(next.get(), &st) != 0) RaiseFileAccessError(target, errno);
        if (S_ISDIR(st.st_mode)) {
            at.reset(next.release());
            continue;
        }
        if (!S_ISLNK(st.st_mode)) RaiseFolderNotReached(target, ENOTDIR);
        if (!FollowedOnTheWay(at.get(), st))
            RaisePathFileAccess(chosen.string() + " leads through a link of another user's");
        if (++links > 40) RaiseFileAccessError(chosen, ELOOP);
        const fs::path text = LinkText(next.get(), chosen);
        if (text.is_absolute()) {
            at.reset(sys::Openat(AT_FDCWD, "/", kFolder));
            if (at.get() < 0) RaiseFolderNotReached(target, errno);
        }
        names.Push(text);
    }
    return std::make_shared<const FolderHandle>(at.get(), target.parent_path());
}

}  // namespace tmm::rt
