// A save to a name that is a link. A link of the user's own leads the save to the file it names;
// one of another user's is no name the user gave, and is replaced by the file saved. Another user
// who may write to the link's folder puts a link of theirs, to a private file of the user's, in
// place of the user's link just after it was judged the user's: the save still follows the link
// it judged, and the private file stays as it was.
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

// Folders shared with a group the other user is in, the user's private folder with the file saved
// through links and a private file, and the user's links from the shared folders to it.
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

TEST(SavesThroughLinks, TheLinkFollowedIsTheLinkJudgedThoughAnotherUserSwapsIt) {
    if (!CanGiveFilesAway()) GTEST_SKIP() << "needs root, to make links of another user's";
    struct Case {
        const char* name;
        // The user's links, from the name saved to on: where each lies and what it holds ("" for
        // the file saved itself, by its absolute path).
        std::vector<std::pair<std::string, std::string>> links;
        std::size_t swapped;  // which of them the other user swaps
    };
    const std::vector<Case> cases = {
        {"one link", {{"shared/Report.rtf", ""}}, 0},
        {"the first of a chain", {{"shared/Report.rtf", "../shared too/step"}, {"shared too/step", "../mine/Report.rtf"}}, 0},
        {"the second of a chain", {{"shared/Report.rtf", "../shared too/step"}, {"shared too/step", ""}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedFolders f;
        std::vector<fs::path> links;
        for (const auto& [at, text] : c.links) {
            links.push_back(f.top.path() / at);
            ASSERT_EQ(::symlink((text.empty() ? f.saved.string() : text).c_str(), links.back().c_str()), 0);
        }
        int swaps = 0;
        SetStagingHookForTesting([&](StagingMoment moment, const fs::path& link) {
            if (moment != StagingMoment::LinkJudged || link.lexically_normal() != links[c.swapped]) return;
            ++swaps;
            if (const std::string failed = TheirLink(link, f.privateFile); !failed.empty()) ADD_FAILURE() << failed;
        });
        std::string said;
        try {
            WriteFileAtomically(links.front(), "the new document");
        } catch (const RuntimeError& e) {
            said = e.description();
        }
        SetStagingHookForTesting({});
        EXPECT_EQ(swaps, 1);
        EXPECT_EQ(said, "");
        EXPECT_EQ(ReadBytes(f.privateFile), "private");
        EXPECT_EQ(BitsOf(f.privateFile), 0600u);
        EXPECT_EQ(ReadBytes(f.saved), "the new document");
        // Their link is left as they put it.
        EXPECT_TRUE(fs::is_symlink(links[c.swapped]));
        EXPECT_EQ(OwnerOf(links[c.swapped]), kOther);
    }
}

// Another user's link at the name saved to, or at the end of the user's own link, is replaced by
// the file saved, as nothing there would be: what it leads to is not written.
TEST(SavesThroughLinks, AnotherUsersLinkIsReplacedNotFollowed) {
    if (!CanGiveFilesAway()) GTEST_SKIP() << "needs root, to make links of another user's";
    for (const bool behindTheUsersLink : {false, true}) {
        SCOPED_TRACE(behindTheUsersLink ? "behind the user's own link" : "at the name saved to");
        LinkedFolders f;
        const fs::path chosen = f.shared / "Report.rtf", theirs = f.sharedToo / "Report.rtf";
        const fs::path replaced = behindTheUsersLink ? theirs : chosen;
        ASSERT_EQ(TheirLink(replaced, f.privateFile), "");
        if (behindTheUsersLink) {
            ASSERT_EQ(::symlink(theirs.c_str(), chosen.c_str()), 0);
        }
        WriteFileAtomically(chosen, "the new document");
        EXPECT_EQ(ReadBytes(f.privateFile), "private");
        EXPECT_FALSE(fs::is_symlink(replaced));
        EXPECT_EQ(ReadBytes(replaced), "the new document");
        EXPECT_EQ(fs::is_symlink(chosen), behindTheUsersLink);
    }
}

// The folder a save goes into is reached one name at a time. A link on the way is followed where it
// is the user's own, or another user's in a folder of theirs that no one else may write to; a link
// of another user's in a folder others may write to can have been put there by that user, and the
// save is refused before anything is written.
TEST(SavesThroughLinks, AFolderOnTheWayIsReachedOnlyThroughLinksNoOtherUserCouldPutThere) {
    if (!CanGiveFilesAway()) GTEST_SKIP() << "needs root, to make links of another user's";
    struct Case {
        const char* name;
        mode_t theirFolderBits;  // a folder of the other user's, "their", with these bits
        const char* link;        // where a link to the user's private folder lies
        bool theirs;             // whether that link is the other user's
        const char* chosen;
        bool saved;
    };
    const std::vector<Case> cases = {
        {"their link in a group folder", 0755, "shared/sub", true, "shared/sub/Report.rtf", false},
        {"their link in their folder their group may write to", 02775, "their/sub", true,
         "their/sub/Report.rtf", false},
        {"their link after the user's own link", 0755, "shared too/sub", true, "shared/on/sub/Report.rtf",
         false},
        {"their link in their folder no one else may write to", 0755, "their/sub", true,
         "their/sub/Report.rtf", true},
        {"the user's own link in a group folder", 0755, "shared/sub", false, "shared/sub/Report.rtf", true},
        {"the user's own link, then its real parent", 0755, "shared/sub", false,
         "shared/sub/../mine/Report.rtf", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedFolders f;
        const fs::path their = f.top.path() / "their";
        fs::create_directories(their);
        ASSERT_EQ(::chown(their.c_str(), kOther, kOther), 0);
        ASSERT_EQ(::chmod(their.c_str(), c.theirFolderBits), 0);
        ASSERT_EQ(::symlink(f.sharedToo.c_str(), (f.shared / "on").c_str()), 0);
        const fs::path link = f.top.path() / c.link;
        if (c.theirs) {
            ASSERT_EQ(TheirLink(link, f.mine), "");
        } else {
            ASSERT_EQ(::symlink(f.mine.c_str(), link.c_str()), 0);
        }
        const fs::path chosen = f.top.path() / c.chosen;
        std::string said;
        try {
            WriteFileAtomically(chosen, "the new document");
        } catch (const RuntimeError& e) {
            said = e.description();
        }
        EXPECT_EQ(said, c.saved ? ""
                                : "Path/File access error (" + chosen.string() +
                                      " leads through a link of another user's)");
        EXPECT_EQ(ReadBytes(f.saved), c.saved ? "the new document" : "saved before");
        EXPECT_EQ(ReadBytes(f.privateFile), "private");
    }
}

// The user's own link leads into a folder of the group folder; another user swaps that folder for
// a link of theirs to the user's private folder once the user's link is judged.
TEST(SavesThroughLinks, AFolderSwappedForAnotherUsersLinkAfterTheUsersLinkIsJudgedIsRefused) {
    if (!CanGiveFilesAway()) GTEST_SKIP() << "needs root, to make links of another user's";
    LinkedFolders f;
    const fs::path chosen = f.shared / "Report.rtf", sub = f.shared / "sub";
    fs::create_directories(sub);
    WriteBytes(sub / "Report.rtf", "in the group folder");
    ASSERT_EQ(::symlink("sub/Report.rtf", chosen.c_str()), 0);
    int swaps = 0;
    SetStagingHookForTesting([&](StagingMoment moment, const fs::path& at) {
        if (moment != StagingMoment::LinkJudged || at.lexically_normal() != chosen) return;
        ++swaps;
        fs::rename(sub, f.shared / "sub moved");
        if (const std::string failed = TheirLink(sub, f.mine); !failed.empty()) ADD_FAILURE() << failed;
    });
    std::string said;
    try {
        WriteFileAtomically(chosen, "the new document");
    } catch (const RuntimeError& e) {
        said = e.description();
    }
    SetStagingHookForTesting({});
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(said,
              "Path/File access error (" + chosen.string() + " leads through a link of another user's)");
    EXPECT_EQ(ReadBytes(f.saved), "saved before");
    EXPECT_EQ(BitsOf(f.saved), 0600u);
    EXPECT_EQ(ReadBytes(f.shared / "sub moved" / "Report.rtf"), "in the group folder");
}

}  // namespace
}  // namespace tmm::testing
