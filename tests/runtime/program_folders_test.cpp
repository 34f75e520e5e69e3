// The running program's own folders: a working folder that lives exactly as long as its program,
// the clean-up of what killed programs left behind (working folders and scratch files), and where
// the settings go when the installation folder cannot be written.
#include "runtime/program_folders.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "support/acl.h"
#include "support/disk_limits.h"
#include "support/files.h"
#include "support/groups.h"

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

// Stages `target` in `files` and returns its scratch file's path, for the test to write by its
// name (the program writes it only through the descriptor StageForWriting gives).
fs::path Staged(StagedFiles& files, const fs::path& target) {
    fs::path scratch;
    const StagingHook before = SetStagingHookForTesting([&](StagingMoment moment, const fs::path& made) {
        if (moment == StagingMoment::Made) scratch = made;
    });
    ::close(files.StageForWriting(target));
    SetStagingHookForTesting(before);
    return scratch;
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

bool IsWorkFolderOfThisMachine(const std::string& name) {
    return name.size() == MachineTag().size() + 7 && name.starts_with(MachineTag() + "-");
}

TEST(ProgramFolders, AWorkingFolderIsTheProgramsOwnAndGoesWithIt) {
    ScratchFolder base{"tmm-work-"};
    fs::permissions(base.path(), fs::perms::owner_all);  // private, as a base folder must be
    fs::path made;
    {
        WorkFolder work(base.path());
        ASSERT_FALSE(work.path().empty()) << work.problem();
        made = work.path();
        EXPECT_EQ(made.parent_path(), base.path());
        EXPECT_TRUE(IsWorkFolderOfThisMachine(made.filename().string())) << made;
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
        WriteBytes(made / "DATA.RTF", "sheet");
        // A second program of this process's number has a folder of its own.
        WorkFolder second(base.path());
        ASSERT_FALSE(second.path().empty()) << second.problem();
        EXPECT_NE(second.path(), made);
        EXPECT_TRUE(fs::exists(made / "DATA.RTF"));
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(NamesIn(base.path()).empty());
}

TEST(ProgramFolders, TheFoldersOfKilledProgramsGoAtStartAndThoseOfRunningOnesStay) {
    ScratchFolder base{"tmm-work-"};
    fs::permissions(base.path(), fs::perms::owner_all);  // private, as a base folder must be
    // A program killed while it ran: its folder and files stay behind (_exit runs no clean-up).
    int made[2];
    ASSERT_EQ(::pipe(made), 0);
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        WorkFolder work(base.path());
        WriteBytes(work.path() / "CONDENSED.DAT", "log");
        const std::string name = work.path().filename().string();
        if (::write(made[1], name.data(), name.size()) != static_cast<ssize_t>(name.size())) ::_exit(2);
        ::_exit(work.path().empty() ? 1 : 0);
    }
    ::close(made[1]);
    char buffer[64] = {};
    const ssize_t got = ::read(made[0], buffer, sizeof buffer - 1);
    ::close(made[0]);
    int status = 0;
    ::waitpid(killed, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(got, 0);
    const std::string killedFolder(buffer, static_cast<std::size_t>(got));
    ASSERT_TRUE(fs::exists(base.path() / killedFolder / "CONDENSED.DAT"));
    // One killed while it was made, one of an earlier version (named by its number, its lock a
    // file in it), and one of another machine.
    fs::create_directories(base.path() / ("." + MachineTag() + "-a1b2c3"));
    const std::string earlier = std::to_string(::getpid()) + "-" + MachineTag();
    WriteBytes(base.path() / earlier / "lock", "");
    fs::create_directories(base.path() / "12345-0badf00d");
    // A program that still runs.
    RunningChild running(base.path());
    ASSERT_GT(running.pid(), 0);
    std::vector<std::string> before = NamesIn(base.path());
    std::string runningFolder;
    for (const std::string& name : before)
        if (IsWorkFolderOfThisMachine(name) && name != killedFolder) runningFolder = name;
    ASSERT_FALSE(runningFolder.empty());

    WorkFolder mine(base.path());
    ASSERT_FALSE(mine.path().empty()) << mine.problem();
    std::vector<std::string> expected = {"12345-0badf00d", mine.path().filename().string(), runningFolder};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(base.path()), expected);
}

// A folder is the running program's for as long as it runs, whatever its process number says: a
// program in a sandbox of its own shares its number with others, and one of another user cannot
// be signalled. The clean-up goes by the lock alone.
TEST(ProgramFolders, AFolderWhoseLockIsHeldIsNeverTakenWhateverItsName) {
    ScratchFolder base{"tmm-work-"};
    fs::permissions(base.path(), fs::perms::owner_all);  // private, as a base folder must be
    // Named as an earlier version named the folder of a program that has ended, but held: by a
    // lock on the folder, or, as an earlier version still running holds it, on the file "lock" in
    // it.
    const pid_t ended = EndedProcess();
    const fs::path held = base.path() / (std::to_string(ended) + "-" + MachineTag());
    for (const fs::path& locked : {held, held / "lock"}) {
        SCOPED_TRACE(locked.filename().string());
        fs::create_directories(held);
        if (locked != held) WriteBytes(locked, "");
        const int lock = ::open(locked.c_str(), O_RDONLY);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        EXPECT_EQ(RemoveWorkFoldersOfEndedPrograms(base.path()), 0);
        EXPECT_TRUE(fs::exists(locked));
        ::close(lock);
        EXPECT_EQ(RemoveWorkFoldersOfEndedPrograms(base.path()), 1);
        EXPECT_FALSE(fs::exists(held));
    }
}

// The folder is removed at the end only while it is the one this program made at its path: a
// base moved away and replaced by a link (to a folder holding one of that very name) leads to
// files this program never wrote, which stay.
TEST(ProgramFolders, AWorkingFolderWhoseBaseWasReplacedByALinkLeavesTheLinksTargetAlone) {
    ScratchFolder scratch{"tmm-work-"};
    const fs::path base = scratch.path() / "base";
    fs::create_directories(base);
    fs::permissions(base, fs::perms::owner_all);
    const fs::path elsewhere = scratch.path() / "elsewhere";
    fs::path name;
    {
        WorkFolder work(base);
        ASSERT_FALSE(work.path().empty()) << work.problem();
        EXPECT_TRUE(work.StillThere());
        name = work.path().filename();
        WriteBytes(elsewhere / name / "kept.txt", "not the program's");
        fs::rename(base, scratch.path() / "moved");
        fs::create_directory_symlink(elsewhere, base);
        ASSERT_TRUE(fs::exists(work.path() / "kept.txt"));
        EXPECT_FALSE(work.StillThere());
    }
    EXPECT_EQ(ReadBytes(elsewhere / name / "kept.txt"), "not the program's");
}

// Another folder put at the name of the one just made, between its making and its opening (by a
// program of the same user): it is never taken for the program's own, so its files stay when the
// program ends; the program makes another. A link put there leads nowhere the program goes.
TEST(ProgramFolders, AFolderPutInPlaceOfTheOneJustMadeIsNeverAdopted) {
    struct Case {
        std::string name;
        std::function<void(const fs::path& made, const fs::path& other)> put;
    };
    const std::vector<Case> cases = {
        {"a link to a folder holding a file",
         [](const fs::path& made, const fs::path& other) {
             WriteBytes(other / "kept.txt", "not the program's");
             fs::create_directory_symlink(other, made);
         }},
        {"a private folder of the user's holding a file",
         [](const fs::path& made, const fs::path& other) {
             WriteBytes(other / "kept.txt", "not the program's");
             fs::permissions(other, fs::perms::owner_all);
             fs::rename(other, made);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch{"tmm-work-"};
        const fs::path base = scratch.path() / "base";
        fs::create_directories(base);
        fs::permissions(base, fs::perms::owner_all);
        const fs::path away = scratch.path() / "away", other = scratch.path() / "other";
        fs::path swappedAt;
        SetWorkFolderMadeHookForTesting([&](const fs::path& made) {
            if (!swappedAt.empty()) return;
            swappedAt = made;
            fs::rename(made, away);
            c.put(made, other);
        });
        fs::path got;
        {
            WorkFolder work(base);
            SetWorkFolderMadeHookForTesting({});
            ASSERT_FALSE(swappedAt.empty());
            ASSERT_FALSE(work.path().empty()) << work.problem();
            got = work.path();
            EXPECT_NE(got.filename().string(), swappedAt.filename().string().substr(1));
            EXPECT_TRUE(fs::is_empty(got));
        }
        EXPECT_FALSE(fs::exists(got));
        const fs::path kept = fs::exists(other / "kept.txt") ? other / "kept.txt" : swappedAt / "kept.txt";
        EXPECT_EQ(ReadBytes(kept), "not the program's");
        EXPECT_TRUE(fs::exists(fs::symlink_status(swappedAt)));  // left where it was put
    }
}

// Programs started at one moment, released together by one pipe, each making its working folder
// (and clearing away those of ended programs) while the others do: none loses its own.
TEST(ProgramFolders, ProgramsStartedTogetherEachKeepTheirFolder) {
    ScratchFolder base{"tmm-work-"};
    fs::permissions(base.path(), fs::perms::owner_all);  // private, as a base folder must be
    constexpr int kRounds = 100, kPrograms = 8;
    int lost = 0, failed = 0;
    for (int round = 0; round < kRounds; ++round) {
        int go[2], made[2], done[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(made), 0);
        ASSERT_EQ(::pipe(done), 0);
        std::vector<pid_t> children;
        for (int k = 0; k < kPrograms; ++k) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(go[1]);
                ::close(made[0]);
                ::close(done[1]);
                char c;
                if (::read(go[0], &c, 1) != 0) ::_exit(2);  // released when the pipe is closed
                WorkFolder work(base.path());
                const bool have = !work.path().empty();
                if (have) WriteBytes(work.path() / "DATA.RTF", "mine");
                if (::write(made[1], "m", 1) != 1) ::_exit(2);
                // Until every one has made its own, the start-up clean-up runs again and again, as
                // that of further programs starting would.
                pollfd released{done[0], POLLIN, 0};
                while (::poll(&released, 1, 0) == 0) RemoveWorkFoldersOfEndedPrograms(base.path());
                const bool kept = have && ReadBytes(work.path() / "DATA.RTF") == "mine";
                ::_exit(!have ? 3 : kept ? 0 : 4);
            }
            children.push_back(pid);
        }
        ::close(go[0]);
        ::close(made[1]);
        ::close(done[0]);
        ::close(go[1]);  // all at once
        char c;
        for (int k = 0; k < kPrograms; ++k) ASSERT_EQ(::read(made[0], &c, 1), 1);
        ::close(done[1]);
        ::close(made[0]);
        for (pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) == 3) ++failed;
            else if (WEXITSTATUS(status) != 0) ++lost;
        }
    }
    EXPECT_EQ(lost, 0) << "of " << kRounds * kPrograms << " programs";
    EXPECT_EQ(failed, 0);
}

// The base folder is used only when it is the user's own real folder that no one else can enter;
// else the next one is tried, and the one found wanting is left as it is.
TEST(ProgramFolders, ABaseFolderThatIsALinkOrOpenToOthersIsPassedOver) {
    ScratchFolder scratch{"tmm-start-"};
    const fs::path own = scratch.path() / "own";
    fs::create_directories(own);
    fs::permissions(own, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    // Private, as a base folder must be: only its being a link tells it from one.
    const fs::path ownPrivate = scratch.path() / "own-private";
    fs::create_directories(ownPrivate);
    fs::permissions(ownPrivate, fs::perms::owner_all);
    const auto openTo = [](fs::perms others) {
        return [others](const fs::path& base) {
            fs::create_directories(base);
            fs::permissions(base, fs::perms::owner_all | others);
        };
    };
    struct Case {
        std::string name;
        std::function<void(const fs::path& base)> plant;
    };
    std::vector<Case> cases = {
        {"a link to the user's own folder", [&](const fs::path& base) { fs::create_directory_symlink(own, base); }},
        {"a link to the user's own private folder",
         [&](const fs::path& base) { fs::create_directory_symlink(ownPrivate, base); }},
        {"open to every user", openTo(fs::perms::group_all | fs::perms::others_all)},
        {"open to its group to enter", openTo(fs::perms::group_read | fs::perms::group_exec)},
        {"open to its group to write", openTo(fs::perms::group_all)},
        {"a file", [](const fs::path& base) { WriteBytes(base, ""); }},
    };
    if (::geteuid() == 0)
        cases.push_back({"another user's", [](const fs::path& base) {
                             fs::create_directories(base);
                             fs::permissions(base, fs::perms::owner_all);
                             ASSERT_EQ(::chown(base.c_str(), 65534, 65534), 0);
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserFolders user;
        user.runtime = scratch.path() / ("run-" + std::to_string(&c - cases.data()));
        user.cache = scratch.path() / ("cache-" + std::to_string(&c - cases.data()));
        fs::create_directories(user.runtime);
        const fs::path planted = user.runtime / "tarnova-mm";
        c.plant(planted);
        const auto modeBefore = fs::symlink_status(planted).permissions();
        ProgramStart start(scratch.path(), user);
        EXPECT_EQ(start.folders().work.parent_path(), user.cache / "tarnova-mm");
        EXPECT_TRUE(start.problem().empty()) << start.problem();
        EXPECT_EQ(fs::symlink_status(planted).permissions(), modeBefore);
        EXPECT_EQ(fs::status(own).permissions() & fs::perms::all,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        EXPECT_TRUE(NamesIn(own).empty());
        EXPECT_TRUE(NamesIn(ownPrivate).empty());
    }
}

// The folder a base lies in must keep it where it is: one that another user owns (that user can
// move anything in it, sticky or not), or that lies in such a one, is passed over, whether the
// user's folder names it or links to it. Another user is played by root.
TEST(ProgramFolders, ABaseInAFolderAnotherUserCanMoveItOutOfIsPassedOver) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make folders of another user";
    ScratchFolder scratch{"tmm-start-"};
    constexpr uid_t kOther = 65534;
    const auto othersFolder = [&](const std::string& name, fs::perms mode) {
        const fs::path folder = scratch.path() / name;
        fs::create_directories(folder);
        fs::permissions(folder, mode);
        EXPECT_EQ(::chown(folder.c_str(), kOther, kOther), 0);
        return folder;
    };
    const fs::perms openToAll = fs::perms::all;
    struct Case {
        std::string name;
        std::function<fs::path()> runtime;  // where the user's runtime folder leads
    };
    const std::vector<Case> cases = {
        {"another user's folder open to all", [&] { return othersFolder("open", openToAll); }},
        {"a link to it",
         [&] {
             const fs::path link = scratch.path() / "link";
             fs::create_directory_symlink(othersFolder("linked", openToAll), link);
             return link;
         }},
        {"another user's sticky folder open to all",
         [&] { return othersFolder("sticky", openToAll | fs::perms::sticky_bit); }},
        {"the user's own folder inside another user's folder open to all",
         [&] {
             const fs::path inside = othersFolder("outer", openToAll) / "mine";
             fs::create_directories(inside);
             fs::permissions(inside, fs::perms::owner_all);
             return inside;
         }},
        {"a folder not yet made inside another user's folder open to all",
         [&] { return othersFolder("unmade", openToAll) / "mine"; }},
        {"the user's own private folder through a link in another user's folder closed to others",
         [&] {
             const fs::path mine = scratch.path() / "mine-linked";
             fs::create_directories(mine);
             fs::permissions(mine, fs::perms::owner_all);
             const fs::perms closed = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec;
             const fs::path link = othersFolder("holder", closed) / "run";
             fs::create_directory_symlink(mine, link);
             return link;
         }},
        {"the user's own private folder through another user's link in a sticky folder",
         [&] {
             const fs::path mine = scratch.path() / "mine-sticky";
             fs::create_directories(mine);
             fs::permissions(mine, fs::perms::owner_all);
             const fs::path sticky = scratch.path() / "sticky-of-root";
             fs::create_directories(sticky);
             fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
             const fs::path link = sticky / "run";
             fs::create_directory_symlink(mine, link);
             EXPECT_EQ(::lchown(link.c_str(), kOther, kOther), 0);
             return link;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserFolders user;
        user.runtime = c.runtime();
        user.cache = scratch.path() / ("cache-" + std::to_string(&c - cases.data()));
        const bool existed = fs::exists(user.runtime);
        ProgramStart start(scratch.path(), user);
        EXPECT_EQ(start.folders().work.parent_path(), user.cache / "tarnova-mm");
        EXPECT_TRUE(start.problem().empty()) << start.problem();
        EXPECT_EQ(fs::exists(user.runtime), existed);  // nothing made there
        EXPECT_TRUE(NamesIn(user.runtime).empty());
    }
}

// Who may move what lies in a folder, from its owner, group, mode and access ACL: the rule every
// folder a base lies in must pass. The tests run as root, which owns every folder they make, so
// only a table reaches the folders of the system's that others may write to.
TEST(ProgramFolders, OnlyFoldersNoOneElseMayWriteToOrStickyOnesKeepABaseInPlace) {
    constexpr uid_t kUser = 1000, kOther = 1001;
    constexpr gid_t kUserGroup = 1000, kOtherGroup = 50;
    // The user's group holds the user alone; every other group, another user too.
    const GroupsGiven groups([](gid_t group) -> std::optional<std::vector<uid_t>> {
        return group == kUserGroup ? std::vector<uid_t>{kUser} : std::vector<uid_t>{kUser, kOther};
    });
    using Tag = AclTag;
    struct Case {
        std::string name;
        FolderStatus folder;
        bool keeps;
    };
    const std::vector<Case> cases = {
        {"the user's own, closed", {kUser, kUserGroup, S_IFDIR | 0700}, true},
        {"the user's own, open to read", {kUser, kOtherGroup, S_IFDIR | 0755}, true},
        {"the user's own, its private group may write", {kUser, kUserGroup, S_IFDIR | 0770}, true},
        {"the user's own, another group may write", {kUser, kOtherGroup, S_IFDIR | 0770}, false},
        {"the user's own, everyone may write", {kUser, kUserGroup, S_IFDIR | 0777}, false},
        {"the user's own, everyone may write, sticky", {kUser, kUserGroup, S_IFDIR | 01777}, true},
        {"root's, open to read", {0, 0, S_IFDIR | 0755}, true},
        {"root's, its group may write", {0, kOtherGroup, S_IFDIR | 0775}, false},
        {"root's, the user's group may write", {0, kUserGroup, S_IFDIR | 0770}, false},
        {"root's, everyone may write", {0, 0, S_IFDIR | 0757}, false},
        {"root's, everyone may write, sticky (/tmp)", {0, 0, S_IFDIR | 01777}, true},
        {"another user's, closed", {kOther, kOtherGroup, S_IFDIR | 0700}, false},
        {"another user's, sticky", {kOther, kOtherGroup, S_IFDIR | 01777}, false},
        // With an access ACL the mode's group bits are its mask: each entry counts as the mask lets it.
        {"the user's own, its ACL lets another user write",
         {kUser,
          kUserGroup,
          S_IFDIR | 0770,
          {{Tag::Owner, 7}, {Tag::User, 7, kOther}, {Tag::OwningGroup, 0}, {Tag::Mask, 7}, {Tag::Others, 0}}},
         false},
        {"the user's own, its ACL lets another user write but its mask does not",
         {kUser,
          kUserGroup,
          S_IFDIR | 0750,
          {{Tag::Owner, 7}, {Tag::User, 7, kOther}, {Tag::OwningGroup, 0}, {Tag::Mask, 5}, {Tag::Others, 0}}},
         true},
        {"the user's own, its ACL lets another group write",
         {kUser,
          kUserGroup,
          S_IFDIR | 0770,
          {{Tag::Owner, 7},
           {Tag::OwningGroup, 5},
           {Tag::Group, 7, kOtherGroup},
           {Tag::Mask, 7},
           {Tag::Others, 5}}},
         false},
        {"the user's own, its ACL lets the user's private group write",
         {kUser,
          kOtherGroup,
          S_IFDIR | 0770,
          {{Tag::Owner, 7},
           {Tag::OwningGroup, 5},
           {Tag::Group, 7, kUserGroup},
           {Tag::Mask, 7},
           {Tag::Others, 5}}},
         true},
        {"the user's own, its group may only read, though its ACL's mask lets write",
         {kUser,
          kOtherGroup,
          S_IFDIR | 0770,
          {{Tag::Owner, 7}, {Tag::OwningGroup, 5}, {Tag::User, 7, kUser}, {Tag::Mask, 7}, {Tag::Others, 5}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string who = WhoElseCanMoveIn(c.folder, kUser, kUserGroup);
        EXPECT_EQ(who.empty(), c.keeps) << who;
    }
    // Root is a user too: its own folders are its own.
    EXPECT_EQ(WhoElseCanMoveIn({0, 0, S_IFDIR | 0700}, 0, 0), "");
    EXPECT_NE(WhoElseCanMoveIn({0, 0, S_IFDIR | 0777}, 0, 0), "");
}

// The user's own group is the user's alone only while no other user is in it: none has it as
// primary group and its member list names none. Where that cannot be read, or a member's name is
// no user's, someone else may be in it. By its mode or by its ACL alike.
TEST(ProgramFolders, AFolderTheUsersGroupMayWriteToIsTheUsersAloneOnlyWhileNoOneElseIsInIt) {
    constexpr uid_t kUser = 4242, kOther = 4343, kNoSuchUser = static_cast<uid_t>(-1);
    constexpr gid_t kUserGroup = 4242, kOtherGroup = 50;
    using Tag = AclTag;
    const FolderStatus byMode{kUser, kUserGroup, S_IFDIR | 0775};
    const FolderStatus byAcl{
        kUser,
        kOtherGroup,
        S_IFDIR | 0775,
        {{Tag::Owner, 7}, {Tag::OwningGroup, 5}, {Tag::Group, 7, kUserGroup}, {Tag::Mask, 7}, {Tag::Others, 5}}};
    struct Case {
        std::string name;
        std::optional<std::vector<uid_t>> members;
        bool alone;
    };
    const std::vector<Case> cases = {
        {"the user alone", std::vector<uid_t>{kUser}, true},
        {"no one listed", std::vector<uid_t>{}, true},
        {"another user too", std::vector<uid_t>{kUser, kOther}, false},
        {"another user only", std::vector<uid_t>{kOther}, false},
        {"a member whose name is no user's", std::vector<uid_t>{kUser, kNoSuchUser}, false},
        {"databases that cannot be read", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GroupsGiven groups([&c](gid_t group) -> std::optional<std::vector<uid_t>> {
            if (group == kUserGroup) return c.members;
            return std::vector<uid_t>{kOther};
        });
        const std::string byItsMode = WhoElseCanMoveIn(byMode, kUser, kUserGroup);
        const std::string byItsAcl = WhoElseCanMoveIn(byAcl, kUser, kUserGroup);
        EXPECT_EQ(byItsMode.empty(), c.alone) << byItsMode;
        EXPECT_EQ(byItsAcl.empty(), c.alone) << byItsAcl;
        if (!c.alone) {
            EXPECT_EQ(byItsMode, "which the users of its group can write to");
            EXPECT_EQ(byItsAcl, "which the users of group 4242 can write to");
        }
    }
}

// The group rule as the system's databases give it, nothing stood in for: a user whose primary
// group a group is, is in it though its member list does not name them; and where the databases
// cannot be read (the system's reader then gives no entries at all), every group counts as shared.
TEST(ProgramFolders, TheGroupRuleReadsTheSystemsDatabasesAndCountsUnreadableOnesAsShared) {
    ASSERT_FALSE(SetGroupMembersForTesting({}));  // no test's stand-in is in force
    // A user of the password database (not root, not this user) whose group's member list leaves
    // them out: in it by their primary group alone.
    std::optional<std::pair<uid_t, gid_t>> byPrimaryGroup;
    ::setpwent();
    while (const struct passwd* pw = ::getpwent()) {
        if (pw->pw_uid == 0 || pw->pw_uid == ::geteuid()) continue;
        const struct group* gr = ::getgrgid(pw->pw_gid);
        bool named = false;
        for (char** name = gr ? gr->gr_mem : nullptr; name && *name; ++name) named |= pw->pw_name == std::string(*name);
        if (!named) {
            byPrimaryGroup = std::make_pair(pw->pw_uid, pw->pw_gid);
            break;
        }
    }
    ::endpwent();
    if (byPrimaryGroup) {
        const auto [other, group] = *byPrimaryGroup;
        const uid_t me = other + 1000000;  // a user not in the database, the folder's owner
        EXPECT_EQ(WhoElseCanMoveIn({me, group, S_IFDIR | 0770}, me, group), "which the users of its group can write to")
            << "user " << other << " is in group " << group << " by their primary group";
    }
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to hide the databases in a namespace of the test's own";
    // A child hides the databases behind files it cannot read and asks as another user.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kUser = 2001;
        const auto hide = [](const char* database) {
            char hidden[] = "/tmp/tmm-hidden-XXXXXX";
            const int fd = ::mkstemp(hidden);
            return fd >= 0 && ::fchmod(fd, 0600) == 0 && ::write(fd, "root:x:0:0::/:\n", 15) == 15 &&
                   ::close(fd) == 0 && ::mount(hidden, database, nullptr, MS_BIND, nullptr) == 0 &&
                   ::unlink(hidden) == 0;
        };
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(3);  // no namespace of its own here
        for (const bool passwd : {true, false}) {
            const pid_t asker = ::fork();
            if (asker == 0) {
                if (!hide(passwd ? "/etc/passwd" : "/etc/group") || ::setresgid(kUser, kUser, kUser) != 0 ||
                    ::setresuid(kUser, kUser, kUser) != 0)
                    ::_exit(3);
                const std::string who = WhoElseCanMoveIn({kUser, kUser, S_IFDIR | 0770}, kUser, kUser);
                ::_exit(who == "which the users of its group can write to" ? 0 : 1);
            }
            int status = 0;
            if (asker < 0 || ::waitpid(asker, &status, 0) != asker || !WIFEXITED(status)) ::_exit(2);
            if (WEXITSTATUS(status) != 0) ::_exit(WEXITSTATUS(status) + (passwd ? 0 : 10));
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no mount namespace of the test's own here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: an unreadable password database, 11: an unreadable group database, "
                                         "counted the group as the user's alone";
}

// A runtime folder the user's own group may write to keeps the working folders while the user is
// alone in that group, and is passed over for the next one once another user is in it.
TEST(ProgramFolders, ABaseInsideAFolderOfTheUsersGroupIsPassedOverWhenAnotherUserIsInIt) {
    ScratchFolder scratch{"tmm-start-"};
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "another user in the group" : "the user alone in it");
        const uid_t me = ::geteuid();
        const GroupsGiven groups([shared, me](gid_t) -> std::optional<std::vector<uid_t>> {
            return shared ? std::vector<uid_t>{me, 4343} : std::vector<uid_t>{me};
        });
        const std::string n = shared ? "shared" : "alone";
        UserFolders user;
        user.runtime = scratch.path() / ("run-" + n);
        user.cache = scratch.path() / ("cache-" + n);
        fs::create_directories(user.runtime);
        ASSERT_EQ(::chown(user.runtime.c_str(), me, ::getegid()), 0);
        ASSERT_EQ(::chmod(user.runtime.c_str(), 0770), 0);
        ProgramStart start(scratch.path(), user);
        EXPECT_EQ(start.folders().work.parent_path(), (shared ? user.cache : user.runtime) / "tarnova-mm");
        EXPECT_TRUE(start.problem().empty()) << start.problem();
        EXPECT_EQ(NamesIn(user.runtime).empty(), shared);
    }
}

// A base inside a folder of the user's own that others may write to: another user can move it
// away (and put another in its place), or replace the link that leads to it, so it is passed over
// for the next one.
TEST(ProgramFolders, ABaseInsideTheUsersOwnFolderThatOthersMayWriteToIsPassedOver) {
    ScratchFolder scratch{"tmm-start-"};
    struct Case {
        std::string name;
        fs::perms mode;
        bool othersGroup;
        // The runtime folder is the user's own private folder, reached through a link that lies in
        // the folder of that mode.
        bool throughLink = false;
    };
    std::vector<Case> cases = {{"open to all", fs::perms::all, false},
                               {"open to all, holding a link to the user's private folder", fs::perms::all, false, true}};
    if (::geteuid() == 0) cases.push_back({"open to another's group", fs::perms::owner_all | fs::perms::group_all, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string n = std::to_string(&c - cases.data());
        UserFolders user;
        user.runtime = scratch.path() / ("run-" + n);
        user.cache = scratch.path() / ("cache-" + n);
        fs::create_directories(user.runtime);
        fs::permissions(user.runtime, c.mode);
        if (c.othersGroup) {
            ASSERT_EQ(::chown(user.runtime.c_str(), ::geteuid(), 65534), 0);
        }
        if (c.throughLink) {
            const fs::path mine = scratch.path() / ("mine-" + n);
            fs::create_directories(mine);
            fs::permissions(mine, fs::perms::owner_all);
            user.runtime /= "run";
            fs::create_directory_symlink(mine, user.runtime);
        }
        ProgramStart start(scratch.path(), user);
        EXPECT_EQ(start.folders().work.parent_path(), user.cache / "tarnova-mm");
        EXPECT_TRUE(start.problem().empty()) << start.problem();
        EXPECT_TRUE(NamesIn(user.runtime).empty());
    }
}

// A folder of the user's own, closed by its mode, whose access ACL lets another user or group write
// to it: they can move a base in it away, so it is passed over for the next one.
TEST(ProgramFolders, ABaseInsideAFolderWhoseAclLetsAnotherUserWriteIsPassedOver) {
    ScratchFolder scratch{"tmm-start-"};
    struct Case {
        std::string entry;
        bool passedOver;
    };
    const std::vector<Case> cases = {{"u:4343:rwx", true}, {"g:4343:rwx", true}, {"u:4343:r-x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string n = std::to_string(&c - cases.data());
        UserFolders user;
        user.runtime = scratch.path() / ("run-" + n);
        user.cache = scratch.path() / ("cache-" + n);
        fs::create_directories(user.runtime);
        fs::permissions(user.runtime, fs::perms::owner_all);
        const std::string said = SetFacl(user.runtime, c.entry);
        if (NoAclsIn(said)) GTEST_SKIP() << "the file system keeps no ACLs: " << said;
        ASSERT_EQ(said, "");
        ProgramStart start(scratch.path(), user);
        EXPECT_EQ(start.folders().work.parent_path(),
                  (c.passedOver ? user.cache : user.runtime) / "tarnova-mm");
        EXPECT_TRUE(start.problem().empty()) << start.problem();
        EXPECT_EQ(NamesIn(user.runtime).empty(), c.passedOver);  // nothing made in a folder passed over
    }
}

// Programs started together, each process 1 of a sandbox of its own, test the same installation
// folder at once: a write test whose name another has taken is no read-only folder.
TEST(ProgramFolders, AWriteTestWhoseNameIsTakenStillFindsTheInstallationWritable) {
    ScratchFolder scratch{"tmm-start-"};
    const fs::path install = scratch.path() / "install";
    fs::create_directories(install);
    SetProcessNumberForTesting(1);
    // The names a test made of the process number and a call count would take, taken.
    std::vector<std::string> taken;
    for (unsigned k = 1; k <= 20; ++k)
        taken.push_back("probe.~1-" + MachineTag() + "-" + std::to_string(k) + ".partial");
    for (const std::string& name : taken) WriteBytes(install / name, "another program's");
    UserFolders user;
    user.runtime = scratch.path() / "run";
    user.config = scratch.path() / "config";
    fs::create_directories(user.runtime);
    EXPECT_TRUE(CanWriteIn(install));
    const ProgramStart start(install, user);
    SetProcessNumberForTesting(0);
    EXPECT_EQ(start.folders().settings, install);
    EXPECT_FALSE(fs::exists(user.config / "tarnova-mm"));
    // The write test leaves nothing behind (the start-up clean-up took the planted names).
    for (const std::string& name : NamesIn(install)) EXPECT_EQ(name.find("write-test"), std::string::npos) << name;
}

// A folder that could not be made is named with the reason it could not, not with what that left
// missing.
TEST(ProgramFolders, ABaseThatCannotBeMadeInAReadOnlyHomeSaysWhy) {
    ScratchFolder scratch{"tmm-start-"};
    const fs::path home = scratch.path() / "home";
    std::optional<SmallFileSystem> readOnly;
    if (::geteuid() == 0) {
        // Root writes whatever the permissions say: a file system mounted read-only refuses it.
        readOnly.emplace(home, 1024 * 1024, true);
        if (!readOnly->Mounted()) GTEST_SKIP() << "cannot mount a file system here (errno " << readOnly->Error() << ")";
    } else {
        fs::create_directories(home);
        fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec);
    }
    WorkFolder work(home / ".cache" / "tarnova-mm");
    EXPECT_TRUE(work.path().empty());
    EXPECT_EQ(work.problem().find("No such file or directory"), std::string::npos) << work.problem();
    const std::string why = ::geteuid() == 0 ? "Read-only file system" : "Permission denied";
    EXPECT_NE(work.problem().find(why), std::string::npos) << work.problem();
    EXPECT_NE(work.problem().find((home / ".cache").string()), std::string::npos) << work.problem();
}

TEST(ProgramFolders, TheRuntimeFolderIsPreferredToTheCacheFolder) {
    ScratchFolder scratch{"tmm-start-"};
    UserFolders user;
    user.runtime = scratch.path() / "run";
    user.cache = scratch.path() / "cache";
    fs::create_directories(user.runtime);
    fs::create_directories(user.cache);
    ProgramStart start(scratch.path(), user);
    EXPECT_EQ(start.folders().work.parent_path(), user.runtime / "tarnova-mm");
    EXPECT_TRUE(fs::is_directory(start.folders().work));
    EXPECT_FALSE(fs::exists(user.cache / "tarnova-mm"));
}

// Each scratch file of a running program's save is held locked by it while it is there: the
// clean-up removes only those whose lock is free, whatever number their name carries.
TEST(ProgramFolders, ScratchFilesOfEndedProgramsOfThisMachineAreRemovedAndNoOthers) {
    ScratchFolder folder{"tmm-scratch-"};
    const std::string tag = MachineTag();
    const std::string ended = std::to_string(EndedProcess());
    const std::vector<std::string> gone = {
        "DATA.RTF.~" + ended + "-" + tag + "-1.partial",
        "K10013CP0.rtf.~" + std::to_string(::getpid()) + "-" + tag + "-17.partial",  // a number in use
    };
    const std::vector<std::string> others = {
        "Printout.pdf.~" + ended + "-" + (tag == "0badf00d" ? "0badf00e" : "0badf00d") + "-1.partial",
        "notes.partial",
        "DATA.RTF",
    };
    // This program's own save, and one of a program whose number here is that of one ended.
    StagedFiles mine;
    const fs::path myScratch = Staged(mine, folder.path() / "SETTINGS.INI");
    SetProcessNumberForTesting(std::stol(ended));
    StagedFiles sandboxed;
    const fs::path theirs = Staged(sandboxed, folder.path() / "Form.rtf");
    SetProcessNumberForTesting(0);
    ASSERT_NE(theirs.filename().string().find(".~" + ended + "-"), std::string::npos) << theirs;
    // What ended programs left, and files of other kinds (after the saves above, which clear away
    // what they find left).
    for (const auto& names : {gone, others})
        for (const std::string& name : names) folder.Write(name, "x");

    EXPECT_EQ(RemoveScratchFilesOfEndedPrograms(folder.path()), 2);
    std::vector<std::string> expected = others;
    expected.push_back(myScratch.filename().string());
    expected.push_back(theirs.filename().string());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(folder.path()), expected);
    WriteBytes(theirs, "form");
    sandboxed.PutInPlace();
    EXPECT_EQ(ReadBytes(folder.path() / "Form.rtf"), "form");
}

// Two programs of one process number saving in one folder at once: each has a scratch file of
// its own.
TEST(ProgramFolders, ProgramsOfOneNumberNeverShareAScratchFile) {
    ScratchFolder folder{"tmm-scratch-"};
    SetProcessNumberForTesting(1);
    StagedFiles first, second;
    const fs::path a = Staged(first, folder.path() / "DATA.RTF");
    // Each draws a name of its own, whatever their process numbers.
    const fs::path taken = folder.path() / a.filename().string();
    const fs::path b = Staged(second, folder.path() / "DATA.RTF");
    SetProcessNumberForTesting(0);
    EXPECT_EQ(a, taken);
    EXPECT_NE(a, b);
    WriteBytes(a, "first");
    WriteBytes(b, "second");
    first.PutInPlace();
    EXPECT_EQ(ReadBytes(folder.path() / "DATA.RTF"), "first");
    second.PutInPlace();
    EXPECT_EQ(ReadBytes(folder.path() / "DATA.RTF"), "second");
}

// A save killed before its file was put in place leaves its scratch file in the save folder; the
// next program's start removes it.
TEST(ProgramFolders, AScratchFileAKilledSaveLeftIsGoneAtTheNextStart) {
    ScratchFolder scratch{"tmm-start-"};
    const fs::path install = scratch.path() / "install";
    fs::create_directories(install / "save");
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        StagedFiles staged;
        WriteBytes(Staged(staged, install / "save" / "K10013CP0.rtf"), "half a sheet");
        ::_exit(0);  // killed: nothing cleaned up
    }
    int status = 0;
    ::waitpid(killed, &status, 0);
    ASSERT_EQ(NamesIn(install / "save").size(), 1u);
    UserFolders user;
    user.runtime = scratch.path() / "run";
    fs::create_directories(user.runtime);
    ProgramStart start(install, user);
    EXPECT_TRUE(NamesIn(install / "save").empty());
}

// A save killed before its rename, in a folder the start-up clean-up does not know: the next save
// into that folder removes its scratch file, and leaves that of a save still going on.
TEST(ProgramFolders, AScratchFileAKilledSaveLeftAnywhereIsGoneAtTheNextSaveThere) {
    ScratchFolder folder{"tmm-anywhere-"};
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        StagedFiles staged;
        WriteBytes(Staged(staged, folder.path() / "K10013CP0.rtf"), "a whole sheet");
        ::_exit(0);  // killed: nothing cleaned up
    }
    int status = 0;
    ::waitpid(killed, &status, 0);
    ASSERT_EQ(NamesIn(folder.path()).size(), 1u);
    StagedFiles going;
    const fs::path held = Staged(going, folder.path() / "Form.rtf");
    WriteFileAtomically(folder.path() / "Torque.rtf", "graph");
    std::vector<std::string> expected = {"Torque.rtf", held.filename().string()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(folder.path()), expected);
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

    // A settings folder that is a link: the folder it leads to keeps its mode.
    UserFolders linked = user;
    linked.config = scratch.path() / "linked-config";
    const fs::path target = scratch.path() / "shared-settings";
    fs::create_directories(target);
    const fs::perms mode = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(target, mode);
    fs::create_directories(linked.config);
    fs::create_directory_symlink(target, linked.config / "tarnova-mm");
    ProgramStart withLink(disk.path(), linked);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, mode);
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
    const fs::path temporary = scratch.path() / "tmp" / ("tarnova-mm-" + std::to_string(::getuid()));
    WriteBytes(temporary, "");
    ::setenv("TMPDIR", (scratch.path() / "tmp").c_str(), 1);
    ProgramStart start(scratch.path(), user);
    tmp ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");
    EXPECT_TRUE(start.folders().work.empty());
    EXPECT_NE(start.problem().find("found no folder for its working files"), std::string::npos)
        << start.problem();
    EXPECT_NE(start.problem().find("cannot make data sheets"), std::string::npos) << start.problem();
    // Every folder tried is named, with what is wrong with it.
    for (const fs::path& tried : {user.runtime / "tarnova-mm", user.cache / "tarnova-mm", temporary})
        EXPECT_NE(start.problem().find(tried.string() + " ("), std::string::npos) << start.problem();
    EXPECT_NE(start.problem().find("not a folder"), std::string::npos) << start.problem();
}

}  // namespace
}  // namespace tmm::testing
