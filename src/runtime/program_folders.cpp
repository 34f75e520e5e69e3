#include "runtime/program_folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <system_error>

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

// A folder only the user can enter, made with its parents; false when that fails.
bool MakePrivateFolder(const fs::path& folder, std::string& why) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        why = (ec ? ec.message() : std::string("not a folder")) + ": " + folder.string();
        return false;
    }
    ::chmod(folder.c_str(), 0700);
    return true;
}

}  // namespace

ProgramFolders ProgramFolders::InInstallation(const fs::path& root) {
    return {root, root};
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
    const fs::path probe = ScratchNameFor(folder / "probe");
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    fs::remove(probe, ec);
    return true;
}

WorkFolder::WorkFolder(const fs::path& base) {
    if (!MakePrivateFolder(base, problem_)) return;
    RemoveWorkFoldersOfEndedPrograms(base);
    const fs::path folder = base / (std::to_string(static_cast<long>(::getpid())) + "-" + MachineTag());
    std::error_code ec;
    // A folder of this name was left by a program of the same number, which has ended.
    fs::remove_all(folder, ec);
    if (!MakePrivateFolder(folder, problem_)) return;
    lock_ = ::open((folder / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        problem_ = std::generic_category().message(errno) + ": " + (folder / kLockName).string();
        if (lock_ >= 0) ::close(lock_);
        lock_ = -1;
        fs::remove_all(folder, ec);
        return;
    }
    path_ = folder;
}

WorkFolder::~WorkFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
    if (lock_ >= 0) ::close(lock_);
}

int RemoveWorkFoldersOfEndedPrograms(const fs::path& base) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!fs::is_directory(fs::symlink_status(it->path(), entryError))) continue;
        const std::string name = it->path().filename().string();
        const std::string suffix = "-" + MachineTag();
        if (!name.ends_with(suffix)) continue;  // another machine's: not ours to judge
        bool ended = false;
        const int fd = ::open((it->path() / kLockName).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) {
            // The lock is held for as long as its program runs.
            ended = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            ::close(fd);
        } else {
            // Killed before it took its lock, or still taking it: judged by its number.
            const std::string number = name.substr(0, name.size() - suffix.size());
            char* stop = nullptr;
            const long pid = std::strtol(number.c_str(), &stop, 10);
            ended = !number.empty() && stop && *stop == '\0' && pid != static_cast<long>(::getpid()) &&
                    !ProgramIsRunning(pid);
        }
        if (ended && fs::remove_all(it->path(), entryError) > 0) ++removed;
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
    std::string why = "no folder of the user's is known";
    for (const fs::path& base : bases) {
        work_ = std::make_unique<WorkFolder>(base);
        if (!work_->path().empty()) break;
        why = work_->problem();
    }
    if (work_ && !work_->path().empty()) {
        folders_.work = work_->path();
    } else {
        problem_ = "Tarnova MM found no folder for its working files (" + why +
                   "), so it cannot make data sheets or save graph reports.";
    }
    if (CanWriteIn(installRoot)) {
        folders_.settings = installRoot;
    } else {
        folders_.settings = user.config / kProgramFolderName;
        // Where neither can be written, saving the settings says so.
        if (user.config.empty() || !MakePrivateFolder(folders_.settings, why))
            folders_.settings = installRoot;
    }
    // What programs killed while saving left behind.
    for (const fs::path& folder : {installRoot, installRoot / "save", folders_.settings, user.documents})
        if (!folder.empty()) RemoveScratchFilesOfEndedPrograms(folder);
}

}  // namespace tmm::rt
