// The saved search report: golden documents (clock fixed) for 1, 29 and 30 rows with and without
// a speed, sorted and unsorted; the page breaks; the save dialog, a failed save and a cancelled
// one, through the results screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "selection/catalogue_search.h"
#include "selection/screens/form13_list_sort.h"
#include "selection/screens/form15_search_results.h"
#include "selection/search_report.h"
#include "selection/wizard_styles.h"
#include "runtime/text.h"
#include "support/files.h"
#include "support/golden.h"
#include "ui/common_dialog.h"
#include "ui/printer.h"
#include "wizard_fixture.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// The logo of a page break names its picture by the installation folder's path, which differs
// from run to run: the golden documents hold a placeholder for the two lines of that name.
std::string WithoutInstallPath(std::string doc) {
    const std::string key = "{\\sp{\\sn pibName}{\\sv \\'";
    for (std::size_t at = doc.find(key); at != std::string::npos; at = doc.find(key, at + 1)) {
        const std::size_t eol1 = doc.find("\r\n", at);
        const std::size_t eol2 = doc.find("\r\n", eol1 + 2);
        doc.replace(at, eol2 - at, "{\\sp{\\sn pibName}{\\sv <installation folder>\\pictures\\VELMAR485.wmf}}");
    }
    return doc;
}

class SearchReportTest : public WizardTest {
protected:
    SearchReportTest() { CopyContent("bkground/logo.bmp"); }

    // `rows` listed bearings of the style in area `area`, as the search writes them.
    void Fill(int area, int rows, float speed, float axial = 200, float minBore = 1) {
        State& s = state();
        const auto& c = selection::kStyleChoices[area];
        s.style = {c.title, c.family, -1};
        s.sizes = {minBore, 10, 0.25f, 1.5f, 0, 0, 0, 0, -1, 0};
        s.loads = {500, axial, -50, 0, axial * s.units.factorForce, 0, speed, -1, 0};
        s.search.resultRowCount = static_cast<std::int16_t>(rows + 1);
        for (int r = 1; r <= rows; ++r) {
            auto& cells = s.search.searchResults[r];
            const std::string pn = "K" + std::to_string(10 + r) + "008" + c.letter + (c.family[0] == 'A' ? "R0A" : "P0");
            cells = {"", pn, r % 3 == 0 ? " 1500" : " 9000", " 1.234568E+08", " 1371", "2.0000", "2.6299", "0.3150",
                     r % 2 ? "YES " : "CALL"};
            if (c.family[0] == 'A' && rt::Right(c.title, 7) == "SPACERS") cells[1] += " W/ 0.8701 spacers";
        }
        s.search.basis = RecordBasis(s, selection::kSearchInputs, true, selection::SearchEntries(s));
        s.search.conditions = selection::SearchConditionsOf(s);
    }
    std::string Save(const std::string& name) {
        const fs::path out = root / "save" / name;
        fs::create_directories(out.parent_path());
        selection::WriteSearchReport(state(), out);
        return ReadBytes(out);
    }
};

TEST_F(SearchReportTest, GoldenDocuments) {
    struct Case {
        const char* golden;
        int area, rows;
        float speed;
        bool sorted;
    };
    const std::vector<Case> cases = {
        {"search_1_row_speed", 4, 1, 1200, false},   {"search_1_row_no_speed", 1, 1, 0, false},
        {"search_29_rows_speed", 3, 29, 1200, true}, {"search_30_rows_speed", 0, 30, 1200, false},
        {"search_30_rows_no_speed", 5, 30, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Fill(c.area, c.rows, c.speed);
        state().search.isResultListSorted = c.sorted ? 1 : 0;  // the saved report has no sort line
        const std::string doc = WithoutInstallPath(Save(std::string(c.golden) + ".rtf"));
        EXPECT_TRUE(MatchesGolden(doc, GoldenPath(std::string(c.golden) + ".rtf")));
    }
}

TEST_F(SearchReportTest, PagesOfTwentyNineRowsAndWhatTheSpeedDecides) {
    for (auto [rows, breaks] : {std::pair{29, 0}, {30, 1}, {58, 1}, {59, 2}}) {
        SCOPED_TRACE(rows);
        Fill(4, rows, 1200);
        const std::string doc = Save("r.rtf");
        EXPECT_EQ(Count(doc, "\\page }"), breaks);
        EXPECT_EQ(Count(doc, "RESULTS OF BEARING SEARCH FOR : "), breaks + 1);
        EXPECT_EQ(Count(doc, "{\\cf1 K"), rows);
    }
    Fill(4, 3, 1500);  // limits 9000, 9000, 1500: none below the speed
    EXPECT_EQ(Count(Save("r.rtf"), "Over Speed!"), 0);
    Fill(4, 3, 1501);
    std::string doc = Save("r.rtf");
    EXPECT_EQ(Count(doc, "\\tab\\tab\\tab\\cf6 Over Speed!}"), 1);
    EXPECT_EQ(Count(doc, "(hours)"), 1);
    EXPECT_EQ(Count(doc, " Speed = \\tab\\tab 1,501 rpm}"), 1);
    Fill(4, 3, 0);
    doc = Save("r.rtf");
    EXPECT_EQ(Count(doc, "Over Speed!"), 0);
    EXPECT_EQ(Count(doc, "(hours)"), 0);
    EXPECT_EQ(Count(doc, "Speed ="), 0);
    // Sets drop the fit-up letter and the spacer note.
    Fill(3, 1, 0);
    EXPECT_EQ(Count(Save("r.rtf"), "{\\cf1 K11008BR0\\tab"), 1);
    EXPECT_EQ(doc.substr(doc.size() - 13), "}{\\par }}}}\r\n");
}

TEST_F(SearchReportTest, SaveThroughTheResultsScreen) {
    Fill(4, 2, 0);
    auto& f = program.form<selection::Form15>();
    state().lastSavedFileName = "before.rtf";

    // Cancelled: nothing written.
    f.Command6.Click();
    ASSERT_EQ(backend.saveDialogs.size(), 1u);
    EXPECT_EQ(backend.saveDialogs[0].fileName, "Search Results.rtf");
    EXPECT_EQ(backend.saveDialogs[0].filter, "Rich Text Files (*.rtf)|*.rtf");
    EXPECT_NE(backend.saveDialogs[0].flags & ui::cdlOFNOverwritePrompt, 0);
    EXPECT_EQ(state().lastSavedFileName, "before.rtf");

    // A folder that does not exist: a message, no file, the last saved name kept.
    const fs::path missing = root / "nowhere" / "r.rtf";
    backend.saveAnswers.push_back(ui::FileDialogAnswer{missing, 1});
    f.Command6.Click();
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(state().lastSavedFileName, "before.rtf");

    // Over an existing file: replaced whole, and named as the last saved document.
    const fs::path target = root / "Search Results.rtf";
    install.Write("Search Results.rtf", "old");
    backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 1});
    f.Command6.Click();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(ReadBytes(target).substr(0, 6), "{\\rtf1");
    EXPECT_EQ(state().lastSavedFileName, target.string());
    for (const auto& e : fs::directory_iterator(root))
        EXPECT_EQ(e.path().filename().string().find(".partial"), std::string::npos) << e.path();
}

// The texts of one printed document (page), in order.
std::vector<const ui::TextItem*> Texts(const ui::PrintDocument& doc) {
    std::vector<const ui::TextItem*> out;
    for (const auto& page : doc.pages)
        for (const auto& item : page)
            if (auto* t = std::get_if<ui::TextItem>(&item)) out.push_back(t);
    return out;
}

std::string Joined(const ui::PrintDocument& doc) {
    std::string all;
    for (const auto* t : Texts(doc)) all += t->text + "|";
    return all;
}

TEST_F(SearchReportTest, PrintoutPagesOfTwentySixRowsEachItsOwnDocument) {
    auto device = std::static_pointer_cast<ui::HeadlessPrintDevice>(backend.printDevice);
    auto& f = program.form<selection::Form15>();
    for (auto [rows, pages] : {std::pair{26, 1}, {27, 2}, {52, 2}}) {
        SCOPED_TRACE(rows);
        device->documents.clear();
        Fill(4, rows, 1200);
        f.Command3.Click();
        ASSERT_EQ(device->documents.size(), static_cast<std::size_t>(pages));
        int listed = 0;
        for (int p = 0; p < pages; ++p) {
            const std::string all = Joined(device->documents[p]);
            EXPECT_EQ(device->documents[p].pages.size(), 1u);
            EXPECT_NE(all.find("Page  " + std::to_string(p + 1) + "  of  " + std::to_string(pages) + " |"),
                      std::string::npos);
            EXPECT_NE(all.find("RESULTS OF BEARING SEARCH FOR : |RADIAL CONTACT|"), std::string::npos);
            EXPECT_NE(all.find("Printed: 12/12/2026 1:05:09 PM|"), std::string::npos);
            for (const auto* t : Texts(device->documents[p]))
                if (t->text.starts_with("K") && t->text.ends_with("CP0")) ++listed;
        }
        EXPECT_EQ(listed, rows);
    }
    EXPECT_EQ(backend.printDialogs.back().flags, 0x10000C);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(SearchReportTest, PrintoutMarksSortAndSpeedColumns) {
    auto device = std::static_pointer_cast<ui::HeadlessPrintDevice>(backend.printDevice);
    auto& f = program.form<selection::Form15>();
    Units("METRIC");
    Fill(4, 3, 1501);  // the third row's limit, 1500, is below the speed
    state().search.isResultListSorted = 1;
    state().search.sortedColumn = 8;
    state().search.sortedDirection = "DOWN";
    f.Command3.Click();
    ASSERT_EQ(device->documents.size(), 1u);
    const auto texts = Texts(device->documents[0]);
    std::string all = Joined(device->documents[0]);
    EXPECT_NE(all.find("BEARINGS SORTED IN |DESCENDING |ORDER BY |AVAILABILITY|"), std::string::npos);
    int marks = 0;
    for (const auto* t : texts)
        if (t->text == "Over Speed!") {
            ++marks;
            EXPECT_EQ(t->color, ui::RGB(0, 128, 0));
        }
    EXPECT_EQ(marks, 1);
    EXPECT_NE(all.find(" (hours)|"), std::string::npos);
    // The conditions print with the US patterns; the metric ones are back afterwards.
    EXPECT_NE(all.find("|1.0000 mm|"), std::string::npos);
    EXPECT_EQ(state().units.formatLength, "###0.000");
    EXPECT_EQ(state().units.formatLoad, "#,##0");

    // Without a speed: no hours, no marks, the availability further left; unsorted: no sort line.
    device->documents.clear();
    Fill(4, 3, 0);
    state().search.isResultListSorted = 0;
    f.Command3.Click();
    all = Joined(device->documents[0]);
    EXPECT_EQ(all.find("Over Speed!"), std::string::npos);
    EXPECT_EQ(all.find("(hours)"), std::string::npos);
    EXPECT_EQ(all.find("SORTED"), std::string::npos);
    double yesX = -1, numberX = -1;
    for (const auto* t : Texts(device->documents[0])) {
        if (t->text == "YES " && yesX < 0) yesX = t->at.x;
        if (t->text == "NUMBER") numberX = t->at.x;
    }
    EXPECT_NEAR(yesX / numberX, 5490.0 / 400, 0.01);

    // Cancel prints nothing; a printer that fails says so.
    device->documents.clear();
    backend.printAnswers = {false};
    f.Command3.Click();
    EXPECT_TRUE(device->documents.empty());
    device->failNext = true;
    f.Command3.Click();
    const auto messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].substr(0, 37), "The search results were not printed: ");
    EXPECT_EQ(state().units.formatLength, "###0.000");
}

TEST_F(SearchReportTest, PrintoutKeepsASetsSpacerNoteInItsColumn) {
    auto device = std::static_pointer_cast<ui::HeadlessPrintDevice>(backend.printDevice);
    auto& f = program.form<selection::Form15>();
    for (int area : {3, 5}) {  // back-to-back and face-to-face with spacers
        SCOPED_TRACE(area);
        device->documents.clear();
        Fill(area, 3, 1200);
        f.Command3.Click();
        ASSERT_EQ(device->documents.size(), 1u);
        const auto texts = Texts(device->documents[0]);
        int rows = 0;
        for (const auto* t : texts) {
            if (t->text.find(" spacers") == std::string::npos) continue;
            ++rows;
            EXPECT_EQ(t->text.substr(10), " W/ 0.8701 spacers");  // printed whole
            const double right = t->at.x + backend.Metrics().Width(t->font, t->text);
            const ui::TextItem* life = nullptr;
            for (const auto* u : texts)
                if (u->at.y == t->at.y && u->text == "1.235E+08") life = u;
            ASSERT_NE(life, nullptr);
            EXPECT_LT(right, life->at.x) << t->text << " at " << t->font.size << " points";
        }
        EXPECT_EQ(rows, 3);
    }
}

// A load lighter than the last digit of the load pattern is stated as the load the rows were
// searched with, in exponent form, on paper and in the document alike: never as 0 above lives
// computed from it.
TEST_F(SearchReportTest, ALightLoadIsStatedAsTheLoadSearchedWith) {
    auto device = std::static_pointer_cast<ui::HeadlessPrintDevice>(backend.printDevice);
    auto& f = program.form<selection::Form15>();
    for (const char* system : {"US", "METRIC"}) {
        SCOPED_TRACE(system);
        Units(system);
        const std::string unit = state().units.unitLabelForce;
        Fill(1, 2, 0, 0.000001f);  // four-point contact
        device->documents.clear();
        f.Command3.Click();
        ASSERT_EQ(device->documents.size(), 1u);
        const std::string printed = Joined(device->documents[0]);
        EXPECT_NE(printed.find("|Axial Load =  |1.000E-06 " + unit + "|"), std::string::npos) << printed;
        EXPECT_NE(printed.find("|Radial Load = |500 " + unit + "|"), std::string::npos);
        const std::string doc = Save("light.rtf");
        EXPECT_EQ(Count(doc, "\\tab\\tab Axial Load =\\tab\\tab 1.000E-06 " + unit + "}"), 1);
        EXPECT_EQ(Count(doc, "\\tab\\tab 500 " + unit + "}"), 1);
    }
    EXPECT_TRUE(TakeMessages().empty());
}

// A size below the pattern's last digit is stated as searched with, in exponent form as a load
// is, on paper and in the document alike; the other sizes read as the pattern writes them.
TEST_F(SearchReportTest, ATinySizeIsStatedAsTheSizeSearchedWith) {
    auto device = std::static_pointer_cast<ui::HeadlessPrintDevice>(backend.printDevice);
    auto& f = program.form<selection::Form15>();
    const struct {
        const char* system;
        float minBore;
        const char* shown;
        const char* maxOdPrinted;
        const char* maxOdSaved;
    } cases[] = {
        {"US", 0.000001f, "1.000E-06 inches", "10.0000 inches", "10.0000 inches"},
        {"METRIC", 0.00001f, "1.000E-05 mm", "10.0000 mm", "10.000 mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        Units(c.system);
        Fill(1, 2, 0, 200, c.minBore);
        device->documents.clear();
        f.Command3.Click();
        ASSERT_EQ(device->documents.size(), 1u);
        const std::string printed = Joined(device->documents[0]);
        EXPECT_NE(printed.find("|Minimum Bore =  |" + std::string(c.shown) + "|"), std::string::npos) << printed;
        EXPECT_NE(printed.find("|Maximum O.D. =  |" + std::string(c.maxOdPrinted) + "|"), std::string::npos);
        const std::string doc = Save("tiny.rtf");
        EXPECT_EQ(Count(doc, "Minimum Bore = \\tab " + std::string(c.shown) + "\\tab"), 1);
        EXPECT_EQ(Count(doc, "Maximum O.D. =\\tab " + std::string(c.maxOdSaved) + "\\tab"), 1);
    }
    EXPECT_TRUE(TakeMessages().empty());
}

// The list on show and the user's sort stay while the style, sizes, loads and units are those it
// was searched for: a click elsewhere and back keeps them, and Print states the sort it has. Once
// the loads change, the window searches afresh, in catalogue order, and Print claims no sort.
TEST_F(SearchReportTest, TheUsersSortStaysWhileTheSearchIsCurrent) {
    CopyContent();
    auto device = std::static_pointer_cast<ui::HeadlessPrintDevice>(backend.printDevice);
    auto& f = program.form<selection::Form15>();
    auto list = [&f] {
        std::vector<std::string> rows;
        for (int i = 0; i < f.Combo1.ListCount(); ++i) rows.push_back(f.Combo1.List(i));
        return rows;
    };
    auto printed = [&] {
        device->documents.clear();
        f.Command3.Click();
        return device->documents.empty() ? std::string() : Joined(device->documents[0]);
    };
    PickStyle(4);  // radial contact
    TypeSizes("3", "6", "1", "0");
    sizes().Command2.Click();
    TypeLoads("300", "0", "0", "900");
    loads().Command1.Click();
    ASSERT_TRUE(f.Visible());
    const std::vector<std::string> catalogueOrder = list();
    ASSERT_GT(catalogueOrder.size(), 2u);
    EXPECT_EQ(printed().find("SORTED"), std::string::npos);

    f.Command5.Click();  // Sort List: by L10 life, descending
    auto& sort = program.form<selection::Form13>();
    sort.Option3.Click();
    sort.Option6.Click();
    sort.Command1.Click();
    const std::vector<std::string> sorted = list();
    ASSERT_NE(sorted, catalogueOrder);
    TakeMessages();

    menu().Show();  // a click elsewhere, and back
    f.Show();
    EXPECT_EQ(list(), sorted);
    EXPECT_NE(printed().find("BEARINGS SORTED IN |DESCENDING |ORDER BY |L10 LIFE|"), std::string::npos);

    // The loads changed on the load screen and stored from its Main Menu: searched afresh.
    f.Command2.Click();  // Previous: the load screen
    TypeLoads("400", "0", "0", "900");
    loads().Command3.Click();
    f.Show();
    const std::vector<std::string> fresh = list();
    ASSERT_FALSE(fresh.empty());
    EXPECT_NE(fresh, sorted);
    EXPECT_EQ(printed().find("SORTED"), std::string::npos);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace tmm::testing
