#include "runtime/staged_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "runtime/folder_status.h"
#include "runtime/path_walk.h"
#include "runtime/system_calls.h"

namespace fs = std::filesystem;

namespace tmm::rt {

namespace {

StagingHook stagingHook;

void AtStagingMoment(StagingMoment moment, const FolderHandle& folder, const std::string& scratch) {
    CallStagingHook(moment, folder.Shown(scratch));
}

// The file at a save's name is no longer the file it wrote: said with the target the user chose,
// who knows nothing of the scratch name.
std::string NotTheFileWritten(const fs::path& target, bool replaced) {
    return target.string() + " was " + (replaced ? "replaced" : "removed") +
           " by another program while it was saved";
}

// Why what was found at a save's name (FolderHandle::Compare) is not the file it wrote, in words
// naming the target: another program removed or replaced it, or the system could not tell and
// what it reported is said. Empty when it is the file written.
std::string NotTheFileWrittenWhy(int compared, const fs::path& target) {
    if (compared == 0) return {};
    if (compared == ENOENT || compared == EEXIST) return NotTheFileWritten(target, compared == EEXIST);
    return SystemSaid(target, compared);
}

[[noreturn]] void RaiseNotTheFileWritten(const fs::path& target, bool replaced) {
    RaisePathFileAccess(NotTheFileWritten(target, replaced));
}

[[noreturn]] void RaiseReadOnly(const fs::path& target) {
    Raise(err::PathFileAccess, ErrorDescription(err::PathFileAccess) + " (" + target.string() + " is read-only)");
}

// The regular file `name` of the folder open as `folder` that a save to `target` goes over, open
// for writing (a link there is never followed), and its status; none (-1) when nothing of that name
// is there or it is no regular file. Raises error 75 when the user may not write to it: "is
// read-only", judged by its mode and ACL (UserMayWrite), and the file is left as it is.
// Another program saving to the same name renames its new file onto it at any moment, under the
// folder's lock but not under this look: between the look and the open (the file opened is not the
// one looked at) or just after the open (the file opened has no name left). Its file is then the one
// saved over, the newer one, and is looked at again (`look` counts the looks); only a name whose
// file keeps changing for 100 looks is said to be replaced.
Descriptor OpenFileSavedOver(int folder, const std::string& name, const fs::path& target, struct stat& st,
                             int look = 1) {
    if (sys::Fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return Descriptor();
        RaiseFileAccessError(target, errno);
    }
    if (!S_ISREG(st.st_mode)) return Descriptor();
    CallStagingHook(StagingMoment::SavedOverSeen, target);
    // Open for reading as well where the user may read it: a write in place that fails puts back
    // what the file held, read through this descriptor.
    const auto open = [&](int access) {
        return sys::Openat(folder, name.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    };
    int fd = open(O_RDWR);
    if (fd < 0 && errno == EACCES) fd = open(O_WRONLY);
    Descriptor old(fd);
    if (old.get() < 0) {
        const int error = errno;
        if (error == EACCES) RaiseReadOnly(target);
        // Taken away, or a link put there, since it was looked at.
        if (error == ENOENT || error == ELOOP) RaiseNotTheFileWritten(target, error == ELOOP);
        RaiseFileAccessError(target, error);
    }
    CallStagingHook(StagingMoment::SavedOverOpened, target);
    struct stat opened {};
    if (sys::Fstat(old.get(), &opened) != 0) RaiseFileAccessError(target, errno);
    const bool seen = opened.st_dev == st.st_dev && opened.st_ino == st.st_ino;
    if (S_ISREG(opened.st_mode) && (!seen || opened.st_nlink == 0) && look < 100)
        return OpenFileSavedOver(folder, name, target, st, look + 1);
    if (!seen || !S_ISREG(opened.st_mode) || opened.st_nlink == 0) RaiseNotTheFileWritten(target, true);
    st = opened;
    FolderStatus status{};
    if (ReadFolderStatus(old.get(), status) == 0 && !UserMayWrite(status)) RaiseReadOnly(target);
    const int flags = sys::Fcntl(old.get(), F_GETFL);
    if (flags < 0 || sys::Fcntl(old.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) RaiseFileAccessError(target, errno);
    return old;
}

// The names of the extended attributes of the file open as `fd`, its ACL among them (none where
// the file system keeps none); false when they cannot be read.
bool AttributeNames(int fd, std::vector<std::string>& names) {
    names.clear();
    std::string list;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = sys::Flistxattr(fd, nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = sys::Flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue;  // added to meanwhile
        if (got < 0) return false;
        list.resize(static_cast<std::size_t>(got));
        for (std::size_t at = 0; at < list.size();) {
            const std::size_t end = std::min(list.find('\0', at), list.size());
            if (end > at) names.push_back(list.substr(at, end - at));
            at = end + 1;
        }
        return true;
    }
    return false;
}

// The value of the extended attribute `name` of the file open as `fd`; false when it has none or
// it cannot be read.
bool AttributeOf(int fd, const std::string& name, std::string& value) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = sys::Fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = sys::Fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    return false;
}

// Gives the scratch file open as `made` the access of the file it replaces, open as `old` with the
// status `st`: its group, its extended attributes (its ACL: with one, the mode's group bits are the
// ACL's mask and not what the group may do) and none besides (not the ACL a new file takes from its
// folder's default), then its permission bits. Done before a byte is written to it, on a file made
// open to its owner alone. False when one of them cannot be given (a group the user is not in, an
// attribute the user may not set or remove, a file system that keeps none): a new file would not
// be the file it replaces.
bool TakeOverAccess(int old, const struct stat& st, int made) {
    struct stat now {};
    if (sys::Fstat(made, &now) != 0) return false;
    if (now.st_gid != st.st_gid && sys::Fchown(made, static_cast<uid_t>(-1), st.st_gid) != 0) return false;
    std::vector<std::string> kept, inherited;
    if (!AttributeNames(old, kept) || !AttributeNames(made, inherited)) return false;
    for (const std::string& name : inherited)
        if (std::find(kept.begin(), kept.end(), name) == kept.end() && sys::Fremovexattr(made, name.c_str()) != 0)
            return false;
    for (const std::string& name : kept) {
        std::string value, has;
        if (!AttributeOf(old, name, value)) return false;
        if (AttributeOf(made, name, has) && has == value) continue;
        if (sys::Fsetxattr(made, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
    // Setgid too: where the user is not in the group the system leaves it off, as it takes it off
    // when that user writes the file itself.
    return sys::Fchmod(made, st.st_mode & 07777) == 0;
}

// Gives the file open as `fd` back the setgid bit of `bits` where writing it took the bit off, as
// the system does for a file its group may run: the bit stays where the system lets the user set it.
void KeepSetgid(int fd, mode_t bits) {
    struct stat st {};
    if ((bits & S_ISGID) != 0 && ::fstat(fd, &st) == 0 && (st.st_mode & S_ISGID) == 0)
        sys::Fchmod(fd, (st.st_mode & 07777) | S_ISGID);
}

using ReadCall = ssize_t (*)(int, void*, std::size_t, off_t);
using WriteCall = ssize_t (*)(int, const void*, std::size_t, off_t);

// Copies `from`, from its start, to the start of `to`: `size` bytes, or all it holds when `size` is
// negative. `copied` counts the bytes that reached `to`, a failed copy's too. Returns 0, or the
// system's error number (EIO for a file that ends early).
int Copy(int from, int to, off_t size, ReadCall read, WriteCall write, off_t& copied) {
    copied = 0;
    std::vector<char> buffer(64 * 1024);
    while (size < 0 || copied < size) {
        const std::size_t wanted =
            size < 0 ? buffer.size() : static_cast<std::size_t>(std::min<off_t>(size - copied, buffer.size()));
        const ssize_t got = read(from, buffer.data(), wanted, copied);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return size < 0 ? 0 : EIO;
        for (ssize_t put = 0; put < got;) {
            const ssize_t n = write(to, buffer.data() + put, static_cast<std::size_t>(got - put), copied);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return n < 0 ? errno : EIO;
            put += n;
            copied += n;
        }
    }
    return 0;
}

// Puts back over the file open as `file` the `keptSize` bytes it held, kept in `kept`; the write
// that failed reached `reached` bytes into it and took room for `room`. The file is cut back first:
// room taken and bytes written past its old end go, which on a full disk is the room to write back
// into. False when it could not be done: the file then holds part of the new document.
bool PutBack(int file, int kept, off_t keptSize, off_t reached, off_t room) {
    bool cut = true;
    if (std::max(reached, room) > keptSize && sys::Ftruncate(file, keptSize) != 0)
        cut = reached <= keptSize;  // only room taken is left past its end
    off_t copied = 0;
    return Copy(kept, file, keptSize, ::pread, sys::Pwrite, copied) == 0 && cut;
}

// Writes the document held in `document` over the file open as `file` (named `target`): room for
// the whole of it is taken first where the file system can (a full disk then fails before a byte is
// written), and the file is cut to the document's length once all of it is written; then
// `stillThere` says whether the path still leads to it, as FolderHandle::Compare does. What the
// file held is read first, through the same descriptor, and put back when the write fails once it
// has begun, or the path no longer leads to it. Returns what went wrong in words and what the file
// holds then ("...; the file is as it was"), or nothing.
std::string WriteOver(int file, int document, const fs::path& target, const std::function<int()>& stillThere) {
    const auto failed = [&](int error, bool asItWas) {
        return SystemSaid(target, error) +
               (asItWas ? "; the file is as it was" : "; the file now holds part of the new document");
    };
    struct stat st {};
    if (::fstat(document, &st) != 0) return failed(errno, true);
    const off_t size = st.st_size;
    // A file the user may write and not read is written without a copy to put back.
    const int access = ::fcntl(file, F_GETFL);
    const bool readable = access >= 0 && (access & O_ACCMODE) == O_RDWR;
    Descriptor kept(readable ? ::memfd_create("tmm-kept", MFD_CLOEXEC) : -1);
    off_t keptSize = 0;
    if (readable) {
        if (kept.get() < 0) return failed(errno, true);
        if (const int error = Copy(file, kept.get(), -1, sys::Pread, ::pwrite, keptSize); error != 0)
            return failed(error, true);
    }
    if (size > 0 && sys::Fallocate(file, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        return failed(errno, true);
    off_t written = 0;
    int error = Copy(document, file, size, ::pread, sys::Pwrite, written);
    if (error == 0 && sys::Ftruncate(file, size) != 0) error = errno;
    if (error == 0) {
        error = stillThere();
        if (error == 0) return {};
    } else if (written == 0) {
        return failed(error, true);
    }
    const bool putBack = readable && PutBack(file, kept.get(), keptSize, written, size);
    // The file at the path is another's: the words are of it.
    if (error == ENOENT || error == EEXIST) return NotTheFileWritten(target, error == EEXIST);
    return failed(error, putBack);
}

// Takes the lock of the scratch file `name` just made as `fd`, and says whether it is still there
// as FolderHandle::Compare does; EWOULDBLOCK when a clean-up holds it (a clean-up holds a file
// only to remove it, and is never waited for). Where the file system keeps no locks, 0: as good as
// it gets there. Any other failure of the lock (a failing disk) is the system's error number: a
// file left unlocked would be taken for one a killed program left, and removed mid-save.
int LockWhileStillThere(const FolderHandle& folder, const std::string& name, int fd) {
    int r;
    do {
        r = sys::Flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int error = errno;
        if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL) return 0;
        return error;
    }
    return folder.Compare(name, fd);
}

// Makes the scratch file of `target` new (never what is at the name already), with the bits
// `mode` less the umask, and locks it: a scratch file whose lock is free is one a killed program
// left, which a clean-up removes. A file a clean-up took meanwhile is made again. Returns it open
// and sets `name`. Raises error 75 naming the target when the system cannot lock the file made or
// tell whether it is still there, and the file made goes again.
int MakeLockedScratch(const FolderHandle& folder, const fs::path& target, mode_t mode, std::string& name) {
    int found = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = folder.MakeScratch(target.filename().string(), name, mode);
        found = LockWhileStillThere(folder, name, fd);
        if (found == 0) return fd;
        if (found != EWOULDBLOCK && found != ENOENT && found != EEXIST) {
            folder.RemoveIfHolds(name, fd);
            ::close(fd);
            RaiseFileAccessError(target, found);
        }
        ::close(fd);
    }
    // Every file made was taken away before it could be locked: not a clean-up's doing.
    RaisePathFileAccess(NotTheFileWritten(target, found == EEXIST));
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::string_view bytes, Retry retry) {
    StagedFiles staged;
    Files files;
    files.OpenOutput(1, staged.StageForWriting(path), path);
    files.PutBytes(1, bytes);
    files.Close(1);
    staged.PutInPlace(retry);
}

StagingHook SetStagingHookForTesting(StagingHook hook) { return std::exchange(stagingHook, std::move(hook)); }

void CallStagingHook(StagingMoment moment, const fs::path& path) {
    if (stagingHook) stagingHook(moment, path);
}

StagedFiles::~StagedFiles() {
    for (const Entry& e : entries_) {
        // Only the file this save made: what another program put at its name is left alone.
        if (e.road == Road::Rename && !e.scratch.empty()) e.folder->RemoveIfHolds(e.scratch, e.scratchFile);
        Close(e);
    }
}

void StagedFiles::Close(const Entry& e) {
    for (const int fd : {e.scratchFile, e.document, e.file})
        if (fd >= 0) ::close(fd);
}

int StagedFiles::StageForWriting(const fs::path& chosen) {
    SavePlace place = FindSavePlace(chosen);
    place.folder = Staged(place.folder);
    // What a save killed before its rename left here, whatever folder the user saved into.
    RemoveScratchFilesOfEndedPrograms(*place.folder);
    struct stat st {};
    Descriptor old = OpenFileSavedOver(place.folder->fd_, place.target.filename().string(), place.target, st);
    // The road: a new file where it can be the file it replaces (nothing is there, or a file of the
    // user's own with no other name, whose access it can be given); else the file itself, written
    // over (another user's, one of several names, one whose group or attributes the user cannot give).
    const bool newFileMayStandIn = old.get() < 0 || (st.st_uid == ::geteuid() && st.st_nlink == 1);
    if (newFileMayStandIn) {
        const int writing = StageNewFile(chosen, place, old.get(), st);
        if (writing >= 0) return writing;
    }
    return StageWriteInPlace(chosen, place, old.release());
}

int StagedFiles::StageNewFile(const fs::path& chosen, const SavePlace& place, int old, const struct stat& st) {
    const fs::path& target = place.target;
    const std::shared_ptr<const FolderHandle>& folder = place.folder;
    // A file that replaces another is made open to its owner alone, and given that file's access
    // before anything is written: nobody opens it meanwhile who could not open the file it replaces.
    std::string name;
    const int fd = MakeLockedScratch(*folder, target, old < 0 ? 0666 : st.st_mode & S_IRWXU, name);
    entries_.push_back({.road = Road::Rename,
                        .chosen = chosen,
                        .target = target,
                        .folder = folder,
                        .othersMayChange = place.othersMayChange,
                        .scratch = name,
                        .scratchFile = fd,
                        .bits = old < 0 ? mode_t{0} : st.st_mode});
    if (old >= 0 && !TakeOverAccess(old, st, fd)) {
        folder->RemoveIfHolds(name, fd);
        Close(entries_.back());
        entries_.pop_back();
        return -1;
    }
    AtStagingMoment(StagingMoment::Made, *folder, name);
    // The writer's own descriptor of the same open file: closing it keeps the lock.
    const int writing = sys::Fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (writing < 0) RaiseFileAccessError(target, errno);
    return writing;
}

int StagedFiles::StageWriteInPlace(const fs::path& chosen, const SavePlace& place, int file) {
    Descriptor held(file);
    const fs::path& target = place.target;
    const int document = ::memfd_create("tmm-document", MFD_CLOEXEC);
    if (document < 0) RaiseFileAccessError(target, errno);
    entries_.push_back({.road = Road::WriteInPlace,
                        .chosen = chosen,
                        .target = target,
                        .folder = place.folder,
                        .othersMayChange = place.othersMayChange,
                        .document = document,
                        .file = held.release()});
    const int writing = sys::Fcntl(document, F_DUPFD_CLOEXEC, 0);
    if (writing < 0) RaiseFileAccessError(target, errno);
    return writing;
}

std::shared_ptr<const FolderHandle> StagedFiles::Staged(const std::shared_ptr<const FolderHandle>& folder) const {
    // The files of one folder share its handle, whatever path led to it: they are locked and renamed
    // there together, under one lock.
    const FolderId id = IdOf(*folder);
    for (const Entry& e : entries_)
        if (IdOf(*e.folder) == id) return e.folder;
    return folder;
}

StagedFiles::FolderId StagedFiles::IdOf(const FolderHandle& folder) {
    struct stat st {};
    if (sys::Fstat(folder.fd_, &st) != 0) RaiseFileAccessError(folder.path(), errno);
    return {st.st_dev, st.st_ino};
}

void StagedFiles::PutInPlace(Retry retry) {
    for (const Entry& e : entries_)
        if (e.road == Road::Rename) AtStagingMoment(StagingMoment::Written, *e.folder, e.scratch);
    const std::vector<std::unique_ptr<FolderLock>> locks = LockFolders(retry);
    for (const Entry& e : entries_) CheckReadyToPutInPlace(e);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        const std::string failure = e.road == Road::Rename ? RenameOntoTarget(e) : WriteOverInPlace(e);
        if (!failure.empty()) RaiseNotPutInPlace(i, failure);
    }
    for (const Entry& e : entries_) Close(e);
    entries_.clear();
}

std::vector<std::unique_ptr<FolderLock>> StagedFiles::LockFolders(Retry retry) const {
    // Each folder once (its entries share one handle: Staged), taken in the order of what the folders
    // are, so that two programs never each hold one the other waits for.
    std::vector<std::pair<FolderId, const FolderHandle*>> folders;
    for (const Entry& e : entries_) folders.emplace_back(IdOf(*e.folder), e.folder.get());
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    std::vector<std::unique_ptr<FolderLock>> locks;
    for (const auto& [id, folder] : folders) locks.push_back(std::make_unique<FolderLock>(*folder, retry));
    return locks;
}

void StagedFiles::CheckReadyToPutInPlace(const Entry& e) {
    const bool inPlace = e.road == Road::WriteInPlace;
    const std::string name = inPlace ? e.target.filename().string() : e.scratch;
    const int written = inPlace ? e.file : e.scratchFile;
    if (const std::string why = NotTheFileWrittenWhy(e.folder->Compare(name, written), e.target); !why.empty())
        RaisePathFileAccess(why);
    if (inPlace) return;
    // A folder (or a link to one) at the target is no file to replace.
    struct stat st {};
    if (sys::Fstatat(e.folder->fd_, e.target.filename().c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode))
        RaiseFileAccessError(e.target, EISDIR);
}

std::string StagedFiles::RenameOntoTarget(Entry& e) {
    // Checked again: files before it in the set have been renamed since the first check.
    if (std::string why = NotTheFileWrittenWhy(e.folder->Compare(e.scratch, e.scratchFile), e.target); !why.empty())
        return why;
    // Where another user may rename into the folder, what the rename carries to the target may be
    // what that user put at the scratch name after the check, or the target may take another file
    // after it; where that user may move the folder, or change a folder or a link on the way to it,
    // the path the user chose may lead to another folder then, and another file (as judged when the
    // path was followed: FindSavePlace).
    KeepSetgid(e.scratchFile, e.bits);
    AtStagingMoment(StagingMoment::AtRename, *e.folder, e.scratch);
    const std::string name = e.target.filename().string();
    if (sys::Renameat(e.folder->fd_, e.scratch.c_str(), e.folder->fd_, name.c_str()) != 0) {
        const int error = errno;
        // Taken away from its name since the check: no system's reason, but another program's act.
        const int found = e.folder->Compare(e.scratch, e.scratchFile);
        if (found == ENOENT || found == EEXIST) return NotTheFileWritten(e.target, found == EEXIST);
        return SystemSaid(e.target, error);
    }
    e.scratch.clear();
    if (!e.othersMayChange) return {};
    return NotTheFileWrittenWhy(CompareWhereItLeads(e.chosen, e.scratchFile), e.target);
}

std::string StagedFiles::WriteOverInPlace(const Entry& e) {
    const std::string name = e.target.filename().string();
    AtStagingMoment(StagingMoment::AtWriteOver, *e.folder, name);
    // Checked again: files before it in the set have been put in place since the first check.
    if (std::string why = NotTheFileWrittenWhy(e.folder->Compare(name, e.file), e.target); !why.empty()) return why;
    // As for a rename (RenameOntoTarget): where another user may change where the path leads, the
    // file written over is checked to be still the one the path leads to.
    const auto stillThere = [&] { return e.othersMayChange ? CompareWhereItLeads(e.chosen, e.file) : 0; };
    struct stat before {};
    const mode_t bits = ::fstat(e.file, &before) == 0 ? before.st_mode : 0;
    const std::string failure = WriteOver(e.file, e.document, e.target, stillThere);
    // Written or put back, the file keeps the bit.
    KeepSetgid(e.file, bits);
    return failure;
}

void StagedFiles::RaiseNotPutInPlace(std::size_t failed, const std::string& why) const {
    const std::string description = ErrorDescription(err::PathFileAccess) + " (" + why;
    if (failed == 0) Raise(err::PathFileAccess, description + ")");
    // The files before it are in place: named, by their names where they share its folder.
    const fs::path folder = entries_[failed].target.parent_path();
    std::vector<std::string> saved, notSaved;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const fs::path& target = entries_[i].target;
        const std::string named = target.parent_path() == folder ? target.filename().string() : target.string();
        (i < failed ? saved : notSaved).push_back(named);
    }
    const auto was = [](const std::vector<std::string>& names) { return names.size() == 1 ? " was" : " were"; };
    throw SavedInPart(err::PathFileAccess, description + "; " + Listed(saved) + was(saved) + " saved, " +
                                               Listed(notSaved) + was(notSaved) + " not)");
}

}  // namespace tmm::rt
