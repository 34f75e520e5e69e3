// What stands in a catalogue table's place when it is no table the processor can read: a link
// that leads round in a circle, a file too large to read. Each is named as that table's failure,
// never taken for a bad part number, and after it (as after any failure) no part number is
// current.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "catalogue/test_support.h"
#include "support/output_file.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

void ExpectNoPartNumberCurrent(State& s, const RecordingUi& ui) {
    EXPECT_EQ(s.bearing.partNumber, "");
    EXPECT_EQ(ui.mainMenuLabel, "");
    EXPECT_EQ(s.files.OpenCount(), 0);
}

TEST_F(ProcessorTest, ATableThatCannotBeReadIsNamedAsThatTablesFailure) {
    struct Case {
        std::string what;
        std::function<void(const fs::path& table)> plant;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"a link to itself", [](const fs::path& t) { fs::create_symlink(t.filename(), t); },
         "Too many levels of symbolic links"},
        {"a file too large to read",
         [](const fs::path& t) {
             WriteBytes(t, "");
             fs::resize_file(t, 6ull << 30);  // sparse: no disk space taken
         },
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path table = Table("13-C.csv");
        const std::string shipped = ReadBytes(table);
        fs::remove(table);
        c.plant(table);
        Process("K10013CP0");
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].title, "Catalogue table error");
        EXPECT_NE(ui.boxes[0].prompt.find("13-C.csv"), std::string::npos) << ui.boxes[0].prompt;
        EXPECT_NE(ui.boxes[0].prompt.find(c.says), std::string::npos) << ui.boxes[0].prompt;
        EXPECT_EQ(dataSheets, 0);
        ExpectNoPartNumberCurrent(state(), ui);
        fs::remove(table);
        WriteBytes(table, shipped);
    }
}

TEST_F(ProcessorTest, AFailureBeyondTheProgramsOwnErrorsLeavesNoPartNumberCurrent) {
    Process("K10013CP0");
    ASSERT_EQ(bearing().partNumber, "K10013CP0");
    ui.Reset();
    bearing().partNumber = "K10013XP0";
    EXPECT_THROW(ProcessPartNumber(state(), ui, bearing().partNumber,
                                   [](State& s, const ProcessingRun&) {
                                       OpenOutputFile(s.files, 4, s.install.root() / "CONDENSED.DAT");
                                       throw std::bad_alloc();
                                   }),
                 std::bad_alloc);
    ExpectNoPartNumberCurrent(state(), ui);
}

// Without a folder for working files (said once, at start-up), a part number is processed without
// a message: only its data sheet is not made.
TEST_F(ProcessorTest, WithoutAWorkingFolderAPartNumberIsProcessedWithoutAMessage) {
    state().folders.work.clear();
    bearing().partNumber = "K10013CP0";
    ProcessPartNumber(state(), ui, bearing().partNumber);
    EXPECT_TRUE(ui.boxes.empty()) << (ui.boxes.empty() ? "" : ui.boxes[0].title);
    EXPECT_EQ(bearing().partNumber, "K10013CP0");
    EXPECT_EQ(ui.mainMenuLabel, "K10013CP0");
}

}  // namespace
}  // namespace tmm::testing
