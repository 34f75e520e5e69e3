// The running program's own folders: a working folder that lives exactly as long as its program,
// the clean-up of what killed programs left behind (working folders and scratch files), and where
// the settings go when the installation folder cannot be written.
#include "runtime/program_folders.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/files.h"
#include "support/disk_limits.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A child process that stays until Release(): a program that still runs, with a working folder
// under `workBase` when one is given.
class RunningChild {
public:
    explicit RunningChild(const fs::path& workBase = {}) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            std::optional<WorkFolder> work;
            if (!workBase.empty()) work.emplace(workBase);
            char c = 1;
            if (::write(ready[1], &c, 1) != 1) ::_exit(2);
            const bool released = ::read(release[0], &c, 1) >= 0;
            ::_exit(released ? 0 : 3);
        }
        ::close(ready[1]);
        ::close(release[0]);
        char c;
        if (::read(ready[0], &c, 1) != 1) pid_ = -1;
        ::close(ready[0]);
        release_ = release[1];
    }
    ~RunningChild() { Release(); }
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;
    pid_t pid() const { return pid_; }
    // Lets the child end and waits for it.
    void Release() {
        if (release_ >= 0) ::close(release_);
        release_ = -1;
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
};

// The number of a process that has ended.
pid_t EndedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(ProgramFolders, AWorkingFolderIsTheProgramsOwnAndGoesWithIt) {
    ScratchFolder base{"tmm-work-"};
    fs::path made;
    {
        WorkFolder work(base.path());
        ASSERT_FALSE(work.path().empty()) << work.problem();
        made = work.path();
        EXPECT_EQ(made.parent_path(), base.path());
        EXPECT_EQ(made.filename().string(), std::to_string(::getpid()) + "-" + MachineTag());
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
        WriteBytes(made / "DATA.RTF", "sheet");
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(NamesIn(base.path()).empty());
}

TEST(ProgramFolders, TheFoldersOfKilledProgramsGoAtStartAndThoseOfRunningOnesStay) {
    ScratchFolder base{"tmm-work-"};
    // A program killed while it ran: its folder and files stay behind (_exit runs no clean-up).
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        WorkFolder work(base.path());
        WriteBytes(work.path() / "CONDENSED.DAT", "log");
        ::_exit(work.path().empty() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(killed, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string killedFolder = std::to_string(killed) + "-" + MachineTag();
    ASSERT_TRUE(fs::exists(base.path() / killedFolder / "CONDENSED.DAT"));
    // One that died before it took its lock, judged by its number; and one of another machine.
    const std::string lockless = std::to_string(EndedProcess()) + "-" + MachineTag();
    fs::create_directories(base.path() / lockless);
    fs::create_directories(base.path() / "12345-0badf00d");
    // A program that still runs.
    RunningChild running(base.path());
    ASSERT_GT(running.pid(), 0);
    const std::string runningFolder = std::to_string(running.pid()) + "-" + MachineTag();
    ASSERT_TRUE(fs::exists(base.path() / runningFolder / "lock"));

    WorkFolder mine(base.path());
    const std::string myFolder = std::to_string(::getpid()) + "-" + MachineTag();
    std::vector<std::string> expected = {"12345-0badf00d", myFolder, runningFolder};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(base.path()), expected);
}

TEST(ProgramFolders, ScratchFilesOfEndedProgramsOfThisMachineAreRemovedAndNoOthers) {
    ScratchFolder folder{"tmm-scratch-"};
    RunningChild running;
    ASSERT_GT(running.pid(), 0);
    const std::string tag = MachineTag();
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(running.pid());
    const std::vector<std::string> gone = {
        "DATA.RTF.~" + dead + "-" + tag + "-1.partial",
        "K10013CP0.rtf.~" + dead + "-" + tag + "-17.partial",
    };
    const std::vector<std::string> kept = {
        "SETTINGS.INI.~" + alive + "-" + tag + "-2.partial",                       // running
        "SETTINGS.INI.~" + std::to_string(::getpid()) + "-" + tag + "-3.partial",  // this program
        "Printout.pdf.~" + dead + "-" + (tag == "0badf00d" ? "0badf00e" : "0badf00d") +
            "-1.partial",  // elsewhere
        "notes.partial",
        "DATA.RTF",
    };
    for (const auto& names : {gone, kept})
        for (const std::string& name : names) folder.Write(name, "x");
    EXPECT_EQ(RemoveScratchFilesOfEndedPrograms(folder.path()), 2);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(folder.path()), expected);
    // Every scratch name the program makes is one the clean-up knows.
    const fs::path scratch = ScratchNameFor(folder.path() / "Application Form.rtf");
    EXPECT_NE(scratch.filename().string().find(".~" + std::to_string(::getpid()) + "-" + tag + "-"),
              std::string::npos)
        << scratch;
}

TEST(ProgramFolders, AReadOnlyInstallationKeepsItsSettingsInTheUsersConfigurationFolder) {
    ScratchFolder scratch{"tmm-start-"};
    SmallFileSystem disk(scratch.path() / "install", 1024 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a file system here (errno " << disk.Error() << ")";
    WriteBytes(disk.path() / "SETTINGS.INI", "shipped\r\n");
    UserFolders user;
    user.runtime = scratch.path() / "run";
    user.config = scratch.path() / "config";
    user.documents = scratch.path() / "documents";
    fs::create_directories(user.runtime);
    {
        ProgramStart start(disk.path(), user);
        EXPECT_EQ(start.folders().settings, disk.path()) << "a folder that can be written keeps them";
        EXPECT_TRUE(start.problem().empty());
    }
    ASSERT_TRUE(disk.RemountReadOnly());
    ProgramStart start(disk.path(), user);
    EXPECT_TRUE(start.problem().empty()) << start.problem();
    EXPECT_EQ(start.folders().settings, user.config / "tarnova-mm");
    EXPECT_TRUE(fs::is_directory(start.folders().settings));
    EXPECT_EQ(start.folders().work.parent_path(), user.runtime / "tarnova-mm");
    EXPECT_TRUE(fs::is_directory(start.folders().work));
}

TEST(ProgramFolders, WithNoFolderToWorkInTheProgramSaysSoInWords) {
    ScratchFolder scratch{"tmm-start-"};
    UserFolders user;
    // Files where the folders should be: nothing can be made under them.
    scratch.Write("run", "");
    scratch.Write("cache", "");
    user.runtime = scratch.path() / "run";
    user.cache = scratch.path() / "cache";
    const char* tmp = std::getenv("TMPDIR");
    const std::string saved = tmp ? tmp : "";
    scratch.Write("tmp", "");
    ::setenv("TMPDIR", (scratch.path() / "tmp").c_str(), 1);
    ProgramStart start(scratch.path(), user);
    tmp ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");
    EXPECT_TRUE(start.folders().work.empty());
    EXPECT_NE(start.problem().find("found no folder for its working files"), std::string::npos)
        << start.problem();
    EXPECT_NE(start.problem().find("cannot make data sheets"), std::string::npos) << start.problem();
}

}  // namespace
}  // namespace tmm::testing
