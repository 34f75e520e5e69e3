// Saves through links, by one rule: a link is followed only where no other user can have put it, or
// a folder before it, where it is. A link of the user's own in the user's own folder leads the save
// to the file it names; one of another user's, or any link in a folder another user may write to (or
// reached through one), is no name the user gave: at the name saved to it is replaced by the file
// saved, on the way it refuses the save. What is judged is what is followed: a link swapped just
// after its check is never read again by name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {

constexpr uid_t kOther = 4343;

// Puts a link of the other user's at `at`, leading to `to`, in place of whatever is there; "" when
// done, else why not.
std::string TheirLink(const fs::path& at, const fs::path& to) {
    std::error_code ec;
    fs::remove(at, ec);
    if (::symlink(to.c_str(), at.c_str()) != 0) return "cannot make a link at " + at.string();
    if (::lchown(at.c_str(), kOther, kOther) != 0) return "cannot give the link at " + at.string() + " away";
    return "";
}

uid_t OwnerOf(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}

mode_t BitsOf(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Folders shared with a group the other user is in (as a group folder "G" of root's, mode 2770, that
// both users may write to), and the user's private folder with the file saved and a private file.
class LinkedFolders {
public:
    LinkedFolders() {
        for (const fs::path& f : {shared, sharedToo}) {
            fs::create_directories(f);
            EXPECT_EQ(::chown(f.c_str(), static_cast<uid_t>(-1), kOther), 0);
            EXPECT_EQ(::chmod(f.c_str(), 02770), 0);
        }
        fs::create_directories(mine);
        EXPECT_EQ(::chmod(mine.c_str(), 0700), 0);
        for (const fs::path& f : {privateFile, saved}) {
            WriteBytes(f, f == saved ? "saved before" : "private");
            EXPECT_EQ(::chmod(f.c_str(), 0600), 0);
        }
    }
    ScratchFolder top{"tmm-links-"};
    const fs::path shared = top.path() / "shared", sharedToo = top.path() / "shared too", mine = top.path() / "mine";
    const fs::path privateFile = mine / "private.txt", saved = mine / "Report.rtf";
};

bool CanGiveFilesAway() { return ::geteuid() == 0; }

// What a save of "the new document" to `chosen` says: "" when it is saved.
std::string Save(const fs::path& chosen) {
    try {
        WriteFileAtomically(chosen, "the new document");
    } catch (const RuntimeError& e) {
        return e.description();
    }
    return "";
}

std::string LeadsThrough(const fs::path& chosen, const fs::path& link) {
    return "Path/File access error (" + chosen.string() + " leads through the link " + link.string() +
           ", which another user may have put there)";
}

// Whatever changes a link between its check and its use (the test stands in for it, though no other
// user may write to the user's own folder) changes nothing: the link followed is the one judged, read
// through the descriptor judged, at the name saved to and on the way alike.
TEST(SavesThroughLinks, TheLinkFollowedIsTheLinkJudgedThoughItIsSwappedThen) {
    if (!CanGiveFilesAway()) GTEST_SKIP() << "needs root, to make links of another user's";
    struct Case {
        const char* name;
        // The user's links in the user's folder, from the name saved to on: where each lies and what it
        // holds ("" for the file saved itself, by its absolute path).
        std::vector<std::pair<std::string, std::string>> links;
        const char* chosen;
        std::size_t swapped;  // which of them is swapped
    };
    const std::vector<Case> cases = {
        {"one link at the name", {{"mine/Link.rtf", ""}}, "mine/Link.rtf", 0},
        {"the first of a chain", {{"mine/Link.rtf", "step"}, {"mine/step", "Report.rtf"}}, "mine/Link.rtf", 0},
        {"the second of a chain", {{"mine/Link.rtf", "step"}, {"mine/step", ""}}, "mine/Link.rtf", 1},
        {"a link on the way", {{"mine/on", "."}}, "mine/on/Report.rtf", 0},
        {"a link on the way after one at the name", {{"mine/Link.rtf", "on/Report.rtf"}, {"mine/on", "."}},
         "mine/Link.rtf", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedFolders f;
        std::vector<fs::path> links;
        for (const auto& [at, text] : c.links) {
            links.push_back(f.top.path() / at);
            ASSERT_EQ(::symlink((text.empty() ? f.saved.string() : text).c_str(), links.back().c_str()), 0);
        }
        // A link swapped for one that leads to the private file, or to a folder holding a file of
        // the name saved.
        const fs::path elsewhere = f.top.path() / "elsewhere";
        WriteBytes(elsewhere / "Report.rtf", "elsewhere");
        const bool onTheWay = fs::path(c.links[c.swapped].first).filename() == "on";
        int swaps = 0;
        SetStagingHookForTesting([&](StagingMoment moment, const fs::path& link) {
            if (moment != StagingMoment::LinkJudged || link.lexically_normal() != links[c.swapped]) return;
            ++swaps;
            const std::string failed = TheirLink(link, onTheWay ? elsewhere : f.privateFile);
            if (!failed.empty()) ADD_FAILURE() << failed;
        });
        const std::string said = Save(f.top.path() / c.chosen);
        SetStagingHookForTesting({});
        EXPECT_EQ(swaps, 1);
        EXPECT_EQ(said, "");
        EXPECT_EQ(ReadBytes(f.privateFile), "private");
        EXPECT_EQ(BitsOf(f.privateFile), 0600u);
        EXPECT_EQ(ReadBytes(elsewhere / "Report.rtf"), "elsewhere");
        EXPECT_EQ(ReadBytes(f.saved), "the new document");
        // The link put there is left as it was put.
        EXPECT_TRUE(fs::is_symlink(links[c.swapped]));
        EXPECT_EQ(OwnerOf(links[c.swapped]), kOther);
    }
}

// A link at the name saved to that the rule does not follow is replaced by the file saved, as nothing
// there would be: another user's anywhere, and the user's own in a folder another user may write to
// (who may have renamed it there from another name): what it leads to is not written.
TEST(SavesThroughLinks, ALinkTheRuleDoesNotFollowIsReplacedNotFollowed) {
    if (!CanGiveFilesAway()) GTEST_SKIP() << "needs root, to make links of another user's";
    struct Case {
        const char* name;
        const char* link;  // where the link lies
        bool theirs;       // whether it is the other user's (else the user's own)
        const char* chosen;
    };
    const std::vector<Case> cases = {
        {"another user's link at the name saved to", "shared/Report.rtf", true, "shared/Report.rtf"},
        {"another user's link behind the user's own link", "shared too/Report.rtf", true, "mine/Link.rtf"},
        {"the user's own link in the group folder", "shared/Report.rtf", false, "shared/Report.rtf"},
        {"the user's own link in the group folder, behind one in the user's folder", "shared too/Report.rtf",
         false, "mine/Link.rtf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedFolders f;
        const fs::path chosen = f.top.path() / c.chosen, replaced = f.top.path() / c.link;
        if (c.theirs) {
            ASSERT_EQ(TheirLink(replaced, f.saved), "");
        } else {
            ASSERT_EQ(::symlink(f.saved.c_str(), replaced.c_str()), 0);
        }
        if (chosen != replaced) {
            ASSERT_EQ(::symlink(replaced.c_str(), chosen.c_str()), 0);
        }
        EXPECT_EQ(Save(chosen), "");
        EXPECT_EQ(ReadBytes(f.saved), "saved before");
        EXPECT_FALSE(fs::is_symlink(replaced));
        EXPECT_EQ(ReadBytes(replaced), "the new document");
        EXPECT_EQ(fs::is_symlink(chosen), chosen != replaced);
    }
}

// The folder a save goes into is reached one name at a time, and a link on the way is followed by the
// same rule: the user's own or root's where no other user may write to its folder or any folder
// before it, another user's only in a folder of theirs that no one else may write to (with no folder
// before it that another may write to). Any other link on the way refuses the save, naming it, before
// anything is written: a member of the group folder may have put it there, or a folder of theirs
// holding it, or renamed a link of the user's own there.
TEST(SavesThroughLinks, AFolderOnTheWayIsReachedOnlyThroughLinksNoOtherUserCouldPutThere) {
    if (!CanGiveFilesAway()) GTEST_SKIP() << "needs root, to make links of another user's";
    struct Case {
        const char* name;
        mode_t theirFolderBits;  // a folder of the other user's, "their", with these bits
        const char* folderAt;    // where it lies (in the group folder "shared", or in "top")
        const char* link;        // where a link to the user's private folder lies
        bool theirs;             // whether that link is the other user's
        const char* chosen;
        const char* refusedAt;  // the link refused, or "" when saved
    };
    const std::vector<Case> cases = {
        {"their link in a group folder", 0755, "their", "shared/sub", true, "shared/sub/Report.rtf", "shared/sub"},
        {"their link in their folder their group may write to", 02775, "their", "their/sub", true,
         "their/sub/Report.rtf", "their/sub"},
        {"their link in their folder no one else may write to", 0755, "their", "their/sub", true,
         "their/sub/Report.rtf", ""},
        {"their link in their folder in a group folder", 0755, "shared/their", "shared/their/inner", true,
         "shared/their/inner/Report.rtf", "shared/their/inner"},
        {"their link in their folder in a sticky folder", 0755, "sticky/their", "sticky/their/inner", true,
         "sticky/their/inner/Report.rtf", "sticky/their/inner"},
        {"the user's own link in a group folder", 0755, "their", "shared/sub", false, "shared/sub/Report.rtf",
         "shared/sub"},
        {"the user's own link after the user's link into a group folder", 0755, "their", "shared too/sub", false,
         "mine/in/sub/Report.rtf", "shared too/sub"},
        {"the user's own link in the user's folder", 0755, "their", "mine/sub", false, "mine/sub/Report.rtf", ""},
        {"the user's own link in a sticky folder", 0755, "their", "sticky/sub", false, "sticky/sub/Report.rtf", ""},
        {"the user's own link, then the real parent of the group folder it leads to", 0755, "their", "mine/up",
         false, "mine/up/../mine/Report.rtf", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedFolders f;
        const fs::path sticky = f.top.path() / "sticky";
        fs::create_directories(sticky);
        ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
        const fs::path their = f.top.path() / c.folderAt;
        fs::create_directories(their);
        ASSERT_EQ(::chown(their.c_str(), kOther, kOther), 0);
        ASSERT_EQ(::chmod(their.c_str(), c.theirFolderBits), 0);
        ASSERT_EQ(::symlink(f.sharedToo.c_str(), (f.mine / "in").c_str()), 0);
        const fs::path link = f.top.path() / c.link;
        const fs::path to = fs::path(c.link) == "mine/up" ? f.shared : f.mine;
        if (c.theirs) {
            ASSERT_EQ(TheirLink(link, to), "");
        } else {
            ASSERT_EQ(::symlink(to.c_str(), link.c_str()), 0);
        }
        const fs::path chosen = f.top.path() / c.chosen;
        const bool saved = *c.refusedAt == '\0';
        EXPECT_EQ(Save(chosen), saved ? "" : LeadsThrough(chosen, f.top.path() / c.refusedAt));
        EXPECT_EQ(ReadBytes(f.saved), saved ? "the new document" : "saved before");
        EXPECT_EQ(ReadBytes(f.privateFile), "private");
        EXPECT_TRUE(FilesUnder(f.top.path(), ".partial").empty());
    }
}

// The user's own link leads into a folder of the group folder; another user swaps that folder for
// a link of theirs to the user's private folder once the user's link is judged.
TEST(SavesThroughLinks, AFolderSwappedForAnotherUsersLinkAfterTheUsersLinkIsJudgedIsRefused) {
    if (!CanGiveFilesAway()) GTEST_SKIP() << "needs root, to make links of another user's";
    LinkedFolders f;
    const fs::path chosen = f.mine / "Link.rtf", sub = f.shared / "sub";
    fs::create_directories(sub);
    WriteBytes(sub / "Report.rtf", "in the group folder");
    ASSERT_EQ(::symlink("../shared/sub/Report.rtf", chosen.c_str()), 0);
    int swaps = 0;
    SetStagingHookForTesting([&](StagingMoment moment, const fs::path& at) {
        if (moment != StagingMoment::LinkJudged || at.lexically_normal() != chosen) return;
        ++swaps;
        fs::rename(sub, f.shared / "sub moved");
        if (const std::string failed = TheirLink(sub, f.mine); !failed.empty()) ADD_FAILURE() << failed;
    });
    const std::string said = Save(chosen);
    SetStagingHookForTesting({});
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(said, LeadsThrough(chosen, f.mine / "../shared/sub"));
    EXPECT_EQ(ReadBytes(f.saved), "saved before");
    EXPECT_EQ(BitsOf(f.saved), 0600u);
    EXPECT_EQ(ReadBytes(f.shared / "sub moved" / "Report.rtf"), "in the group folder");
}

// The path is followed again after the rename, where another user may change where it leads, by the
// same walk, one name at a time: links of the user's own whose texts, joined, are longer than any
// path the system takes whole never make a save that replaced its file say it failed.
TEST(SavesThroughLinks, TheCheckAfterTheRenameFollowsThePathAsTheSaveDid) {
    if (!CanGiveFilesAway()) GTEST_SKIP() << "needs root, to share a folder with another user's group";
    LinkedFolders f;
    // Each text goes down into "x" and back up again, 700 times: 3,500 characters.
    fs::create_directories(f.mine / "x");
    std::string round;
    for (int i = 0; i < 700; ++i) round += "x/../";
    ASSERT_EQ(::symlink((round + "step").c_str(), (f.mine / "Link.rtf").c_str()), 0);
    ASSERT_EQ(::symlink((round + "../shared/Report.rtf").c_str(), (f.mine / "step").c_str()), 0);
    EXPECT_EQ(Save(f.mine / "Link.rtf"), "");
    EXPECT_EQ(ReadBytes(f.shared / "Report.rtf"), "the new document");
    EXPECT_TRUE(fs::is_symlink(f.mine / "Link.rtf"));
}

}  // namespace
}  // namespace tmm::testing
