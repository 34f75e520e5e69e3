// The load-life report: the saved RTF document against golden files (clock fixed) for each style
// in both unit systems, with and without speed; the save dialog, a cancelled and a failed save;
// the printout's page as the printer recorded it, with and without the internal details; a
// cancelled and a failed print. TMM_UPDATE_GOLDEN=1 rewrites the golden files (support/golden.h).
#include "loadlife/load_life_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife/screens/load_life_printout.h"
#include "loadlife_fixture.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "runtime/numbers.h"
#include "shell/screens/form2_document_viewer.h"
#include "support/files.h"
#include "support/golden.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;
using loadlife::Form19;

// The leftmost x of a drawing item, device twips.
double LeftOf(const ui::DrawItem& item) {
    struct Left {
        double operator()(const ui::LineItem& i) const { return std::min(i.from.x, i.to.x); }
        double operator()(const ui::RectItem& i) const { return std::min(i.corner1.x, i.corner2.x); }
        double operator()(const ui::EllipseItem& i) const { return i.center.x - i.radiusX; }
        double operator()(const ui::PolygonItem& i) const {
            double x = 1e9;
            for (const ui::PointF& p : i.points) x = std::min(x, p.x);
            return x;
        }
        double operator()(const ui::PointItem& i) const { return i.at.x; }
        double operator()(const ui::TextItem& i) const { return i.at.x; }
        double operator()(const ui::ImageItem& i) const { return i.topLeft.x; }
    };
    return std::visit(Left{}, item);
}

class LoadLifeReportTest : public LoadLifeTest {
protected:
    Form19& Solve(const std::string& partNumber, const std::string& units, float radial, float axial, float moment,
                  float speed) {
        Bearing(partNumber, units);
        Loads(radial, axial, moment, speed);
        loadlife::ShowLoadLifeResults(program);
        Form19& f = program.form<Form19>();
        EXPECT_TRUE(f.HasResult());
        return f;
    }
    // Saves through the screen's Save button into the installation's save folder.
    fs::path Save(Form19& f, const std::string& name) {
        const fs::path target = root / "save" / name;
        fs::create_directories(target.parent_path());
        backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 1});
        f.Command4.Click();
        return target;
    }
    // The texts of the printed page in order.
    std::vector<const ui::TextItem*> PrintedTexts() const {
        std::vector<const ui::TextItem*> out;
        auto* device = dynamic_cast<ui::HeadlessPrintDevice*>(backend.printDevice.get());
        if (device == nullptr || device->documents.empty()) return out;
        for (const ui::DrawItem& item : device->documents.back().pages.at(0))
            if (auto* t = std::get_if<ui::TextItem>(&item)) out.push_back(t);
        return out;
    }
    const ui::TextItem* Find(const std::string& text) const {
        for (const ui::TextItem* t : PrintedTexts())
            if (t->text == text) return t;
        return nullptr;
    }
};

TEST_F(LoadLifeReportTest, SavedDocumentsMatchTheirGoldenFiles) {
    struct Case {
        const char* partNumber;
        const char* units;
        float radial, axial, moment, speed;
        const char* golden;
    };
    const std::vector<Case> cases = {
        {"K10013CP0", "US", 500, 0, 0, 1500, "radial_us"},
        {"K10013CP0", "METRIC", 2000, 0, 0, 0, "radial_metric"},
        {"K10013XP0", "US", 300, 200, 100, 0, "four_point_us"},
        {"K10013XP0", "METRIC", 1500, 900, 10, 90000, "four_point_metric"},
        {"K10013BR0M", "US", 400, 300, 0, 2500, "duplex_us"},
        {"K10013BR0M", "METRIC", 1800, 1300, 0, 0, "duplex_metric"},
    };
    state().extras.footerText = " Tarnova {test} \\ footer";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        program.form<Form19>().Hide();
        backend.messages.clear();
        Form19& f = Solve(c.partNumber, c.units, c.radial, c.axial, c.moment, c.speed);
        const fs::path saved = Save(f, std::string(c.golden) + ".rtf");
        ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        EXPECT_EQ(state().lastSavedFileName, saved.string());
        EXPECT_EQ(state().files.OpenCount(), 0);
        EXPECT_TRUE(MatchesGolden(ReadBytes(saved), GoldenPath(std::string(c.golden) + ".rtf")));
    }
}

TEST_F(LoadLifeReportTest, SaveDialogCancelAndFailure) {
    Form19& f = Solve("K10013CP0", "US", 500, 0, 0, 1500);
    // Cancel: nothing written, nothing remembered.
    f.Command4.Click();
    ASSERT_EQ(backend.saveDialogs.size(), 1u);
    const ui::FileDialogRequest& r = backend.saveDialogs[0];
    EXPECT_EQ(r.fileName, "K10013CP0-load.rtf");
    EXPECT_EQ(r.filter, "Rich Text Files (*.rtf)|*.rtf");
    EXPECT_EQ(r.initDir, root / "save");
    EXPECT_TRUE(state().lastSavedFileName.empty());
    EXPECT_TRUE(backend.messages.empty());

    // A folder that does not exist: the failure is said, no file or scrap is left, the pointer is
    // back to normal and file 1 is closed.
    const fs::path missing = root / "no such folder" / "x.rtf";
    backend.saveAnswers.push_back(ui::FileDialogAnswer{missing, 1});
    f.Command4.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "Save Load-Life Results");
    EXPECT_EQ(backend.messages[0].prompt.rfind("The load-life results were not saved to ", 0), 0u);
    EXPECT_FALSE(fs::exists(missing.parent_path()));
    EXPECT_TRUE(state().lastSavedFileName.empty());
    EXPECT_EQ(program.form<shell::Form2>().MousePointer(), 0);
    EXPECT_EQ(state().files.OpenCount(), 0);

    // An existing file is replaced whole, and nothing but the report is left in the folder.
    const fs::path target = root / "save" / "again.rtf";
    fs::create_directories(target.parent_path());
    WriteBytes(target, std::string(100000, 'x'));
    backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 1});
    f.Command4.Click();
    EXPECT_EQ(ReadBytes(target).rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(ReadBytes(target).find('x' + std::string(50, 'x')), std::string::npos);
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(target.parent_path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(LoadLifeReportTest, PrintedPageWithAndWithoutInternalDetails) {
    Form19& f = Solve("K10013XP0", "US", 300, 200, 100, 1500);
    f.Command3.Click();
    ASSERT_EQ(backend.printDialogs.size(), 1u);
    EXPECT_EQ(backend.printDialogs[0].flags, 0x10000C);
    auto* device = dynamic_cast<ui::HeadlessPrintDevice*>(backend.printDevice.get());
    ASSERT_EQ(device->documents.size(), 1u);
    ASSERT_EQ(device->documents[0].pages.size(), 1u);
    // Without the internal details switch none of their lines is printed.
    for (const ui::TextItem* t : PrintedTexts())
        EXPECT_NE(t->text.rfind("Percentage of Dynamic Capacity", 0), 0u) << t->text;
    for (const ui::TextItem* t : PrintedTexts()) EXPECT_GT(t->at.y, 2000) << t->text;  // nothing above the title

    const ui::TextItem* title = Find("RESULTS OF LOAD-LIFE CALCULATION FOR : ");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->font.size, 14);
    const ui::TextItem* part = Find("K10013XP0");
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->font.underline);
    EXPECT_EQ(part->at.y, title->at.y);
    // The logo where a portrait page has it (x 8400 of 11550 units across the printable width).
    // The logo is drawn first, then the line from (0, 0) to (1, 1).
    const ui::DisplayList& page = device->documents[0].pages[0];
    std::size_t line = 0;
    while (line < page.size() && !std::holds_alternative<ui::LineItem>(page[line])) ++line;
    ASSERT_LT(line, page.size());
    EXPECT_GT(line, 0u);
    EXPECT_EQ(std::get<ui::LineItem>(page[line]).from, (ui::PointF{0, 0}));
    for (std::size_t i = 0; i < line; ++i) EXPECT_GE(LeftOf(page[i]), 8400.0 * 11520 / 11550 - 1);
    // Loads and sizes, the speed line and the life lines, the safety factor in dark red.
    ASSERT_NE(Find("Radial Load ="), nullptr);
    ASSERT_NE(Find("300 pounds"), nullptr);
    ASSERT_NE(Find("100 inch-lbs."), nullptr);
    ASSERT_NE(Find("1,500 RPM"), nullptr);
    const ui::TextItem* safety = nullptr;
    for (const ui::TextItem* t : PrintedTexts())
        if (t->text.rfind("Static Safety Factor is =  ", 0) == 0) safety = t;
    ASSERT_NE(safety, nullptr);
    EXPECT_EQ(safety->color, ui::RGB(128, 0, 0));
    EXPECT_TRUE(safety->font.bold);
    const ui::TextItem* speed = Find(state().life.speedLimitMessage);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->font.size, 10);
    ASSERT_NE(Find("Printed: 12/12/2026 1:05:09 PM"), nullptr);
    int subscripts = 0;
    for (const ui::TextItem* t : PrintedTexts())
        if (t->text == "10" && t->font.size == 8) ++subscripts;
    EXPECT_EQ(subscripts, 2);  // revolutions and hours

    // With the internal details: four lines above the title.
    state().extras.showInternalDetails = -1;
    f.Command3.Click();
    ASSERT_EQ(device->documents.size(), 2u);
    std::vector<std::string> above;
    for (const ui::TextItem* t : PrintedTexts())
        if (t->at.y < 2000) above.push_back(t->text);
    ASSERT_EQ(above.size(), 4u);
    EXPECT_EQ(above[0], "Percentage of Dynamic Capacity = 8.4 %");
    EXPECT_EQ(above[1], "Speed factor =  1 ");
    EXPECT_EQ(above[2], "Maximum Capacity = 4,136 pounds");
    EXPECT_EQ(above[3], "Maximum Load or Reaction = 24 pounds");
}

// The logo's x follows the page's orientation: 8400 of the 11550 units across on a portrait page,
// 7900 on a landscape one (where the printable width is the paper's length). The logo is a
// metafile played into the page before the line from (0, 0) to (1, 1); its leftmost stroke stands
// at the same place within the logo on both pages.
TEST_F(LoadLifeReportTest, LogoStandsByThePageOrientation) {
    Form19& f = Solve("K10013XP0", "US", 300, 200, 100, 1500);
    const ui::Picture& logo = program.form<report::Form17>().Picture3.picture();
    ASSERT_FALSE(logo.IsEmpty());
    const struct {
        ui::PrinterOrientation orientation;
        double printableWidth;  // device twips
        double logoX;           // page units
    } cases[] = {{ui::PrinterOrientation::Portrait, 12240 - 720, 8400},
                 {ui::PrinterOrientation::Landscape, 15840 - 720, 7900}};
    std::vector<double> strokeInLogo;  // page units from the logo's left edge
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logoX);
        auto device = std::make_shared<ui::HeadlessPrintDevice>();
        ui::Printer printer(device);
        printer.SetOrientation(c.orientation);
        loadlife::PrintLoadLifeResults(state(), printer, logo, f.Picture1.picture());
        ASSERT_EQ(device->documents.size(), 1u);
        const ui::DisplayList& page = device->documents[0].pages.at(0);
        double left = 1e9;
        std::size_t i = 0;
        for (; i < page.size(); ++i) {
            const auto* line = std::get_if<ui::LineItem>(&page[i]);
            if (line != nullptr && line->from == ui::PointF{0, 0}) break;
            left = std::min(left, LeftOf(page[i]));
        }
        ASSERT_LT(i, page.size());
        ASSERT_GT(i, 0u);
        strokeInLogo.push_back(left * 11550 / c.printableWidth - c.logoX);
    }
    EXPECT_NEAR(strokeInLogo[0], strokeInLogo[1], 1);
    EXPECT_GE(strokeInLogo[0], -1);
    EXPECT_LT(strokeInLogo[0], 2863);
}

TEST_F(LoadLifeReportTest, SpeedZeroPrintsNoSpeedLineButTheDiagramCarriesIt) {
    state().style.styleTitle = "RADIAL CONTACT";
    Form19& f = Solve("K10013CP0", "METRIC", 2000, 0, 0, 0);
    f.Command3.Click();
    EXPECT_EQ(Find("Speed ="), nullptr);
    EXPECT_NE(Find("0 RPM"), nullptr);
    EXPECT_NE(Find("2,000 N"), nullptr);
    // A radial contact run states no moment (or axial) load: not in the lines, not on the diagram.
    int moments = 0;
    for (const ui::TextItem* t : PrintedTexts()) moments += t->text == "0 N-m";
    EXPECT_EQ(moments, 0);
    for (const ui::TextItem* t : PrintedTexts()) EXPECT_EQ(t->text.find("Life in Hours"), std::string::npos);
}

// The loads written on the diagram are those the run states, by the run's own style, whatever
// style the wizard was last given: a four-point run after a radial-contact search writes all
// four values, a radial-contact run after a four-point search the radial load and speed alone.
TEST_F(LoadLifeReportTest, TheDiagramStatesTheLoadsOfTheRunsOwnStyle) {
    struct Case {
        const char* partNumber;
        const char* wizardStyle;
        int radialAndAxial, moments;  // "400 N" and "10 N-m" printed: the table's and the diagram's
    };
    for (const Case& c :
         {Case{"K18513XP0", "RADIAL CONTACT", 4, 2}, Case{"K10013CP0", "4-POINT CONTACT", 2, 0}}) {
        SCOPED_TRACE(c.partNumber);
        program.form<Form19>().Hide();
        state().style.styleTitle = c.wizardStyle;
        Form19& f = Solve(c.partNumber, "METRIC", 400, 400, 10, 1000);
        f.Command3.Click();
        int loads = 0, moments = 0, speeds = 0;
        for (const ui::TextItem* t : PrintedTexts()) {
            loads += t->text == "400 N";
            moments += t->text == "10 N-m";
            speeds += t->text == "1,000 RPM";
        }
        EXPECT_EQ(loads, c.radialAndAxial);
        EXPECT_EQ(moments, c.moments);
        EXPECT_EQ(speeds, 2);
    }
}

// Hours beyond the digits the load pattern can give a 32-bit figure (10 million or more), or below
// its last digit (under half an hour), are written in exponent form with the figure's own 7 digits,
// on paper and in the document; ordinary hours keep the pattern. Never "0" for a life.
TEST_F(LoadLifeReportTest, HoursBeyondThePatternAreWrittenInExponentForm) {
    Form19& f = Solve("K10013XP0", "US", 300, 200, 100, 1500);
    const fs::path target = root / "save" / "hours.rtf";
    fs::create_directories(target.parent_path());
    const struct {
        float hours;
        const char* text;
    } cases[] = {{1.003139e29f, "1.003139E+29"}, {46795708, "4.679571E+07"}, {123456789.0f, "1.234568E+08"},
                 {999999900.0f, "9.999999E+08"},    {0.3f, "3.000000E-01"},   {5.555556e-31f, "5.555556E-31"},
                 {12345.6f, "12,346"},           {9999999, "9,999,999"},   {0.5f, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        state().life.l10LifeHours = c.hours;
        state().life.l10LifeHoursFigure = c.hours;
        auto device = std::make_shared<ui::HeadlessPrintDevice>();
        ui::Printer printer(device);
        loadlife::PrintLoadLifeResults(state(), printer, {}, f.Picture1.picture());
        ASSERT_EQ(device->documents.size(), 1u);
        int found = 0;
        for (const ui::DrawItem& item : device->documents[0].pages.at(0))
            if (auto* t = std::get_if<ui::TextItem>(&item))
                found += t->text == std::string(" Life in Hours =  ") + c.text;
        EXPECT_EQ(found, 1);
        loadlife::WriteLoadLifeReport(state(), target);
        EXPECT_NE(ReadBytes(target).find(std::string("Life in Hours = \\tab ") + c.text + "}"),
                  std::string::npos);
    }
}

// The hours of a run as the window, the printout and the document state them: K18513XP0 under
// 400 N radial and axial at 10 rpm lasts 2.8077E+10 revolutions, 46,795,708 hours, written with the
// window's 7 digits (not "4.680E+07"); at 3E+38 rpm the revolutions per hour lie beyond a 32-bit
// number, and its few revolutions last 5.6E-31 hours, not "0".
TEST_F(LoadLifeReportTest, TheHoursOfARunAreItsRevolutionsOverItsSpeed) {
    const struct {
        const char* partNumber;
        const char* units;
        float radial, axial, speed;
        const char* hours;  // as written; null: a figure of its own, checked against the revolutions
    } cases[] = {
        {"K18513XP0", "METRIC", 400, 400, 10, "4.679571E+07"},
        {"K10013CP0", "US", 500, 0, 3e38f, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partNumber);
        program.form<Form19>().Hide();
        Form19& f = Solve(c.partNumber, c.units, c.radial, c.axial, 0, c.speed);
        const double revs = rt::Val(f.Label8.Caption().substr(11));  // "L10 LIFE =  <revs> REVOLUTIONS"
        const double hours = revs / (static_cast<double>(c.speed) * 60);
        // The figure after `label` up to `end` in `text`, as written.
        const auto after = [](const std::string& text, const std::string& label, const std::string& end) {
            const std::size_t at = text.find(label);
            if (at == std::string::npos) return std::string("(no " + label + ")");
            const std::size_t from = at + label.size();
            return text.substr(from, text.find(end, from) - from);
        };
        f.Command3.Click();
        std::string printed = "(not printed)";
        for (const ui::TextItem* t : PrintedTexts())
            if (t->text.rfind(" Life in Hours =  ", 0) == 0) printed = after(t->text, " Life in Hours =  ", "\n");
        const std::string doc = ReadBytes(Save(f, "run hours.rtf"));
        const std::string written[] = {after(f.Label9.Caption(), "L10 LIFE =  ", " HOURS"), printed,
                                       after(doc, "Life in Hours = \\tab ", "}")};
        for (const std::string& text : written) {
            EXPECT_NEAR(rt::Val(text), hours, hours * 1e-6) << text;
            if (c.hours != nullptr) {
                EXPECT_EQ(text, c.hours);
            }
        }
    }
}

// A life between a twentieth and half an hour: the window rounds it to a tenth (".2 HOURS"); the
// printout and the document write the hours themselves, the revolutions over 60 times the speed,
// not the tenth padded out to 7 digits ("2.000000E-01"). K18513XP0 under 400 N radial and axial
// lasts 2.807742E+10 revolutions.
TEST_F(LoadLifeReportTest, HoursUnderHalfAnHourAreWrittenWithTheirOwnDigits) {
    const struct {
        float speed;
        const char* window;
        const char* written;
    } cases[] = {{2e9f, " .2", "2.339785E-01"}, {5e9f, " .1", "9.359141E-02"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        program.form<Form19>().Hide();
        Form19& f = Solve("K18513XP0", "METRIC", 400, 400, 0, c.speed);
        EXPECT_EQ(f.Label8.Caption(), "L10 LIFE =  2.807742E+10 REVOLUTIONS");
        const double hours = state().life.l10LifeRevs / (60.0 * c.speed);
        EXPECT_NEAR(rt::Val(c.written), hours, hours * 5e-7);
        EXPECT_EQ(f.Label9.Caption(), std::string("L10 LIFE = ") + c.window + " HOURS");
        f.Command3.Click();
        EXPECT_NE(Find(std::string(" Life in Hours =  ") + c.written), nullptr);
        const std::string doc = ReadBytes(Save(f, "short life.rtf"));
        EXPECT_NE(doc.find(std::string("Life in Hours = \\tab ") + c.written + "}"), std::string::npos);
    }
}

TEST_F(LoadLifeReportTest, PrintCancelAndFailure) {
    Form19& f = Solve("K10013CP0", "US", 500, 0, 0, 1500);
    auto* device = dynamic_cast<ui::HeadlessPrintDevice*>(backend.printDevice.get());
    backend.printAnswers = {false};
    f.Command3.Click();
    EXPECT_TRUE(device->documents.empty());
    EXPECT_TRUE(backend.messages.empty());
    device->failNext = true;
    f.Command3.Click();
    EXPECT_TRUE(device->documents.empty());
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "Print Load-Life Results");
    // The next print goes through.
    f.Command3.Click();
    EXPECT_EQ(device->documents.size(), 1u);
}

TEST_F(LoadLifeReportTest, NoResultDisablesPrintAndSave) {
    Form19& f = Solve("K10013CP0", "US", 500, 0, 0, 1500);
    f.Hide();
    Loads(-1, 0, 0, 0);
    loadlife::ShowLoadLifeResults(program);
    EXPECT_FALSE(f.Command3.Enabled());
    EXPECT_FALSE(f.Command4.Enabled());
    f.Command4.Click();  // a disabled button does nothing
    EXPECT_TRUE(backend.saveDialogs.empty());
}

}  // namespace
}  // namespace tmm::testing
