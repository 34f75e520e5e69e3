// Printouts through the Qt print device into a PDF: each window's printout of its bearing holds
// the texts the page shows (read back with pdftotext) and its whole footer, on a fixed clock. Set
// the case's grab variable (TMM_SHELL_GRABS, TMM_PRELOAD_GRABS) to a folder to keep the PDF.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bearing_setups.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife/screens/pivorixballloads_ball_load_graph.h"
#include "preload/screens/form23_preload_torque.h"
#include "preload/screens/form24_deflection_constants.h"
#include "preload/screens/form26_deflection_graph.h"
#include "qt/qt_canvas_painter.h"
#include "qt/qt_canvas_printer.h"
#include "runtime/clock.h"
#include "shared/unit_settings.h"
#include "support/files.h"
#include "support/libreoffice.h"
#include "support/qt_application.h"
#include "ui/headless.h"
#include "ui/program.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

// One printout to check: the print callback drives a fresh program until it prints, and each entry
// of texts must then be found in the text pulled out of the PDF.
struct PrintoutCase {
    const char* name;
    const char* keepVariable;  // names a folder to keep the PDF in, as keptAs
    // File name the PDF is copied under, inside the folder keepVariable names, when that variable
    // is set.
    const char* keptAs;
    // Sets the program up and presses the buttons that print.
    std::function<void(Program&)> print;
    // Substrings searched for one by one in the extracted text; their order on the page is not
    // checked.
    std::vector<const char*> texts;
};

// Lets gtest show a failing case by its name instead of the raw bytes of the struct.
void PrintTo(const PrintoutCase& c, std::ostream* os) {
    *os << c.name;
}

// Each entry becomes one test instance named after its name field, so the names must be unique and
// usable as gtest names.
const PrintoutCase kPrintouts[] = {
    {"LoadLifeResults",
     "TMM_SHELL_GRABS",
     "Form19_print.pdf",
     [](Program& program) {
         // The footer text is set before solving; the expected text shows it printed right after
         // the version, on the same line.
         program.state().extras.footerText = " Field copy";
         SolveFourPoint(program);
         program.form<loadlife::Form19>().Command3.Click();
     },
     {"RESULTS OF LOAD-LIFE CALCULATION FOR :", "K10013XP0", "Radial Load =", "300 pounds",
      "Life in Revolutions =", "Life in Hours =", "Static Safety Factor is =", "Estimated Starting Torque =",
      "of any preload.", "1,500 RPM", "Tarnova-MM version 1.00 Field copy",
      "Printed: 12/12/2026 1:05:09 PM"}},
    {"BallLoadGraph",
     "TMM_SHELL_GRABS",
     "pivorixballloads_print.pdf",
     [](Program& program) {
         program.state().extras.showBallLoadPlot = -1;
         SolveFourPoint(program);
         program.form<loadlife::Form19>().Command5.Click();
         program.form<loadlife::pivorixballloads>().Command3.Click();
     },
     {"K10013XP0 BALL LOAD GRAPHICAL DISPLAY", "LOAD CASE:", "RADIAL LOAD =", "THRUST LOAD =",
      "MOMENT LOAD =", "Row 1 Max. Load =", "Row 2 Max. Load =", "Tarnova-MM version 1.00",
      "Printed: 12/12/2026 1:05:09 PM"}},
    {"PreloadTorqueGraph",
     "TMM_PRELOAD_GRABS",
     "Form23_print.pdf",
     [](Program& program) {
         ProcessQuietly(program.state(), "K10013BP0N");
         program.form<preload::Form23>().Show();
         program.form<preload::Form23>().Command5.Click();
     },
     {"K10013BP0N", "UNMOUNTED STARTING TORQUE DUE TO PRELOAD", "PRELOAD RANGE IN GREY",
      "Notes:", "Velmar should be contacted", "0.0050", "Tarnova-MM version 1.00",
      "Printed: 12/12/2026 1:05:09 PM"}},
    {"DeflectionGraph",
     "TMM_PRELOAD_GRABS",
     "Form26_print.pdf",
     [](Program& program) {
         ProcessQuietly(program.state(), "K10013BP0N");
         preload::Form24& d = program.form<preload::Form24>();
         d.Show();
         // Picks list entry 2, which the expected titles show as 0.001 inches of preload, or
         // 0.0254 millimetres (0.001 × 25.4) in the metric case.
         d.Combo2.UserSelect(2);
         d.Command3.Click();
         // Per the expected titles, Picture3 leads to the moment deflection graph and Picture1 (in
         // the metric case) to the radial one.
         d.Picture3.Click();
         program.form<preload::Form26>().Command1.Click();
     },
     {"K10013BP0N", "MOMENT DEFLECTION AT 0.001 INCHES PRELOAD", "FREE RACE ANALYSIS",
      "Notes:", "Velmar Engineering", "MOMENT LOAD IN INCH-POUNDS", "Tarnova-MM version 1.00",
      "Printed: 12/12/2026 1:05:09 PM"}},
    {"DeflectionGraphMetric",
     "TMM_PRELOAD_GRABS",
     "Form26_metric_print.pdf",
     [](Program& program) {
         ProcessQuietly(program.state(), "K10013BP0N");
         // The unit field and ApplyUnitSystem are both set, as the Qt screen test does for a
         // metric run.
         program.state().units.unitSystem = "METRIC";
         ApplyUnitSystem(program.state().units, "METRIC");
         preload::Form24& d = program.form<preload::Form24>();
         d.Show();
         d.Combo2.UserSelect(2);
         d.Command3.Click();
         d.Picture1.Click();
         program.form<preload::Form26>().Command1.Click();
     },
     {"K10013BP0N", "RADIAL DEFLECTION AT 0.0254 MILLIMETERS PRELOAD", "FREE RACE ANALYSIS",
      "Notes:", "Velmar Engineering", "RADIAL LOAD IN NEWTONS", "Tarnova-MM version 1.00",
      "Printed: 12/12/2026 1:05:09 PM"}},
};

class PrintoutQt : public ::testing::TestWithParam<PrintoutCase> {};

TEST_P(PrintoutQt, PrintsToAPdfHoldingItsTexts) {
    const PrintoutCase& c = GetParam();
    // An empty path means the tool was not found; the case is skipped rather than failed.
    const std::string pdftotext = office::FindTool({"pdftotext"});
    if (pdftotext.empty()) GTEST_SKIP() << "pdftotext is not installed";
    ScratchFolder install{"tmm-printout-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    // No windows are shown, but printing and text measuring go through Qt, so the PDF holds
    // Qt-laid-out pages.
    ui::HeadlessBackend backend;
    const fs::path pdf = install.path() / "printout.pdf";
    backend.printDevice = std::make_shared<qt::QtPrintDevice>(pdf);
    backend.textMetrics = std::make_shared<qt::QtTextMetrics>();
    // The fixed clock makes the "Printed:" footer the same on every run; 13:05:09 prints as
    // 1:05:09 PM.
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    Program program(backend, rt::InstallFolder(install.path()), &clock);
    c.print(program);
    // Any message raised while printing fails the case; front() is only reached when the
    // expectation fails, so it is never called on an empty list.
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    ASSERT_TRUE(fs::exists(pdf));
    // copy_file throws if the named folder does not exist, so the kept folder must be made
    // beforehand.
    if (const char* keep = std::getenv(c.keepVariable))
        fs::copy_file(pdf, fs::path(keep) / c.keptAs, fs::copy_options::overwrite_existing);
    const std::string text = office::PdfText(pdftotext, pdf);
    for (const char* t : c.texts) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

// The lambda names each instance by its case, giving for example
// EachWindow/PrintoutQt.PrintsToAPdfHoldingItsTexts/LoadLifeResults.
INSTANTIATE_TEST_SUITE_P(EachWindow, PrintoutQt, ::testing::ValuesIn(kPrintouts),
                         [](const ::testing::TestParamInfo<PrintoutCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tmm::testing
