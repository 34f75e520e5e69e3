// The units dialog's OK: switch, close the open files, process the part number again in the new
// units, save the settings file, in every case.
#include <gtest/gtest.h>

#include "catalogue/part_number_processor.h"
#include "runtime/text.h"
#include "support/files.h"
#include "shell/units_conversion.h"
#include "support/recording_messages.h"
#include "support/output_file.h"

namespace tmm::testing {
using namespace ::tmm::shell;
using namespace ::tmm::catalogue;
namespace {

// Stands in for the processor's user interface: it records every prompt and every part number the
// processor shows as the main menu's label, and answers each message box with Ok so that a failed
// processing goes on without a user.
struct RecordingProcessorUi : catalogue::ProcessorUi {
    std::vector<std::string> prompts;
    std::vector<std::string> labels;
    int MsgBox(const std::string& prompt, int, const std::string&) override {
        prompts.push_back(prompt);
        return msgbox::Ok;
    }
    void ShowPartNumberEntry() override {}
    void SetMainMenuPartNumber(const std::string& pn) override { labels.push_back(pn); }
};

class UnitsOk : public ::testing::Test {
protected:
    // Copies the data tables and overlays that processing reads, and starts in US units so that
    // choosing Metric in a test is a real change.
    void SetUp() override {
        for (const char* dir : {"Data Tables", "overlays"})
            std::filesystem::copy(std::filesystem::path(TMM_CONTENT_DIR) / dir, folder.path() / dir,
                                  std::filesystem::copy_options::recursive);
        state.units.unitSystem = "US";
        ApplyUnitSystem(state.units, "US");
    }
    // Returns line n of SETTINGS.INI, counting from 1, by dropping n-1 CRLF-ended lines; for n = 9
    // it drops eight lines and keeps the text up to the next CRLF.
    std::string SettingsLine(int n) {
        std::string text = folder.Read("SETTINGS.INI");
        for (int i = 1; i < n; ++i) text = text.substr(text.find("\r\n") + 2);
        return text.substr(0, text.find("\r\n"));
    }
    ScratchFolder folder{"tmm-shell-"};
    State state{rt::InstallFolder(folder.path())};
    RecordingProcessorUi ui;
    EnteredValueTexts texts;
    RecordingMessagePort showMessage;  // the settings file's failures
};

TEST_F(UnitsOk, SwitchReprocessesThePartNumberInTheNewUnitsAndSaves) {
    state.bearing.partNumber = "K10008CP0";
    catalogue::ProcessPartNumber(state, ui, state.bearing.partNumber);
    ASSERT_TRUE(ui.prompts.empty());
    EXPECT_EQ(rt::Left(state.bearing.crossSectionText, 16), "08 = .315 x .315");
    OpenOutputFile(state.files, 7, folder.path() / "left-open.txt");
    // Two inches typed in US units; after the switch the box should read 50.8, which is 2 × 25.4
    // mm.
    texts.sizes[0] = "2";

    // Returns true here because Metric differs from the US units chosen in SetUp.
    EXPECT_TRUE(AcceptUnitChoice(state, UnitChoice::Metric, texts, ui, showMessage));
    EXPECT_EQ(texts.sizes[0].Text(), "50.8");
    EXPECT_EQ(state.files.OpenCount(), 0);
    EXPECT_EQ(rt::Left(state.bearing.crossSectionText, 12), "08 = 8 x 8 C");
    EXPECT_EQ(ui.labels.back(), "K10008CP0");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "DATA.RTF"));
    EXPECT_EQ(SettingsLine(9), "METRIC");
    EXPECT_EQ(SettingsLine(1), " ");
    EXPECT_TRUE(showMessage.boxes.empty());
}

TEST_F(UnitsOk, WithoutAChangeOrAPartNumberItStillSaves) {
    // US is already in force, so the call returns false, yet the settings file is still written.
    EXPECT_FALSE(AcceptUnitChoice(state, UnitChoice::US, texts, ui, showMessage));
    EXPECT_TRUE(ui.labels.empty());  // nothing processed
    EXPECT_EQ(SettingsLine(9), "US");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "DATA.RTF"));
}

TEST_F(UnitsOk, AFailedProcessingStillSavesTheChoice) {
    state.bearing.partNumber = "K10008QP0";  // no such style
    EXPECT_TRUE(AcceptUnitChoice(state, UnitChoice::Metric, texts, ui, showMessage));
    EXPECT_EQ(ui.prompts.size(), 1u);
    // A part number that fails to process is cleared rather than kept.
    EXPECT_EQ(state.bearing.partNumber, "");
    EXPECT_EQ(SettingsLine(9), "METRIC");
}

TEST_F(UnitsOk, AnUnwritableSettingsFileIsReportedAndTheChoiceStaysInForce) {
    // A directory with a file in it stands at the settings file's path, so the file cannot be
    // written there.
    std::filesystem::create_directories(folder.path() / "SETTINGS.INI" / "x");  // cannot be replaced
    EXPECT_TRUE(AcceptUnitChoice(state, UnitChoice::Metric, texts, ui, showMessage));
    EXPECT_EQ(showMessage.boxes.size(), 1u);
    // The units switch still takes effect even though saving the settings failed.
    EXPECT_EQ(state.units.unitSystem, "METRIC");
}

}  // namespace
}  // namespace tmm::testing
