// A save into a folder that lies in a folder the user's own group may write to, while another user
// is in that group: that user moves the save's folder away just before the rename and puts a
// folder of their own, holding a file, at its path. The save says the file at the path the user
// chose was replaced, and leaves that user's file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "support/acl.h"
#include "support/files.h"
#include "support/groups.h"

namespace fs = std::filesystem;

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {

TEST(SharedGroupSave, ASaveFolderMovedAwayByAnotherUserOfTheUsersGroupIsSaid) {
    constexpr uid_t kOther = 4343;
    const uid_t me = ::geteuid();
    const gid_t myGroup = ::getegid();
    const GroupsGiven groups([me](gid_t) -> std::optional<std::vector<uid_t>> { return std::vector<uid_t>{me, kOther}; });
    struct Case {
        std::string name;
        mode_t mode;
        std::string acl;  // an entry added to the parent's access ACL, or none
    };
    const std::vector<Case> cases = {
        {"the parent's mode lets its group (the user's) write", 0775, ""},
        {"the parent's ACL lets the user's group write", 0755, "g:" + std::to_string(myGroup) + ":rwx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder top{"tmm-shared-group-"};
        const fs::path parent = top.path() / "P", folder = parent / "D", target = folder / "Report.rtf";
        fs::create_directories(folder);
        ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chown(parent.c_str(), me, myGroup), 0);
        ASSERT_EQ(::chmod(parent.c_str(), c.mode), 0);
        if (!c.acl.empty()) {
            const std::string said = SetFacl(parent, c.acl);
            if (NoAclsIn(said)) continue;
            ASSERT_EQ(said, "");
        }
        WriteBytes(top.path() / "theirs" / "Report.rtf", "their file");
        const StagingHook before = SetStagingHookForTesting([&](StagingMoment moment, const fs::path&) {
            if (moment != StagingMoment::AtRename) return;
            fs::rename(folder, parent / "away");
            fs::rename(top.path() / "theirs", folder);
        });
        std::string said = "said saved";
        try {
            WriteFileAtomically(target, "the new document");
        } catch (const RuntimeError& e) {
            said = std::to_string(e.number()) + "|" + e.description();
        }
        SetStagingHookForTesting(before);
        EXPECT_EQ(said, "75|Path/File access error (" + target.string() +
                            " was replaced by another program while it was saved)");
        EXPECT_EQ(ReadBytes(target), "their file");
        EXPECT_EQ(ReadBytes(parent / "away" / "Report.rtf"), "the new document");
    }
}

}  // namespace
}  // namespace tmm::testing
