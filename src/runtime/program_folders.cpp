#include "runtime/program_folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <system_error>
#include <utility>

#include "runtime/files.h"

namespace fs = std::filesystem;

namespace tmm::rt {

namespace {

constexpr const char* kProgramFolderName = "tarnova-mm";
constexpr const char* kLockName = "lock";

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // The desktop's rules: a relative path in these variables is to be ignored.
    if (!value || !*value || value[0] != '/') return {};
    return fs::path(value);
}

// A folder made with its parents, made private when it is the user's own real folder (never
// through a link); false when it cannot be made.
bool MakeFolder(const fs::path& folder, std::string& why) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        why = (ec ? ec.message() : std::string("not a folder")) + ": " + folder.string();
        return false;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid()) ::fchmod(fd, 0700);
    if (fd >= 0) ::close(fd);
    return true;
}

}  // namespace

namespace {

// A base folder for working folders, open: made private when it is not there, and used only when
// it is the user's own real folder that no one else can enter or move away. -1 when it is not;
// `why` then says what is wrong with it.
int OpenBase(const fs::path& base, std::string& why) {
    std::error_code ec;
    const fs::path parent = base.parent_path();
    if (!fs::is_directory(parent, ec)) {
        // Nothing is made inside a folder that would be passed over.
        fs::path made = parent;
        while (made.has_relative_path() && !fs::exists(fs::symlink_status(made, ec))) made = made.parent_path();
        if (fs::is_directory(made, ec) && !NoOneElseCanMoveIn(made, why)) return -1;
        fs::create_directories(parent, ec);
        std::error_code ec2;
        if (!fs::is_directory(parent, ec2)) {
            // The reason the folder could not be made (a read-only home, no permission), not
            // what that left missing.
            why = fs::exists(fs::symlink_status(parent, ec2)) ? "not a folder: " + parent.string()
                                                              : "cannot make " + parent.string() + ": " +
                                                                    (ec ? ec.message() : std::string("not made"));
            return -1;
        }
    }
    if (!NoOneElseCanMoveIn(parent, why)) return -1;
    if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) {
        why = std::generic_category().message(errno);
        return -1;
    }
    struct stat st {};
    if (::lstat(base.c_str(), &st) != 0) {
        why = std::generic_category().message(errno);
        return -1;
    }
    if (S_ISLNK(st.st_mode)) {
        why = "a link, not a folder";
        return -1;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = "not a folder";
        return -1;
    }
    // What is judged is what is open: the folder at the name when it was opened.
    const int fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        why = std::generic_category().message(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = "not a folder";
    } else if (st.st_uid != ::geteuid()) {
        why = "another user's folder";
    } else if ((st.st_mode & 077) != 0) {
        why = "open to other users";
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

// Whether the folder open as `fd` is one just made by this program: the user's own, closed to
// others (as made), and empty.
bool IsNewFolder(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return false;
    const int listing = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return false;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return false;
    }
    bool empty = true;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") empty = false;
    }
    ::closedir(dir);
    return empty;
}

// Six letters or digits drawn at random, as the system draws them for a new folder's name.
std::string RandomLetters() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
    }
    std::string letters;
    for (unsigned char b : bytes) letters += kLetters[b % (sizeof kLetters - 1)];
    return letters;
}

// Calls `call` (getpwent_r, getgrgid_r, getpwnam_r) with `buffer`, grown while the entry does not
// fit in it: 0, or the error it gave.
template <class Call>
int WithRoom(std::vector<char>& buffer, const Call& call) {
    buffer.resize(4096);
    for (;;) {
        const int error = call(buffer.data(), buffer.size());
        if (error != ERANGE || buffer.size() >= (std::size_t{1} << 24)) return error;
        buffer.resize(buffer.size() * 2);
    }
}

// The users in `group` as the system's user and group databases list them (GroupMembers).
std::optional<std::vector<uid_t>> UsersInGroup(gid_t group) {
    std::vector<uid_t> users;
    std::vector<char> buffer;
    ::setpwent();
    int error = 0;
    bool listed = false;
    for (;;) {
        struct passwd entry {};
        struct passwd* found = nullptr;
        error = WithRoom(buffer, [&](char* room, std::size_t size) {
            return ::getpwent_r(&entry, room, size, &found);
        });
        if (error != 0 || found == nullptr) break;
        listed = true;
        if (entry.pw_gid == group) users.push_back(entry.pw_uid);
    }
    ::endpwent();
    if (error != 0 && error != ENOENT) return std::nullopt;  // ENOENT: no more users
    // The system's reader gives no entries for a database it cannot read: one that lists no user
    // at all (not even root) was not read.
    if (!listed) return std::nullopt;
    struct group entry {};
    struct group* found = nullptr;
    if (WithRoom(buffer, [&](char* room, std::size_t size) {
            return ::getgrgid_r(group, &entry, room, size, &found);
        }) != 0)
        return std::nullopt;
    if (found == nullptr) {
        // A group the database does not list names no one, where the database could be read: it
        // lists some group.
        struct group any {};
        struct group* read = nullptr;
        ::setgrent();
        const int failed = WithRoom(buffer, [&](char* room, std::size_t size) {
            return ::getgrent_r(&any, room, size, &read);
        });
        ::endgrent();
        if (failed != 0 || read == nullptr) return std::nullopt;
        return users;
    }
    std::vector<char> userRoom;
    for (char** name = entry.gr_mem; name != nullptr && *name != nullptr; ++name) {
        struct passwd user {};
        struct passwd* named = nullptr;
        if (WithRoom(userRoom, [&](char* room, std::size_t size) {
                return ::getpwnam_r(*name, &user, room, size, &named);
            }) != 0)
            return std::nullopt;
        users.push_back(named != nullptr ? named->pw_uid : static_cast<uid_t>(-1));
    }
    return users;
}

// A test's GroupMembers; none: UsersInGroup.
GroupMembers& MembersLookup() {
    static GroupMembers lookup;
    return lookup;
}

// Whether no user but `user` is in `group`; not where that cannot be told.
bool IsTheUsersAlone(gid_t group, uid_t user) {
    const GroupMembers& lookup = MembersLookup();
    const std::optional<std::vector<uid_t>> users = lookup ? lookup(group) : UsersInGroup(group);
    return users && std::all_of(users->begin(), users->end(), [user](uid_t u) { return u == user; });
}

WorkFolderMadeHook& MadeHook() {
    static WorkFolderMadeHook hook;
    return hook;
}

// Working folders are named "<machine tag>-<six letters>": ".<tag>-..." while being made, the name
// without the dot once their lock is held. "<pid>-<tag>" is what earlier versions named them.
bool IsWorkFolderName(const std::string& name) {
    const std::string& tag = MachineTag();
    return name.starts_with(tag + "-") || name.starts_with("." + tag + "-") || name.ends_with("-" + tag);
}

// Removes everything in the folder open as `fd`, through it alone: never through a link, never
// outside the folder, whatever was done to the paths above it meanwhile.
void EmptyFolder(int fd, int depth = 0) {
    const int listing = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) {
        if (::unlinkat(fd, name.c_str(), 0) == 0 || (errno != EISDIR && errno != EPERM) || depth > 16) continue;
        const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) continue;
        EmptyFolder(sub, depth + 1);
        ::close(sub);
        ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
    }
}

// Removes the working folder open and locked as `fd` while it is still the folder at `path`; true
// when it went. Emptied through its handle, and removed from the folder it lies in, found through
// its own handle too: a folder put at its path meanwhile is never touched.
bool RemoveLockedFolder(int fd, const fs::path& path) {
    if (!IsStillAt(fd, path)) return false;
    EmptyFolder(fd);
    const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) return false;
    struct stat held {}, there {};
    const std::string name = path.filename().string();
    const bool removed = ::fstat(fd, &held) == 0 &&
                         ::fstatat(parent, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
                         held.st_dev == there.st_dev && held.st_ino == there.st_ino &&
                         ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
    ::close(parent);
    return removed;
}

// Takes the lock of a working folder whose program has ended: open and locked, or -1 when its
// program still holds it (or it is no folder). Earlier versions held the lock on a file "lock" in
// it: that one must be free too.
int LockOfEnded(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !IsStillAt(fd, folder)) {
        ::close(fd);
        return -1;
    }
    const int old = ::open((folder / kLockName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (old >= 0) {
        const bool free = ::flock(old, LOCK_EX | LOCK_NB) == 0;
        ::close(old);
        if (!free) {
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

}  // namespace

ProgramFolders ProgramFolders::InInstallation(const fs::path& root) {
    ProgramFolders folders;
    folders.work = root;
    folders.settings = root;
    return folders;
}

UserFolders UserFolders::FromEnvironment() {
    UserFolders u;
    const fs::path home = rt::FromEnvironment("HOME");
    u.runtime = rt::FromEnvironment("XDG_RUNTIME_DIR");
    u.cache = rt::FromEnvironment("XDG_CACHE_HOME");
    if (u.cache.empty() && !home.empty()) u.cache = home / ".cache";
    u.config = rt::FromEnvironment("XDG_CONFIG_HOME");
    if (u.config.empty() && !home.empty()) u.config = home / ".config";
    std::error_code ec;
    u.documents = !home.empty() && fs::is_directory(home / "Documents", ec) ? home / "Documents" : home;
    return u;
}

bool CanWriteIn(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return false;
    // A name the system draws at random and finds free (taking another while one is taken); a
    // process number is no such name: programs in sandboxes share them.
    std::string probe = (folder / ".tarnova-mm-write-test-XXXXXX").string();
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

GroupMembers SetGroupMembersForTesting(GroupMembers members) {
    return std::exchange(MembersLookup(), std::move(members));
}

std::string WhoElseCanMoveIn(const FolderStatus& folder, uid_t user, gid_t userGroup) {
    return WhoElseCanMoveIn(folder, user, userGroup, user);
}

std::string WhoElseCanMoveIn(const FolderStatus& folder, uid_t user, gid_t userGroup, uid_t entryOwner) {
    const bool own = folder.owner == user;
    if (!own && folder.owner != 0) return "which is another user's folder";
    if ((folder.mode & S_ISVTX) != 0) {
        if (entryOwner == user || entryOwner == 0) return {};
        return "which is sticky, and what lies there is another user's to move";
    }
    const FolderWriters writers = WritersOf(folder);
    if (writers.everyone) return "which every user can write to";
    for (const gid_t group : writers.groups) {
        // The user's own group is the user alone only while no one else is in it; the group of a
        // folder of the system's never is.
        if (own && group == userGroup && IsTheUsersAlone(group, user)) continue;
        return group == folder.group ? "which the users of its group can write to"
                                     : "which the users of group " + std::to_string(group) + " can write to";
    }
    for (const uid_t other : writers.users)
        if (other != user) return "which user " + std::to_string(other) + " can write to";
    return {};
}

void SetWorkFolderMadeHookForTesting(WorkFolderMadeHook hook) { MadeHook() = std::move(hook); }

WorkFolder::WorkFolder(const fs::path& base) {
    std::string why;
    const int baseFd = OpenBase(base, why);
    if (baseFd < 0) {
        problem_ = base.string() + " (" + why + ")";
        return;
    }
    RemoveWorkFoldersOfEndedPrograms(base);
    MakeIn(baseFd, base);
    ::close(baseFd);
}

void WorkFolder::MakeIn(int baseFd, const fs::path& base) {
    // Made under a name of its own (no other program's, whatever its process number), locked,
    // and only then given the name a clean-up looks at: a program's folder is never taken for
    // that of an ended program. A clean-up that took it before it was locked (as it takes those
    // of programs killed at this point) is seen after the lock is held, and another is made.
    // Everything is done in the base folder open as `baseFd`: the folder locked is the folder
    // made there, whatever the base's path comes to lead to meanwhile.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string letters = RandomLetters();
        const std::string making = "." + MachineTag() + "-" + letters;
        if (::mkdirat(baseFd, making.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;  // a name taken, by whatever: another name
            problem_ = base.string() + " (" + std::generic_category().message(errno) + ")";
            return;
        }
        if (MadeHook()) MadeHook()(base / making);
        const int fd = ::openat(baseFd, making.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // What is at the name now must be the folder just made: a folder (or a link to one) put
        // in its place meanwhile is another's, never adopted, and never emptied or removed.
        if (!IsNewFolder(fd)) {
            ::close(fd);
            continue;
        }
        int r;
        do {
            r = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (r != 0 && errno == EINTR);
        if (r != 0 && errno == EWOULDBLOCK) {
            // A clean-up took it before this program did, and removes it: never waited for (a
            // clean-up stopped just then would hold it for good).
            ::close(fd);
            continue;
        }
        if (r != 0) {
            problem_ = (base / making).string() + " (" + std::generic_category().message(errno) + ")";
            if (IsStillIn(baseFd, making, fd)) ::unlinkat(baseFd, making.c_str(), AT_REMOVEDIR);
            ::close(fd);
            return;
        }
        if (!IsStillIn(baseFd, making, fd)) {
            ::close(fd);
            continue;
        }
        const std::string name = making.substr(1);
        if (::renameat2(baseFd, making.c_str(), baseFd, name.c_str(), RENAME_NOREPLACE) != 0) {
            // Where the file system cannot refuse to replace, a folder of this name is looked for
            // first; its name is unique but for a chance of one in billions.
            struct stat there {};
            const bool refused = errno == EINVAL || errno == ENOSYS;
            if (!refused || ::fstatat(baseFd, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 ||
                ::renameat(baseFd, making.c_str(), baseFd, name.c_str()) != 0) {
                EmptyFolder(fd);
                if (IsStillIn(baseFd, making, fd)) ::unlinkat(baseFd, making.c_str(), AT_REMOVEDIR);
                ::close(fd);
                continue;
            }
        }
        lock_ = fd;
        path_ = base / name;
        return;
    }
    problem_ = base.string() + " (no folder of a name of its own could be made)";
}

WorkFolder::~WorkFolder() {
    if (path_.empty()) return;
    // Removed under its lock, which is given up only then; and only while it is the folder at its
    // path: a base replaced meanwhile leads elsewhere, to what this program never wrote.
    if (lock_ >= 0) {
        RemoveLockedFolder(lock_, path_);
        ::close(lock_);
    }
}

bool WorkFolder::StillThere() const {
    return lock_ >= 0 && IsStillAt(lock_, path_);
}

int RemoveWorkFoldersOfEndedPrograms(const fs::path& base) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!fs::is_directory(fs::symlink_status(it->path(), entryError))) continue;
        // Another machine's, or none of the program's: not ours to judge.
        if (!IsWorkFolderName(it->path().filename().string())) continue;
        // The lock is held for as long as its program runs: a folder is removed only by whoever
        // holds its lock.
        const int lock = LockOfEnded(it->path());
        if (lock < 0) continue;
        if (RemoveLockedFolder(lock, it->path())) ++removed;
        ::close(lock);
    }
    return removed;
}

ProgramStart::ProgramStart(const fs::path& installRoot, const UserFolders& user) {
    // The runtime folder first: it is the user's alone and emptied at logout.
    std::vector<fs::path> bases;
    if (!user.runtime.empty()) bases.push_back(user.runtime / kProgramFolderName);
    if (!user.cache.empty()) bases.push_back(user.cache / kProgramFolderName);
    std::error_code ec;
    const fs::path temporary = fs::temp_directory_path(ec);
    if (!ec)
        bases.push_back(temporary / (std::string(kProgramFolderName) + "-" +
                                     std::to_string(static_cast<long>(::getuid()))));
    std::vector<std::string> tried;
    for (const fs::path& base : bases) {
        work_ = std::make_shared<WorkFolder>(base);
        if (!work_->path().empty()) break;
        tried.push_back(work_->problem());
    }
    if (work_ && !work_->path().empty()) {
        folders_.work = work_->path();
        folders_.workFolder = work_;
    } else {
        std::string list;
        for (const std::string& t : tried) list += (list.empty() ? "" : "; ") + t;
        problem_ = "Tarnova MM found no folder for its working files (" +
                   (list.empty() ? std::string("no folder of the user's is known") : "tried " + list) +
                   "), so it cannot make data sheets or save graph reports.";
    }
    std::string why;
    if (CanWriteIn(installRoot)) {
        folders_.settings = installRoot;
    } else {
        folders_.settings = user.config / kProgramFolderName;
        // Where neither can be written, saving the settings says so.
        if (user.config.empty() || !MakeFolder(folders_.settings, why))
            folders_.settings = installRoot;
    }
    // What programs killed while saving left behind.
    for (const fs::path& folder : {installRoot, installRoot / "save", folders_.settings, user.documents})
        if (!folder.empty()) RemoveScratchFilesOfEndedPrograms(folder);
}

}  // namespace tmm::rt
