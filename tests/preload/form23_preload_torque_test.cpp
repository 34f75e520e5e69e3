// The preload torque screen driven headless: the drawing with its band in both unit systems, the
// read-out, hiding, the saved RTF report against its golden files, the bitmap, the printout and
// the failures of each.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "preload/screens/form23_preload_torque.h"
#include "preload/torque_graph.h"
#include "preload_screen_fixture.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form6_units_dialog.h"
#include "support/files.h"
#include "support/golden.h"
#include "ui/headless.h"
#include "ui/printer.h"

namespace tmm::testing {
using namespace ::tmm::preload;
namespace {

namespace fs = std::filesystem;

// Collects a pointer to every TextItem of the list, in drawing order; the pointers point into the
// list, so they hold only while that list lives unchanged.
std::vector<const ui::TextItem*> Texts(const ui::DisplayList& items) {
    std::vector<const ui::TextItem*> out;
    for (const auto& item : items)
        if (auto* t = std::get_if<ui::TextItem>(&item)) out.push_back(t);
    return out;
}

// Matches whole strings only: a text that merely contains the one sought does not count.
bool HasText(const ui::DisplayList& items, const std::string& text) {
    for (const auto* t : Texts(items))
        if (t->text == text) return true;
    return false;
}

// A band is any filled rectangle whose fill is exactly RGB(224, 224, 224); results keep drawing
// order, which the tests rely on when they index bands[0] and bands[1].
std::vector<const ui::RectItem*> BandRects(const ui::DisplayList& items) {
    std::vector<const ui::RectItem*> out;
    for (const auto& item : items)
        if (auto* r = std::get_if<ui::RectItem>(&item))
            if (r->fill && r->fill->color == ui::RGB(224, 224, 224)) out.push_back(r);
    return out;
}

// The y-axis title stands one character per line: its characters in order.
std::string VerticalTitle(const ui::DisplayList& items, double leftTwips) {
    // Single-character texts within one twip of the given x are joined in drawing order, so spaces
    // drawn that way belong to the title (the metric one starts with three).
    std::string out;
    for (const auto* t : Texts(items))
        if (t->text.size() == 1 && std::abs(t->at.x - leftTwips) < 1) out += t->text;
    return out;
}

// Helpers over the fixture's program, backend and shared state; every helper fetches Form23 afresh
// rather than holding it.
class TorqueScreen : public PreloadScreenTest {
protected:
    // The tests read the drawing, the axes and any message right after this call, so showing the
    // form is what draws the graph or reports why it cannot.
    Form23& Open() {
        Form23& f = program.form<Form23>();
        f.Show();
        return f;
    }
    // Items are in device units (twips); the helpers below convert picture units with ToDeviceX
    // and ToDeviceY before comparing.
    const ui::DisplayList& Drawing() { return program.form<Form23>().Picture1.canvas().Items(); }
    const auto& Curve() { return state().graphSeries.torqueCurve; }
    // The picture point of curve point k, as the read-out places it.
    std::pair<double, double> PointOf(int k) {
        const GraphAxes& g = state().graphAxes;
        // Picture units: x starts at 0.75 and y at 0.5; torque is divided by factorMoment, so in
        // metric the y position follows the displayed unit, not the stored inch-pound value.
        return {0.75 + g.graphScaleX * Curve()[k][0], 0.5 + g.graphScaleY * Curve()[k][1] / state().units.factorMoment};
    }
    // A move with no buttons or shift keys held, at picture coordinates.
    void MoveTo(double x, double y) { program.form<Form23>().Picture1.MouseMove(0, 0, x, y); }
    // The cast holds only because the fixture's backend uses the headless print device.
    ui::HeadlessPrintDevice& Printer() { return static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice); }
    // Queues the answer to the next save dialog: the file and the 1-based filter index (1 RTF, 2
    // bitmap, as the filter string shows). Each save click uses one answer; with none queued the
    // dialog counts as cancelled.
    void Choose(const fs::path& file, int filter) { backend.saveAnswers.push_back(ui::FileDialogAnswer{file, filter}); }
};

TEST_F(TorqueScreen, UsDrawingHasTitlesGridAndTheBandOfThePreloadLetter) {
    Enter("K10013BP0N");  // N: .0002-.0003 in
    Form23& f = Open();
    EXPECT_EQ(f.Caption(), "Preload Torque");
    const auto& items = Drawing();
    for (const char* text : {"K10013BP0N", "UNMOUNTED STARTING TORQUE DUE TO PRELOAD", "PRELOAD IN INCHES",
                             "\"N\" PRELOAD RANGE IN GREY", "0.0005", "0.0050", " 0 "})
        EXPECT_TRUE(HasText(items, text)) << text;
    const ui::Canvas& c = f.Picture1.canvas();
    EXPECT_EQ(VerticalTitle(items, c.ToDeviceX(0.05)), "TORQUE IN INCH POUNDS");

    // The x axis ends at .005 in with labels every .0005; the y data maximum is the torque of
    // point 50, the last one, and the axis runs above it.
    const GraphAxes& g = state().graphAxes;
    EXPECT_EQ(g.curveXMaxIn, 0.005f);
    EXPECT_EQ(g.graphXMajorUnit, 0.0005);
    EXPECT_EQ(g.graphYDataMax, Curve()[50][1]);
    EXPECT_GT(g.graphYAxisMax, g.graphYDataMax);
    EXPECT_EQ(state().search.resultRowCount, 0);  // the search list's counter is not the graph's

    // The band: under the curve from .0002 to .0003 in up to the torque at .0003, and left of it
    // from the torque at .0002 to the torque at .0003.
    const auto bands = BandRects(items);
    // Exactly two grey rectangles: one under the curve and one to its left.
    ASSERT_EQ(bands.size(), 2u);
    // Curve points lie .0001 in apart (point 1 reads 0.0001), so .0002 and .0003 are points 2 and
    // 3; the float literals keep the arithmetic in the stored precision.
    const double x2 = 0.75 + g.graphScaleX * 0.0002f, x3 = 0.75 + g.graphScaleX * 0.0003f;
    const double t2 = 0.5 + g.graphScaleY * Curve()[2][1], t3 = 0.5 + g.graphScaleY * Curve()[3][1];
    // Half a twip of tolerance allows for rounding to device units.
    EXPECT_NEAR(bands[0]->corner1.x, c.ToDeviceX(x2), 0.5);
    EXPECT_NEAR(bands[0]->corner2.x, c.ToDeviceX(x3), 0.5);
    EXPECT_NEAR(bands[0]->corner1.y, c.ToDeviceY(0.5), 0.5);
    EXPECT_NEAR(bands[0]->corner2.y, c.ToDeviceY(t3), 0.5);
    EXPECT_NEAR(bands[1]->corner1.y, c.ToDeviceY(t2), 0.5);
    // The left rectangle's right edge meets the first one's left edge at x2.
    EXPECT_NEAR(bands[1]->corner2.x, c.ToDeviceX(x2), 0.5);
}

TEST_F(TorqueScreen, MetricBandMarksTheSameRangeAndTheAxisRunsToPointThirteenMillimetres) {
    Units("METRIC");
    Enter("K10013BP0N");
    Open();
    const auto& items = Drawing();
    for (const char* text : {"PRELOAD IN MILLIMETERS", "0.01", "0.13", "\"N\" PRELOAD RANGE IN GREY"})
        EXPECT_TRUE(HasText(items, text)) << text;
    // .005 in is 0.127 mm, so the axis labels stop at 0.13 and no 0.14 is drawn.
    EXPECT_FALSE(HasText(items, "0.14"));
    const ui::Canvas& c = program.form<Form23>().Picture1.canvas();
    EXPECT_EQ(VerticalTitle(items, c.ToDeviceX(0.05)), "   TORQUE IN NEWTON METERS");

    // The fit-up text holds millimetres; the band still stands on the points of .0002 and .0003 in.
    const PreloadBand band = FindPreloadBand(state().bearing, state().units, Curve());
    EXPECT_EQ(band.lowTorque, Curve()[2][1]);
    EXPECT_EQ(band.highTorque, Curve()[3][1]);
    const auto bands = BandRects(items);
    ASSERT_EQ(bands.size(), 2u);
    const GraphAxes& g = state().graphAxes;
    // The band's top is the torque at .0003 in, scaled as PointOf scales it, divided by
    // factorMoment.
    EXPECT_NEAR(bands[0]->corner2.y, c.ToDeviceY(0.5 + g.graphScaleY * Curve()[3][1] / state().units.factorMoment),
                0.5);
    // More than ten twips tall: the conversion must not flatten the band to a line.
    EXPECT_GT(std::abs(bands[0]->corner2.y - bands[0]->corner1.y), 10);
}

TEST_F(TorqueScreen, TheAxisTitleEndsBeforeTheBandLegend) {
    // In metric the longer title ran into the legend: "PRELOAD IN MILLIMETERS" over the quote and N.
    for (const char* units : {"METRIC", "US"}) {
        // The form is hidden at the end of each pass, so the next Open draws it again in the other
        // units.
        Units(units);
        Enter("K10013BP0N");
        Open();
        ui::Canvas& c = program.form<Form23>().Picture1.canvas();
        const ui::TextItem *title = nullptr, *legend = nullptr;
        for (const auto* t : Texts(c.Items())) {
            if (t->text.rfind("PRELOAD IN ", 0) == 0) title = t;
            if (t->text == "\"N\" PRELOAD RANGE IN GREY") legend = t;
        }
        ASSERT_TRUE(title && legend) << units;
        // The canvas takes the title's font so TextWidth measures the text as it was drawn.
        c.SetFontName(title->font.name);
        c.SetFontSize(title->font.size);
        // The title's right end, converted to twips, must come before the legend's left edge.
        EXPECT_LT(title->at.x + c.LengthXToDevice(c.TextWidth(title->text)), legend->at.x) << units;
        EXPECT_GT(title->at.x, c.ToDeviceX(1.5)) << units << ": the title stays under the plot";
        program.form<Form23>().Hide();
    }
}

TEST_F(TorqueScreen, NoBandWithoutAPreloadLetter) {
    for (const char* pn : {"K10013XP0", "K10013BP0C", "K11013FJ2C"}) {
        SCOPED_TRACE(pn);
        Enter(pn);
        Open();
        EXPECT_TRUE(BandRects(Drawing()).empty());
        for (const auto* t : Texts(Drawing())) EXPECT_EQ(t->text.find("PRELOAD RANGE"), std::string::npos);
        // Showing the main menu hides the screen, so the next Open draws it for the next part
        // number.
        program.form<shell::Form3>().Show();
    }
}

TEST_F(TorqueScreen, ReadoutFollowsThePointerAndHidesAwayFromTheCurve) {
    Enter("K10013XP0");
    Form23& f = Open();
    EXPECT_FALSE(f.Label1.Visible());
    const struct {
        int k;
        const char* caption;  // preload in inches, torque in inch-pounds
    } points[] = {{1, "0.0001 , 1.0"}, {5, "0.0005 , 7.3"}, {10, "0.0010 , 16.3"}, {42, "0.0042 , 81.7"}};
    for (const auto& [k, caption] : points) {
        SCOPED_TRACE(k);
        auto [x, y] = PointOf(k);
        // The pointer sits a little right of and above point k, still close enough for the
        // read-out to take that point.
        MoveTo(x + 0.02, y + 0.1);
        ASSERT_TRUE(f.Label1.Visible());
        EXPECT_EQ(f.Label1.Caption(), caption);
        EXPECT_TRUE(f.Line4.Visible());
        // Above right: the label starts right of the point and above it.
        const ui::Canvas& c = f.Picture1.canvas();
        EXPECT_GT(f.Label1.Left(), c.ToDeviceX(x));
        // Device y grows downward: a Top smaller than the point's y means the label is above it.
        EXPECT_LT(f.Label1.Top(), c.ToDeviceY(y));
        EXPECT_EQ(f.Line5.Y1(), f.Line5.Y2());  // the cross's bar is level with the point
        EXPECT_NEAR(f.Line5.Y1(), c.ToDeviceY(y), 1);
    }
    auto [x50, y50] = PointOf(50);
    MoveTo(x50, y50);
    EXPECT_EQ(f.Label1.Caption(), "0.0050 , 98.9");
    EXPECT_LT(f.Label1.Left(), f.Picture1.canvas().ToDeviceX(x50));  // below left from point 43
    EXPECT_GT(f.Label1.Top(), f.Picture1.canvas().ToDeviceY(y50));

    // 0.6 picture units above the last point is out of the read-out's reach.
    MoveTo(x50, y50 + 0.6);  // too far from the point
    EXPECT_FALSE(f.Label1.Visible());
    EXPECT_FALSE(f.Line1.Visible());
    // 0.01 right of the origin, nearer zero preload than point 1, which has no read-out.
    MoveTo(0.76, 0.5);  // nearer zero preload than point 1
    EXPECT_FALSE(f.Label1.Visible());
    // Beyond point 50 on x, so no point is taken.
    MoveTo(8.3, 2);  // past point 50
    EXPECT_FALSE(f.Label1.Visible());
}

TEST_F(TorqueScreen, MetricReadoutShowsMillimetresAndNewtonMetres) {
    Units("METRIC");
    Enter("K10013XP0");
    Form23& f = Open();
    auto [x, y] = PointOf(50);
    MoveTo(x, y);
    // Point 50 is .005 in, which is 0.127 mm and shows with four decimals.
    EXPECT_EQ(f.Label1.Caption(), "0.1270 , 11.2");
}

// The graph drawn again, for another bearing or in other units, hides the read-out of the curve
// drawn before.
TEST_F(TorqueScreen, ARedrawnGraphHidesTheOldReadout) {
    auto& menu = program.form<shell::Form3>();
    auto& units = program.form<shell::Form6>();
    Units("METRIC");
    Enter("K12008FR0A");
    Form23& f = Open();
    // An ASSERT inside the lambda returns only from the lambda, not from the test.
    auto pointAtReadout = [&] {
        auto [x, y] = PointOf(50);
        MoveTo(x, y);
        ASSERT_TRUE(f.Label1.Visible());
    };
    auto expectHidden = [&f] {
        EXPECT_FALSE(f.Label1.Visible());
        // The label and all six lines of the cross must be hidden.
        for (const ui::Line* l : {&f.Line1, &f.Line2, &f.Line3, &f.Line4, &f.Line5, &f.Line6})
            EXPECT_FALSE(l->Visible()) << l->Name();
    };
    pointAtReadout();
    EXPECT_EQ(f.Label1.Caption(), "0.1270 , 4.0");
    menu.Show();  // hides the screen
    Enter("K09508CP0M");
    // Reopening through the menu redraws the graph for the newly entered bearing.
    menu.Command10.Click();  // Preload Torque
    ASSERT_TRUE(f.Visible());
    expectHidden();

    pointAtReadout();
    units.Show();
    // Option1 picks US units; Command1 confirms the dialog.
    units.Option1.Click();  // US
    units.Command1.Click();
    menu.Command10.Click();
    ASSERT_TRUE(f.Visible());
    expectHidden();
    // Neither redraw produces a message.
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(TorqueScreen, HiddenByAnotherWindowTheCloseBoxAndMainMenu) {
    Enter("K10013XP0");
    Form23& f = Open();
    program.form<shell::Form3>().Show();
    EXPECT_FALSE(f.Visible());
    f.Show();
    // The close box hides the form but leaves it loaded.
    f.Close();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(program.IsLoaded<Form23>());
    f.Show();
    // Command3 goes back to the main menu.
    f.Command3.Click();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(program.form<shell::Form3>().Visible());
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(TorqueScreen, ACurveThatCannotBeComputedIsSaidAndTheMenuComesBack) {
    Enter("K10013XP0");
    // With both ring sections and the contact constant at zero the curve cannot be computed: one
    // message, the screen stays hidden and the menu shows.
    state().bearing.innerRingSectionIn = 0;
    state().bearing.outerRingSectionIn = 0;
    state().bearing.contactConstantCiCo = 0;
    Form23& f = Open();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].prompt.find("cannot be shown against preload"), std::string::npos);
    EXPECT_EQ(backend.messages[0].title, "Preload Torque");
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(program.form<shell::Form3>().Visible());
}

// ---- Save ---------------------------------------------------------------------------------

TEST_F(TorqueScreen, SaveAsRtfMatchesTheGoldenReportInBothUnitSystems) {
    for (const char* system : {"US", "METRIC"}) {
        SCOPED_TRACE(system);
        Units(system);
        Enter("K10013BP0N");
        Form23& f = Open();
        // Braces, which delimit groups in RTF, are put into the footer so the golden comparison
        // covers how they are written.
        state().extras.footerText = " Test {footer}";
        const fs::path target = root / "save" / (std::string("torque-") + system + ".rtf");
        fs::create_directories(target.parent_path());
        Choose(target, 1);
        f.Command1.Click();
        EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        EXPECT_TRUE(MatchesGolden(install.Read("save/" + target.filename().string()),
                                  GoldenPath(std::string("torque_duplex_") +
                                             (system == std::string("US") ? "us" : "metric") + ".rtf")));
        EXPECT_EQ(state().lastSavedFileName, target.string());
        // File numbers 1 and 4 must be closed once the save is done.
        EXPECT_FALSE(state().files.IsOpen(1));
        EXPECT_FALSE(state().files.IsOpen(4));
        EXPECT_EQ(state().search.resultRowCount, 0);
        EXPECT_EQ(state().graphAxes.graphPlotWidthIn, 6.8f);
        // Nothing but the report is left behind in the installation folder.
        for (const auto& entry : fs::recursive_directory_iterator(root))
            EXPECT_EQ(entry.path().filename().string().find("TEMPORARY"), std::string::npos) << entry.path();
        // Both passes save into the same folder, so the US pass leaves one RTF and the metric pass
        // two.
        EXPECT_EQ(FilesUnder(root / "save", ".rtf").size(), system == std::string("US") ? 1u : 2u);
        program.form<shell::Form3>().Show();
    }
    // Only the first dialog is checked: its proposed name is the part number plus "-Torque", in
    // root/save.
    const auto& r = backend.saveDialogs.at(0);
    EXPECT_EQ(r.title, "Save Torque Graph As");
    EXPECT_EQ(r.filter, "Rich Text File (*.rtf)|*.rtf|BitMap File(*.bmp)|*.bmp|");
    EXPECT_EQ(r.fileName, "K10013BP0N-Torque");
    EXPECT_EQ(r.defaultExt, ".rtf");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.initDir, root / "save");
}

TEST_F(TorqueScreen, SaveAsBitmapWritesThePicture) {
    Enter("K10013XP0");
    Form23& f = Open();
    const fs::path target = root / "torque.bmp";
    Choose(target, 2);
    f.Command1.Click();
    EXPECT_TRUE(backend.messages.empty());
    const std::string bmp = ReadBytes(target);
    // 54 bytes are the 14-byte file header and the 40-byte BITMAPINFOHEADER; "BM" is the bitmap
    // signature.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(state().lastSavedFileName, target.string());
}

TEST_F(TorqueScreen, AFailedSaveSaysSoAndLeavesNoFileAndNoOpenFile) {
    Enter("K10013XP0");
    Form23& f = Open();
    // Set beforehand, so a failed save is seen to leave it untouched.
    state().lastSavedFileName = "earlier.rtf";
    for (int filter : {1, 2}) {
        SCOPED_TRACE(filter);
        backend.messages.clear();
        // The folder does not exist; the save must fail without creating it, for both filters.
        Choose(root / "missing folder" / "torque.rtf", filter);
        f.Command1.Click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_NE(backend.messages[0].prompt.find("was not saved"), std::string::npos);
        EXPECT_EQ(backend.messages[0].title, "Save Torque Graph");
        EXPECT_FALSE(fs::exists(root / "missing folder"));
        EXPECT_EQ(state().lastSavedFileName, "earlier.rtf");
        // No file handle stays open after the failure.
        EXPECT_EQ(state().files.OpenCount(), 0);
    }
    backend.messages.clear();
    // No answer is queued, so the dialog is cancelled.
    f.Command1.Click();  // cancelled: nothing said, nothing written
    EXPECT_TRUE(backend.messages.empty());
}

// ---- Print --------------------------------------------------------------------------------

TEST_F(TorqueScreen, PrintoutHasTheGraphNotesAndFooter) {
    // The footer text is printed after the version text, as the expected line shows.
    state().extras.footerText = " Footer";
    Enter("K10013BP0N");
    Form23& f = Open();
    f.Command5.Click();
    EXPECT_TRUE(backend.messages.empty());
    ASSERT_EQ(backend.printDialogs.size(), 1u);
    // The print dialog offers no selection, no page range and no printing to a file.
    EXPECT_EQ(backend.printDialogs[0].flags, ui::cdlPDNoSelection | ui::cdlPDNoPageNums | ui::cdlPDHidePrintToFile);
    ASSERT_EQ(Printer().documents.size(), 1u);
    ASSERT_EQ(Printer().documents[0].pages.size(), 1u);
    const ui::DisplayList& page = Printer().documents[0].pages[0];
    for (const char* text :
         {"K10013BP0N", "UNMOUNTED STARTING TORQUE DUE TO PRELOAD", "PRELOAD IN INCHES", "\"N\" PRELOAD RANGE IN GREY",
          "Notes:", "1.) \"Starting torque\" is defined as the amount of torque to initiate rotation.",
          "do not include", " the following:", "d. Environmental factors such as thermal gradiants within the bearing.",
          "3.) Although the graph shows a maximum preload value of  .005 inches, this does not guarantee",
          "     that the K10013BP bearing can be safely preloaded to that value, it is shown for reference only.",
          "Tarnova-MM version 1.00 Footer", "Printed: 12/12/2026 1:05:09 PM"})
        EXPECT_TRUE(HasText(page, text)) << text;
    // The printout carries the same two band rectangles as the screen.
    EXPECT_EQ(BandRects(page).size(), 2u);
}

TEST_F(TorqueScreen, AFailedPrintSaysSoAndACancelledOneSaysNothing) {
    Enter("K10013XP0");
    Form23& f = Open();
    // A false answer cancels the print dialog: no message and no document.
    backend.printAnswers.push_back(false);
    f.Command5.Click();
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(Printer().documents.empty());
    // failNext makes the next print fail: one message and no document kept.
    Printer().failNext = true;
    f.Command5.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].prompt.find("was not printed"), std::string::npos);
    EXPECT_TRUE(Printer().documents.empty());
}

}  // namespace
}  // namespace tmm::testing
