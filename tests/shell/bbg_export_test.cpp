// The .bbg export: byte for byte for bearings processed from the shipped catalogue, the flags
// that follow the bearing and the units, and a file that is complete or not there.
#include "shell/bbg_export.h"
#include "support/recording_messages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "catalogue/part_number_processor.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "support/files.h"
#include "support/golden.h"

namespace tmm::testing {
using namespace ::tmm::shell;
namespace {


// Answers every message box with Ok and records its prompt, so Process can fail on any prompt the
// processor raises instead of waiting on a window. The part-number entry and menu calls do
// nothing.
struct SilentUi : catalogue::ProcessorUi {
    std::vector<std::string> prompts;
    int MsgBox(const std::string& prompt, int, const std::string&) override {
        prompts.push_back(prompt);
        return msgbox::Ok;
    }
    void ShowPartNumberEntry() override {}
    void SetMainMenuPartNumber(const std::string&) override {}
};

// Each test gets a scratch install folder holding copies of the content's data tables and
// separator drawings, a State rooted there, and US units. TearDown releases the State before the
// fixture's members, the scratch folder among them, are destroyed.
class BbgExport : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratch_.path();
        for (const char* folder : {"Data Tables", "overlays"})  // overlays: the separators' drawings
            std::filesystem::copy(std::filesystem::path(TMM_CONTENT_DIR) / folder, root_ / folder,
                                  std::filesystem::copy_options::recursive);
        state_ = std::make_unique<State>(rt::InstallFolder(root_));
        Units("US");
    }
    void TearDown() override { state_.reset(); }
    // Sets the name and applies the system together, because ApplyUnitSystem never writes
    // unitSystem. FlagsFollowUnitsFitupAndStyle sets only the name, and the unit flags still
    // follow it.
    void Units(const std::string& system) {
        state().units.unitSystem = system;
        ApplyUnitSystem(state().units, system);
    }
    // Processes a number as the entry screen does, without writing the data sheet.
    void Process(const std::string& pn) {
        SilentUi ui;
        state().bearing.partNumber = pn;
        catalogue::ProcessPartNumber(state(), ui, state().bearing.partNumber,
                                     [](State&, const catalogue::ProcessingRun&) {});
        // An ASSERT in a void helper only returns from Process, and the test goes on. The streamed
        // front() is evaluated only when the check fails, that is when prompts is not empty.
        ASSERT_TRUE(ui.prompts.empty()) << pn << ": " << ui.prompts.front();
        ASSERT_EQ(state().bearing.partNumber, pn);
    }
    std::vector<std::string> Lines() { return BbgExportLines(state()); }
    State& state() { return *state_; }

    tmm::testing::ScratchFolder scratch_{"tmm_bbg_"};
    std::filesystem::path root_;
    std::unique_ptr<State> state_;
};

// Each kind of bearing is processed anew under each system, so the data follows the units, and is
// compared byte for byte with a golden file named after the kind plus _us or _metric. An OpenCount
// of 0 afterwards shows that the writer closed every file it opened.
TEST_F(BbgExport, GoldenFilesOfProcessedBearings) {
    struct Case {
        std::string partNumber;
        std::string golden;
    };
    for (const Case& c :
         {Case{"K10013CP0C", "radial"}, Case{"K10013XP0", "four_point"}, Case{"K10013BR0M", "duplex"}}) {
        for (const std::string system : {"US", "METRIC"}) {
            SCOPED_TRACE(c.partNumber + " " + system);
            Units(system);
            Process(c.partNumber);
            const auto out = root_ / "save" / (c.partNumber + ".bbg");
            std::filesystem::create_directories(out.parent_path());
            WriteBbgFile(state(), out);
            EXPECT_TRUE(MatchesGolden(ReadBytes(out),
                                      GoldenPath(c.golden + (system == "US" ? "_us" : "_metric") + ".bbg")));
            EXPECT_EQ(state().files.OpenCount(), 0);
        }
    }
}

TEST_F(BbgExport, EveryLineEndsWithCrLfAndTheCountIsFixed) {
    Process("K10013CP0");
    const auto out = root_ / "a.bbg";
    WriteBbgFile(state(), out);
    const std::string bytes = ReadBytes(out);
    std::size_t crlf = 0;
    // Each search starts two bytes past the last CRLF found. The count of bare newlines must then
    // equal the CRLF count, so no line ends in LF alone, and the last two bytes show that the
    // final line is ended too.
    for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++crlf;
    EXPECT_EQ(crlf, 73u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 73);
}

// Lines 4 to 7, 21, 22, 23 and the style lines 17, 24, 25, 30, 56 for each kind of bearing.
TEST_F(BbgExport, FlagsFollowUnitsFitupAndStyle) {
    struct Case {
        std::string system, style, fitup;
        std::vector<int> trueLines;  // among 4-7, 17, 21-25, 30, 56
    };
    // These numbers count lines from one, so line n is l[n - 1]. Every checked line must be
    // exactly #True# or #False#.
    const std::vector<int> checked = {4, 5, 6, 7, 17, 21, 22, 23, 24, 25, 30, 56};
    // No bearing is processed here; only the name, style and fit-up are set. METRIC with style C
    // and fit-up C sets 4, 6, 21, 22 and 56. US moves 4 and 6 to 5 and 7 and clears 21. The last
    // case, with no system name and fit-up a, gives the same flags as METRIC with fit-up C. Styles
    // A and U set 17 and 22 whether the fit-up is blank or empty.
    for (const Case& c : {Case{"METRIC", "C", "C", {4, 6, 21, 22, 56}}, Case{"US", "C", "C", {5, 7, 22, 56}},
                          Case{"US", "B", "M", {5, 7, 23, 24}}, Case{"US", "F", "K", {5, 7, 23, 25}},
                          Case{"US", "F", "Y", {5, 7, 23, 25}}, Case{"US", "X", "Z", {5, 7, 22, 30}},
                          Case{"US", "A", " ", {5, 7, 17, 22}}, Case{"US", "U", "", {5, 7, 17, 22}},
                          Case{"US", "T", "J", {5, 7, 22}}, Case{"", "C", "a", {4, 6, 21, 22, 56}}}) {
        state().units.unitSystem = c.system;
        state().bearing.styleLetter = c.style;
        state().bearing.fitupCode = c.fitup;
        const auto l = Lines();
        ASSERT_EQ(l.size(), 73u);
        for (int n : checked) {
            const bool expected = std::find(c.trueLines.begin(), c.trueLines.end(), n) != c.trueLines.end();
            EXPECT_EQ(l[n - 1], expected ? "#True#" : "#False#")
                << "line " << n << " " << c.system << " " << c.style << " '" << c.fitup << "'";
        }
    }
}

// Option P sets l[60] and V sets l[62]. Under METRIC, 0.25 and 4.5 inches show as 6.35 and 114.3,
// which is 25.4 times each, while l[65] stays the same in both systems. A positive number has a
// space where -15.5 has its minus sign.
TEST_F(BbgExport, SeparatorOptionAndNumbers) {
    state().bearing.zSeparatorOption = "P";
    state().bearing.ballDiameterIn = 0.25f;
    state().bearing.pitchDiameterIn = 4.5f;
    state().bearing.contactConstantCiCo = 1.25e-3f;
    // A preloaded pair's angle as the processor found it from the preload.
    state().bearing.partNumber = "K10013BR0M";
    state().bearing.styleLetter = "B";
    state().bearing.fitupCode = "M";
    state().bearing.fitupKind = "Preload";
    state().bearing.solverContactAngleDeg = -15.5f;
    auto l = Lines();
    EXPECT_EQ(l[60], "#True#");
    EXPECT_EQ(l[62], "#False#");
    EXPECT_EQ(l[63], "\" .25 \"");
    EXPECT_EQ(l[64], "\" 4.5 \"");
    EXPECT_EQ(l[65], "\" 2.9E+07 \"");
    EXPECT_EQ(l[71], "\" .00125 \"");
    EXPECT_EQ(l[72], "\"-15.5 \"");
    Units("METRIC");
    state().bearing.zSeparatorOption = "V";
    l = Lines();
    EXPECT_EQ(l[60], "#False#");
    EXPECT_EQ(l[62], "#True#");
    EXPECT_EQ(l[63], "\" 6.35 \"");
    EXPECT_EQ(l[64], "\" 114.3 \"");
    EXPECT_EQ(l[65], "\" 2.9E+07 \"");
}

// The free contact angle is the exported bearing's own: the angle its run solves with (0 for
// radial contact, 30 for four-point contact, the angle of its fit-up for a pair), never that of
// the last run of another bearing.
TEST_F(BbgExport, TheContactAngleIsTheExportedBearingsOwn) {
    struct Case {
        std::string partNumber;
        float lastRunAngleDeg;  // of another bearing's run
        std::string expected;   // empty: the processor's angle from the preload
    };
    // Each case first sets freeContactAngleDeg to an angle from another run. An export that read
    // the last run's angle instead of the bearing's own would show that angle and fail.
    for (const Case& c : {Case{"K18513XP0", 0.0f, "\" 30 \""}, Case{"K10013CP0", 30.0f, "\" 0 \""},
                          Case{"K10013BR0C", 0.0f, "\" 30 \""}, Case{"K10013BR0M", 0.0f, ""}}) {
        SCOPED_TRACE(c.partNumber);
        Process(c.partNumber);
        state().solverIn.freeContactAngleDeg = c.lastRunAngleDeg;
        // For the preloaded pair, the expected text is the processed angle quoted the same way as
        // the other cases, with a closing space.
        const std::string expected = c.expected.empty()
                                         ? "\"" + rt::PrintText(state().bearing.solverContactAngleDeg) + " \""
                                         : c.expected;
        EXPECT_EQ(Lines()[72], expected);
    }
    // The preloaded pair's angle is its own, neither the default 30 nor a radial run's 0.
    EXPECT_NE(Lines()[72], "\" 30 \"");
    EXPECT_NE(Lines()[72], "\" 0 \"");
}

TEST_F(BbgExport, WithoutABearingTheNumbersAreZero) {
    // With no bearing processed, the part-number line is an empty quoted string and the numbers
    // print as 0.
    const auto l = Lines();
    EXPECT_EQ(l[7], "\"\"");
    EXPECT_EQ(l[63], "\" 0 \"");
    EXPECT_EQ(l[72], "\" 0 \"");
}

TEST_F(BbgExport, APartNumberCannotBreakTheFile) {
    // The quote, CR, LF and control byte are dropped from the exported number. The file keeps its
    // fixed count of newlines, and the line reads as the part number without them.
    state().bearing.partNumber = "K1\"00\r\n13CP0\x01";
    const auto out = root_ / "a.bbg";
    WriteBbgFile(state(), out);
    const std::string bytes = ReadBytes(out);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 73);
    EXPECT_EQ(BbgExportLines(state())[7], "\"K10013CP0\"");
}

TEST_F(BbgExport, AFailedWriteLeavesTheOldFileAndNoScraps) {
    const auto out = root_ / "old.bbg";
    std::ofstream(out) << "previous export";
    // Into a folder that does not exist: nothing is written, the error is raised.
    EXPECT_THROW(WriteBbgFile(state(), root_ / "missing" / "x.bbg"), rt::RuntimeError);
    // Onto a folder of that name: the rename fails, the temporary file is removed.
    std::filesystem::create_directories(root_ / "dir.bbg" / "inside");
    EXPECT_THROW(WriteBbgFile(state(), root_ / "dir.bbg"), rt::RuntimeError);
    // Root ignores the folder's permissions, so this step runs only for another user. Mode 0755 is
    // restored straight after the failed write.
    if (::geteuid() != 0) {
        // A read-only folder: the old file stays as it was.
        ::chmod(root_.c_str(), 0555);
        EXPECT_THROW(WriteBbgFile(state(), out), rt::RuntimeError);
        ::chmod(root_.c_str(), 0755);
    }
    // After each of the three failures, the old file keeps its bytes, no file is left open, and no
    // name with .tmp remains in the folder.
    EXPECT_EQ(ReadBytes(out), "previous export");
    EXPECT_EQ(state().files.OpenCount(), 0);
    for (const auto& e : std::filesystem::directory_iterator(root_))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(BbgExport, OverwritesAnEarlierExport) {
    const auto out = root_ / "old.bbg";
    std::ofstream(out) << "previous export";
    // Writing over an existing file replaces its content, so the first 16 bytes are the export's
    // first line with its CRLF.
    WriteBbgFile(state(), out);
    EXPECT_EQ(ReadBytes(out).substr(0, 16), "Version 0.9.61\r\n");
}

// Adds .bbg only when the name has no extension. A name already ending in .bbg is kept, and any
// other extension is left as it is, not replaced.
TEST(BbgFileName, DefaultExtension) {
    EXPECT_EQ(WithBbgExtension("/a/b/K10013CP0"), "/a/b/K10013CP0.bbg");
    EXPECT_EQ(WithBbgExtension("/a/b/x.bbg"), "/a/b/x.bbg");
    EXPECT_EQ(WithBbgExtension("/a/b/x.txt"), "/a/b/x.txt");
}

// CreateBbgFile writes to the chosen path with the extension added and returns true with no
// message. On failure it returns false and shows one box whose prompt names the file with its
// extension. It does not create the missing folder.
TEST_F(BbgExport, TheCommandReportsAFailureAndWritesTheChosenFile) {
    RecordingMessagePort messages;
    EXPECT_TRUE(CreateBbgFile(state(), root_ / "K10013CP0", messages));
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(std::filesystem::exists(root_ / "K10013CP0.bbg"));
    EXPECT_FALSE(CreateBbgFile(state(), root_ / "missing" / "x", messages));
    ASSERT_EQ(messages.boxes.size(), 1u);
    const RecordedMsgBox* msg = &messages.boxes[0];
    EXPECT_EQ(msg->title, "BBG file not saved");
    EXPECT_NE(msg->prompt.find("x.bbg"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(root_ / "missing"));
}

}  // namespace
}  // namespace tmm::testing
