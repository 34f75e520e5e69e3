// The catalogue search on a small fixture catalogue and on the shipped one: which rows it finds
// and how it writes them, the speed limit and marks, the sort, the results screen, and every
// catalogue or solver fault it must survive.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalogue/screens/form9_part_number_entry.h"
#include "catalogue/screens/processor_screens.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "selection/catalogue_search.h"
#include "selection/screens/form13_list_sort.h"
#include "selection/screens/form15_search_results.h"
#include "selection/search_report.h"
#include "selection/wizard_styles.h"
#include "selection/wizard_values.h"
#include "solver/solver.h"
#include "shell/screens/form6_units_dialog.h"
#include "support/files.h"
#include "wizard_fixture.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;
using selection::RunCatalogueSearch;
using selection::SearchStatus;

std::string Fields(const std::string& first, int count) {
    std::string line = first;
    for (int i = 1; i < count; ++i) line += ",x";
    return line + "\r\n";
}

// A dimension table: header rows, then rows "part,availability,bore,od,refs,mass,size index,balls".
std::string DimensionTable(const std::string& widthMm, const std::vector<std::string>& rows) {
    std::string t = Fields("0.3", 10) + Fields(widthMm, 10);
    for (const std::string& r : rows) t += r + "\r\n";
    return t;
}

// A speed record: the key line and the value line of 24 fields.
std::string SpeedRecord(const std::string& key, const std::string& fourCoefficients) {
    std::string values = fourCoefficients;
    for (int i = 4; i < 24; ++i) values += ",1";
    return Fields(key, 24) + values + "\r\n";
}

// The search reads no reference diameter or mass: each row gives its pitch diameter for the one and
// a hundredth of a kilogram for the other (lighter than any ring of these sizes).
std::string Row(const std::string& part, int availability, int boreMm, int odMm, int sizeIndex, int balls) {
    const std::string pitch = std::to_string((boreMm + odMm) / 2);
    return part + "," + std::to_string(availability) + "," + std::to_string(boreMm) + "," + std::to_string(odMm) +
           "," + pitch + "," + pitch + "," + pitch + ",0.01," + std::to_string(sizeIndex) + "," + std::to_string(balls);
}

class SearchTest : public WizardTest {
protected:
    SearchTest() {
        WriteFixtureCatalogue();
        state().bearing.partNumber = "K06013CP0";  // the bearing the menu names
        state().bearing.boreIn = 2.3622f;
    }

    void WriteFixtureCatalogue() {
        install.Write("Data Tables/8-C.CSV", DimensionTable("8", {Row("K02008CP0", 1, 20, 36, 1, 19),
                                                              Row("K03008CP0", 2, 30, 46, 2, 25),
                                                              Row("K04008CP0", 0, 40, 56, 3, 31)}));
        install.Write("Data Tables/13-C.CSV", DimensionTable("13", {Row("K05013CP0", 1, 50, 76, 1, 26)}));
        install.Write("Data Tables/20-C.CSV", DimensionTable("20", {Row("K06020CP0", 1, 60, 100, 4, 22)}));
        install.Write("Data Tables/8-X.CSV", DimensionTable("8", {Row("K02008XP0", 1, 20, 36, 1, 19)}));
        install.Write("Data Tables/13-X.CSV", DimensionTable("13", {Row("K05013XP0", 1, 50, 76, 2, 26)}));
        // Far larger than any envelope of these tests.
        install.Write("Data Tables/20-X.CSV", DimensionTable("20", {Row("K40020XP0", 1, 400, 440, 4, 70)}));
        install.Write("Data Tables/8-A.CSV", DimensionTable("8", {Row("K02008AR0", 1, 20, 36, 1, 21)}));
        install.Write("Data Tables/13-A.CSV", DimensionTable("13", {Row("K05013AR0", 2, 50, 76, 2, 27)}));
        install.Write("Data Tables/20-A.CSV", DimensionTable("20", {Row("K40020AR0", 1, 400, 440, 4, 70)}));
        std::string cls0 = Fields("BORE MM", 10);
        for (int bore : {20, 30, 40, 50, 55, 60, 200})
            cls0 += std::to_string(bore) + ",-0.0004,-0.0004,0.0005,0.0005,0.0008,0.0008," +
                    std::to_string(bore) + "e-5," + std::to_string(bore + 40) + "e-5,-0.005\r\n";
        install.Write("Data Tables/cls0.csv", cls0);
        // The record keyed "P" (or "R") holds the coefficients.
        install.Write("Data Tables/SPEEDC.csv", SpeedRecord("Q", "1,1,1,1") + SpeedRecord("P", "10,9,8,7"));
        install.Write("Data Tables/SPEEDA.csv", SpeedRecord("P", "1,1,1,1") + SpeedRecord("R", "6,5,4,3"));
        install.Write("Data Tables/SPEEDX.csv", SpeedRecord("M", "1,1,1,1") + SpeedRecord("M", "2,2,2,2") +
                                                SpeedRecord("P", "12,11,10,9") + SpeedRecord("P", "8,7,6,5"));
        // The separator and fit-up letter of every listed bearing, as its typed number reads them.
        install.Write("Data Tables/XSEPARATOR.CSV", "M,\"M= Machined\",MACH\r\nP,\"P= Snap-In\",SNAP\r\n");
        install.Write("Data Tables/ASEPARATOR.CSV", "P,\"P= Snap-In\",SNAP\r\nR,\"R= Ring\",RING\r\n");
        install.Write("Data Tables/Fitnumber.doc", "A,0.0000,0.0002,Clearance\r\n");
        CopyContent("overlays");  // the separators' drawings
    }

    // The wizard's choice, set as its screens leave it (US units).
    void Choose(int area, float minBore, float maxOd, float minHeight, float maxHeight, float radial,
                float axial = 0, float moment = 0, float speed = 0) {
        State& s = state();
        const auto& c = selection::kStyleChoices[area];
        s.style = {c.title, c.family, -1};
        s.bearing.styleLetter = c.letter;
        s.sizes = {minBore, maxOd, minHeight, maxHeight, 0, 0, 0, 0, -1, 0};
        selection::ComputeInchEnvelope(s);
        s.loads.radialLoad = radial;
        s.loads.axialLoad = axial;
        s.loads.momentLoad = moment;
        s.loads.speedRpm = speed;
        selection::ComputeInternalLoads(s);
        s.loads.hasLoadCase = -1;
    }
    selection::SearchOutcome Search() {
        return RunCatalogueSearch(state(), program.messages());
    }
    // The shipped catalogue in place of the fixture (the processor needs all of it).
    void UseShippedCatalogue() {
        std::filesystem::remove_all(root / "Data Tables");
        CopyContent("Data Tables");
        CopyContent("overlays");
    }
    std::vector<std::string> Column(int column) {
        std::vector<std::string> out;
        for (int r = 1; r < state().search.resultRowCount; ++r) out.push_back(state().search.searchResults[r][column]);
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST_F(SearchTest, EnvelopeEdgesAreInclusiveAndTheOrderIsTheCatalogues) {
    struct Case {
        const char* what;
        int area;
        float minBore, maxOd, minHeight, maxHeight;
        Strings parts;
    };
    const float mm = 1 / 25.4f;
    const std::vector<Case> cases = {
        {"radial, all", 4, 0, 10, 0, 1, {"K02008CP0", "K03008CP0", "K04008CP0", "K05013CP0", "K06020CP0"}},
        {"radial, edges on the bore and outer diameter", 4, 30 * mm, 76 * mm, 0, 1,
         {"K03008CP0", "K04008CP0", "K05013CP0"}},
        {"radial, width on both height limits", 4, 0, 10, 13 * mm, 13 * mm, {"K05013CP0"}},
        {"four-point", 1, 0, 10, 8 * mm, 13 * mm, {"K02008XP0", "K05013XP0"}},
        {"pairs without spacers: 2 w between the heights", 0, 0, 10, 16 * mm, 16 * mm, {"K02008BR0A"}},
        {"pairs with spacers: no minimum height", 3, 0, 10, 5, 26 * mm,
         {"K02008BR0A W/ 0.3937 spacers", "K05013BR0A W/ 0.0000 spacers"}},
        {"face-to-face with spacers", 5, 0, 1.5f, 0, 1, {"K02008FR0A W/ 0.3701 spacers"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(c.area, c.minBore, c.maxOd, c.minHeight, c.maxHeight, 10, 5);
        const auto out = Search();
        EXPECT_EQ(out.status, SearchStatus::Listed);
        EXPECT_EQ(Column(1), c.parts);
        EXPECT_EQ(out.listRows.size(), c.parts.size());
        EXPECT_TRUE(TakeMessages().empty());
    }
    // Heights: single width, the pair's 2 w, the maximum height as entered for spacers.
    Choose(4, 0, 10, 0, 1, 10);
    Search();
    EXPECT_EQ(Column(7), (Strings{"0.3150", "0.3150", "0.3150", "0.5118", "0.7874"}));
    EXPECT_EQ(Column(5)[0], "0.7874");
    EXPECT_EQ(Column(6)[0], "1.4173");
    EXPECT_EQ(Column(8), (Strings{"YES ", "CALL", "NO  ", "YES ", "YES "}));
    Choose(0, 0, 10, 0, 2, 10, 5);
    Search();
    EXPECT_EQ(Column(7), (Strings{"0.6299", "1.0236"}));
    Choose(5, 0, 10, 0, 1.25f, 10, 5);
    Search();
    EXPECT_EQ(Column(7), (Strings{"1.2500", "1.2500"}));
}

// A catalogue size and a typed limit are the same size when they agree to the places shown;
// a limit one unit of the last shown place beyond it leaves that bearing out (K05013CP0: 50 mm
// bore, 76 mm outer diameter; 1.9685 and 2.9921 in).
TEST_F(SearchTest, ALimitOneShownUnitBeyondACatalogueSizeLeavesThatBearingOut) {
    struct Case {
        const char* units;
        const char *minBore, *maxOd;
        Strings parts;
    };
    const Case cases[] = {
        {"METRIC", "50", "100", {"K05013CP0", "K06020CP0"}},
        {"METRIC", "50.001", "100", {"K06020CP0"}},
        {"METRIC", "30", "76", {"K03008CP0", "K04008CP0", "K05013CP0"}},
        {"METRIC", "30", "75.999", {"K03008CP0", "K04008CP0"}},
        {"US", "1.9685", "4", {"K05013CP0", "K06020CP0"}},
        {"US", "1.9686", "4", {"K06020CP0"}},
        {"US", "1.1811", "2.9921", {"K03008CP0", "K04008CP0", "K05013CP0"}},
        {"US", "1.1811", "2.9920", {"K03008CP0", "K04008CP0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.units) + " " + c.minBore + " " + c.maxOd);
        const bool metric = std::string(c.units) == "METRIC";
        Units(c.units);
        PickStyle(4);
        TypeSizes(c.minBore, c.maxOd, metric ? "25" : "1", "0");
        sizes().Command2.Click();
        TypeLoads(metric ? "400" : "90", "", "", "1000");
        loads().Command1.Click();
        EXPECT_EQ(Column(1), c.parts);
        EXPECT_TRUE(TakeMessages().empty());
        program.form<selection::Form15>().Command1.Click();  // Main Menu
    }
}

// The solver is handed the clearance of the candidate's own bore row of cls0.csv: widening that
// row's clearance shortens the listed life, widening every other row's leaves it as it was.
TEST_F(SearchTest, ClearanceComesFromTheCandidatesOwnBore) {
    for (int bore : {20, 50}) {
        SCOPED_TRACE(bore);
        auto listedLife = [&](bool widenOwn, bool widenOthers) {
            std::string cls0 = Fields("BORE MM", 10);
            for (int b : {20, 30, 40, 50, 60}) {
                const int wider = (b == bore ? widenOwn : widenOthers) ? 10 : 1;
                cls0 += std::to_string(b) + ",-0.0004,-0.0004,0.0005,0.0005,0.0008,0.0008," +
                        std::to_string(wider * b) + "e-5," + std::to_string(wider * (b + 40)) + "e-5,-0.005\r\n";
            }
            install.Write("Data Tables/cls0.csv", cls0);
            Choose(4, bore / 25.4f, (bore == 20 ? 36 : 76) / 25.4f, 0, 1, 10);
            Search();
            EXPECT_EQ(state().search.resultRowCount, 2);
            return state().search.resultRowCount == 2 ? rt::Val(Column(3)[0]) : 0.0;
        };
        const double own = listedLife(false, false);
        EXPECT_GT(own, 0);
        EXPECT_EQ(listedLife(false, true), own);
        EXPECT_LT(listedLife(true, false), own);
    }
}

TEST_F(SearchTest, SpeedLimitMarksAndHours) {
    // A light load: the speed factor is 1, so the limit is c x 1000 / bore.
    Choose(4, 0, 1.5f, 0, 1, 1);
    Search();
    ASSERT_EQ(Column(2), (Strings{" 12700"}));  // 10 x 1000 / (20 / 25.4)
    EXPECT_TRUE(Column(4)[0].empty() || Column(4)[0] == " 0");
    const float revs = static_cast<float>(rt::Val(Column(3)[0]));
    EXPECT_GT(revs, 1e9f);

    state().loads.speedRpm = 12700;  // a limit equal to the speed is not marked
    auto out = Search();
    ASSERT_EQ(out.listRows.size(), 1u);
    EXPECT_EQ(out.listRows[0].find("Over Speed"), std::string::npos);
    EXPECT_NE(out.listRows[0].find(" hrs.    STOCK - YES "), std::string::npos);
    EXPECT_NEAR(rt::Val(Column(4)[0]), revs / (12700.0 * 60), revs / (12700.0 * 60) * 1e-6 + 1);

    state().loads.speedRpm = 12701;
    out = Search();
    EXPECT_EQ(out.listRows[0].substr(out.listRows[0].size() - 14), "   Over Speed!");

    // The speed factor bands.
    EXPECT_EQ(selection::SpeedFactorOf(20), 1.0f);
    EXPECT_LT(selection::SpeedFactorOf(20.001), 0.98f);
    EXPECT_GT(selection::SpeedFactorOf(20.001), 0.979f);
    EXPECT_FLOAT_EQ(selection::SpeedFactorOf(150), 0.2f);
    EXPECT_EQ(selection::SpeedFactorOf(400), 0.2f);
    // A heavy load derates the limit.
    Choose(4, 0, 1.5f, 0, 1, 2000);
    Search();
    EXPECT_LT(rt::Val(Column(2)[0]), 12700);
}

// A sort keeps each row's over-speed mark, as the printout of the same list does.
TEST_F(SearchTest, ASortKeepsTheOverSpeedMarks) {
    auto& f = program.form<selection::Form15>();
    PickStyle(4);  // radial contact
    TypeSizes("0", "10", "1", "0");
    sizes().Command2.Click();
    // Limits at a light load: 12700, 7620, 5080, 5080 and 2963 rpm.
    TypeLoads("1", "", "", "6000");
    loads().Command1.Click();
    ASSERT_TRUE(f.Visible());
    ASSERT_EQ(f.Combo1.ListCount(), 5);
    auto marked = [&f] {
        std::map<std::string, bool> out;
        for (int i = 0; i < f.Combo1.ListCount(); ++i) {
            const std::string row = f.Combo1.List(i);
            out[row.substr(0, 9)] = row.size() >= 14 && row.substr(row.size() - 14) == "   Over Speed!";
        }
        return out;
    };
    const std::map<std::string, bool> expected = {{"K02008CP0", false}, {"K03008CP0", false}, {"K04008CP0", true},
                                                  {"K05013CP0", true},  {"K06020CP0", true}};
    EXPECT_EQ(marked(), expected);
    auto& sort = program.form<selection::Form13>();
    for (ui::OptionButton* key : {&sort.Option3, &sort.Option1}) {  // L10 life, then bore descending
        SCOPED_TRACE(key->Caption());
        f.Command5.Click();
        key->Click();
        sort.Option6.Click();
        sort.Command1.Click();
        EXPECT_EQ(marked(), expected);
    }
    EXPECT_EQ(rt::Left(f.Combo1.List(0), 9), "K06020CP0");
    EXPECT_TRUE(TakeMessages().empty());
}

// A speed so slow that the lives cannot be given in hours is refused: no row shows an infinite or
// zero number of hours. A speed typed above 0 that single precision holds as 0 (4.9E-324) is refused
// in the same words, never searched with as no speed. A slow speed that gives hours is searched with.
TEST_F(SearchTest, ASpeedTooSlowToGiveHoursIsRefusedAndListsNothing) {
    auto& f = program.form<selection::Form15>();
    const struct {
        const char* typed;
        const char* said;
    } cases[] = {{"1E-30", "1E-30"}, {"1e-45", "1.401298E-45"}, {"4.9e-324", "4.94065645841247E-324"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        PickStyle(4);  // radial contact
        TypeSizes("0", "1.5", "1", "0");
        sizes().Command2.Click();
        menu().Command6.Click();
        TypeLoads("1", "", "", c.typed);
        loads().Command1.Click();
        EXPECT_EQ(TakeMessages(), Strings{std::string("At a speed of ") + c.said +
                                          " RPM the L10 lives cannot be given in hours: the speed is too low. Please "
                                          "enter a higher speed. | Please correct Speed | " +
                                          std::to_string(ui::OkOnly + ui::Critical)});
        ASSERT_TRUE(f.Visible());
        EXPECT_EQ(state().search.resultRowCount, 1);
        EXPECT_EQ(f.Combo1.ListCount(), 0);
        f.Command2.Click();  // Previous
    }

    TypeLoads("1", "", "", "0.001");
    loads().Command1.Click();
    EXPECT_TRUE(TakeMessages().empty());
    ASSERT_EQ(f.Combo1.ListCount(), 1);
    EXPECT_EQ(f.Combo1.List(0).find("INF"), std::string::npos) << f.Combo1.List(0);
    EXPECT_GT(rt::Val(Column(4)[0]), 1e9);
}

// A life of less than an hour is listed, saved and printed as its figure, never as 0 hours (the
// whole hours of it): K02008CP0 under 1 lb lasts about 1.3E+14 revolutions, less than an hour at
// 1E+14 rpm and about 1E-26 hours at 3E+38 rpm.
TEST_F(SearchTest, ALifeOfLessThanAnHourIsListedAsItsFigure) {
    for (const float speed : {1e14f, 3e38f}) {
        SCOPED_TRACE(speed);
        Choose(4, 0, 1.5f, 0, 1, 1, 0, 0, speed);
        const auto out = Search();
        ASSERT_EQ(out.listRows.size(), 1u);
        const double hours = rt::Val(Column(3)[0]) / (static_cast<double>(speed) * 60);
        ASSERT_LT(hours, 1);
        EXPECT_NEAR(rt::Val(Column(4)[0]), hours, hours * 1e-6);
        // "K02008CP0    <revs> revs.    <hours> hrs.    STOCK - ..."
        const std::string& row = out.listRows[0];
        const std::size_t hrs = row.find(" hrs.");
        ASSERT_NE(hrs, std::string::npos) << row;
        const std::string listed = row.substr(row.rfind(' ', hrs - 1) + 1, hrs - row.rfind(' ', hrs - 1) - 1);
        EXPECT_NEAR(rt::Val(listed), hours, hours * 0.01) << row;
        // The saved report's line: "{\cf1 K02008CP0\tab\tab\ <revs>\tab\tab\ <hours>\tab..."
        const fs::path saved = root / "save" / "short lives.rtf";
        fs::create_directories(saved.parent_path());
        selection::WriteSearchReport(state(), saved);
        const std::string doc = ReadBytes(saved);
        const std::string key = "{\\cf1 K02008CP0\\tab\\tab\\ ";
        const std::size_t line = doc.find(key);
        ASSERT_NE(line, std::string::npos);
        const std::size_t at = doc.find("\\tab\\tab\\ ", line + key.size()) + 10;
        const std::string written = doc.substr(at, doc.find('\\', at) - at);
        EXPECT_NEAR(rt::Val(written), hours, hours * 1e-3) << written;
    }
}

TEST_F(SearchTest, FourPointUsesTheAxialCoefficientsOnlyUnderAPurelyAxialLoad) {
    Choose(1, 0, 1.5f, 0, 1, 0, 1);
    Search();
    EXPECT_EQ(Column(2), (Strings{" 15240"}));  // 12 x 1000 / (20 / 25.4)
    Choose(1, 0, 1.5f, 0, 1, 0, 1, -1);
    Search();
    EXPECT_EQ(Column(2), (Strings{" 10160"}));  // 8 x 1000 / (20 / 25.4)
}

TEST_F(SearchTest, NothingFoundClearsTheSizesAndTheScreenHandsOverToTheSizeScreen) {
    Choose(4, 5, 6, 0, 1, 10);
    menu().Command7.Click();
    EXPECT_EQ(TakeMessages(), (Strings{"SORRY, NO BEARINGS WERE FOUND WHICH MET THE SIZE REQUIREMENTS | "
                                       "SEARCH PARAMETERS OUTSIDE OF SIZE RANGE | 0"}));
    EXPECT_EQ(state().search.isNoBearingFound, -1);
    EXPECT_EQ(state().sizes.isSizeEntered, 0);
    EXPECT_FALSE(program.form<selection::Form15>().Visible());
    EXPECT_TRUE(sizes().Visible());
    // Until new sizes are stored the results screen only shows the size screen, and does nothing
    // else: it stays as it is, with no rows.
    program.form<selection::Form15>().Show();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_TRUE(sizes().Visible());
    EXPECT_TRUE(program.form<selection::Form15>().Visible());
    EXPECT_EQ(program.form<selection::Form15>().Combo1.ListCount(), 0);
}

TEST_F(SearchTest, ListRowText) {
    State& s = state();
    s.search.searchResults[1] = {"", "K02008CP0", " 12700", " 1.234568E+08", " 162", "", "", "", "CALL"};
    s.search.conditions.speedRpm = 0;  // the speed the search was made with
    EXPECT_EQ(selection::SearchListRow(s, 1, selection::kOverSpeedMark),
              "K02008CP0    1.23E+08 revs.    STOCK - CALL");
    s.search.conditions.speedRpm = 12701;
    EXPECT_EQ(selection::SearchListRow(s, 1, selection::kOverSpeedMark),
              "K02008CP0    1.23E+08 revs.    1.62E+02 hrs.    STOCK - CALL   Over Speed!");
}

TEST_F(SearchTest, SortByEachKeyAndDirectionIsStable) {
    State& s = state();
    auto fill = [&] {
        const std::vector<std::array<std::string, 4>> rows = {
            // part, life, bore, availability (outer diameter = bore + 1)
            {"A", " 300", "2.0000", "NO  "}, {"B", " 1.5E+09", "1.0000", "YES "}, {"C", " 300", "1.0000", "CALL"},
            {"D", " 20", "3.0000", "YES "},
        };
        s.search.resultRowCount = 5;
        for (int i = 0; i < 4; ++i) {
            auto& r = s.search.searchResults[i + 1];
            r = {};
            r[1] = rows[i][0];
            r[3] = rows[i][1];
            r[5] = rows[i][2];
            r[6] = rt::Format(rt::Val(rows[i][2]) + 1, "0.0000");
            r[8] = rows[i][3];
        }
    };
    struct Case {
        int column;
        const char* direction;
        std::string order;
    };
    const std::vector<Case> cases = {{5, "UP", "BCAD"}, {5, "DOWN", "DABC"}, {6, "UP", "BCAD"},
                                     {3, "UP", "DACB"}, {3, "DOWN", "BACD"}, {8, "UP", "BDCA"},
                                     {8, "DOWN", "ACBD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + c.direction);
        fill();
        s.search.sortColumn = static_cast<std::int16_t>(c.column);
        s.search.sortDirection = c.direction;
        selection::SortSearchResults(s);
        std::string order;
        for (int r = 1; r <= 4; ++r) order += s.search.searchResults[r][1];
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(s.search.isRelistRequested, -1);
        EXPECT_EQ(s.search.isResultListSorted, 1);
    }
    // The availability texts come back one blank long, and sort the same again.
    EXPECT_EQ(Column(8), (Strings{"NO ", "CALL ", "YES ", "YES "}));
    selection::SortSearchResults(s);
    EXPECT_EQ(Column(8), (Strings{"NO ", "CALL ", "YES ", "YES "}));
}

TEST_F(SearchTest, ResultsScreenListsChoosesSortsAndLeaves) {
    Choose(3, 0, 10, 0, 26 / 25.4f, 10, 5);  // back-to-back with spacers
    menu().Command7.Click();
    auto& f = program.form<selection::Form15>();
    ASSERT_TRUE(f.Visible());
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(f.Caption(), "LIFE CALCULATION RESULTS FOR BACK-TO-BACK SET WITH SPACERS");
    EXPECT_EQ(f.Frame4.Caption(), "BACK-TO-BACK SET WITH SPACERS");
    EXPECT_EQ(f.Label4.Caption(), "MAXIMUM HEIGHT =  1.023622 inches");
    EXPECT_EQ(f.Label6.Caption(), "AXIAL =   5 pounds");
    EXPECT_FALSE(f.Label8.Visible());
    EXPECT_EQ(f.Image1.picture().file.filename(), "T-DBWS.BMP");
    EXPECT_EQ(f.Combo1.font().name, "Small Fonts");
    ASSERT_EQ(f.Combo1.ListCount(), 2);
    EXPECT_EQ(f.Combo1.Text(), f.Combo1.List(0));
    EXPECT_FALSE(f.Frame5.Visible());
    // The record the menu names is the one the analyses see after the search.
    EXPECT_EQ(state().bearing.partNumber, "K06013CP0");
    EXPECT_FLOAT_EQ(state().bearing.boreIn, 2.3622f);

    // Choosing a row: the set number without its spacer note goes to the processor.
    UseShippedCatalogue();
    f.Combo1.UserSelect(1);
    EXPECT_EQ(state().bearing.partNumber, "K05013BR0A");
    EXPECT_TRUE(f.Frame5.Visible());
    EXPECT_EQ(f.Frame5.Caption(), "K05013BR0A W/ 0.0000 spacers");
    EXPECT_EQ(f.Label11.Caption(), "Bore = 1.9685 inches");
    EXPECT_TRUE(f.Label14.Visible());
    EXPECT_NE(f.Label14.Caption().find("K05013BR0A"), std::string::npos);
    EXPECT_EQ(menu().Label3.Caption(), "K05013BR0A");
    EXPECT_TRUE(TakeMessages().empty());

    // Sort: the dialog starts from bore, ascending; the list is rebuilt from the table.
    f.Command5.Click();
    auto& sort = program.form<selection::Form13>();
    ASSERT_TRUE(sort.Visible());
    sort.Option6.Click();
    sort.Command1.Click();
    EXPECT_FALSE(sort.Visible());
    EXPECT_EQ(state().search.isRelistRequested, 0);  // consumed by the re-list
    EXPECT_EQ(rt::Left(f.Combo1.List(0), 10), "K05013BR0A");
    EXPECT_TRUE(f.Frame5.Visible());  // a re-list leaves the chosen bearing

    // Main Menu with a part number processes it again and keeps the list.
    f.Command1.Click();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.Combo1.ListCount(), 2);
    EXPECT_FLOAT_EQ(state().bearing.boreIn, 50 / 25.4f);

    // Chosen from the list of a search for sets with spacers, the bearing is such a set on the
    // part-number road too; entered by the user, even as the same number, it is the set its part
    // number names.
    menu().Command13.Click();  // Load Input, load-life mode
    EXPECT_EQ(loads().Caption(), "BEARING LOAD INPUT FOR BACK-TO-BACK SET WITH SPACERS K05013BR0A");
    loads().Command3.Click();
    auto& entry = program.form<catalogue::Form9>();
    entry.Show();
    entry.Text1.SetText("K05013BR0A");
    entry.Command1.Click();
    menu().Command13.Click();
    EXPECT_EQ(loads().Caption(), "BEARING LOAD INPUT FOR BACK-TO-BACK SET K05013BR0A");
    loads().Command3.Click();
    EXPECT_TRUE(TakeMessages().empty());
}

// With a bearing chosen every button of the window is on show: each has an access key of its own,
// and Alt with it presses that button.
TEST_F(SearchTest, EachButtonHasAnAccessKeyOfItsOwn) {
    UseShippedCatalogue();
    Choose(4, 100 / 25.4f, 116 / 25.4f, 0, 1, 10);
    menu().Command7.Click();
    auto& f = program.form<selection::Form15>();
    f.Combo1.UserSelect(0);
    ASSERT_TRUE(f.Command4.ShownOnForm() && f.Command4.EnabledOnForm());
    std::map<char, std::string> keys;
    for (const ui::Control* c : f.controls()) {
        if (c->kind() != ui::ControlKind::CommandButton || !c->ShownOnForm() || !c->EnabledOnForm()) continue;
        const std::string& caption = static_cast<const ui::CommandButton*>(c)->Caption();
        const char key = ui::CommandButton::AccessKey(caption);
        EXPECT_NE(key, 0) << caption;
        const auto [at, added] = keys.emplace(key, caption);
        EXPECT_TRUE(added) << caption << " and " << at->second << " share Alt+" << key;
    }
    EXPECT_EQ(keys.size(), 6u);

    f.Combo1.PressKey('L', ui::AltMask);
    EXPECT_TRUE(program.form<selection::Form13>().Visible());  // the sort dialog
    program.form<selection::Form13>().Hide();
    f.Show();
    f.Combo1.PressKey('D', ui::AltMask);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(program.form<report::Form17>().Visible());  // the data sheet
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(SearchTest, ARowOfAnotherStyleHidesTheSpacerNote) {
    UseShippedCatalogue();
    Choose(4, 100 / 25.4f, 116 / 25.4f, 0, 1, 10);
    menu().Command7.Click();
    auto& f = program.form<selection::Form15>();
    f.Combo1.UserSelect(0);
    EXPECT_EQ(state().bearing.partNumber, "K10008CP0");
    EXPECT_FALSE(f.Label14.Visible());
    EXPECT_EQ(f.Label13.Caption(), "Height = 0.3150 inches");
    f.Combo1.UserSelect(0);  // picking the row shown chooses it again
    EXPECT_TRUE(TakeMessages().empty());
    f.Command2.Click();  // Previous: the list is emptied, the load screen shown
    EXPECT_EQ(f.Combo1.ListCount(), 0);
    EXPECT_TRUE(loads().Visible());
}

// A chosen row whose processing fails leaves no part number current: the CHOSEN BEARING panel goes
// with it, and does not stand beside the next part number entered.
TEST_F(SearchTest, AChosenRowThatFailsToProcessTakesItsPanelAway) {
    UseShippedCatalogue();
    Choose(4, 2, 6, 0, 1, 10);
    menu().Command7.Click();
    auto& f = program.form<selection::Form15>();
    ASSERT_GE(f.Combo1.ListCount(), 2);
    f.Combo1.UserSelect(0);
    ASSERT_TRUE(f.Frame5.Visible());
    ASSERT_TRUE(TakeMessages().empty());
    // The catalogue is gone by the time the next row is chosen.
    std::filesystem::remove_all(root / "Data Tables");
    f.Combo1.UserSelect(1);
    EXPECT_FALSE(TakeMessages().empty());
    EXPECT_TRUE(state().bearing.partNumber.empty());
    EXPECT_FALSE(f.Frame5.Visible());
}

TEST_F(SearchTest, LoadsTheSolverCannotTakeAreRefusedAndKeepTheirSign) {
    struct Case {
        int area;
        float radial, axial;
        const char* prompt;
    };
    const std::vector<Case> cases = {
        {4, -10, 0, "Radial Load must not be negative for radial contact bearings"},
        {4, 0, 0, "Radial Load must be entered for radial contact bearings"},
        {1, 10, -5, "Axial Load must not be negative for 4-POINT CONTACT bearings"},
        {0, 10, -5, "Axial Load must not be negative for BACK-TO-BACK SET bearings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        Choose(c.area, 0, 10, 0, 1, c.radial, c.axial);
        state().search.resultRowCount = 7;
        EXPECT_EQ(Search().status, SearchStatus::Refused);
        EXPECT_EQ(TakeMessages(), (Strings{std::string(c.prompt) + " | Please correct load | " +
                                           std::to_string(ui::OkOnly + ui::Critical)}));
        EXPECT_EQ(state().loads.radialLoad, c.radial);
        EXPECT_EQ(state().loads.axialLoad, c.axial);
        EXPECT_EQ(state().search.resultRowCount, 1);  // no rows of an earlier search stay in use
    }
    // A load whose pound value a single-precision number cannot hold (1e38 N-m is 8.9e38 in-lbs),
    // as the load screen's Main Menu leaves it beside the pound values of the loads before.
    Units("METRIC");
    Choose(1, 0, 10, 0, 1, 10);
    state().loads.momentLoad = 1e38f;
    EXPECT_EQ(Search().status, SearchStatus::Refused);
    EXPECT_EQ(TakeMessages(), (Strings{"Moment Load is too large to be searched with | Please correct load | " +
                                       std::to_string(ui::OkOnly + ui::Critical)}));
    // Loads so small that their pound values are 0 in single precision (1e-45 N): the solver would
    // see no load at all. Each bearing was listed as "an arithmetic failure in the solver, division
    // by zero" (the sizes in millimetres).
    for (const int area : {4, 1, 0}) {
        SCOPED_TRACE(area);
        Choose(area, 0, 254, 0, 25.4f, 1e-45f);
        EXPECT_EQ(Search().status, SearchStatus::Refused);
        EXPECT_EQ(TakeMessages(), (Strings{"Radial Load is too small to be searched with | Please correct load | " +
                                           std::to_string(ui::OkOnly + ui::Critical)}));
    }
    // Beside a load of its own size it is 0, as typed 0 is.
    Choose(1, 0, 254, 0, 25.4f, 1e-45f, 10);
    EXPECT_EQ(Search().status, SearchStatus::Listed);
    Units("US");
    // A negative radial load on a pair is the solver's to take.
    Choose(0, 0, 10, 0, 1, -10, 5);
    EXPECT_EQ(Search().status, SearchStatus::Listed);
}

TEST_F(SearchTest, ARefusedOrBrokenSearchLeavesNoRowsToSavePrintOrSort) {
    auto device = std::static_pointer_cast<ui::HeadlessPrintDevice>(backend.printDevice);
    auto& f = program.form<selection::Form15>();
    const std::string info = std::to_string(ui::OkOnly + ui::Information);
    PickStyle(1);  // four-point contact
    TypeSizes("0", "10", "1", "0");
    sizes().Command2.Click();
    // Each road: a search that lists two rows, then Previous, one that lists none, and Next.
    struct Road {
        const char* what;
        std::function<void()> spoil;
        std::string message;
    };
    const std::vector<Road> roads = {
        {"a load the search refuses", [&] { TypeLoads("10", "-50", "", ""); },
         "Axial Load must not be negative for 4-POINT CONTACT bearings | Please correct load | " +
             std::to_string(ui::OkOnly + ui::Critical)},
        {"a table that breaks after a row was listed",
         [&] { install.Write("Data Tables/13-X.CSV", DimensionTable("-13", {Row("K05013XP0", 1, 50, 76, 2, 26)})); },
         "The catalogue table \"13-X.CSV\", line 2, gives a bearing width of -13 mm, which is not above 0. The "
         "search has stopped. | Catalogue table error | " +
             std::to_string(ui::OkOnly + ui::Critical)},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        WriteFixtureCatalogue();
        if (!f.Visible()) menu().Command6.Click();
        else f.Command2.Click();  // Previous
        TypeLoads("10", "5", "", "");
        loads().Command1.Click();
        ASSERT_TRUE(f.Visible());
        ASSERT_EQ(f.Combo1.ListCount(), 2);
        EXPECT_TRUE(TakeMessages().empty());

        f.Command2.Click();
        road.spoil();
        loads().Command1.Click();
        EXPECT_EQ(TakeMessages(), Strings{road.message});
        ASSERT_TRUE(f.Visible());
        EXPECT_EQ(state().search.resultRowCount, 1);
        EXPECT_EQ(f.Combo1.ListCount(), 0);
        EXPECT_EQ(f.Combo1.Text(), "");  // no old row behind the message
        // Save and Print say there is nothing to save or print, and ask for no file or printer.
        f.Command6.Click();
        f.Command3.Click();
        EXPECT_EQ(TakeMessages(),
                  (Strings{"No bearings are listed: there is nothing to save. | Save Search Results | " + info,
                           "No bearings are listed: there is nothing to print. | Print Search Results | " + info}));
        EXPECT_TRUE(backend.saveDialogs.empty());
        EXPECT_TRUE(backend.printDialogs.empty());
        EXPECT_TRUE(device->documents.empty());
        // Sort says the same, and neither opens its dialog nor lists anything.
        f.Command5.Click();
        EXPECT_EQ(TakeMessages(),
                  Strings{"No bearings are listed: there is nothing to sort. | Sort Search Results | " + info});
        EXPECT_FALSE(program.form<selection::Form13>().Visible());
        EXPECT_EQ(f.Combo1.ListCount(), 0);
        EXPECT_EQ(f.Combo1.Text(), "");
    }
}

TEST_F(SearchTest, ALightLoadCandidateLeavesTheLoadsAsTypedForTheUserAndTheNextCandidates) {
    // Under a thousandth of a pound K06013FR0A was left out as an unstable configuration, and the
    // solver set its zero loads to 1; it has one equilibrium, and is listed with its life.
    UseShippedCatalogue();
    PickStyle(2);
    TypeSizes("0", "100", "1.2", "0");
    sizes().Command2.Click();
    TypeLoads("0.001", "0.001", "", "");
    loads().Command1.Click();
    EXPECT_EQ(TakeMessages(), Strings{});
    const Strings listed = Column(1);
    const auto unstable = std::find(listed.begin(), listed.end(), "K06013FR0A");
    ASSERT_NE(unstable, listed.end());
    EXPECT_GT(rt::Val(Column(3).at(static_cast<size_t>(unstable - listed.begin()))), 0);
    EXPECT_EQ(state().loads.momentLoad, 0);
    EXPECT_EQ(state().loads.momentLoadInLbf, 0);
    EXPECT_EQ(loads().Text3.Text(), "0");
    const auto lifeOf = [&](const std::string& part) {
        const Strings parts = Column(1);
        const auto at = std::find(parts.begin(), parts.end(), part);
        return at == parts.end() ? std::string("not listed") : Column(3).at(static_cast<size_t>(at - parts.begin()));
    };
    const std::string life = lifeOf("K06513FR0A");
    ASSERT_NE(life, "not listed");
    // A later set's life is the one it has when it is searched without the unstable one.
    state().sizes.sizeMinBoreIn = 65 / 25.4f;
    Search();
    EXPECT_EQ(lifeOf("K06513FR0A"), life);
}

TEST_F(SearchTest, TheTrappingSearchShowsOneSummaryThatFitsTheScreen) {
    // Face-to-face with spacers in a huge envelope under loads far beyond what any set can take
    // for a revolution: every set is left out. Each was a modal box of its own.
    UseShippedCatalogue();
    PickStyle(5);
    TypeSizes("0", "100", "4", "0");
    sizes().Command2.Click();
    TypeLoads("1E13", "1E13", "0", "1000");
    loads().Command1.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    const auto& box = backend.messages[0];
    EXPECT_EQ(box.buttons, ui::OkOnly + ui::Information);
    EXPECT_NE(box.prompt.find(" spacers (the loads are too large for the bearing: it would not last one revolution)"),
              std::string::npos);
    EXPECT_NE(box.prompt.find(" more"), std::string::npos);
    int lines = 1;
    for (char c : box.prompt) lines += c == '\n';
    EXPECT_LE(lines, 17) << box.prompt;
    // The loads stay as typed.
    EXPECT_EQ(loads().Text3.Text(), "0");
    EXPECT_EQ(state().loads.momentLoad, 0);
}

TEST_F(SearchTest, WhenEveryFittingBearingIsLeftOutTheMessageSaysSoAndTheSizesStay) {
    UseShippedCatalogue();
    Choose(2, 0, 36 / 25.4f, 0, 1.2f, 1e13f, 0);  // only the smallest set fits, under a load it cannot take
    menu().Command7.Click();
    EXPECT_EQ(TakeMessages(),
              (Strings{"These bearings fit the sizes, but none of them could be listed:\r\nK02008FR0A (the loads are "
                       "too large for the bearing: it would not last one revolution)\r\n\r\nPlease try other loads or "
                       "another bearing style. | NO BEARINGS LISTED | " +
                       std::to_string(ui::OkOnly + ui::Information)}));
    auto& f = program.form<selection::Form15>();
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(sizes().Visible());
    EXPECT_EQ(state().search.isNoBearingFound, 0);
    EXPECT_EQ(state().sizes.isSizeEntered, -1);
    EXPECT_EQ(state().search.resultRowCount, 1);
    EXPECT_EQ(f.Combo1.ListCount(), 0);
}

TEST_F(SearchTest, StopOrEscEndsTheSearchBetweenCandidatesAndNothingElseIsTaken) {
    UseShippedCatalogue();
    auto& f = program.form<selection::Form15>();
    Choose(0, 0, 100, 0, 1.2f, 50, 25);
    EXPECT_FALSE(f.Command7.Visible());
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "Stop");
        int polls = 0;
        backend.onDoEvents = [&] {
            ++polls;
            EXPECT_TRUE(f.Command7.Visible());
            EXPECT_FALSE(f.Command1.Enabled());
            for (ui::Form* other : program.VisibleForms()) {
                if (other != &f) {
                    EXPECT_FALSE(other->Enabled()) << other->Name();
                }
            }
            f.Command1.Click();  // Main Menu is not taken during the search
            f.Close();
            if (polls == 3) {
                if (esc)
                    f.Command7.PressKey(ui::KeyEscape, 0, ui::KeyEscape);
                else
                    f.Command7.Click();
            }
        };
        if (f.Visible()) f.Command1.Click();  // Main Menu
        const float bore = state().bearing.boreIn;
        menu().Command7.Click();  // Search Results
        backend.onDoEvents = nullptr;
        EXPECT_EQ(polls, 3);
        EXPECT_EQ(TakeMessages(), (Strings{"The search was stopped: no bearings are listed. | Search stopped | " +
                                           std::to_string(ui::OkOnly + ui::Information)}));
        EXPECT_TRUE(f.Visible());
        EXPECT_FALSE(f.Command7.Visible());
        EXPECT_TRUE(f.Command1.Enabled());
        for (ui::Form* other : program.VisibleForms()) EXPECT_TRUE(other->Enabled()) << other->Name();
        EXPECT_EQ(state().search.resultRowCount, 1);
        EXPECT_EQ(f.Combo1.ListCount(), 0);
        EXPECT_EQ(state().bearing.partNumber, "K06013CP0");  // the record the menu names is back
        EXPECT_EQ(state().bearing.boreIn, bore);
    }
}

TEST_F(SearchTest, AChangeOfUnitsAndBackKeepsTheBearingsThatFit) {
    // 50 mm and 76 mm are the bore and outer diameter of K05013CP0; 1.969 in and 2.992 in,
    // the boxes' texts in US units, are not.
    auto& f = program.form<selection::Form15>();
    auto& units = program.form<shell::Form6>();
    Units("METRIC");
    PickStyle(4);  // radial contact
    TypeSizes("50", "76", "14", "12");
    sizes().Command2.Click();
    TypeLoads("100", "", "", "1000");
    loads().Command1.Click();
    ASSERT_EQ(Column(1), Strings{"K05013CP0"});
    for (ui::OptionButton* system : {&units.Option1, &units.Option2, &units.Option1}) {
        SCOPED_TRACE(system->Caption());
        f.Command1.Click();  // Main Menu
        units.Show();
        system->Click();
        units.Command1.Click();
        // The sizes and loads as the dialog rewrote them, through both screens.
        menu().Command5.Click();
        sizes().Command2.Click();
        loads().Command1.Click();
        ASSERT_TRUE(f.Visible());
        EXPECT_EQ(Column(1), Strings{"K05013CP0"});
    }
    // As many digits as each box shows whole.
    EXPECT_EQ(sizes().Text1.Text(), "1.9685");
    EXPECT_EQ(sizes().Text2.Text(), "2.99213");
    EXPECT_EQ(loads().Text1.Text(), "22.4809");
    EXPECT_FLOAT_EQ(state().loads.radialLoadLbf, 22.48089f);
    EXPECT_EQ(f.Label1.Caption(), "MINIMUM BORE   =  1.968504 inches");
    EXPECT_TRUE(TakeMessages().empty());
    // A box typed again is read as typed.
    f.Command1.Click();
    menu().Command5.Click();
    sizes().Text1.UserSetText("1.9690");
    sizes().Command2.Click();
    loads().Command1.Click();
    EXPECT_EQ(TakeMessages(), (Strings{"SORRY, NO BEARINGS WERE FOUND WHICH MET THE SIZE REQUIREMENTS | "
                                       "SEARCH PARAMETERS OUTSIDE OF SIZE RANGE | 0"}));
}

// A bearing chosen from the list stays in force through a change of units (the processor runs it
// again in the new units); the list searched anew in those units shows its row as the chosen line,
// with its panel in the new units, not the first row. So does the list a sort rebuilds.
TEST_F(SearchTest, TheRowInForceStaysTheChosenLineThroughAChangeOfUnitsAndASort) {
    UseShippedCatalogue();
    struct Case {
        int area;                                    // the style
        float minBore, maxOd, minHeight, maxHeight;  // inches
        const char* boreInMm;  // the chosen bearing's bore on its panel after the change
    };
    const Case cases[] = {
        {4, 2, 6, 0, 1, "Bore = 65.000 mm"},     // radial contact
        {3, 2, 6, 0, 1.5f, "Bore = 65.000 mm"},  // back-to-back sets with spacers
    };
    auto& f = program.form<selection::Form15>();
    auto& units = program.form<shell::Form6>();
    for (const Case& c : cases) {
        SCOPED_TRACE(selection::kStyleChoices[c.area].title);
        Units("US");
        Choose(c.area, c.minBore, c.maxOd, c.minHeight, c.maxHeight, 10);
        menu().Command7.Click();  // Search Results
        ASSERT_TRUE(f.Visible());
        ASSERT_GE(f.Combo1.ListCount(), 3);
        f.Combo1.UserSelect(2);
        const std::string chosen = state().bearing.partNumber;
        const std::string listedUs = f.Combo1.List(2);
        ASSERT_EQ(f.Combo1.Text(), listedUs);

        f.Command1.Click();  // Main Menu
        menu().dimensions.Click();
        units.Option2.Click();  // SI units
        units.Command1.Click();
        ASSERT_EQ(state().units.unitSystem, "METRIC");
        EXPECT_EQ(state().bearing.partNumber, chosen);
        EXPECT_EQ(menu().Label3.Caption(), chosen);
        menu().Command7.Click();  // the list, searched again in millimetres and newtons
        ASSERT_TRUE(f.Visible());
        ASSERT_GE(f.Combo1.ListCount(), 3);
        EXPECT_EQ(f.Combo1.ListIndex(), 2);
        EXPECT_EQ(f.Combo1.Text(), f.Combo1.List(2));
        EXPECT_EQ(rt::Left(f.Combo1.Text(), 10), rt::Left(listedUs, 10));
        EXPECT_TRUE(f.Frame5.Visible());
        EXPECT_EQ(f.Frame5.Caption(), state().search.searchResults[3][1]);
        EXPECT_EQ(f.Label11.Caption(), c.boreInMm);
        EXPECT_EQ(state().bearing.partNumber, chosen);  // nothing was chosen again

        // A sort by bore downwards: the chosen line follows the bearing to its row.
        f.Command5.Click();
        auto& sort = program.form<selection::Form13>();
        sort.Option6.Click();  // descending
        sort.Command1.Click();
        ASSERT_GE(f.Combo1.ListIndex(), 0);
        EXPECT_NE(f.Combo1.ListIndex(), 2);
        EXPECT_EQ(f.Combo1.Text(), f.Combo1.List(f.Combo1.ListIndex()));
        EXPECT_EQ(rt::Left(f.Combo1.Text(), 10), rt::Left(listedUs, 10));
        EXPECT_TRUE(f.Frame5.Visible());

        f.Command1.Click();  // Main Menu
        EXPECT_TRUE(TakeMessages().empty());
    }
}

// The roads that read the catalogue tables: the search called on its own, the search run by the
// results screen (met after other bearings were solved), and a typed part number.
enum Road { kSearch = 1, kResultsScreen = 2, kPartNumber = 4 };

// A damaged or missing catalogue table, on every road that reads it: one reader names the file,
// the line and what is wrong, and no table stays open. Damage in a bearing's row refuses that
// bearing alone: a typed part number of another bore is processed, and the search names and skips
// the row and lists the others. Damage to the table as a whole (its header rows), or to a line every
// bearing of the search reads (its speed record, its separator), stops the search and lists nothing.
TEST_F(SearchTest, ADamagedCatalogueTableIsNamedWithItsLineOnEveryRoad) {
    struct Case {
        const char* what;
        int roads;
        const char* file;  // under "Data Tables"; nullptr: the file is removed
        std::string content;
        std::string problem;
        bool row = false;  // the damage is in K05013CP0's row of "13-C.CSV", the table's first bearing
        Strings listedOf13 = {};  // sound rows of the damaged 13 mm table besides its last
        const char* typed = "K05013CP0";  // the number whose bearing the damaged row is
    };
    const int all = kSearch | kResultsScreen | kPartNumber;
    const int search = kSearch | kResultsScreen;
    const bool row = true;
    const std::vector<Case> cases = {
        {"no record of the family's separator", search, "SPEEDC.csv", SpeedRecord("Q", "1,1,1,1"),
         "\"SPEEDC.csv\" has no record keyed \"P\""},
        {"a negative speed coefficient", all, "SPEEDC.csv", SpeedRecord("P", "-10,9,8,7"),
         "\"SPEEDC.csv\", line 2, gives P a speed coefficient of -10, which is not above 0"},
        {"a speed coefficient of 0", all, "SPEEDC.csv", SpeedRecord("P", "0,9,8,7"),
         "\"SPEEDC.csv\", line 2, gives P a speed coefficient of 0, which is not above 0"},
        {"a speed coefficient no speed can come of", all, "SPEEDC.csv", SpeedRecord("P", "1e30,9,8,7"),
         "\"SPEEDC.csv\", line 2, gives P a speed coefficient of 1e30, which is beyond range (above 1,000)"},
        {"a speed size index beyond 4", all, "13-C.CSV", DimensionTable("13", {Row("K05013CP0", 1, 50, 76, 5, 26)}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a speed size index of 5, where 1, 2, 3 or 4 belongs", row},
        {"a speed size index between two", all, "13-C.CSV",
         DimensionTable("13", {"K05013CP0,1,50,76,63,63,63,0.2,2.5,26"}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a speed size index of 2.5, where 1, 2, 3 or 4 belongs", row},
        {"a short row", all, "13-C.CSV", DimensionTable("13", {"K05013CP0,1,50,76,0,0"}),
         "\"13-C.CSV\", line 3, has a row of fewer than 10 fields", row},
        {"a damaged row after a blank line", all, "13-C.CSV",
         DimensionTable("13", {"", Row("K05013CP0", 1, 50, 76, 5, 26)}),
         "\"13-C.CSV\", line 4, gives K05013CP0 a speed size index of 5, where 1, 2, 3 or 4 belongs", row},
        {"a ball count no 16-bit number holds", all, "13-C.CSV",
         DimensionTable("13", {Row("K05013CP0", 1, 50, 76, 1, 40000)}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a ball count of 40000, where a whole number of 1 to 31 balls fits", row},
        {"a ball count in exponent form", all, "13-C.CSV", DimensionTable("13", {"K05013CP0,1,50,76,63,63,63,0.2,1,1e10"}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a ball count of 1e10, where a whole number of 1 to 31 balls fits", row},
        {"a ball count between two", all, "13-C.CSV", DimensionTable("13", {"K05013CP0,1,50,76,63,63,63,0.2,1,25.5"}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a ball count of 25.5, where a whole number of 1 to 31 balls fits", row},
        {"more balls than fit around the bearing", all, "13-C.CSV",
         DimensionTable("13", {Row("K05013CP0", 1, 50, 76, 1, 32)}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a ball count of 32, where a whole number of 1 to 31 balls fits", row},
        {"no balls", all, "13-C.CSV", DimensionTable("13", {Row("K05013CP0", 1, 50, 76, 1, 0)}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a ball count of 0, where a whole number of 1 to 31 balls fits", row},
        {"a table cut after its header rows", all, "13-C.CSV", DimensionTable("13", {}),
         "\"13-C.CSV\" lists no bearings after its header rows"},
        {"an empty table", all, "13-C.CSV", "", "\"13-C.CSV\" has no header rows"},
        {"a negative width", all, "13-C.CSV", DimensionTable("-8", {Row("K05013CP0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 2, gives a bearing width of -8 mm, which is not above 0"},
        {"no width", all, "13-C.CSV", DimensionTable("0", {Row("K05013CP0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 2, gives a bearing width of 0 mm, which is not above 0"},
        {"a width beyond range", all, "13-C.CSV", DimensionTable("1e30", {Row("K05013CP0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 2, gives a bearing width of 1e30 mm, which is beyond range (above 10,000 mm)"},
        {"a negative fillet radius", all, "13-C.CSV",
         "-1" + Fields("", 10) + Fields("13", 10) + Row("K05013CP0", 1, 50, 76, 1, 26) + "\r\n",
         "\"13-C.CSV\", line 1, gives a fillet radius of -1 mm, which is below 0"},
        {"a fillet radius beyond the rings", all, "13-C.CSV",
         "1e30" + Fields("", 10) + Fields("13", 10) + Row("K05013CP0", 1, 50, 76, 1, 26) + "\r\n",
         "\"13-C.CSV\", line 1, gives a fillet radius of 1e30 mm, more than half the bearing width of 13 mm"},
        {"a first row with a negative bore", all, "13-C.CSV",
         DimensionTable("13", {Row("K05013CP0", 1, -50, 76, 1, 26), Row("K05513CP0", 1, 55, 81, 1, 28)}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a bore of -50 mm, which is not above 0", row, {"K05513CP0"}},
        {"an outer diameter inside the bore", all, "13-C.CSV",
         DimensionTable("13", {Row("K05013CP0", 1, 50, 40, 1, 26)}),
         "\"13-C.CSV\", line 3, gives K05013CP0 an outer diameter of 40 mm, which is not above its bore", row},
        {"an outer diameter beyond range", all, "13-C.CSV",
         DimensionTable("13", {"K05013CP0,1,50,1e30,63,63,63,0.2,1,26"}),
         "\"13-C.CSV\", line 3, gives K05013CP0 an outer diameter of 1e30 mm, which is beyond range (above 10,000 "
         "mm)", row},
        {"a negative reference diameter", all, "13-C.CSV",
         DimensionTable("13", {"K05013CP0,1,50,76,63,-5,63,0.2,1,26"}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a reference diameter of -5 mm, outside its rings (50 to 76 mm)", row},
        {"a reference diameter beyond the outer ring", all, "13-C.CSV",
         DimensionTable("13", {"K05013CP0,1,50,76,63,63,76.5,0.2,1,26"}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a reference diameter of 76.5 mm, outside its rings (50 to 76 mm)", row},
        {"a negative mass", all, "13-C.CSV", DimensionTable("13", {"K05013CP0,1,50,76,63,63,63,-1,1,26"}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a mass of -1 kg, which is not above 0", row},
        {"no mass", all, "13-C.CSV", DimensionTable("13", {"K05013CP0,1,50,76,63,63,63,0,1,26"}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a mass of 0 kg, which is not above 0", row},
        {"a blank mass", all, "13-C.CSV", DimensionTable("13", {"K05013CP0,1,50,76,63,63,63,,1,26"}),
         "\"13-C.CSV\", line 3, leaves the mass of K05013CP0 blank", row},
        {"a blank bore", all, "13-C.CSV", DimensionTable("13", {"K05013CP0,1, ,76,63,63,63,0.2,1,26"}),
         "\"13-C.CSV\", line 3, leaves the bore of K05013CP0 blank", row},
        {"a mass beyond a solid steel ring", all, "13-C.CSV",
         DimensionTable("13", {"K05013CP0,1,50,76,63,63,63,1e30,1,26"}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a mass of 1e30 kg, more than a solid steel ring of its size "
         "(0.263 kg)", row},
        {"an availability code of none of the three", all, "13-C.CSV", DimensionTable("13", {Row("K05013CP0", -7, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives K05013CP0 an availability code of -7, where 0, 1 or 2 belongs", row},
        {"an empty part number", all, "13-C.CSV", DimensionTable("13", {Row("", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives no part number", row},
        {"a part number in lower case", all, "13-C.CSV", DimensionTable("13", {Row("k05013cp0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives the part number \"k05013cp0\" in lower case", row},
        {"a quoted part number with a blank in front", all, "13-C.CSV",
         DimensionTable("13", {Row("\" K05013CP0\"", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives the part number \" K05013CP0\" with blanks around it", row},
        // Each limit with a row just beyond it.
        {"a speed size index of 0", all, "13-C.CSV", DimensionTable("13", {Row("K05013CP0", 1, 50, 76, 0, 26)}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a speed size index of 0, where 1, 2, 3 or 4 belongs", row},
        {"an availability code of 3", all, "13-C.CSV", DimensionTable("13", {Row("K05013CP0", 3, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives K05013CP0 an availability code of 3, where 0, 1 or 2 belongs", row},
        {"a reference diameter just inside the bore", all, "13-C.CSV",
         DimensionTable("13", {"K05013CP0,1,50,76,49.9,63,63,0.2,1,26"}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a reference diameter of 49.9 mm, outside its rings (50 to 76 mm)", row},
        {"a fillet radius just over half the width", all, "13-C.CSV",
         "6.6" + Fields("", 10) + Fields("13", 10) + Row("K05013CP0", 1, 50, 76, 1, 26) + "\r\n",
         "\"13-C.CSV\", line 1, gives a fillet radius of 6.6 mm, more than half the bearing width of 13 mm"},
        // The part number the search lists is the bearing it processes when chosen. A damaged row is
        // the bearing its number names: a sound row of the bore it gives is listed and processed.
        {"a part number naming another bore", all, "13-C.CSV",
         DimensionTable("13", {Row("K05513CP0", 1, 50, 76, 1, 26), Row("K05013CP0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives K05513CP0 a bore of 50 mm, where its part number names 55 mm", row,
         {"K05013CP0"}, "K05513CP0"},
        {"a bore naming the next row's bearing", all, "13-C.CSV",
         DimensionTable("13", {Row("K05013CP0", 1, 55, 81, 1, 28), Row("K05513CP0", 1, 55, 81, 1, 28)}),
         "\"13-C.CSV\", line 3, gives K05013CP0 a bore of 55 mm, where its part number names 50 mm", row,
         {"K05513CP0"}},
        {"a number of another table naming another bore", all, "13-C.CSV",
         DimensionTable("13", {Row("K05520CP0", 1, 50, 76, 1, 26), Row("K05513CP0", 1, 55, 81, 1, 28)}),
         "\"13-C.CSV\", line 3, gives K05520CP0 a bore of 50 mm, where its part number names 55 mm", row,
         {"K05513CP0"}},
        // A number mistyped as that of a sound row's bearing damages its own bearing, not that one:
        // the row is taken for the bore it gives.
        {"a part number naming the next row's bearing", all, "13-C.CSV",
         DimensionTable("13", {Row("K05513CP0", 1, 50, 76, 1, 26), Row("K05513CP0", 2, 55, 81, 2, 28)}),
         "\"13-C.CSV\", line 3, gives K05513CP0 a bore of 50 mm, where its part number names 55 mm", row,
         {"K05513CP0"}},
        {"a part number naming the table's last bearing", all, "13-C.CSV",
         DimensionTable("13", {Row("K20013CP0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives K20013CP0 a bore of 50 mm, where its part number names 200 mm", row},
        // Where neither bore has a row of its own, either may be the one mistyped: the row is
        // taken for both.
        {"a part number and a bore of two bearings without rows", all, "13-C.CSV",
         DimensionTable("13", {Row("K05513CP0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives K05513CP0 a bore of 50 mm, where its part number names 55 mm", row},
        // Every character of the number is settled by the table and the row's bore: the search
        // computes each row as the plain bearing of its table (material K, the standard separator,
        // class 0, no fit-up letter).
        {"a part number of the 20 mm section", all, "13-C.CSV", DimensionTable("13", {Row("K05020CP0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives its bearing of 50 mm bore the part number \"K05020CP0\", where K05013CP0 "
         "belongs", row},
        {"a part number of the 8 mm section", all, "13-C.CSV", DimensionTable("13", {Row("K05008CP0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives its bearing of 50 mm bore the part number \"K05008CP0\", where K05013CP0 "
         "belongs", row},
        {"a four-point part number", all, "13-C.CSV", DimensionTable("13", {Row("K05013XP0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives its bearing of 50 mm bore the part number \"K05013XP0\", where K05013CP0 "
         "belongs", row},
        {"an angular-contact part number", all, "13-C.CSV", DimensionTable("13", {Row("K05013AR0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives its bearing of 50 mm bore the part number \"K05013AR0\", where K05013CP0 "
         "belongs", row},
        {"material N", all, "13-C.CSV", DimensionTable("13", {Row("N05013CP0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives its bearing of 50 mm bore the part number \"N05013CP0\", where K05013CP0 "
         "belongs", row},
        {"material S", all, "13-C.CSV", DimensionTable("13", {Row("S05013CP0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives its bearing of 50 mm bore the part number \"S05013CP0\", where K05013CP0 "
         "belongs", row},
        {"another separator", all, "13-C.CSV", DimensionTable("13", {Row("K05013CM0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives its bearing of 50 mm bore the part number \"K05013CM0\", where K05013CP0 "
         "belongs", row},
        {"a separator no table knows", all, "13-C.CSV", DimensionTable("13", {Row("K05013CX0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives its bearing of 50 mm bore the part number \"K05013CX0\", where K05013CP0 "
         "belongs", row},
        {"precision class 6", all, "13-C.CSV", DimensionTable("13", {Row("K05013CP6", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives its bearing of 50 mm bore the part number \"K05013CP6\", where K05013CP0 "
         "belongs", row},
        {"a letter O for the class", all, "13-C.CSV", DimensionTable("13", {Row("K05013CPO", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives its bearing of 50 mm bore the part number \"K05013CPO\", where K05013CP0 "
         "belongs", row},
        {"a fit-up letter", all, "13-C.CSV", DimensionTable("13", {Row("K05013CP0A", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives its bearing of 50 mm bore the part number \"K05013CP0A\", where K05013CP0 "
         "belongs", row},
        {"a part number of its bore digits alone", all, "13-C.CSV", DimensionTable("13", {Row("K050", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives its bearing of 50 mm bore the part number \"K050\", where K05013CP0 belongs",
         row},
        {"a part number too long", all, "13-C.CSV", DimensionTable("13", {Row("K05013CP0AB", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives its bearing of 50 mm bore the part number \"K05013CP0AB\", where K05013CP0 "
         "belongs", row},
        {"a part number naming no bore", all, "13-C.CSV", DimensionTable("13", {Row("KX5013CP0", 1, 50, 76, 1, 26)}),
         "\"13-C.CSV\", line 3, gives the part number \"KX5013CP0\", whose characters 2 to 4 name no bore", row},
        {"an empty separator table", all, "XSEPARATOR.CSV", "", "\"XSEPARATOR.CSV\" lists no separators"},
        {"a folder in place of a table", all, "13-C.CSV", "folder", "\"13-C.CSV\" is a folder, not a table"},
        {"a missing table", search, "20-C.CSV", "missing", "\"20-C.CSV\" is missing"},
    };
    auto& results = program.form<selection::Form15>();
    const std::string critical = std::to_string(ui::OkOnly + ui::Critical);
    const std::string exclamation = std::to_string(ui::OkOnly + ui::Exclamation);
    // The damaged row's neighbour in its table, as the catalogue lists it.
    const std::string neighbour = "K20013CP0,1,200,226,209.444,216.556,216.556,0.7365,3,87\r\n";
    for (const Case& c : cases) {
        for (const Road road : {kSearch, kResultsScreen, kPartNumber}) {
            if (!(c.roads & road)) continue;
            SCOPED_TRACE(std::string(c.what) + ", road " + std::to_string(road));
            // The processor needs the whole catalogue; the search works on the fixture's.
            const fs::path tables = root / "Data Tables";
            if (road == kPartNumber) {
                UseShippedCatalogue();
            } else {
                fs::remove_all(tables);
                WriteFixtureCatalogue();
            }
            for (const auto& entry : fs::directory_iterator(tables))
                if (rt::UCase(entry.path().filename().string()) == rt::UCase(c.file)) fs::remove_all(entry.path());
            if (c.content == "folder")
                fs::create_directories(tables / c.file / "inside");
            else if (c.content != "missing")
                install.Write("Data Tables/" + std::string(c.file), c.content + (c.row ? neighbour : ""));
            state().bearing.ballCount = 46;
            const std::string sentence = "The catalogue table " + c.problem;
            if (road == kPartNumber) {
                state().bearing.partNumber = c.typed;
                catalogue::ProcessCurrentPartNumber(program);
                EXPECT_EQ(TakeMessages(), (Strings{sentence + ". | Catalogue table error | " + critical}));
                EXPECT_TRUE(program.form<catalogue::Form9>().Visible());  // another number can be typed
                EXPECT_EQ(state().bearing.partNumber, "");
                if (c.row) {
                    Strings sound = c.listedOf13;
                    sound.push_back("K20013CP0");
                    for (const std::string& number : sound) {
                        state().bearing.partNumber = number;
                        catalogue::ProcessCurrentPartNumber(program);
                        EXPECT_EQ(TakeMessages(), Strings{}) << number;
                        EXPECT_EQ(state().bearing.partNumber, number);
                    }
                    EXPECT_EQ(state().bearing.ballCount, 87);
                }
            } else if (c.row) {
                Choose(4, 0, 10, 0, 1, 10);
                Strings listed = {"K02008CP0", "K03008CP0", "K04008CP0"};
                listed.insert(listed.end(), c.listedOf13.begin(), c.listedOf13.end());
                listed.insert(listed.end(), {"K20013CP0", "K06020CP0"});
                if (road == kSearch) {
                    EXPECT_EQ(Search().status, SearchStatus::Listed);
                } else {
                    results.Hide();
                    results.Combo1.Clear();  // the list of the same entries stays otherwise
                    menu().Command7.Click();
                    ASSERT_TRUE(results.Visible());
                    EXPECT_EQ(results.Combo1.ListCount(), static_cast<int>(listed.size()));
                }
                EXPECT_EQ(Column(1), listed);
                EXPECT_EQ(TakeMessages(),
                          (Strings{sentence + ". The search skipped that row. | Catalogue table error | " + exclamation}));
                EXPECT_EQ(state().bearing.partNumber, "K06013CP0");
                EXPECT_FLOAT_EQ(state().bearing.boreIn, 2.3622f);
                EXPECT_EQ(state().bearing.ballCount, 46);
            } else {
                Choose(4, 0, 10, 0, 1, 10);  // every radial-contact row fits
                if (road == kSearch) {
                    state().solverOut.isSolverAborted = -1;
                    EXPECT_EQ(Search().status, SearchStatus::TableError);
                } else {
                    results.Hide();
                    menu().Command7.Click();
                    ASSERT_TRUE(results.Visible());
                    EXPECT_EQ(results.Combo1.ListCount(), 0);
                }
                EXPECT_EQ(TakeMessages(),
                          (Strings{sentence + ". The search has stopped. | Catalogue table error | " + critical}));
                EXPECT_EQ(state().search.resultRowCount, 1);
                EXPECT_EQ(state().bearing.partNumber, "K06013CP0");
                EXPECT_FLOAT_EQ(state().bearing.boreIn, 2.3622f);
                EXPECT_EQ(state().bearing.ballCount, 46);
            }
            EXPECT_FALSE(state().files.IsOpen(1));
            state().bearing.partNumber = "K06013CP0";  // the bearing the menu names
            state().bearing.boreIn = 2.3622f;
        }
    }
}

// The tables' values are data: what a bearing can have is taken on every road, as the table gives
// it.
TEST_F(SearchTest, CatalogueValuesABearingCanHaveAreTakenOnEveryRoad) {
    struct Case {
        const char* what;
        std::string table;  // "13-C.CSV"
        float odMm, widthMm;
        int balls;
    };
    const std::string rest = "63,63,63,0.2,1,";
    const std::vector<Case> cases = {
        {"an outer diameter 0.02 mm beyond the bore and two sections",
         DimensionTable("13", {"K05013CP0,1,50,76.02," + rest + "26"}), 76.02f, 13, 26},
        {"a width of 13.5 mm in the table of the 13 mm section",
         DimensionTable("13.5", {"K05013CP0,1,50,76," + rest + "26"}), 76, 13.5f, 26},
        {"a fillet radius of 0", "0" + Fields("", 10) + Fields("13", 10) + "K05013CP0,1,50,76," + rest + "26\r\n",
         76, 13, 26},
        {"a fillet radius of half the width", "6.5" + Fields("", 10) + Fields("13", 10) + "K05013CP0,1,50,76," + rest + "26\r\n",
         76, 13, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The search.
        fs::remove_all(root / "Data Tables");
        WriteFixtureCatalogue();
        install.Write("Data Tables/13-C.CSV", c.table);
        Choose(4, 45 / 25.4f, 80 / 25.4f, 0, 1, 10);
        EXPECT_EQ(Search().status, SearchStatus::Listed);
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_EQ(Column(1), Strings{"K05013CP0"});
        EXPECT_EQ(Column(6), Strings{rt::Format(c.odMm / 25.4f, "0.0000")});
        EXPECT_EQ(Column(7), Strings{rt::Format(c.widthMm / 25.4f, "0.0000")});
        EXPECT_EQ(Column(8), Strings{"YES "});
        // A typed part number.
        UseShippedCatalogue();
        install.Write("Data Tables/13-C.csv", c.table);
        state().bearing.partNumber = "K05013CP0";
        catalogue::ProcessCurrentPartNumber(program);
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_EQ(state().bearing.partNumber, "K05013CP0");
        EXPECT_EQ(state().bearing.ballCount, c.balls);
        EXPECT_EQ(state().bearing.availabilityCode, 1);
        EXPECT_FLOAT_EQ(state().bearing.outerDiameterIn, c.odMm / 25.4f);
        EXPECT_FLOAT_EQ(state().bearing.widthIn, c.widthMm / 25.4f);
        state().bearing.partNumber = "K06013CP0";  // the bearing the menu names
        state().bearing.boreIn = 2.3622f;
    }
    // The largest speed coefficient a table may give, at the smallest bore of the catalogue: a
    // limiting speed of 1,270,000 rpm, shown as a number on both roads.
    fs::remove(root / "Data Tables" / "SPEEDC.CSV");
    install.Write("Data Tables/SPEEDC.CSV", SpeedRecord("P", "1000,1000,1000,1000"));
    state().bearing.partNumber = "K02008CP0";
    catalogue::ProcessCurrentPartNumber(program);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(state().bearing.speedTextGrease, " 1270000");
    EXPECT_EQ(state().bearing.limitSpeedGreaseRpm, 1270000.0f);
    Choose(4, 0, 10, 0, 1, 10);
    EXPECT_EQ(Search().status, SearchStatus::Listed);
    EXPECT_EQ(Column(2).front(), " 1270000");
}

// A part number in quotes is listed without them, and chosen as listed.
TEST_F(SearchTest, AQuotedPartNumberIsListedWithoutItsQuotes) {
    install.Write("Data Tables/13-C.CSV", DimensionTable("13", {"\"K05013CP0\", 1, 50, 76, 63, 63, 63, 0.2, 1, 26"}));
    Choose(4, 45 / 25.4f, 80 / 25.4f, 0, 1, 10);
    EXPECT_EQ(Search().status, SearchStatus::Listed);
    EXPECT_EQ(Column(1), Strings{"K05013CP0"});
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(SearchTest, ABoreMissingFromTheClassZeroTableLeavesThatCandidateOut) {
    std::string cls0 = Fields("BORE MM", 10);
    for (int bore : {20, 40, 50, 60})
        cls0 += std::to_string(bore) + ",0,0,0,0,0,0,0.0002,0.0006,0\r\n";
    install.Write("Data Tables/cls0.csv", cls0);
    Choose(4, 0, 20, 0, 1, 10);
    Search();
    EXPECT_EQ(Column(1), (Strings{"K02008CP0", "K04008CP0", "K05013CP0", "K06020CP0"}));
    EXPECT_EQ(TakeMessages(),
              (Strings{"These bearings fit but are not listed:\r\nK03008CP0 (no class 0 tolerances for its bore in "
                       "cls0.csv) | Bearings left out | " +
                       std::to_string(ui::OkOnly + ui::Information)}));
}

TEST_F(SearchTest, AnAbortFlagLeftByAnEarlierRunNeverStopsTheCandidates) {
    // Under a thousandth of a pound every face-to-face set of the shipped catalogue has one
    // equilibrium. Two were abandoned as unstable configurations and three left out "(no
    // equilibrium under these loads)": each is listed with its life.
    UseShippedCatalogue();
    Choose(2, 0, 100, 0, 1.2f, 0.001f, 0.001f);
    state().solverOut.isSolverAborted = -1;  // as an earlier abandoned run may leave it
    const auto out = Search();
    // The solver's records end as they began, the flag of that earlier run with them.
    EXPECT_EQ(state().solverOut.isSolverAborted, -1);
    EXPECT_EQ(TakeMessages(), Strings{});
    const Strings parts = Column(1);
    for (const char* set : {"K02008FR0A", "K02508FR0A", "K05013FR0A", "K06013FR0A", "K08013FR0A", "K08513FR0A"}) {
        const auto at = std::find(parts.begin(), parts.end(), set);
        ASSERT_NE(at, parts.end()) << set;
        EXPECT_GT(rt::Val(Column(3).at(static_cast<size_t>(at - parts.begin()))), 0) << set;
    }
    EXPECT_EQ(out.listRows.size(), parts.size());
}

// A candidate whose run meets the solver's question (the pass limit lowered to 4) is never the
// user's question: the search answers No, leaves the candidate out with the question's title as
// its reason, and clears the abort flag for the next candidate, which meets the question in its
// turn rather than stopping at its first pass. At the usual limit the same search lists both.
TEST_F(SearchTest, ACandidateAbandonedAtTheQuestionIsLeftOutWithItsReasonAndTheNextIsRun) {
    Choose(1, 0, 10, 0, 1, 100, 50, 30);
    const std::int16_t limit = SetPassesBeforeQuestion(4);
    const auto out = Search();
    SetPassesBeforeQuestion(limit);
    EXPECT_EQ(out.status, SearchStatus::NoneListed);
    EXPECT_TRUE(out.listRows.empty());
    EXPECT_EQ(TakeMessages(),
              (Strings{"These bearings fit the sizes, but none of them could be listed:\r\nK02008XP0 (Difficulty in "
                       "solving this load case)\r\nK05013XP0 (Difficulty in solving this load case)\r\n\r\nPlease "
                       "try other loads or another bearing style. | NO BEARINGS LISTED | " +
                       std::to_string(ui::OkOnly + ui::Information)}));
    EXPECT_EQ(state().solverOut.isSolverAborted, 0);
    EXPECT_EQ(state().loads.radialLoad, 100);
    EXPECT_EQ(state().loads.momentLoad, 30);

    EXPECT_EQ(Search().listRows.size(), 2u);
    EXPECT_EQ(TakeMessages(), Strings{});
}

TEST_F(SearchTest, MoreThanThreeHundredFittingBearingsAreCutAndSaidSo) {
    // One bore a row (a bore listed twice is a damaged table), each with its class 0 tolerances.
    std::vector<std::string> rows;
    std::string cls0 = Fields("BORE MM", 10);
    for (int i = 0; i < 305; ++i) {
        rows.push_back(Row("K" + std::to_string(1000 + 20 + i).substr(1) + "08CP0", 1, 20 + i, 36 + i, 1, 19));
        cls0 += std::to_string(20 + i) + ",-0.0004,-0.0004,0.0005,0.0005,0.0008,0.0008,0.0002,0.0006,-0.005\r\n";
    }
    install.Write("Data Tables/8-C.CSV", DimensionTable("8", rows));
    install.Write("Data Tables/cls0.csv", cls0);
    Choose(4, 0, 20, 0, 1, 10);
    const auto out = Search();
    EXPECT_EQ(out.listRows.size(), 300u);
    EXPECT_EQ(state().search.resultRowCount, 301);
    EXPECT_EQ(TakeMessages(), (Strings{"More than 300 bearings fit these sizes: the list shows the first 300. Narrow "
                                       "the sizes to see the rest. | List cut | " +
                                       std::to_string(ui::OkOnly + ui::Information)}));
}

// The shipped catalogue: every style's widest search gives lives that fall as the load grows, and
// every listed part number processes.
class ShippedSearchTest : public WizardTest {
protected:
    ShippedSearchTest() {
        CopyContent("Data Tables");
        CopyContent("overlays");
    }
    std::vector<std::string> Column(int column) {
        std::vector<std::string> out;
        for (int r = 1; r < state().search.resultRowCount; ++r) out.push_back(state().search.searchResults[r][column]);
        return out;
    }
};

// The wizard as a new user walks it: sets with spacers up to a 40 mm height, 90 lb radial and
// axial, 1000 rpm. K10008FR0A face to face was listed at 1.09E+04 revs, from a point that was no
// equilibrium; an independent solution of the same ball model gives 4.206E+09 revs, and the
// back-to-back set 4.83E+09.
TEST_F(ShippedSearchTest, SetsWithLongSpacersAreListedWithTheLifeOfTheirEquilibrium) {
    struct Case {
        int area;
        const char* set;
        double life;
    };
    for (const Case c : {Case{5, "K10008FR0A W/ 0.9449 spacers", 4.206e9}, Case{3, "K10008BR0A W/ 0.9449 spacers", 4.83e9}}) {
        SCOPED_TRACE(c.set);
        Units("US");
        menu().Command5.Click();
        PickStyle(c.area);
        TypeSizes("3.9", "4.6", "1.5748", "0.1");
        sizes().Command2.Click();
        TypeLoads("90", "90", "", "1000");
        loads().Command1.Click();
        const auto parts = Column(1);
        const auto at = std::find(parts.begin(), parts.end(), c.set);
        ASSERT_NE(at, parts.end());
        const double life = rt::Val(Column(3).at(static_cast<size_t>(at - parts.begin())));
        EXPECT_NEAR(life, c.life, 0.01 * c.life);
        program.form<selection::Form15>().Command1.Click();  // Main Menu
    }
}

TEST_F(ShippedSearchTest, LivesFallWithLoadAndEveryListedNumberProcesses) {
    for (int area = 0; area < 6; ++area) {
        const auto& c = selection::kStyleChoices[area];
        SCOPED_TRACE(c.title);
        State& s = state();
        s.style = {c.title, c.family, -1};
        s.sizes = {0, 100, 0, 1.2f, 0, 0, 0, 0, -1, 0};
        selection::ComputeInchEnvelope(s);
        std::map<std::string, std::vector<double>> lives;  // by part number, for each load
        for (float load : {50.0f, 200.0f, 800.0f}) {
            s.loads = {load, c.family == std::string("C") ? 0 : load / 2, 0, 0, 0, 0, 1000, -1, 0};
            selection::ComputeInternalLoads(s);
            const auto out = RunCatalogueSearch(s, program.messages());
            ASSERT_EQ(out.status, SearchStatus::Listed);
            EXPECT_GT(out.listRows.size(), 15u);
            // The solver may find a small face-to-face set unstable: it says so, and the search
            // leaves that set out and says so too.
            for (const auto& m : backend.messages)
                EXPECT_TRUE(m.title == "Bearings left out" || m.prompt == "Unstable Bearing Configuration")
                    << m.prompt;
            backend.messages.clear();
            for (int r = 1; r < s.search.resultRowCount; ++r) {
                const double life = rt::Val(s.search.searchResults[r][3]);
                EXPECT_GT(life, 0);
                lives[s.search.searchResults[r][1]].push_back(life);
            }
        }
        int compared = 0;
        for (const auto& [part, l] : lives) {
            if (l.size() != 3) continue;
            ++compared;
            EXPECT_GT(l[0], l[1]) << part;
            EXPECT_GT(l[1], l[2]) << part;
        }
        EXPECT_GT(compared, 15);

        // Every listed number processes without a message.
        const int rows = s.search.resultRowCount;
        for (int r = 1; r < rows; ++r) {
            std::string pn = rt::Trim(s.search.searchResults[r][1]);
            if (rt::Right(c.title, 7) == "SPACERS") pn = rt::Left(pn, 9) + "A";
            s.bearing.partNumber = pn;
            catalogue::ProcessCurrentPartNumber(program);
            ASSERT_EQ(TakeMessages(), Strings{}) << pn;
            EXPECT_EQ(s.bearing.partNumber, pn);
        }
    }
}

// Every size of the catalogue typed as a limit lists its own bearing: each bore as the minimum
// bore, with its outer diameter as the maximum and its width (a pair's 2 w) as both height limits,
// typed in millimetres as the catalogue gives them and in inches as the program shows them
// (0.0000). Sets with spacers take the pair's height as the maximum and need no spacers then.
TEST_F(ShippedSearchTest, EverySizeTypedAsALimitListsItsOwnBearing) {
    struct Style {
        int area;
        const char* family;
        bool pair, spacers;
    };
    const Style styles[] = {{4, "C", false, false}, {1, "X", false, false}, {2, "A", true, false}, {5, "A", true, true}};
    auto& results = program.form<selection::Form15>();
    for (const char* units : {"METRIC", "US"}) {
        SCOPED_TRACE(units);
        const bool metric = std::string(units) == "METRIC";
        Units(units);
        auto typed = [metric](const std::string& mm) {
            return metric ? mm : rt::Format(std::stod(mm) / 25.4, "0.0000");
        };
        std::vector<std::string> missing;
        int walks = 0;
        for (const Style& style : styles) {
            PickStyle(style.area);
            TypeLoads(metric ? "400" : "90", style.family == std::string("C") ? "" : (metric ? "400" : "90"), "",
                      "1000");
            for (const char* section : {"8", "13", "20"}) {
                const std::string table =
                    install.Read("Data Tables/" + std::string(section) + "-" + style.family + ".csv");
                std::vector<std::vector<std::string>> rows;
                std::size_t at = 0;
                while (at < table.size()) {
                    std::size_t end = table.find('\n', at);
                    if (end == std::string::npos) end = table.size();
                    std::string line = table.substr(at, end - at);
                    at = end + 1;
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    if (line.empty()) continue;
                    std::vector<std::string> fields;
                    std::size_t from = 0;
                    for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
                        fields.push_back(line.substr(from, comma - from));
                    fields.push_back(line.substr(from));
                    rows.push_back(fields);
                }
                ASSERT_GT(rows.size(), 2u);
                const std::string width = rows[1][0];
                const std::string height = style.pair ? rt::GeneralText(2 * std::stod(width)) : width;
                for (std::size_t i = 2; i < rows.size(); ++i) {
                    const std::string& part = rows[i][0];
                    std::string own = part;
                    if (style.pair) own = part.substr(0, 6) + "FR0A";
                    if (style.spacers) own += metric ? " W/ 0.000 spacers" : " W/ 0.0000 spacers";
                    menu().Command5.Click();
                    TypeSizes(typed(rows[i][2]), typed(rows[i][3]), typed(height), typed(height));
                    sizes().Command2.Click();
                    loads().Command1.Click();
                    ++walks;
                    const auto listed = Column(1);
                    const auto messages = TakeMessages();
                    // A bearing the solver finds unstable under these loads fits all the same: the
                    // summary names it among those that fit but are not listed.
                    const bool leftOut = messages.size() == 1 && messages[0].find("\r\n" + own + " (") != std::string::npos;
                    if (std::find(listed.begin(), listed.end(), own) == listed.end() && !leftOut)
                        missing.push_back(own + " (" + typed(rows[i][2]) + ", " + typed(rows[i][3]) + ", " +
                                          typed(height) + ")" + (messages.empty() ? "" : ": " + messages[0]));
                    results.Command1.Click();  // Main Menu
                }
            }
        }
        EXPECT_GT(walks, 400);
        EXPECT_EQ(missing, std::vector<std::string>{});
    }
}

// On the part-number road the load screen is the bearing's own, whatever style the wizard left:
// its caption, its picture and its boxes.
TEST_F(ShippedSearchTest, TheLoadScreenOnThePartNumberRoadTakesTheBearingsOwnStyle) {
    CopyContent("bkground");
    auto& results = program.form<selection::Form15>();
    auto& entry = program.form<catalogue::Form9>();
    auto enter = [&](const std::string& pn) {
        menu().Command8.Click();
        entry.Text1.UserSetText(pn);
        entry.Command1.Click();
        ASSERT_EQ(state().bearing.partNumber, pn);
    };
    struct Case {
        int wizardArea;  // the style the wizard leaves
        const char* partNumber;
        const char* caption;
        const char* picture;
        bool axialAndMoment;
    };
    const Case cases[] = {
        {5, "K18513XP0", "BEARING LOAD INPUT FOR 4-POINT CONTACT K18513XP0", "X-L.BMP", true},
        {4, "K18513XP0", "BEARING LOAD INPUT FOR 4-POINT CONTACT K18513XP0", "X-L.BMP", true},
        {4, "K10013BR0A", "BEARING LOAD INPUT FOR BACK-TO-BACK SET K10013BR0A", "DB-L.BMP", true},
        {3, "K10013BR0A", "BEARING LOAD INPUT FOR BACK-TO-BACK SET K10013BR0A", "DB-L.BMP", true},
        {1, "K10013CP0", "BEARING LOAD INPUT FOR RADIAL CONTACT K10013CP0", "C-L.BMP", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.partNumber) + " after " + selection::kStyleChoices[c.wizardArea].title);
        Units("METRIC");
        PickStyle(c.wizardArea);
        TypeSizes("95", "200", "40", "10");
        sizes().Command2.Click();
        TypeLoads("400", "400", "20", "1000");
        loads().Command1.Click();
        ASSERT_TRUE(results.Visible());
        TakeMessages();
        results.Command1.Click();  // Main Menu
        enter(c.partNumber);
        menu().Command13.Click();  // Load Input
        ASSERT_TRUE(loads().Visible());
        EXPECT_EQ(loads().Caption(), c.caption);
        EXPECT_EQ(PictureName(loads()), c.picture);
        EXPECT_EQ(loads().Text2.Visible(), c.axialAndMoment);
        EXPECT_EQ(loads().Text3.Visible(), c.axialAndMoment);
        EXPECT_EQ(loads().Label2.Visible(), c.axialAndMoment);
        // The loads typed stay, also where a radial-contact bearing's screen hides them.
        EXPECT_EQ(loads().Text2.Text(), "400");
        EXPECT_EQ(state().loads.axialLoad, 400);
        loads().Command3.Click();  // Main Menu
        EXPECT_TRUE(TakeMessages().empty());
    }
}

// Blank lines of a table are passed over but still counted: a damaged row after them is named by
// the line it stands on in the file, where the user looks for it.
TEST_F(SearchTest, ADamagedRowAfterBlankLinesIsNamedByItsOwnLine) {
    install.Write("Data Tables/13-C.CSV", DimensionTable("13", {Row("K05013CP0", 1, 50, 76, 1, 26), "", "   ",
                                                                Row("K05513CP0", 1, -55, 81, 1, 28)}));
    Choose(4, 0, 10, 0, 1, 10);
    EXPECT_EQ(Search().status, SearchStatus::Listed);
    EXPECT_EQ(TakeMessages(), (Strings{"The catalogue table \"13-C.CSV\", line 6, gives K05513CP0 a bore of "
                                       "-55 mm, which is not above 0. The search skipped that row. | "
                                       "Catalogue table error | 48"}));
}

// A damaged row of class 0 tolerances refuses the bearings of its own bore alone: the search names
// the row and leaves out the bearing of that bore, a typed part number of that bore is refused with
// the row's message, and the others are listed and processed.
TEST_F(SearchTest, ADamagedRowOfClassZeroTolerancesRefusesItsOwnBoreOnly) {
    std::string cls0 = Fields("BORE MM", 10);
    for (int bore : {20, 30, 40, 50, 60})
        cls0 += bore == 40 ? "40,1,2\r\n"
                           : std::to_string(bore) + ",-0.0004,-0.0004,0.0005,0.0005,0.0008,0.0008,0.0002,0.0006,-0.005\r\n";
    install.Write("Data Tables/cls0.csv", cls0);
    Choose(4, 0, 10, 0, 1, 10);
    EXPECT_EQ(Search().status, SearchStatus::Listed);
    EXPECT_EQ(Column(1), (Strings{"K02008CP0", "K03008CP0", "K05013CP0", "K06020CP0"}));
    const std::string line4 = "\", line 4, has a row of fewer than 10 fields.";
    EXPECT_EQ(TakeMessages(),
              (Strings{"The catalogue table \"cls0.csv" + line4 + " The search skipped that row. | Catalogue table error | " +
                           std::to_string(ui::OkOnly + ui::Exclamation),
                       "These bearings fit but are not listed:\r\nK04008CP0 (its class 0 tolerances in cls0.csv, line 4, "
                       "are damaged) | Bearings left out | " +
                           std::to_string(ui::OkOnly + ui::Information)}));
    // Typed: the shipped table with the row of 40 mm cut short.
    UseShippedCatalogue();
    const fs::path table = root / "Data Tables" / "CLS0.csv";
    std::string shipped;
    {
        std::ifstream in(table, std::ios::binary);
        shipped.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t at = shipped.find("\n40,");
    ASSERT_NE(at, std::string::npos);
    const int line = 2 + static_cast<int>(std::count(shipped.begin(), shipped.begin() + static_cast<long>(at), '\n'));
    shipped.replace(at + 1, shipped.find('\n', at + 1) - at - 1, "40,1,2\r");
    fs::remove(table);
    install.Write("Data Tables/CLS0.csv", shipped);
    state().bearing.partNumber = "K04008CP0";
    catalogue::ProcessCurrentPartNumber(program);
    EXPECT_EQ(TakeMessages(), (Strings{"The catalogue table \"CLS0.csv\", line " + std::to_string(line) +
                                       ", has a row of fewer than 10 fields. | Catalogue table error | " +
                                       std::to_string(ui::OkOnly + ui::Critical)}));
    EXPECT_EQ(state().bearing.partNumber, "");
    for (const char* neighbour : {"K03508CP0", "K04508CP0", "K20013CP0"}) {
        state().bearing.partNumber = neighbour;
        catalogue::ProcessCurrentPartNumber(program);
        EXPECT_EQ(TakeMessages(), Strings{}) << neighbour;
        EXPECT_EQ(state().bearing.partNumber, neighbour);
    }
}

// A part number on two rows is one bearing, that of its first row, on both roads; the later row
// gives it another bore than its number names, and is named as damaged. Several damaged rows are
// named in one message.
TEST_F(SearchTest, APartNumberOnTwoRowsIsOneBearing) {
    const std::string rest = ",63,63,63,0.2,1,";
    const std::string table = DimensionTable("13", {"K05013CP0,1,50,76" + rest + "26", "K05013CP0,2,55,81" + rest + "28",
                                                    "K06013CP0,1,60,86" + rest + "300"});
    const std::string line4 = "\", line 4, gives K05013CP0 a bore of 55 mm, where its part number names 50 mm.";
    install.Write("Data Tables/13-C.CSV", table);
    Choose(4, 45 / 25.4f, 90 / 25.4f, 0, 1, 10);
    EXPECT_EQ(Search().status, SearchStatus::Listed);
    EXPECT_EQ(Column(1), Strings{"K05013CP0"});
    EXPECT_EQ(Column(6), Strings{"2.9921"});
    EXPECT_EQ(TakeMessages(),
              (Strings{"The search skipped these damaged catalogue rows:\r\nThe catalogue table \"13-C.CSV" + line4 +
                       "\r\nThe catalogue table \"13-C.CSV\", line 5, gives K06013CP0 a ball count of 300, where a "
                       "whole number of 1 to 36 balls fits. | Catalogue table error | " +
                       std::to_string(ui::OkOnly + ui::Exclamation)}));
    // Typed: the first row is K05013CP0, which stands; the damaged row is taken for the bore it
    // gives, and refuses the 55 mm bearing.
    UseShippedCatalogue();
    fs::remove(root / "Data Tables" / "13-C.csv");
    install.Write("Data Tables/13-C.csv", table);
    state().bearing.partNumber = "K05013CP0";
    catalogue::ProcessCurrentPartNumber(program);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(state().bearing.partNumber, "K05013CP0");
    EXPECT_FLOAT_EQ(state().bearing.outerDiameterIn, 76 / 25.4f);
    EXPECT_EQ(state().bearing.ballCount, 26);
    state().bearing.partNumber = "K05513CP0";
    catalogue::ProcessCurrentPartNumber(program);
    EXPECT_EQ(TakeMessages(), (Strings{"The catalogue table \"13-C.csv" + line4 + " | Catalogue table error | " +
                                       std::to_string(ui::OkOnly + ui::Critical)}));
    EXPECT_EQ(state().bearing.partNumber, "");
}

// Two rows of one bearing that give it different values: one of them was meant for another
// bearing, and neither can be told to be the right one, so both are named and the bearing is
// refused on both roads; its neighbours stand.
TEST_F(SearchTest, TwoRowsOfOneBearingThatDifferAreBothDamaged) {
    struct Case {
        const char* what;
        std::string repeat;  // a second row of K05513CP0, line 5
        std::string line4, line5;  // what each row is named for
    };
    const std::string first = "K05513CP0,2,55,81,68,68,68,0.2,2,28";
    const std::vector<Case> cases = {
        {"another ball count", "K05513CP0,2,55,81,68,68,68,0.2,2,27", "gives K05513CP0 a ball count of 28, where line 5 "
         "gives it 27", "gives K05513CP0 a ball count of 27, where line 4 gives it 28"},
        {"another availability code", "K05513CP0,1,55,81,68,68,68,0.2,2,28", "gives K05513CP0 an availability code "
         "of 2, where line 5 gives it 1", "gives K05513CP0 an availability code of 1, where line 4 gives it 2"},
        {"another outer diameter", "K05513CP0,2,55,82,68,68,68,0.2,2,28", "gives K05513CP0 an outer diameter of 81 mm, "
         "where line 5 gives it 82 mm", "gives K05513CP0 an outer diameter of 82 mm, where line 4 gives it 81 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string table = DimensionTable("13", {Row("K05013CP0", 1, 50, 76, 1, 26), first, c.repeat});
        const std::string line4 = "The catalogue table \"13-C.CSV\", line 4, " + c.line4 + ".";
        const std::string line5 = "The catalogue table \"13-C.CSV\", line 5, " + c.line5 + ".";
        fs::remove_all(root / "Data Tables");
        WriteFixtureCatalogue();
        install.Write("Data Tables/13-C.CSV", table);
        Choose(4, 45 / 25.4f, 90 / 25.4f, 0, 1, 10);
        EXPECT_EQ(Search().status, SearchStatus::Listed);
        EXPECT_EQ(Column(1), Strings{"K05013CP0"});
        EXPECT_EQ(TakeMessages(), (Strings{"The search skipped these damaged catalogue rows:\r\n" + line4 + "\r\n" +
                                           line5 + " | Catalogue table error | " +
                                           std::to_string(ui::OkOnly + ui::Exclamation)}));
        UseShippedCatalogue();
        fs::remove(root / "Data Tables" / "13-C.csv");
        install.Write("Data Tables/13-C.CSV", table);
        state().bearing.partNumber = "K05513CP0";
        catalogue::ProcessCurrentPartNumber(program);
        EXPECT_EQ(TakeMessages(), (Strings{line4 + " | Catalogue table error | " +
                                           std::to_string(ui::OkOnly + ui::Critical)}));
        EXPECT_EQ(state().bearing.partNumber, "");
        state().bearing.partNumber = "K05013CP0";
        catalogue::ProcessCurrentPartNumber(program);
        EXPECT_EQ(TakeMessages(), Strings{});
        EXPECT_EQ(state().bearing.ballCount, 26);
        state().bearing.partNumber = "K06013CP0";  // the bearing the menu names
        state().bearing.boreIn = 2.3622f;
    }
}

// The shipped catalogue with one field of a table changed.
class ShippedTableTest : public SearchTest {
protected:
    ShippedTableTest() { UseShippedCatalogue(); }

    // Replaces `from` by `to` at the start of a line of `file`; gives that line's number.
    int ChangeLine(const std::string& file, const std::string& from, const std::string& to) {
        const fs::path path = root / "Data Tables" / file;
        std::string text;
        {
            std::ifstream in(path, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        // The line's start: the file's own, or just after a line end.
        std::size_t start = 0;
        if (text.compare(0, from.size(), from) != 0) {
            start = text.find("\n" + from);
            if (start == std::string::npos) {
                ADD_FAILURE() << from << " is no line of " << file;
                return 0;
            }
            ++start;
        }
        text.replace(start, from.size(), to);
        fs::remove(path);
        install.Write("Data Tables/" + file, text);
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(start), '\n'));
    }
    // The lines of `file` as they stand, and `file` written from lines.
    Strings TableLines(const std::string& file) {
        std::ifstream in(root / "Data Tables" / file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        Strings lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }
    void WriteTable(const std::string& file, const Strings& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        fs::remove(root / "Data Tables" / file);
        install.Write("Data Tables/" + file, text);
    }
    // Processes `number`: its messages, and "not current" when it did not become the part number.
    Strings Typed(const std::string& number) {
        state().bearing.partNumber = number;
        catalogue::ProcessCurrentPartNumber(program);
        Strings messages = TakeMessages();
        if (state().bearing.partNumber != number) messages.push_back("not current");
        return messages;
    }
    // The numbers a search of `area` lists for bores from `minBoreMm` and outer diameters up to `maxOdMm`.
    Strings Listed(int area, float minBoreMm, float maxOdMm) {
        Choose(area, minBoreMm / 25.4f, maxOdMm / 25.4f, 0, 1, 100, area == 4 ? 0 : 50);
        Search();
        return Column(1);
    }
};

const std::string kCritical = " | Catalogue table error | " + std::to_string(ui::OkOnly + ui::Critical);
const std::string kSkipped =
    ". The search skipped that row. | Catalogue table error | " + std::to_string(ui::OkOnly + ui::Exclamation);

// A row keyed with another number than its table and bore settle is damaged on every road: the
// radial-contact and four-point searches list every bearing once, under the number that processes
// it, and a typed number is the bearing of its own table, or refused by the damaged row.
TEST_F(ShippedTableTest, ARowKeyedWithAnotherNumberIsNamedAndNoOtherBearingIsListedUnderIt) {
    struct Case {
        const char* file;
        const char* key;    // given to the row of the 100 mm bore
        const char* own;    // the row's own number
        float keyOdMm;      // the outer diameter of the key's bearing in its own table; 0: none
    };
    const std::vector<Case> cases = {
        {"13-C.csv", "K10020CP0", "K10013CP0", 140},
        {"13-C.csv", "K10013XP0", "K10013CP0", 126},
        {"8-C.csv", "K10013CP0", "K10008CP0", 126},
        {"13-X.csv", "K10013CP0", "K10013XP0", 126},
        {"13-C.csv", "N10013CP0", "K10013CP0", 0},
        {"13-C.csv", "K10013CP6", "K10013CP0", 0},
        {"13-C.csv", "K10013CM0", "K10013CP0", 0},
        {"13-C.csv", "K10013CP0A", "K10013CP0", 0},
        {"13-C.csv", "K100", "K10013CP0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " keyed " + c.key);
        UseShippedCatalogue();
        const int line = ChangeLine(c.file, std::string(c.own) + ",", std::string(c.key) + ",");
        const std::string damage = "The catalogue table \"" + std::string(c.file) + "\", line " + std::to_string(line) +
                                   ", gives its bearing of 100 mm bore the part number \"" + c.key + "\", where " +
                                   c.own + " belongs";
        Strings listed = Listed(4, 95, 141);
        Strings messages = TakeMessages();
        for (const std::string& number : Listed(1, 95, 141)) listed.push_back(number);
        for (const std::string& m : TakeMessages()) messages.push_back(m);
        EXPECT_EQ(messages, Strings{damage + kSkipped});
        EXPECT_EQ(std::count(listed.begin(), listed.end(), c.own), 0);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), c.key), c.keyOdMm > 0 ? 1 : 0);
        EXPECT_EQ(Typed(c.own), (Strings{damage + "." + kCritical, "not current"}));
        if (c.keyOdMm > 0) {
            EXPECT_EQ(Typed(c.key), Strings{});
            EXPECT_FLOAT_EQ(state().bearing.outerDiameterIn, c.keyOdMm / 25.4f);
        } else if (std::string(c.key).size() >= 9) {
            EXPECT_EQ(Typed(c.key), (Strings{damage + "." + kCritical, "not current"}));
        }
    }
}

// A row keyed with the number of a bearing that has a sound row damages its own bearing, never
// that one: the sound row is processed and listed, and the row is taken for the bore it gives, so
// a typed number of that bore is refused with its message. Where the bore it gives has a sound row
// too, the row is no bearing's, and the bore it lost is refused naming it.
TEST_F(ShippedTableTest, AKeyMistypedAsANeighboursNumberDamagesItsOwnBearingOnly) {
    struct Case {
        const char* file;
        const char* mistyped;  // the 100 mm row's start as changed
        int area;              // the search of the table's style
        const char* damage;    // what the row is named for, after its line
        Strings sound;         // bearings with sound rows the row names or gives
        bool lost;             // the row is taken for no bore
    };
    const std::vector<Case> cases = {
        {"13-C.csv", "K10513CP0,1,100,", 4, "gives K10513CP0 a bore of 100 mm, where its part number names 105 mm",
         {"K10513CP0"}, false},
        {"13-C.csv", "K20013CP0,1,100,", 4, "gives K20013CP0 a bore of 100 mm, where its part number names 200 mm",
         {"K20013CP0"}, false},
        {"13-X.csv", "K10513XP0,1,100,", 1, "gives K10513XP0 a bore of 100 mm, where its part number names 105 mm",
         {"K10513XP0"}, false},
        {"13-C.csv", "K10513CP0,1,110,", 4, "gives K10513CP0 a bore of 110 mm, where its part number names 105 mm",
         {"K10513CP0", "K11013CP0"}, true},
        {"13-C.csv", "KX0513CP0,1,105,", 4, "gives the part number \"KX0513CP0\", whose characters 2 to 4 name no bore",
         {"K10513CP0"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.mistyped);
        UseShippedCatalogue();
        const std::string own = c.area == 4 ? "K10013CP0" : "K10013XP0";
        const int line = ChangeLine(c.file, own + ",1,100,", c.mistyped);
        const std::string at = "The catalogue table \"" + std::string(c.file) + "\", line " + std::to_string(line) + ", ";
        const std::string damage = at + c.damage;
        EXPECT_EQ(Typed(own), (Strings{(c.lost ? at + "is damaged, and no sound row gives the bore of 100 mm" : damage) +
                                           "." + kCritical,
                                       "not current"}));
        float largestOdMm = 0;
        for (const std::string& number : c.sound) {
            EXPECT_EQ(Typed(number), Strings{}) << number;
            // Sizes of the 13 mm section: the outer diameter is the bore and 26 mm.
            const float odMm = static_cast<float>(std::stoi(number.substr(1, 3)) + 26);
            EXPECT_FLOAT_EQ(state().bearing.outerDiameterIn, odMm / 25.4f) << number;
            largestOdMm = std::max(largestOdMm, odMm);
        }
        const Strings listed = Listed(c.area, 95, largestOdMm + 1);
        EXPECT_EQ(TakeMessages(), Strings{damage + kSkipped});
        EXPECT_EQ(std::count(listed.begin(), listed.end(), own), 0);
        for (const std::string& number : c.sound) EXPECT_EQ(std::count(listed.begin(), listed.end(), number), 1) << number;
    }
}

// A damaged row of a bearing that has a sound row refuses it with the sound row, before or after
// it: both rows are named on both roads, and the row it replaced is refused naming a line.
TEST_F(ShippedTableTest, ADamagedRowBesideASoundRowOfItsBearingRefusesItWhateverTheOrder) {
    struct Case {
        const char* where;
        const char* replaced;  // the row the damaged one is written over (line 13 or 15), beside K10513CP0's
        int first;             // the first of the two rows of K10513CP0
    };
    const std::vector<Case> cases = {
        {"before", "K10013CP0,1,100,126,109.444,116.556,116.556,0.3905,2,46", 13},
        {"after", "K11013CP0,1,110,136,119.444,126.556,126.556,0.4250,3,50", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        UseShippedCatalogue();
        const int line = ChangeLine("13-C.csv", c.replaced, "K10513CP0,2,105,131,114.444,121.556,121.556,9.9,3,48");
        const std::string at = "The catalogue table \"13-C.csv\", line ";
        const std::string damage = at + std::to_string(line) +
                                   ", gives K10513CP0 a mass of 9.9 kg, more than a solid steel ring of its size "
                                   "(0.492 kg).";
        const std::string sound = at + "14, lists K10513CP0, where line " + std::to_string(line) + " lists it too.";
        const std::string twice =
            at + std::to_string(c.first) + ", lists K10513CP0, where line " + std::to_string(c.first + 1) + " lists it too.";
        EXPECT_EQ(Typed("K10513CP0"), (Strings{twice + kCritical, "not current"}));
        const std::string lost = std::string(c.replaced, 9);
        EXPECT_EQ(Typed(lost), (Strings{at + std::to_string(c.first) + ", is damaged, and no sound row gives the bore of " +
                                            std::string(c.replaced + 1, 3) + " mm." + kCritical,
                                        "not current"}));
        const Strings listed = Listed(4, 95, 141);
        EXPECT_EQ(TakeMessages(), Strings{"The search skipped these damaged catalogue rows:\r\n" +
                                          (line == 13 ? damage + "\r\n" + sound : sound + "\r\n" + damage) +
                                          " | Catalogue table error | " + std::to_string(ui::OkOnly + ui::Exclamation)});
        EXPECT_EQ(std::count(listed.begin(), listed.end(), "K10513CP0"), 0);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), lost), 0);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), "K09513CP0"), 1);
    }
}

// A bore its precision table does not list is refused naming that table.
TEST_F(ShippedTableTest, ABoreMissingFromItsPrecisionTableIsRefusedNamingTheTable) {
    ChangeLine("CLS6.csv", "100,", "101,");
    EXPECT_EQ(Typed("K10013CP6"), (Strings{"Error in precision tables: \"CLS6.csv\" gives no tolerances for the bore "
                                           "of 100 mm | Bore data not found | 0",
                                           "not current"}));
    EXPECT_EQ(Typed("K10513CP6"), Strings{});
}

// A damaged bore field is its own row's damage: the row is the bearing its number names, and the
// sound row of the bore it gives is listed and processed. A precision row whose bore was mistyped
// as another's makes that bore's tolerances doubtful: both roads name the table and line for it
// and for the bore it lost.
TEST_F(ShippedTableTest, AMistypedBoreTakesNoSoundNeighbourWithIt) {
    const int line = ChangeLine("13-C.csv", "K10013CP0,1,100,", "K10013CP0,1,105,");
    const std::string damage = "The catalogue table \"13-C.csv\", line " + std::to_string(line) +
                               ", gives K10013CP0 a bore of 105 mm, where its part number names 100 mm";
    EXPECT_EQ(Typed("K10513CP0"), Strings{});
    EXPECT_EQ(state().bearing.ballCount, 48);
    EXPECT_EQ(Typed("K10013CP0"), (Strings{damage + "." + kCritical, "not current"}));
    EXPECT_EQ(Listed(4, 95, 161), (Strings{"K09508CP0", "K10008CP0", "K10508CP0", "K11008CP0", "K11508CP0",
                                           "K12008CP0", "K12508CP0", "K13008CP0", "K13508CP0", "K14008CP0",
                                           "K14508CP0", "K09513CP0", "K10513CP0", "K11013CP0", "K11413CP0", "K11513CP0",
                                           "K12013CP0", "K12513CP0", "K13013CP0", "K13513CP0", "K10020CP0",
                                           "K11020CP0", "K12020CP0"}));
    EXPECT_EQ(TakeMessages(), Strings{damage + kSkipped});

    UseShippedCatalogue();
    const int tolerances = ChangeLine("CLS0.csv", "100,", "105,");
    const std::string doubtful = "The catalogue table \"CLS0.csv\", line " + std::to_string(tolerances) +
                                 ", gives the bore of 105 mm a standard clearance minimum of 0.0005, where line " +
                                 std::to_string(tolerances + 1) + " gives it 0.0006";
    const std::string lost = "The catalogue table \"CLS0.csv\", line " + std::to_string(tolerances) +
                             ", is damaged, and no sound row gives the bore of 100 mm";
    EXPECT_EQ(Typed("K10513CP0"), (Strings{doubtful + "." + kCritical, "not current"}));
    EXPECT_EQ(Typed("K10013CP0"), (Strings{lost + "." + kCritical, "not current"}));
    EXPECT_EQ(Typed("K11013CP0"), Strings{});
    EXPECT_EQ(Listed(4, 95, 141), (Strings{"K09508CP0", "K11008CP0", "K11508CP0", "K12008CP0", "K12508CP0",
                                           "K09513CP0", "K11013CP0", "K11413CP0", "K11513CP0"}));
    const std::string at = std::to_string(tolerances);
    EXPECT_EQ(TakeMessages(),
              (Strings{"The search skipped these damaged catalogue rows:\r\n" + doubtful +
                           ".\r\nThe catalogue table \"CLS0.csv\", line " + std::to_string(tolerances + 1) +
                           ", gives the bore of 105 mm a standard clearance minimum of 0.0006, where line " + at +
                           " gives it 0.0005. | Catalogue table error | " + std::to_string(ui::OkOnly + ui::Exclamation),
                       "These bearings fit but are not listed:\r\nK10008CP0 (no class 0 tolerances for its bore in "
                       "CLS0.csv, whose line " + at + " is damaged)\r\nK10508CP0 (its class 0 tolerances in "
                       "CLS0.csv, line " + at + ", are damaged)\r\nK10013CP0 (no class 0 tolerances for its bore "
                       "in CLS0.csv, whose line " + at + " is damaged)\r\nK10513CP0 (its class 0 tolerances in "
                       "CLS0.csv, line " + at + ", are damaged)\r\nK10020CP0 (no class 0 tolerances for its bore "
                       "in CLS0.csv, whose line " + at + " is damaged) | Bearings left out | " +
                           std::to_string(ui::OkOnly + ui::Information)}));
}

// A blank field of any table is that line's damage, never a value of 0, and so is text where a
// number belongs, or a word that is none of the field's (a kind of fit-up, a drawing the program
// has): the line refuses the bearings it gives, on a typed number and in the search, and no other;
// a sound line after it stands. A search whose every bearing the line refuses stops. A line whose
// key cannot be read refuses every key without a sound line.
TEST_F(ShippedTableTest, ABlankFieldOfEveryTableRefusesOnlyTheBearingsOfItsLine) {
    const std::string stopped = ". The search has stopped." + kCritical;
    const std::string leftOut = " | Bearings left out | " + std::to_string(ui::OkOnly + ui::Information);
    struct Case {
        const char* what;
        const char* file;
        const char* from;  // the start of a line as shipped
        const char* to;    // ... as damaged
        std::string damage;
        Strings refused;     // typed numbers the line refuses
        Strings processed;   // typed numbers that stand
        int area;            // the search's style; bores from 99 mm, outer diameters up to 127 mm
        Strings listed;
        Strings searchSays;  // besides the damage
    };
    const Strings radial = {"K10008CP0", "K10508CP0", "K11008CP0", "K10013CP0"};
    const std::vector<Case> cases = {
        {"a blank runout", "CLS0.csv", "100,-0.00079,-0.00071,0.00098,0.00098,", "100,-0.00079,-0.00071,0.00098,,",
         "The catalogue table \"CLS0.csv\", line 18, leaves the inner race axial runout of the bore of 100 mm blank",
         {"K10013CP0", "K10008XP0"}, {"K10513CP0", "K10013CP1"}, 4, {"K10508CP0", "K11008CP0"},
         {"These bearings fit but are not listed:\r\nK10008CP0 (its class 0 tolerances in CLS0.csv, line 18, are "
          "damaged)\r\nK10013CP0 (its class 0 tolerances in CLS0.csv, line 18, are damaged)" + leftOut}},
        {"a blank clearance maximum, searched for sets", "CLS0.csv", "100,-0.00079,-0.00071,0.00098,0.00098,0.00157,"
         "0.00157,0.0005,0.0014,", "100,-0.00079,-0.00071,0.00098,0.00098,0.00157,0.00157,0.0005,,",
         "The catalogue table \"CLS0.csv\", line 18, leaves the standard clearance maximum of the bore of 100 mm "
         "blank",
         {"K10008BR0A"}, {"K10508BR0A"}, 0, {"K10508BR0A", "K11008BR0A"},
         {"These bearings fit but are not listed:\r\nK10008BR0A (its class 0 tolerances in CLS0.csv, line 18, are "
          "damaged)" + leftOut}},
        {"a blank high end of a fit-up range", "Fitnumber.doc", "C,0.00040,0.00060,", "C,0.00040,,",
         "The catalogue table \"Fitnumber.doc\", line 3, leaves the high end of fit-up C blank", {"K10013CP0C"},
         {"K10013CP0D", "K10013CP0"}, 4, radial, {}},
        {"text in a fit-up range", "Fitnumber.doc", "C,0.00040,", "C,x,",
         "The catalogue table \"Fitnumber.doc\", line 3, holds \"x\" where the low end of fit-up C belongs",
         {"K10013CP0C"}, {"K10013CP0D"}, 4, radial, {}},
        {"a blank low end of the sets' fit-up", "Fitnumber.doc", "A,0.00000,", "A,,",
         "The catalogue table \"Fitnumber.doc\", line 1, leaves the low end of fit-up A blank", {"K10008BR0A"},
         {"K10008BR0B"}, 0, {}, {}},
        {"a mistyped kind of fit-up", "Fitnumber.doc", "C,0.00040,0.00060,Clearance", "C,0.00040,0.00060,Clearanse",
         "The catalogue table \"Fitnumber.doc\", line 3, holds \"Clearanse\" where the kind of fit-up C belongs "
         "(fit-ups A to J are \"Clearance\")",
         {"K10013CP0C"}, {"K10013CP0D", "K10013CP0"}, 4, radial, {}},
        {"the kind of other letters given the sets' fit-up", "Fitnumber.doc", "A,0.00000,0.00020,Clearance",
         "A,0.00000,0.00020,Preload",
         "The catalogue table \"Fitnumber.doc\", line 1, holds \"Preload\" where the kind of fit-up A belongs "
         "(fit-ups A to J are \"Clearance\")",
         {"K10008BR0A", "K10013CP0A"}, {"K10008BR0B"}, 0, {}, {}},
        {"a blank coating term", "CLS0N.csv", "100,-0.00010,-0.00079,", "100,-0.00010,,",
         "The catalogue table \"CLS0N.csv\", line 18, leaves the bore tolerance term of the bore of 100 mm blank",
         {"N10013CP0", "N10013XP1"}, {"N10513CP0", "K10013CP0", "N10013CP4"}, 4, radial, {}},
        {"a coating row whose bore cannot be read", "CLS0N.csv", "100,-0.00010,", "x,-0.00010,",
         "The catalogue table \"CLS0N.csv\", line 18, is damaged, and no sound row gives the coating of the bore of "
         "100 mm",
         {"N10013CP0", "N10008XP1"}, {"N10513CP0", "K10013CP0", "N10013CP4"}, 4, radial, {}},
        {"a blank separator description", "XSEPARATOR.CSV", "P,\"P= Snap-In Nylon Separator\",", "P,,",
         "The catalogue table \"XSEPARATOR.CSV\", line 1, leaves the description of separator P blank",
         {"K10013CP0", "K10013XP0"}, {"K10013CM0", "K10013AR0"}, 4, {}, {}},
        {"a blank separator drawing", "XSEPARATOR.CSV", "P,\"P= Snap-In Nylon Separator\",SNAP",
         "P,\"P= Snap-In Nylon Separator\",",
         "The catalogue table \"XSEPARATOR.CSV\", line 1, leaves the drawing of separator P blank", {"K10013XP0"},
         {"K10013XM0"}, 1, {}, {}},
        {"a separator drawing that names no drawing", "XSEPARATOR.CSV", "P,\"P= Snap-In Nylon Separator\",SNAP",
         "P,\"P= Snap-In Nylon Separator\",SNAPP",
         "The catalogue table \"XSEPARATOR.CSV\", line 1, holds \"SNAPP\" where the drawing of separator P belongs "
         "(there is no drawing \"XCSNAPP.sep\" under \"overlays\")",
         {"K10013CP0", "K10013XP0"}, {"K10013XM0", "K10013CM0"}, 4, {}, {}},
        {"a drawing of the sets' separator that names no drawing", "ASEPARATOR.CSV",
         "R,\"R= Phenolic Ring Separator\",RING", "R,\"R= Phenolic Ring Separator\",RINGS",
         "The catalogue table \"ASEPARATOR.CSV\", line 1, holds \"RINGS\" where the drawing of separator R belongs "
         "(there is no drawing \"ARINGS.sep\" under \"overlays\")",
         {"K10008BR0A", "K10008AR0", "K10008TR0"}, {"K10008BM0A", "K10008AP0"}, 0, {}, {}},
        {"a blank speed coefficient", "SPEEDC.CSV", "10.0,9.0,8.0,7.0,15.0,", "10.0,9.0,8.0,7.0,,",
         "The catalogue table \"SPEEDC.CSV\", line 2, leaves speed coefficient 5 of P blank", {"K10013CP0"},
         {"K10013CM0", "K10013CW0"}, 4, {}, {}},
        {"a blank speed coefficient of a four-point pair", "SPEEDX.CSV", "10.0,9.0,8.0,7.0,", ",9.0,8.0,7.0,",
         "The catalogue table \"SPEEDX.CSV\", line 2, leaves speed coefficient 1 of P blank", {"K10013XP0"},
         {"K10013XM0"}, 1, {}, {}},
        {"a blank fillet radius", "13-C.csv", "0.6,", ",",
         "The catalogue table \"13-C.csv\", line 1, leaves the fillet radius blank", {"K10013CP0", "K10513CM0"},
         {"K10008CP0"}, 4, {}, {}},
        {"a blank availability code", "13-C.csv", "K10013CP0,1,", "K10013CP0,,",
         "The catalogue table \"13-C.csv\", line 13, leaves the availability code of K10013CP0 blank",
         {"K10013CP0", "N10013CP2"}, {"K10513CP0"}, 4, {"K10008CP0", "K10508CP0", "K11008CP0"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseShippedCatalogue();
        ChangeLine(c.file, c.from, c.to);
        for (const std::string& number : c.refused)
            EXPECT_EQ(Typed(number), (Strings{c.damage + "." + kCritical, "not current"})) << number;
        for (const std::string& number : c.processed) EXPECT_EQ(Typed(number), Strings{}) << number;
        EXPECT_EQ(Listed(c.area, 99, 127), c.listed);
        // A line that refuses every bearing of the search stops it; one that refuses some is named
        // and skipped; one that refuses none of them is not its concern.
        Strings says = c.searchSays;
        if (c.listed.empty())
            says.insert(says.begin(), c.damage + stopped);
        else if (c.listed.size() < (c.area == 4 ? radial.size() : 3u))
            says.insert(says.begin(), c.damage + kSkipped);
        EXPECT_EQ(TakeMessages(), says);
    }
}

// A damaged line and a sound line of one key refuse it, whichever comes first, naming both lines
// in the same words: a typed number of it is refused, and the search names both lines.
TEST_F(ShippedTableTest, ADamagedLineAndASoundLineOfOneKeyRefuseItWhateverTheOrder) {
    const std::string sound = "100,-0.00079,-0.00071,0.00098,0.00098,0.00157,0.00157,0.0005,0.0014,-0.00787";
    const std::string damaged = "100,-0.00079,-0.00071,0.00098,0.00098,0.00157,0.00157,0.0005,,-0.00787";
    const std::string speeds = "P,x\r\n10.0,9.0,8.0,7.0" + std::string(20, ',') + "\r\n";  // P, blank coefficients
    const std::string cls0 = "The catalogue table \"CLS0.csv\", line ";
    const std::string blank = "standard clearance maximum of the bore of 100 mm blank.";
    const std::string twice = "lists the bore of 100 mm, where line ";
    const std::string leftOut = "These bearings fit but are not listed:\r\nK10008CP0 (its class 0 tolerances in CLS0.csv, "
                                "line 18, are damaged)\r\nK10013CP0 (its class 0 tolerances in CLS0.csv, line 18, are "
                                "damaged) | Bearings left out | " + std::to_string(ui::OkOnly + ui::Information);
    auto skipped = [](const std::string& line18, const std::string& line19) {
        return "The search skipped these damaged catalogue rows:\r\n" + line18 + "\r\n" + line19 +
               " | Catalogue table error | " + std::to_string(ui::OkOnly + ui::Exclamation);
    };
    const std::string speedsTwice =
        "The catalogue table \"SPEEDC.CSV\", line 1, lists separator P, where line 3 lists it too";
    struct Case {
        const char* what;
        const char* file;
        std::string from, to;
        std::string refusal;  // of K10013CP0
        Strings listed;       // bores from 99 mm, outer diameters up to 127 mm
        Strings searchSays;
    };
    const std::vector<Case> cases = {
        {"tolerances, the damaged line first", "CLS0.csv", sound, damaged + "\r\n" + sound,
         cls0 + "18, " + twice + "19 lists it too.", {"K10508CP0", "K11008CP0"},
         {skipped(cls0 + "18, leaves the " + blank, cls0 + "19, " + twice + "18 lists it too."), leftOut}},
        {"tolerances, the sound line first", "CLS0.csv", sound, sound + "\r\n" + damaged,
         cls0 + "18, " + twice + "19 lists it too.", {"K10508CP0", "K11008CP0"},
         {skipped(cls0 + "18, " + twice + "19 lists it too.", cls0 + "19, leaves the " + blank), leftOut}},
        {"speeds, the damaged record first", "SPEEDC.CSV", "P,CLASS", speeds + "P,CLASS", speedsTwice + ".", {},
         {speedsTwice + ". The search has stopped." + kCritical}},
        {"speeds, the sound record first", "SPEEDC.CSV", "M,CLASS", speeds + "M,CLASS", speedsTwice + ".", {},
         {speedsTwice + ". The search has stopped." + kCritical}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseShippedCatalogue();
        ChangeLine(c.file, c.from, c.to);
        EXPECT_EQ(Typed("K10013CP0"), (Strings{c.refusal + kCritical, "not current"}));
        EXPECT_EQ(Typed("K10513CM0"), Strings{});
        EXPECT_EQ(Listed(4, 99, 127), c.listed);
        EXPECT_EQ(TakeMessages(), c.searchSays);
    }
}

// Two lines of one key that give it different values are both damaged in every table, each naming
// the other, and neither gives a bearing: wherever the line keyed as its neighbour stands, before
// the neighbour's own line or after it, the bearings of its key are refused naming the table and
// line, and so are those of the key it lost. The search lists only what a typed number processes.
TEST_F(ShippedTableTest, ALineKeyedAsItsNeighbourGivesNoBearingInAnyTable) {
    struct Case {
        const char* what;
        const char* file;
        const char* from;  // the start of a line as shipped
        const char* to;    // ... keyed as its neighbour
        std::vector<std::pair<std::string, std::string>> refused;  // typed numbers, and why (after the table)
        Strings processed;
        int area;  // the search of the table's bearings: bores from 89 mm, outer diameters up to 141 mm
        std::string searchSays;  // the search's first message; empty: it says nothing
    };
    const std::string stopped = ". The search has stopped." + kCritical;
    const std::vector<Case> cases = {
        {"a fit-up line keyed as the next", "Fitnumber.doc", "A,0.00000,0.00020,", "B,0.00000,0.00020,",
         {{"K10008BR0B", "\", line 1, gives fit-up B a low end of 0.00000, where line 2 gives it 0.00020"},
          {"K10008BR0A", "\", line 1, is damaged, and no sound row gives fit-up A"}},
         {"K10008BR0C", "K10013CP0C"}, 0,
         "The catalogue table \"Fitnumber.doc\", line 1, is damaged, and no sound row gives fit-up A" + stopped},
        {"a fit-up line keyed as the one before", "Fitnumber.doc", "B,0.00020,0.00040,", "A,0.00020,0.00040,",
         {{"K10008BR0A", "\", line 1, gives fit-up A a low end of 0.00000, where line 2 gives it 0.00020"},
          {"K10008BR0B", "\", line 1, is damaged, and no sound row gives fit-up B"}},
         {"K10008BR0C"}, 0,
         "The catalogue table \"Fitnumber.doc\", line 1, gives fit-up A a low end of 0.00000, where line 2 gives "
         "it 0.00020" + stopped},
        {"a separator line keyed as the next", "XSEPARATOR.CSV", "P,\"P= Snap-In", "M,\"P= Snap-In",
         {{"K10013XM0", "\", line 1, gives separator M a description of \"P= Snap-In Nylon Separator\", where line 2 "
                        "gives it \"M= Machined Bronze Separator\""},
          {"K10013CP0", "\", line 1, is damaged, and no sound row gives separator P"}},
         {"K10013XW0", "K10013AR0"}, 1,
         "The catalogue table \"XSEPARATOR.CSV\", line 1, is damaged, and no sound row gives separator P" + stopped},
        {"a separator line keyed as the one before", "XSEPARATOR.CSV", "M,\"M= Machined", "P,\"M= Machined",
         {{"K10013XP0", "\", line 1, gives separator P a description of \"P= Snap-In Nylon Separator\", where line 2 "
                        "gives it \"M= Machined Bronze Separator\""},
          {"K10013CM0", "\", line 1, is damaged, and no sound row gives separator M"}},
         {"K10013XW0"}, 4,
         "The catalogue table \"XSEPARATOR.CSV\", line 1, gives separator P a description of \"P= Snap-In Nylon "
         "Separator\", where line 2 gives it \"M= Machined Bronze Separator\"" + stopped},
        {"a speed record keyed as the next", "SPEEDC.CSV", "P,CLASS", "M,CLASS",
         {{"K10013CM0", "\", line 2, gives M a speed coefficient 1 of 10.0, where line 4 gives it 11.0"},
          {"K10013CP0", "\", line 2, is damaged, and no sound row gives the speeds of separator P"}},
         {"K10013CW0", "K10013XM0"}, 4,
         "The catalogue table \"SPEEDC.CSV\", line 2, is damaged, and no sound row gives the speeds of separator P" +
             stopped},
        {"a speed record keyed as the one before", "SPEEDC.CSV", "M,CLASS", "P,CLASS",
         {{"K10013CP0", "\", line 2, gives P a speed coefficient 1 of 10.0, where line 4 gives it 11.0"},
          {"K10013CM0", "\", line 2, is damaged, and no sound row gives the speeds of separator M"}},
         {"K10013CW0"}, 4,
         "The catalogue table \"SPEEDC.CSV\", line 2, gives P a speed coefficient 1 of 10.0, where line 4 gives it "
         "11.0" + stopped},
        {"a coating row keyed as the next", "CLS0N.csv", "115,", "120,",
         {{"N12013CP0", "\", line 22, gives the bore of 120 mm an outer-diameter tolerance term of -0.00061, where "
                        "line 23 gives it -0.00088"},
          {"N11513CP0", "\", line 22, is damaged, and no sound row gives the coating of the bore of 115 mm"}},
         {"N11013CP0", "N11513CP4", "K11513CP0"}, 4, ""},
        {"a coating row keyed as the one before", "CLS0N.csv", "120,", "115,",
         {{"N11513CP0", "\", line 22, gives the bore of 115 mm an outer-diameter tolerance term of -0.00061, where "
                        "line 23 gives it -0.00088"},
          {"N12013CP0", "\", line 22, is damaged, and no sound row gives the coating of the bore of 120 mm"}},
         {"N12513CP0", "K12013CP0"}, 4, ""},
        {"a bearing row keyed as the next", "13-C.csv", "K11413CP0,2,114,140,", "K11513CP0,2,115,140,",
         {{"K11513CP0", "\", line 16, gives K11513CP0 an outer diameter of 140 mm, where line 17 gives it 141 mm"},
          {"K11413CP0", "\", line 16, is damaged, and no sound row gives the bore of 114 mm"}},
         {"K11013CP0"}, 4,
         "The search skipped these damaged catalogue rows:\r\nThe catalogue table \"13-C.csv\", line 16, gives "
         "K11513CP0 an outer diameter of 140 mm, where line 17 gives it 141 mm.\r\nThe catalogue table \"13-C.csv\", "
         "line 17, gives K11513CP0 an outer diameter of 141 mm, where line 16 gives it 140 mm. | Catalogue table "
         "error | " + std::to_string(ui::OkOnly + ui::Exclamation)},
        {"a bearing row keyed as the one before", "13-C.csv", "K11013CP0,1,110,136,", "K10513CP0,1,105,136,",
         {{"K10513CP0", "\", line 14, gives K10513CP0 an availability code of 2, where line 15 gives it 1"},
          {"K11013CP0", "\", line 14, is damaged, and no sound row gives the bore of 110 mm"}},
         {"K11413CP0"}, 4,
         "The search skipped these damaged catalogue rows:\r\nThe catalogue table \"13-C.csv\", line 14, gives "
         "K10513CP0 an availability code of 2, where line 15 gives it 1.\r\nThe catalogue table \"13-C.csv\", line "
         "15, gives K10513CP0 an availability code of 1, where line 14 gives it 2. | Catalogue table error | " +
             std::to_string(ui::OkOnly + ui::Exclamation)},
        {"a tolerance row keyed as the next", "CLS0.csv", "100,", "105,",
         {{"K10513CP0", "\", line 18, gives the bore of 105 mm a standard clearance minimum of 0.0005, where line 19 "
                        "gives it 0.0006"},
          {"K10013CP0", "\", line 18, is damaged, and no sound row gives the bore of 100 mm"}},
         {"K11013CP0", "K10013CP1"}, 4,
         "The search skipped these damaged catalogue rows:\r\nThe catalogue table \"CLS0.csv\", line 18, gives the "
         "bore of 105 mm a standard clearance minimum of 0.0005, where line 19 gives it 0.0006.\r\nThe catalogue "
         "table \"CLS0.csv\", line 19, gives the bore of 105 mm a standard clearance minimum of 0.0006, where line 18 "
         "gives it 0.0005. | Catalogue table error | " + std::to_string(ui::OkOnly + ui::Exclamation)},
        {"a tolerance row keyed as the one before", "CLS0.csv", "95,", "90,",
         {{"K09013CP0", "\", line 16, gives the bore of 90 mm an outer-diameter tolerance of -0.00059, where line 17 "
                        "gives it -0.00071"},
          {"K09513CP0", "\", line 16, is damaged, and no sound row gives the bore of 95 mm"}},
         {"K08513CP0", "K10013CP0"}, 4,
         "The search skipped these damaged catalogue rows:\r\nThe catalogue table \"CLS0.csv\", line 16, gives the "
         "bore of 90 mm an outer-diameter tolerance of -0.00059, where line 17 gives it -0.00071.\r\nThe catalogue "
         "table \"CLS0.csv\", line 17, gives the bore of 90 mm an outer-diameter tolerance of -0.00071, where line 16 "
         "gives it -0.00059. | Catalogue table error | " + std::to_string(ui::OkOnly + ui::Exclamation)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseShippedCatalogue();
        ChangeLine(c.file, c.from, c.to);
        for (const auto& [number, why] : c.refused)
            EXPECT_EQ(Typed(number), (Strings{"The catalogue table \"" + std::string(c.file) + why + "." + kCritical,
                                              "not current"}))
                << number;
        for (const std::string& number : c.processed) EXPECT_EQ(Typed(number), Strings{}) << number;
        const Strings listed = Listed(c.area, 89, 141);
        const Strings says = TakeMessages();
        EXPECT_EQ(says.empty() ? "" : says.front(), c.searchSays);
        // Every bearing listed is one a typed number processes, and none of those refused is listed.
        for (const std::string& number : listed) EXPECT_EQ(Typed(number), Strings{}) << number;
        for (const auto& [number, why] : c.refused) EXPECT_EQ(std::count(listed.begin(), listed.end(), number), 0);
    }
}

// A key named by two lines is refused in every table, naming both lines, whether they give it the
// same values (a line keyed as its neighbour that repeats its values, as neighbours often do) or one
// of them is damaged; each of them may be the line of the key it lost, which is refused naming a
// line. The search lists only what a typed number processes.
TEST_F(ShippedTableTest, AKeyNamedByTwoLinesIsRefusedNamingBothInEveryTable) {
    using Edits = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        const char* file;
        Edits edits;  // the start of a line as shipped, and as changed
        std::vector<std::pair<std::string, std::string>> refused;  // typed numbers, and why (after the table)
        Strings processed;
        int area;  // the search of the table's bearings: bores from 89 mm, outer diameters up to 141 mm
    };
    auto record = [this](const std::string& file, int line, int lines) {
        const Strings all = TableLines(file);
        std::string text = all.at(static_cast<std::size_t>(line - 1));
        for (int i = 1; i < lines; ++i) text += "\r\n" + all.at(static_cast<std::size_t>(line - 1 + i));
        return text;
    };
    const std::vector<Case> cases = {
        {"a bearing row keyed as the one before, repeating it written otherwise", "13-C.csv",
         {{"K11013CP0,1,110,136,119.444,126.556,126.556,0.4250,3,50",
           "K10513CP0,2,105.0,131.00,114.444,121.556,121.556,0.40780,3,48"}},
         {{"K10513CP0", "\", line 14, lists K10513CP0, where line 15 lists it too"},
          {"K11013CP0", "\", line 14, is damaged, and no sound row gives the bore of 110 mm"}},
         {"K11413CP0"}, 4},
        {"a tolerance row keyed as the next, which repeats it", "CLS0.csv", {{"95,", "100,"}},
         {{"K10013CP0", "\", line 17, lists the bore of 100 mm, where line 18 lists it too"},
          {"K09513CP0", "\", line 17, is damaged, and no sound row gives the bore of 95 mm"}},
         {"K09013CP0", "K10013CP1"}, 4},
        {"a coating row keyed as the next, which repeats it", "CLS0N.csv", {{"100,", "105,"}},
         {{"N10513CP0", "\", line 18, lists the bore of 105 mm, where line 19 lists it too"},
          {"N10013CP0", "\", line 18, is damaged, and no sound row gives the coating of the bore of 100 mm"}},
         {"N11013CP0", "K10013CP0"}, 4},
        {"a fit-up line keyed as the one before, repeating it", "Fitnumber.doc",
         {{"B,0.00020,0.00040,", "A,0.00000,0.00020,"}},
         {{"K10008BR0A", "\", line 1, lists fit-up A, where line 2 lists it too"},
          {"K10008BR0B", "\", line 1, is damaged, and no sound row gives fit-up B"}},
         {"K10008BR0C"}, 0},
        {"a separator line keyed as the one before, repeating it", "XSEPARATOR.CSV",
         {{"M,\"M= Machined Bronze Separator\",MACH", "P,\"P= Snap-In Nylon Separator\",SNAP"}},
         {{"K10013XP0", "\", line 1, lists separator P, where line 2 lists it too"},
          {"K10013CM0", "\", line 1, is damaged, and no sound row gives separator M"}},
         {"K10013XW0"}, 1},
        {"a speed record keyed as the one before, repeating it", "SPEEDC.CSV",
         {{record("SPEEDC.CSV", 3, 2), record("SPEEDC.CSV", 1, 2)}},
         {{"K10013CP0", "\", line 1, lists separator P, where line 3 lists it too"},
          {"K10013CM0", "\", line 1, is damaged, and no sound row gives the speeds of separator M"}},
         {"K10013CW0"}, 4},
        {"a four-point pair keyed as the one before, repeating it", "SPEEDX.CSV",
         {{record("SPEEDX.CSV", 5, 4), record("SPEEDX.CSV", 1, 4)}},
         {{"K10013XP0", "\", line 1, lists separator P, where line 5 lists it too"},
          {"K10013XM0", "\", line 1, is damaged, and no sound row gives the speeds of separator M"}},
         {"K10013XW0"}, 1},
        {"a bearing row keyed as the next, whose row is damaged", "13-C.csv",
         {{"K05013CP0,1,50,", "K05513CP0,1,55,"}, {"K05513CP0,2,55,81,", "K05513CP0,2,55,x,"}},
         {{"K05513CP0", "\", line 3, lists K05513CP0, where line 4 lists it too"},
          {"K05013CP0", "\", line 3, is damaged, and no sound row gives the bore of 50 mm"}},
         {"K06013CP0"}, 4},
        {"a coating row keyed as the next with a blank term", "CLS0N.csv",
         {{"115,-0.00010,-0.00079,", "120,-0.00010,,"}},
         {{"N12013CP0", "\", line 22, lists the bore of 120 mm, where line 23 lists it too"},
          {"N11513CP0", "\", line 22, is damaged, and no sound row gives the coating of the bore of 115 mm"}},
         {"N11013CP0", "K11513CP0"}, 4},
        {"a fit-up line keyed as the one before with a blank high end", "Fitnumber.doc",
         {{"B,0.00020,0.00040,", "A,0.00020,,"}},
         {{"K10008BR0A", "\", line 1, lists fit-up A, where line 2 lists it too"},
          {"K10008BR0B", "\", line 1, is damaged, and no sound row gives fit-up B"}},
         {"K10008BR0C"}, 0},
        {"a separator line keyed as the one before with a blank description", "XSEPARATOR.CSV",
         {{"M,\"M= Machined Bronze Separator\",", "P,,"}},
         {{"K10013XP0", "\", line 1, lists separator P, where line 2 lists it too"},
          {"K10013CM0", "\", line 1, is damaged, and no sound row gives separator M"}},
         {"K10013XW0"}, 1},
        {"a four-point pair keyed as the one before with a blank coefficient", "SPEEDX.CSV",
         {{"M,AXIAL", "P,AXIAL"}, {"11.0,9.9,", ",9.9,"}, {"M,COMBINED", "P,COMBINED"}},
         {{"K10013XP0", "\", line 1, lists separator P, where line 5 lists it too"},
          {"K10013XM0", "\", line 1, is damaged, and no sound row gives the speeds of separator M"}},
         {"K10013XW0"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseShippedCatalogue();
        for (const auto& [from, to] : c.edits) ChangeLine(c.file, from, to);
        for (const auto& [number, why] : c.refused)
            EXPECT_EQ(Typed(number), (Strings{"The catalogue table \"" + std::string(c.file) + why + "." + kCritical,
                                              "not current"}))
                << number;
        for (const std::string& number : c.processed) EXPECT_EQ(Typed(number), Strings{}) << number;
        const Strings listed = Listed(c.area, 89, 141);
        TakeMessages();
        for (const std::string& number : listed) EXPECT_EQ(Typed(number), Strings{}) << number;
        for (const auto& [number, why] : c.refused) EXPECT_EQ(std::count(listed.begin(), listed.end(), number), 0);
    }
}

// A line added after any key line of a speed table gives no separator another's speeds: a typed
// number of each separator is processed with its own speeds or refused naming the table and a
// line, and that of the key line's record is refused, the table being out of step from it on.
TEST_F(ShippedTableTest, ASpeedLineAddedAfterAnyKeyLineGivesNoSeparatorAnothersSpeeds) {
    struct Table {
        const char* file;
        const char* style;
    };
    // The lines each refusal names, where it is that of the key line's record.
    const std::map<std::pair<std::string, int>, std::string> named = {
        {{"SPEEDC.CSV", 1}, "line 1, begins the record before the one out of step at line 3 (a line added may be "
                            "this record's)"},
        {{"SPEEDX.CSV", 1}, "line 3, holds speed coefficients where a key line belongs (a line is lost or added "
                            "before it)"},
        {{"SPEEDX.CSV", 3}, "line 1, begins the record before the one out of step at line 5 (a line added may be "
                            "this record's)"},
    };
    using Speeds = std::array<std::string, 6>;
    auto speeds = [this] {
        const BearingRecord& b = state().bearing;
        return Speeds{b.speedTextGrease, b.speedTextOil, b.speedTextMist,
                      b.speedTextXGrease, b.speedTextXOil, b.speedTextXMist};
    };
    for (const Table& table : {Table{"SPEEDC.CSV", "C"}, Table{"SPEEDA.CSV", "A"}, Table{"SPEEDX.CSV", "X"}}) {
        UseShippedCatalogue();
        const Strings shipped = TableLines(table.file);
        // A typed number of each separator, and its speeds from the table as shipped.
        std::map<std::string, Speeds> own;
        auto typed = [&](const std::string& separator) {
            state().bearing.zSeparatorOption = separator.substr(1);
            return Typed("K10013" + std::string(table.style) + separator.substr(0, 1) + "0");
        };
        for (std::size_t k = 0; k < shipped.size(); k += 2) {
            const std::string separator = shipped[k].substr(0, shipped[k].find(','));
            if (own.contains(separator)) continue;
            EXPECT_EQ(typed(separator), Strings{}) << separator;
            own[separator] = speeds();
        }
        for (std::size_t k = 0; k < shipped.size(); k += 2) {
            // Another record's coefficients after key line k.
            Strings lines = shipped;
            lines.insert(lines.begin() + static_cast<long>(k) + 1, shipped[(k + 3) % shipped.size()]);
            WriteTable(table.file, lines);
            const std::string at = "The catalogue table \"" + std::string(table.file) + "\", ";
            SCOPED_TRACE(at + "a line added after line " + std::to_string(k + 1));
            for (const auto& [separator, speedsShipped] : own) {
                const Strings says = typed(separator);
                if (says.empty()) {
                    EXPECT_EQ(speeds(), speedsShipped) << separator;
                    continue;
                }
                EXPECT_EQ(says.front().rfind(at + "line ", 0), 0u) << separator << ": " << says.front();
                EXPECT_EQ(says.back(), "not current");
            }
            const std::string separator = shipped[k].substr(0, shipped[k].find(','));
            const Strings says = typed(separator);
            EXPECT_FALSE(says.empty()) << separator;
            if (const auto it = named.find({table.file, static_cast<int>(k + 1)}); it != named.end()) {
                EXPECT_EQ(says, (Strings{at + it->second + "." + kCritical, "not current"}));
            }
        }
    }
}

// A four-point speed table whose records are out of step, from a lost line or from a pair whose two
// key lines name two separators, gives no separator another's speeds: each pair out of step refuses
// the bearings of the separators it names, naming its line, and the pairs from the one before it
// on may be any separator's.
TEST_F(ShippedTableTest, AFourPointSpeedTableOutOfStepGivesNoSeparatorAnothersSpeeds) {
    struct Case {
        const char* what;
        bool firstTwoLinesLost;  // else the axial record of M keyed W
        std::vector<std::pair<std::string, std::string>> refused;  // typed numbers, and why (after the table)
        Strings processed;
        std::string searchSays;  // the search's first message; empty: it says nothing
    };
    const std::string pairOfPAndM = "\", line 3, gives the separator code M, where line 1 gives its pair the code P";
    const std::string before =
        "\", line 1, begins the record before the one out of step at line 7 (a line added may be this record's)";
    const std::vector<Case> cases = {
        {"its first two lines lost", true,
         {{"K10013XP0", pairOfPAndM},
          {"K10013XM0", pairOfPAndM},
          {"K10013XW0", "\", line 7, gives the separator code W, where line 5 gives its pair the code M"},
          {"K10013XN0", "\", line 15, gives the separator code N, where line 13 gives its pair the code J"}},
         {"K10013XF0", "K10013XS0", "K10013CM0"},
         "The catalogue table \"SPEEDX.CSV" + pairOfPAndM + ". The search has stopped." + kCritical},
        {"a pair keyed with two separators", false,
         {{"K10013XP0", before},
          {"K10013XM0", "\", line 7, gives the separator code M, where line 5 gives its pair the code W"},
          {"K10013XW0", "\", line 7, gives the separator code M, where line 5 gives its pair the code W"},
          {"K10013XJ0", "\", line 13, begins a record after the one out of step at line 7"}},
         {"K10013XF0", "K10013CM0"}, "The catalogue table \"SPEEDX.CSV" + before + ". The search has stopped." + kCritical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseShippedCatalogue();
        if (c.firstTwoLinesLost) {
            const fs::path path = root / "Data Tables" / "SPEEDX.CSV";
            std::string text;
            {
                std::ifstream in(path, std::ios::binary);
                text.assign(std::istreambuf_iterator<char>(in), {});
            }
            text.erase(0, text.find('\n', text.find('\n') + 1) + 1);
            fs::remove(path);
            install.Write("Data Tables/SPEEDX.CSV", text);
        } else {
            ChangeLine("SPEEDX.CSV", "M,AXIAL", "W,AXIAL");
        }
        for (const auto& [number, why] : c.refused)
            EXPECT_EQ(Typed(number), (Strings{"The catalogue table \"SPEEDX.CSV" + why + "." + kCritical, "not current"}))
                << number;
        for (const std::string& number : c.processed) EXPECT_EQ(Typed(number), Strings{}) << number;
        const Strings listed = Listed(1, 89, 141);
        const Strings says = TakeMessages();
        EXPECT_EQ(says.empty() ? "" : says.front(), c.searchSays);
        for (const std::string& number : listed) EXPECT_EQ(Typed(number), Strings{}) << number;
    }
}

// A separator's drawing is the one of the style asked for. With one style's drawing missing, the
// table's other styles are processed and searched as before; a bearing of that style is refused
// and a search of it stops, naming the missing file, not a fault in the table's line.
TEST_F(ShippedTableTest, AMissingSeparatorDrawingRefusesOnlyTheBearingsOfItsOwnStyle) {
    const std::string stopped = ". The search has stopped." + kCritical;
    const auto missing = [](const std::string& drawing, int line, const std::string& separator,
                            const std::string& style) {
        return "The catalogue table \"ASEPARATOR.CSV\", line " + std::to_string(line) + ", names the drawing \"" +
               drawing + "\" of separator " + separator + " for style " + style +
               ", which is missing from \"overlays\"";
    };
    const Strings backToBack = Listed(0, 99, 127), faceToFace = Listed(2, 99, 127);
    ASSERT_FALSE(backToBack.empty());
    ASSERT_FALSE(faceToFace.empty());
    TakeMessages();
    struct Case {
        std::string drawing;
        std::string damage;
        Strings refused;
        Strings processed;
        bool backToBackStops;  // the search of back-to-back sets lists separator R's bearings
    };
    const std::vector<Case> cases = {
        {"BSNAP.sep", missing("BSNAP.sep", 2, "P", "B"), {"K10013BP0A"},
         {"K10013AP0", "K10013FP0A", "K10013TP0", "K10013UP0", "K10013BR0A"}, false},
        {"ASNAP.sep", missing("ASNAP.sep", 2, "P", "A"), {"K10013AP0"},
         {"K10013BP0A", "K10013AR0"}, false},
        {"ASNAP.sep", missing("ASNAP.sep", 2, "P", "U"), {"K10013UP0"}, {}, false},
        {"BRING.sep", missing("BRING.sep", 1, "R", "B"), {"K10008BR0A"}, {"K10008FR0A", "K10008AR0"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawing + ", " + c.refused.front());
        UseShippedCatalogue();
        ASSERT_TRUE(fs::remove(root / "overlays" / c.drawing));
        for (const std::string& number : c.refused)
            EXPECT_EQ(Typed(number), (Strings{c.damage + "." + kCritical, "not current"})) << number;
        for (const std::string& number : c.processed) EXPECT_EQ(Typed(number), Strings{}) << number;
        EXPECT_EQ(Listed(0, 99, 127), c.backToBackStops ? Strings{} : backToBack);
        EXPECT_EQ(TakeMessages(), c.backToBackStops ? Strings{c.damage + stopped} : Strings{});
        EXPECT_EQ(Listed(2, 99, 127), faceToFace);
        EXPECT_EQ(TakeMessages(), Strings{});
    }
}

}  // namespace
}  // namespace tmm::testing
