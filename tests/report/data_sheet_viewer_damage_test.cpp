// The data-sheet viewer with a log that is not the whole sheet: cut off at any line, empty, binary
// or holding a number too large. It draws what there is and says that the sheet is incomplete; its
// Print asks before printing such a sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/program.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "report/sheet_logs.h"
#include "support/program_fixture.h"
#include "ui/headless.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {

namespace fs = std::filesystem;

// Returns the metric sheet log for K08013TW4; the first test below asserts that it opens with no
// message, so it stands for a whole sheet.
std::string GoldenLog() {
    return SheetLog("K08013TW4_metric");
}

class DamagedSheet : public ProgramTest {
protected:
    // Puts the logo picture and the part number in place so that the log is the only thing a test
    // varies.
    void SetUp() override {
        fs::create_directories(install.path() / "pictures");
        fs::copy_file(fs::path(TMM_CONTENT_DIR) / "pictures" / "VELMAR485.wmf",
                      install.path() / "pictures" / "VELMAR485.wmf");
        program.state().bearing.partNumber = "K08013TW4";
    }
    // Opens the viewer on a log and returns the messages it showed.
    std::vector<ui::HeadlessBackend::MessageBoxCall> Show(const std::string& log) {
        // Clearing the messages first leaves in the result only those shown by this opening.
        install.Write("CONDENSED.DAT", log);
        backend.messages.clear();
        ShowDataSheetViewer(program);
        Form17& f = program.form<Form17>();
        // The messages are copied before Command1 hides the viewer, so any message the click
        // raises is not returned; the canvas keeps its items after hiding, which Drawn relies on.
        auto shown = backend.messages;
        f.Command1.Click();
        return shown;
    }
    std::size_t Drawn() { return program.form<Form17>().Picture2.canvas().Items().size(); }
    std::vector<ui::PrintDocument>& Printed() {
        // This assumes the backend's print device is the headless one.
        return static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice).documents;
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(DamagedSheet, ALogCutAtAnyLineIsDrawnToItsEndAndCalledIncomplete) {
    const std::string full = GoldenLog();
    ASSERT_TRUE(Show(full).empty());
    const std::size_t wholeSheet = Drawn();
    // Each cut ends at a line start no later than the ALLDONE line, so no cut ever holds ALLDONE
    // and every cut must be called incomplete; the cut at byte 0 is the empty log.
    const std::size_t end = full.rfind("ALLDONE");
    std::size_t lastDrawn = 0;
    // Adding one to the newline's position steps to the start of the next line.
    for (std::size_t at = 0; at <= end; at = full.find('\n', at) + 1) {
        SCOPED_TRACE("cut at byte " + std::to_string(at));
        const auto shown = Show(full.substr(0, at));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(Has(shown[0].prompt, "incomplete")) << shown[0].prompt;
        EXPECT_TRUE(Has(shown[0].prompt, "CONDENSED.DAT")) << shown[0].prompt;
        // The low three bits of buttons hold the button set; the other bits hold flags such as the
        // default button.
        EXPECT_EQ(shown[0].buttons & 7, ui::OkOnly);
        EXPECT_GE(Drawn(), lastDrawn);  // drawn up to the cut
        lastDrawn = Drawn();
    }
    // The last cut stops just before ALLDONE, so it draws everything the whole sheet does.
    EXPECT_EQ(lastDrawn, wholeSheet);
    EXPECT_FALSE(backend.ended);
    EXPECT_EQ(program.state().files.OpenCount(), 0);
}

TEST_F(DamagedSheet, EmptyBinaryAndOverlargeLogsSayWhatIsWrong) {
    struct Case {
        std::string name, log, says;
    };
    std::string binary;
    // 131 is odd, so in each run of 256 bytes every byte value appears once.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131 + 7) % 256);
    const std::string full = GoldenLog();
    const std::size_t cut = full.find("RTFLINE");
    const std::size_t line =
        static_cast<std::size_t>(std::count(full.begin(), full.begin() + static_cast<long>(cut), '\n')) + 2;
    const std::vector<Case> cases = {
        {"empty", "", "ends before the end of the sheet"},
        {"binary", binary, "incomplete"},
        {"a number too large", full.substr(0, cut) + "RTFLINE\r\n 1 2 1e999 4 0 9525 \r\n" + full.substr(cut),
         "damaged at line " + std::to_string(line)},
        {"a number no page position can be",
         full.substr(0, cut) + "RTFLINE\r\n 1 2 -1e308 4 0 9525 \r\n" + full.substr(cut),
         "damaged at line " + std::to_string(line)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = Show(c.log);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(Has(shown[0].prompt, c.says)) << shown[0].prompt;
        EXPECT_FALSE(Has(shown[0].prompt, "Run-time error")) << shown[0].prompt;
    }
    EXPECT_FALSE(backend.ended);
}

TEST_F(DamagedSheet, PrintAsksBeforePrintingAnIncompleteSheet) {
    const std::string full = GoldenLog();
    install.Write("CONDENSED.DAT", full.substr(0, full.size() / 2));
    ShowDataSheetViewer(program);
    Form17& f = program.form<Form17>();
    backend.messages.clear();

    // No (also the default button): neither the Print dialog nor a page.
    backend.answers = {ui::vbNo};
    f.Command4.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_TRUE(Has(backend.messages[0].prompt, "incomplete")) << backend.messages[0].prompt;
    EXPECT_EQ(backend.messages[0].buttons & 7, ui::YesNo);
    EXPECT_EQ(backend.messages[0].buttons & ui::DefaultButton2, ui::DefaultButton2);
    EXPECT_TRUE(backend.printDialogs.empty());
    EXPECT_TRUE(Printed().empty());

    // Yes: the part there is, on one page.
    backend.answers = {ui::vbYes};
    f.Command4.Click();
    // After Yes, the only message is the question.
    EXPECT_EQ(backend.messages.size(), 2u);
    ASSERT_EQ(Printed().size(), 1u);
    EXPECT_FALSE(Printed()[0].pages.at(0).empty());

    // A whole sheet prints without a question.
    install.Write("CONDENSED.DAT", full);
    f.Command4.Click();
    EXPECT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(Printed().size(), 2u);
}

}  // namespace
}  // namespace tmm::testing
