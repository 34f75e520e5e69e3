// The data sheet on a disk that does not take it whole: a file-size limit and a small full file
// system, each tried at limits around the sheet's size; a read-only installation folder; and two
// programs writing their sheets into one folder at the same time. A sheet is either complete,
// byte for byte the sheet written without a limit, or an error 75 that says why, with no sheet
// and no scratch file left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalogue/data_sheet.h"
#include "catalogue/data_sheet_fixture.h"
#include "catalogue/part_number_processor.h"
#include "catalogue/test_support.h"
#include "runtime/errors.h"
#include "runtime/program_folders.h"
#include "support/disk_limits.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;
namespace {


const rt::DateTime kNoon{2026, 12, 12, 13, 5, 9, 0};

// The names in a folder, without its overlay drawings.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != "overlays") names.insert(e.path().filename().string());
    return names;
}

struct Attempt {
    int error = 0;
    std::string description;
};

Attempt WriteSheet(State& s, const SheetCase& c) {
    const std::string ballLine = FillBearing(s, c);
    try {
        WriteDataSheet(s, s.bearing.partNumber, ballLine);
    } catch (const rt::RuntimeError& e) {
        return {e.number(), e.description()};
    }
    return {};
}

// The sheet written with room enough, to compare the limited runs with.
struct Reference {
    std::string log, rtf;
};
Reference WriteReference(const SheetCase& c) {
    SheetScratchFolder dir;
    WriteTestOverlays(dir.path());
    rt::FixedClock clock{kNoon};
    State s{rt::InstallFolder(dir.path()), &clock};
    EXPECT_EQ(WriteSheet(s, c).error, 0);
    return {ReadBytes(dir.path() / "CONDENSED.DAT"), ReadBytes(dir.path() / "DATA.RTF")};
}

// Checks one run: a whole sheet identical to the reference, or error 75 naming `reason` with
// nothing but `others` left in the folder. Returns whether the sheet was written.
bool CheckRun(const Attempt& a, const fs::path& folder, const Reference& ref, const std::string& reason,
              const std::set<std::string>& others) {
    if (a.error == 0) {
        EXPECT_EQ(ReadBytes(folder / "CONDENSED.DAT"), ref.log);
        EXPECT_EQ(ReadBytes(folder / "DATA.RTF"), ref.rtf);
        std::set<std::string> expected = others;
        expected.insert({"CONDENSED.DAT", "DATA.RTF"});
        EXPECT_EQ(NamesIn(folder), expected);
        return true;
    }
    EXPECT_EQ(a.error, rt::err::PathFileAccess);
    EXPECT_NE(a.description.find(reason), std::string::npos) << a.description;
    EXPECT_NE(a.description.find(folder.string()), std::string::npos) << a.description;
    EXPECT_EQ(NamesIn(folder), others);
    return false;
}

TEST(DataSheetOnAFullDisk, FileSizeLimitsAroundTheSheetsSizeGiveTheWholeSheetOrAnError) {
    const SheetCase& c = kGoldenCases[0];
    const Reference ref = WriteReference(c);
    const std::uintmax_t logSize = ref.log.size(), rtfSize = ref.rtf.size();
    ASSERT_LT(logSize, rtfSize);
    std::set<std::uintmax_t> limits = {0,           1,           4096,    logSize - 1, logSize,
                                       logSize + 1, rtfSize - 1, rtfSize, rtfSize + 1};
    for (std::uintmax_t limit = 0; limit < rtfSize + 16384; limit += 8192) limits.insert(limit);

    SheetScratchFolder dir;
    WriteTestOverlays(dir.path());
    rt::FixedClock clock{kNoon};
    State s{rt::InstallFolder(dir.path()), &clock};
    for (std::uintmax_t limit : limits) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        ASSERT_EQ(WriteSheet(s, c).error, 0);  // the sheet of an earlier run is in place
        Attempt a;
        {
            FileSizeLimit sizeLimit(limit);
            a = WriteSheet(s, c);
        }
        const bool written = CheckRun(a, dir.path(), ref, "File too large", {});
        EXPECT_EQ(written, limit >= rtfSize);
        EXPECT_EQ(s.files.OpenCount(), 0);
    }
}

TEST(DataSheetOnAFullDisk, ASmallFileSystemFilledToAroundTheSheetsSizeGivesTheWholeSheetOrAnError) {
    const SheetCase& c = kGoldenCases[0];
    const Reference ref = WriteReference(c);
    SheetScratchFolder dir;
    SmallFileSystem disk(dir.path() / "install", 1024 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a file system here (errno " << disk.Error() << ")";
    WriteTestOverlays(disk.path());
    rt::FixedClock clock{kNoon};
    State s{rt::InstallFolder(disk.path()), &clock};

    const std::uintmax_t needed = ref.log.size() + ref.rtf.size();
    int written = 0, refused = 0;
    for (std::uintmax_t room = 0; room < needed + 3 * 4096; room += 4096) {
        SCOPED_TRACE("room " + std::to_string(room));
        fs::remove(disk.path() / "filler");
        disk.LeaveFree(room);
        const bool ok = CheckRun(WriteSheet(s, c), disk.path(), ref, "No space left on device", {"filler"});
        ok ? ++written : ++refused;
        EXPECT_EQ(s.files.OpenCount(), 0);
        for (const char* name : {"CONDENSED.DAT", "DATA.RTF"}) fs::remove(disk.path() / name);
    }
    EXPECT_GT(refused, 10);
    EXPECT_GT(written, 0);  // the last rooms are large enough
}

// ---- Through the processor: the message says what the system reported ----------------------

class DataSheetFolderProblems : public ::testing::Test {
protected:
    void Install(const fs::path& folder) {
        if (!fs::is_directory(fs::path(TMM_CONTENT_DIR) / "Data Tables"))
            GTEST_SKIP() << "no shipped catalogue";
        fs::copy(TMM_CONTENT_DIR, folder, fs::copy_options::recursive);
        state = std::make_unique<State>(rt::InstallFolder(folder), &clock);
    }
    void Process(const std::string& typed) {
        ApplyUnitSystem(state->units, "US");
        state->units.unitSystem = "US";
        state->bearing.partNumber = typed;
        ui = RecordingUi{};
        ProcessPartNumber(*state, ui, state->bearing.partNumber);
    }
    SheetScratchFolder dir;
    rt::FixedClock clock{kNoon};
    std::unique_ptr<State> state;
    RecordingUi ui;
};

TEST_F(DataSheetFolderProblems, ASheetThatDoesNotFitIsAnErrorOfTheRunWithItsReason) {
    Install(dir.path());
    if (IsSkipped()) return;
    {
        FileSizeLimit limit(20000);
        Process("K10013CP0");
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Please contact Velmar with 75");
    EXPECT_NE(ui.boxes[0].prompt.find("File too large"), std::string::npos) << ui.boxes[0].prompt;
    EXPECT_NE(ui.boxes[0].prompt.find(dir.path().string()), std::string::npos) << ui.boxes[0].prompt;
    EXPECT_TRUE(state->bearing.partNumber.empty());
    EXPECT_FALSE(fs::exists(dir.path() / "CONDENSED.DAT"));
    EXPECT_FALSE(fs::exists(dir.path() / "DATA.RTF"));
    EXPECT_EQ(state->files.OpenCount(), 0);
}

TEST_F(DataSheetFolderProblems, AReadOnlyFolderIsNamedInTheMessage) {
    SmallFileSystem disk(dir.path() / "install", 8 * 1024 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a file system here (errno " << disk.Error() << ")";
    Install(disk.path());
    if (IsSkipped()) return;
    ASSERT_TRUE(disk.RemountReadOnly());
    Process("K10013CP0");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Please contact Velmar with 75");
    EXPECT_NE(ui.boxes[0].prompt.find("Read-only file system"), std::string::npos) << ui.boxes[0].prompt;
    EXPECT_NE(ui.boxes[0].prompt.find(disk.path().string()), std::string::npos) << ui.boxes[0].prompt;
    // It names the sheet's file, never a scratch name the user has not seen.
    EXPECT_NE(ui.boxes[0].prompt.find((disk.path() / "CONDENSED.DAT").string() + ")"), std::string::npos)
        << ui.boxes[0].prompt;
    EXPECT_EQ(ui.boxes[0].prompt.find(".partial"), std::string::npos) << ui.boxes[0].prompt;
    state.reset();
}

// Installed read-only, as a system-wide installation is, the program writes its sheet in a working
// folder of its own under the user's folders: every part number is processed and stays current.
TEST_F(DataSheetFolderProblems, AReadOnlyInstallationWritesTheSheetInTheProgramsOwnFolder) {
    SmallFileSystem disk(dir.path() / "install", 8 * 1024 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a file system here (errno " << disk.Error() << ")";
    Install(disk.path());
    if (IsSkipped()) return;
    ASSERT_TRUE(disk.RemountReadOnly());
    rt::UserFolders user;
    user.runtime = dir.path() / "run";
    user.config = dir.path() / "config";
    fs::create_directories(user.runtime);
    const rt::ProgramStart start(disk.path(), user);
    ASSERT_TRUE(start.problem().empty()) << start.problem();
    state->folders = start.folders();
    for (const char* pn : {"K10013CP0", "K20020CP0"}) {
        Process(pn);
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].prompt;
        EXPECT_EQ(state->bearing.partNumber, pn);
        EXPECT_NE(ReadBytes(start.folders().work / "DATA.RTF").find(pn), std::string::npos);
        EXPECT_NE(ReadBytes(start.folders().work / "CONDENSED.DAT").find("ALLDONE"), std::string::npos);
    }
    state.reset();
}

// ---- Two programs, one folder ----------------------------------------------------------------

TEST(DataSheetTwoPrograms, WritingSheetsInOneFolderAtOnceNeverCollides) {
    const SheetCase& c = kGoldenCases[0];
    const Reference ref = WriteReference(c);
    SheetScratchFolder dir;
    WriteTestOverlays(dir.path());
    constexpr int kRuns = 40;
    // Each program writes the same sheet over and over; it counts the runs that failed.
    auto runs = [&] {
        rt::FixedClock clock{kNoon};
        State s{rt::InstallFolder(dir.path()), &clock};
        int failed = 0;
        for (int i = 0; i < kRuns; ++i) failed += WriteSheet(s, c).error != 0;
        return failed;
    };
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) ::_exit(std::min(runs(), 100));
    const int failedHere = runs();
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(failedHere, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "runs that failed in the other program";
    // What is left is one whole sheet and no scratch file of either program.
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"CONDENSED.DAT", "DATA.RTF"}));
    EXPECT_EQ(ReadBytes(dir.path() / "CONDENSED.DAT"), ref.log);
    EXPECT_EQ(ReadBytes(dir.path() / "DATA.RTF"), ref.rtf);
}

}  // namespace
}  // namespace tmm::testing
