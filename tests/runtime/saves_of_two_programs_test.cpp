// Two programs saving the same file: the other one renames its new file onto the name while this
// save looks at the file it goes over, or has just opened it. That file is the newer one, and the
// one saved over: the save succeeds, with that file's access. Only a name whose file keeps changing
// for as long as the save looks is said to be replaced, and the other program's file is left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {

TEST(SavesOfTwoPrograms, AFileSavedOverByAnotherProgramWhileItIsOpenedIsTheOneSavedOver) {
    struct Case {
        const char* what;
        StagingMoment at;
        bool everyLook;  // else the other program saves once
    };
    const Case cases[] = {
        {"saved over once between the look and the open", StagingMoment::SavedOverSeen, false},
        {"saved over once just after the open", StagingMoment::SavedOverOpened, false},
        {"saved over at every look, before the open", StagingMoment::SavedOverSeen, true},
        {"saved over at every look, after the open", StagingMoment::SavedOverOpened, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder{"tmm-two-saves-"};
        const fs::path target = folder.path() / "Report.rtf";
        WriteBytes(target, "saved before");
        ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
        int saves = 0;
        const StagingHook before = SetStagingHookForTesting([&](StagingMoment moment, const fs::path& file) {
            if (moment != c.at || (saves > 0 && !c.everyLook)) return;
            EXPECT_EQ(file, target);
            // The other program's save: its whole file, renamed onto the name.
            const fs::path theirs = folder.path() / "theirs.new";
            WriteBytes(theirs, "their document " + std::to_string(++saves));
            ASSERT_EQ(::chmod(theirs.c_str(), 0640), 0);
            fs::rename(theirs, target);
        });
        std::string said;
        try {
            WriteFileAtomically(target, "the new document");
        } catch (const RuntimeError& e) {
            said = std::to_string(e.number()) + "|" + e.description();
        }
        SetStagingHookForTesting(before);
        if (c.everyLook) {
            EXPECT_EQ(said, "75|Path/File access error (" + target.string() +
                                " was replaced by another program while it was saved)");
            EXPECT_EQ(ReadBytes(target), "their document " + std::to_string(saves));
        } else {
            EXPECT_EQ(said, "");
            EXPECT_EQ(ReadBytes(target), "the new document");
            struct stat st {};
            ASSERT_EQ(::stat(target.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u);
        }
        EXPECT_TRUE(FilesUnder(folder.path(), ".partial").empty());
    }
}

}  // namespace
}  // namespace tmm::testing
