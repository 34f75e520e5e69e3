// The program's working folder moved away while the program runs: by another program moving its
// base folder, and then by one that also puts a link to another folder in the base's place. The
// program says so once, in words, goes on computing the bearings entered, and never writes to or
// removes from the folder the path leads to now.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalogue/screens/form9_part_number_entry.h"
#include "runtime/clock.h"
#include "runtime/program_folders.h"
#include "shell/screens/form1_start_screen.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/start.h"
#include "support/files.h"
#include "ui/headless.h"
#include "ui/program.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

TEST(WorkingFolder, OneMovedAwayIsSaidOnceAndNothingIsWrittenOrRemovedWhereItsPathLeads) {
    if (!fs::is_directory(fs::path(TMM_CONTENT_DIR) / "Data Tables")) GTEST_SKIP() << "no shipped catalogue";
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "base replaced by a link" : "base moved away");
        ScratchFolder scratch{"tmm-gone-"};
        const fs::path install = scratch.path() / "install";
        fs::copy(TMM_CONTENT_DIR, install, fs::copy_options::recursive);
        rt::UserFolders user;
        user.runtime = scratch.path() / "run";
        fs::create_directories(user.runtime);
        const fs::path base = user.runtime / "tarnova-mm";
        fs::path elsewhere;
        {
            rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
            ui::HeadlessBackend backend;
            const rt::ProgramStart start(install, user);
            Program program{backend, rt::InstallFolder(install), &clock};
            program.state().folders = start.folders();
            shell::StartProgram(program);
            program.form<shell::Form1>().Command1.Click();
            shell::Form3& menu = program.form<shell::Form3>();
            auto enter = [&](const std::string& partNumber) {
                backend.messages.clear();
                menu.Command8.Click();
                catalogue::Form9& entry = program.form<catalogue::Form9>();
                entry.Text1.Type(partNumber);
                entry.Command1.Click();
            };
            enter("K10013CP0");
            ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
            const fs::path work = program.state().folders.work;
            ASSERT_TRUE(fs::exists(work / "DATA.RTF"));

            fs::rename(base, user.runtime / "moved");
            if (linked) {
                // A folder of the very name, with a sheet the program never wrote.
                elsewhere = scratch.path() / "elsewhere" / work.filename();
                WriteBytes(elsewhere / "DATA.RTF", "not the program's");
                fs::create_directory_symlink(elsewhere.parent_path(), base);
            }
            enter("K06013CP0");
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages[0].title, "Tarnova MM");
            EXPECT_NE(backend.messages[0].prompt.find(work.string() + ", was moved or removed"), std::string::npos)
                << backend.messages[0].prompt;
            EXPECT_EQ(program.state().bearing.partNumber, "K06013CP0");  // computed all the same

            enter("K20020CP0");
            EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
            EXPECT_EQ(program.state().bearing.partNumber, "K20020CP0");

            backend.answers = {ui::vbYes};
            try {
                menu.Command15.Click();  // Quit, answered Yes: deletes the program's sheet files
            } catch (const ui::ProgramEnded&) {
            }
        }
        if (linked) {
            EXPECT_EQ(ReadBytes(elsewhere / "DATA.RTF"), "not the program's");
            EXPECT_FALSE(fs::exists(elsewhere / "CONDENSED.DAT"));
        }
    }
}

}  // namespace
}  // namespace tmm::testing
