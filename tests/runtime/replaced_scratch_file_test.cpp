// A save into a folder another user may write to: that user replaces the scratch file's name by
// a link to a file of this user's, by a FIFO, or takes it away, at each moment of the save. The
// save writes only the file it made, never waits, and says in words that its file was replaced;
// the user's other file and the saved file's earlier content stay as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "support/acl.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {

enum class Replacement { LinkToAPrivateFile, Fifo, Nothing };

// What another user does to the scratch name (in the child that saves: a failure is its report).
void Replace(const fs::path& scratch, Replacement by, const fs::path& privateFile) {
    const bool done = ::unlink(scratch.c_str()) == 0 &&
                      (by == Replacement::Nothing ||
                       (by == Replacement::LinkToAPrivateFile ? ::symlink(privateFile.c_str(), scratch.c_str())
                                                              : ::mkfifo(scratch.c_str(), 0666)) == 0);
    if (!done) throw RuntimeError(-1, "the test could not replace " + scratch.string());
}

struct Outcome {
    bool ended = false;  // false: the save waited until the guard's alarm ended it
    std::string raised;  // "number|description"
};

// The bytes of the file at `path` (a link followed), read without ever waiting: a FIFO that a
// faulty save left there reads as what it is, not as a test that waits for a writer for good.
std::string Holding(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "<nothing to read>";
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        bytes = "<not a regular file>";
    } else {
        char buffer[512];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Runs `save` in a child process: a save that waits on a FIFO shows as a child the guard's alarm
// ends, not as a test run that never ends. The test itself reads what the save left only through
// Holding, which never waits either.
Outcome InAChild(const std::function<void()>& save) {
    int ends[2];
    if (::pipe(ends) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        ::close(ends[0]);
        ::alarm(120);
        std::string report = "0|";
        try {
            save();
        } catch (const RuntimeError& e) {
            report = std::to_string(e.number()) + "|" + e.description();
        }
        const bool sent = ::write(ends[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(ends[1]);
    Outcome out;
    char buffer[512];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) out.raised.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    out.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}

TEST(ReplacedScratchFile, TheSaveWritesOnlyItsOwnFileNeverWaitsAndSaysWhatHappened) {
    struct Case {
        StagingMoment at;
        Replacement by;
        const char* said;
    };
    const Case cases[] = {
        {StagingMoment::Made, Replacement::LinkToAPrivateFile, "was replaced by another program while it was saved"},
        {StagingMoment::Made, Replacement::Fifo, "was replaced by another program while it was saved"},
        {StagingMoment::Made, Replacement::Nothing, "was removed by another program while it was saved"},
        {StagingMoment::Written, Replacement::LinkToAPrivateFile, "was replaced by another program while it was saved"},
        {StagingMoment::Written, Replacement::Fifo, "was replaced by another program while it was saved"},
        // Between the check and the rename: the folder is not the user's alone, so the file at the
        // target is checked after the rename as well.
        {StagingMoment::AtRename, Replacement::LinkToAPrivateFile, "was replaced by another program while it was saved"},
        {StagingMoment::AtRename, Replacement::Fifo, "was replaced by another program while it was saved"},
        {StagingMoment::AtRename, Replacement::Nothing, "was removed by another program while it was saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("moment " + std::to_string(static_cast<int>(c.at)) + ", replacement " +
                     std::to_string(static_cast<int>(c.by)));
        ScratchFolder top{"tmm-replaced-"};
        const fs::path shared = top.path() / "shared", mine = top.path() / "mine";
        fs::create_directories(shared);
        fs::create_directories(mine);
        ASSERT_EQ(::chmod(shared.c_str(), 0770), 0);  // its group may write to it, as may the user
        ASSERT_EQ(::chmod(mine.c_str(), 0700), 0);
        const fs::path privateFile = mine / "private.txt", target = shared / "Report.rtf";
        WriteBytes(privateFile, "private");
        ASSERT_EQ(::chmod(privateFile.c_str(), 0600), 0);
        WriteBytes(target, "saved before");

        const Outcome out = InAChild([&] {
            SetStagingHookForTesting([&](StagingMoment moment, const fs::path& scratch) {
                if (moment == c.at) Replace(scratch, c.by, privateFile);
            });
            WriteFileAtomically(target, "the new document");
        });
        EXPECT_TRUE(out.ended) << "the save waited";
        EXPECT_EQ(out.raised, "75|Path/File access error (" + target.string() + " " + c.said + ")");
        EXPECT_EQ(Holding(privateFile), "private");
        struct stat st {};
        ASSERT_EQ(::lstat(privateFile.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        if (c.at != StagingMoment::AtRename || c.by == Replacement::Nothing) {
            // Not put in place: the file saved before stays, and what another put at the scratch
            // name is not this program's to remove.
            EXPECT_EQ(Holding(target), "saved before");
            EXPECT_FALSE(fs::is_symlink(target));
            EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()),
                      c.by == Replacement::Nothing ? 1 : 2);
        }
    }
}

// A folder closed by its mode whose access ACL lets another user write to it: the file at the
// target is checked after the rename, as in a folder its group may write to.
TEST(ReplacedScratchFile, AFolderWhoseAclLetsAnotherUserWriteIsCheckedAfterTheRename) {
    ScratchFolder top{"tmm-replaced-"};
    const fs::path shared = top.path() / "shared", privateFile = top.path() / "private.txt";
    fs::create_directories(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 0700), 0);
    const std::string said = SetFacl(shared, "u:4343:rwx");
    if (NoAclsIn(said)) GTEST_SKIP() << "the file system keeps no ACLs: " << said;
    ASSERT_EQ(said, "");
    WriteBytes(privateFile, "private");
    const fs::path target = shared / "Report.rtf";
    const Outcome out = InAChild([&] {
        SetStagingHookForTesting([&](StagingMoment moment, const fs::path& scratch) {
            if (moment == StagingMoment::AtRename)
                Replace(scratch, Replacement::LinkToAPrivateFile, privateFile);
        });
        WriteFileAtomically(target, "the new document");
    });
    EXPECT_TRUE(out.ended) << "the save waited";
    EXPECT_EQ(out.raised, "75|Path/File access error (" + target.string() +
                              " was replaced by another program while it was saved)");
    EXPECT_EQ(ReadBytes(privateFile), "private");
}

// Another user who may change a folder on the way to the save's folder (one that user may write
// to by its mode or its ACL, or a link of that user's) moves the save's folder away just before
// the rename, and puts a folder of their own holding a file at its path. The save's file lands in
// the folder moved away; the save says that the file at the path the user chose was replaced, and
// leaves that user's file as it was.
TEST(ReplacedScratchFile, ASaveFolderMovedAwayByAnotherUserMidSaveIsSaid) {
    constexpr unsigned kOther = 4343;
    const bool root = ::geteuid() == 0;
    struct Case {
        std::string name;
        std::string folder;  // the save's folder, in the test's folder
        std::string moved;   // what the other user moves away: it, a folder it lies in, or a link to it
        std::string away;    // where that is then (for a link: where it led)
        // Lets the other user change what is moved; "" when done, or why the case cannot be set up.
        std::function<std::string(const fs::path& top)> open;
    };
    const auto mode = [](const fs::path& folder, mode_t bits) {
        return ::chmod(folder.c_str(), bits) == 0 ? "" : "cannot set the mode of " + folder.string();
    };
    const std::string needsRoot = "needs root";
    const std::vector<Case> cases = {
        {"its parent every user may write to", "open/mine", "open/mine", "open/away",
         [&](const fs::path& top) { return mode(top / "open", 0777); }},
        {"its parent another group may write to", "group/mine", "group/mine", "group/away",
         [&](const fs::path& top) -> std::string {
             if (!root) return needsRoot;
             if (::chown((top / "group").c_str(), 0, kOther) != 0) return "cannot give the folder a group";
             return mode(top / "group", 0770);
         }},
        {"its parent, closed by its mode, whose ACL lets another user write", "acl/mine", "acl/mine",
         "acl/away",
         [&](const fs::path& top) -> std::string {
             if (const std::string failed = mode(top / "acl", 0700); !failed.empty()) return failed;
             return SetFacl(top / "acl", "u:" + std::to_string(kOther) + ":rwx");
         }},
        {"a folder further up every user may write to", "far/mid/mine", "far/mid", "far/away",
         [&](const fs::path& top) { return mode(top / "far", 0777); }},
        // A save goes through another user's link only in a folder of theirs (in a folder of
        // someone else's, a third party may have put it there); that user may still change it.
        {"another user's link in a sticky folder of theirs", "sticky/run", "sticky/run", "real",
         [&](const fs::path& top) -> std::string {
             if (!root) return needsRoot;
             fs::remove(top / "sticky" / "run");
             fs::create_directories(top / "real");
             fs::create_directory_symlink(top / "real", top / "sticky" / "run");
             if (::lchown((top / "sticky" / "run").c_str(), kOther, kOther) != 0 ||
                 ::chown((top / "sticky").c_str(), kOther, kOther) != 0)
                 return "cannot give the link and its folder away";
             return mode(top / "real", 0700) + mode(top / "sticky", 01777);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder top{"tmm-moved-"};
        fs::create_directories(top.path() / c.folder);
        ASSERT_EQ(::chmod((top.path() / c.folder).c_str(), 0700), 0);  // the user's own, closed to others
        if (const std::string failed = c.open(top.path()); !failed.empty()) {
            if (failed == needsRoot || NoAclsIn(failed)) continue;
            FAIL() << failed;
        }
        const fs::path target = top.path() / c.folder / "Report.rtf", moved = top.path() / c.moved;
        const fs::path inside = fs::path(c.folder).lexically_relative(c.moved),
                       theirs = top.path() / "theirs";
        WriteBytes(theirs / inside / "Report.rtf", "their file");
        const Outcome out = InAChild([&] {
            SetStagingHookForTesting([&](StagingMoment moment, const fs::path&) {
                if (moment != StagingMoment::AtRename) return;
                // A folder is moved away and theirs put at its path; a link is made to lead to theirs.
                if (fs::is_symlink(moved)) {
                    fs::remove(moved);
                    fs::create_directory_symlink(theirs, moved);
                    if (::lchown(moved.c_str(), kOther, kOther) != 0)
                        throw RuntimeError(-1, "link not given away");
                } else {
                    fs::rename(moved, top.path() / c.away);
                    fs::rename(theirs, moved);
                }
            });
            WriteFileAtomically(target, "the new document");
        });
        EXPECT_TRUE(out.ended);
        EXPECT_EQ(out.raised, "75|Path/File access error (" + target.string() +
                                  " was replaced by another program while it was saved)");
        EXPECT_EQ(Holding(target), "their file");
        EXPECT_EQ(Holding(top.path() / c.away / inside / "Report.rtf"), "the new document");
    }
}

// Scratch names are drawn from so many that another user who may write to the folder cannot plant
// something at each name a save could take. Were they drawn from 62 (one letter drawn, or one
// letter six times) or a few thousand, every name could be taken in moments, and each save would
// end "File exists": ten thousand draws would then repeat names by the thousand.
TEST(ReplacedScratchFile, NamesDrawnForOneTargetAreTooManyToPlantThemAll) {
    const fs::path target = "/opt/tmm/Report.rtf";
    std::set<std::string> drawn;
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) drawn.insert(ScratchNameFor(target).filename().string());
    // From 62 to the sixth power, two of ten thousand names are alike about once in a thousand runs.
    EXPECT_GE(drawn.size(), kDraws - 10u);
}

// Another user who may write to the folder plants links to a private file of the user's at names
// a save could take: those a count of calls gives this process's saves, and a thousand others of
// the same form. The save passes them by (what is at a name is never opened, and a name taken is
// only a reason to draw another) time after time, and they stay as they were planted.
TEST(ReplacedScratchFile, LinksPlantedAtNamesASaveCouldTakeDoNotStopIt) {
    ScratchFolder top{"tmm-planted-"};
    const fs::path shared = top.path() / "shared", privateFile = top.path() / "mine" / "private.txt";
    fs::create_directories(shared);
    WriteBytes(privateFile, "private");
    const fs::path target = shared / "K10013CP0.rtf";
    const std::string stem =
        target.filename().string() + ".~" + std::to_string(ProcessNumber()) + "-" + MachineTag() + "-";
    std::set<std::string> planted;
    for (int count = 1; count <= 1000; ++count) planted.insert(stem + std::to_string(count) + ".partial");
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937 random(7);
    while (planted.size() < 2000) {
        std::string part;
        for (int i = 0; i < 6; ++i) part += letters[random() % letters.size()];
        planted.insert(stem + part + ".partial");
    }
    for (const std::string& name : planted) ASSERT_EQ(::symlink(privateFile.c_str(), (shared / name).c_str()), 0);

    for (const std::string document : {"the first document", "the second", "the third"}) {
        WriteFileAtomically(target, document);
        EXPECT_EQ(Holding(target), document);
    }
    EXPECT_EQ(Holding(privateFile), "private");
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(shared)) {
        if (e.path() == target) continue;
        EXPECT_TRUE(e.is_symlink()) << e.path();
        left.insert(e.path().filename().string());
    }
    EXPECT_EQ(left, planted);
}

}  // namespace
}  // namespace tmm::testing
