// The authored catalogue (tables and overlays under content/) against the checker, the checker
// against deliberately broken copies, and the catalogue rows that worked examples name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "catalogue_content/catalogue_checker.h"
#include "catalogue_content/overlay_trace.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "support/files.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

// The authored content folder, fixed when the tests are built. Tests that only read the catalogue
// use it directly. Tests that break files work on a CatalogueCopy, so the authored files are never
// edited.
const fs::path kContent = TMM_CONTENT_DIR;

// Indents each violation by two spaces and ends it with a newline, so a failed expectation prints
// the report one violation per line. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& line : v) s += "  " + line + "\n";
    return s;
}

// A copy of the catalogue in a fresh temporary folder, removed afterwards.
class CatalogueCopy {
public:
    // The folder name carries the process id and the current test's name, so separate processes
    // and separate tests never share a copy. remove_all first clears anything left by a run that
    // stopped before its destructor ran.
    CatalogueCopy() {
        root_ = fs::temp_directory_path() / ("tmm-catalogue-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Only the two folders CheckCatalogue reports on are copied.
        for (const char* folder : {"Data Tables", "overlays"})
            fs::copy(kContent / folder, root_ / folder, fs::copy_options::recursive);
    }
    // Uses the error_code overload, so a failed removal in the destructor is ignored instead of
    // throwing.
    ~CatalogueCopy() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }
    // Table and Overlay only build paths and never check that the file exists. A case can
    // therefore also name a file it is about to create or rename.
    fs::path Table(const std::string& name) const { return root_ / "Data Tables" / name; }
    fs::path Overlay(const std::string& name) const { return root_ / "overlays" / name; }

    // Rewrites the lines of a file (line ends kept as CR LF).
    void EditLines(const fs::path& p, const std::function<void(std::vector<std::string>&)>& edit) const {
        std::vector<std::string> lines;
        std::string text = ReadBytes(p), line;
        // Splits on LF and drops one CR before it, so LF and CR LF files split alike. The result
        // is always written back with CR LF: "a\r\nb" becomes lines "a" and "b" and is rewritten
        // as "a\r\nb\r\n".
        for (char c : text) {
            if (c == '\n') {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        // An unterminated last line is kept. A file ending in a line end adds no empty line, so
        // the blank-line case has to push "" itself.
        if (!line.empty()) lines.push_back(line);
        edit(lines);
        std::string out;
        for (const auto& l : lines) out += l + "\r\n";
        WriteBytes(p, out);
    }

private:
    fs::path root_;
};

// Matches substrings, so a case's expected text need only be part of one message. For example,
// "8-X.csv: line" matches whatever line number the checker reports.
bool AnyContains(const std::vector<std::string>& v, const std::string& what) {
    for (const auto& s : v)
        if (s.find(what) != std::string::npos) return true;
    return false;
}

// A dimension-table row read with the field reader, as the part-number processor reads it.
struct DimensionRow {
    float bore, od;
    int balls;
};

std::map<int, DimensionRow> ReadDimensionTable(const std::string& name) {
    tmm::rt::Files files;
    files.OpenInput(1, kContent / "Data Tables" / name);
    // The skip counts fields, not lines: two header lines are taken to hold ten fields each. A
    // header with another field count would shift every record that follows.
    for (int i = 0; i < 20; ++i) files.InputField(1);  // two header lines
    std::map<int, DimensionRow> rows;
    while (!files.Eof(1)) {
        std::vector<std::string> f;
        for (int i = 0; i < 10; ++i) f.push_back(files.InputField(1));
        // Field 3 is the bore, field 4 the outer diameter and field 10 the ball count. The rest of
        // the record is read only to keep the reader aligned.
        DimensionRow row{static_cast<float>(tmm::rt::Val(f[2])), static_cast<float>(tmm::rt::Val(f[3])),
                         static_cast<int>(tmm::rt::Val(f[9]))};
        // The key truncates the float bore, so 100.0 maps to 100. emplace keeps the first row read
        // for a key and ignores later ones.
        rows.emplace(static_cast<int>(row.bore), row);
    }
    return rows;
}


// On failure the whole report is printed, one violation per line.
TEST(CatalogueContent, AuthoredCatalogueHasNoViolations) {
    const auto violations = CheckCatalogue(kContent);
    EXPECT_TRUE(violations.empty()) << Joined(violations);
}

TEST(CatalogueChecker, ReportsMissingFolders) {
    // The folder stays empty, so both folder checks must fail. EXPECT does not abort, so the
    // folder is removed even when an expectation fails.
    const fs::path empty = fs::temp_directory_path() / ("tmm-catalogue-empty-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    const auto violations = CheckCatalogue(empty);
    EXPECT_TRUE(AnyContains(violations, "Data Tables: folder missing"));
    EXPECT_TRUE(AnyContains(violations, "overlays: folder missing"));
    fs::remove_all(empty);
}

// One breakage: a description for the trace, an edit applied to a fresh copy, and a fragment the
// report must contain.
struct Breakage {
    const char* what;
    std::function<void(const CatalogueCopy&)> apply;
    const char* expected;  // a text the checker's report must contain
};

TEST(CatalogueChecker, FailsOnBrokenCopies) {
    const std::vector<Breakage> cases = {
        {"a short record in a dimension table",
         [](const CatalogueCopy& c) {
             c.EditLines(c.Table("13-C.csv"),
                         [](auto& lines) { lines[5] = lines[5].substr(0, lines[5].rfind(',')); });
         },
         "13-C.csv: line 6 has 9 fields, expected 10"},
        {"a missing bore in CLS4",
         [](const CatalogueCopy& c) {
             c.EditLines(c.Table("CLS4.csv"), [](auto& lines) {
                 // rfind with position 0 is a starts-with test. It removes every line whose first
                 // field is 100.
                 std::erase_if(lines, [](const std::string& l) { return l.rfind("100,", 0) == 0; });
             });
         },
         "CLS4.csv: bore 100 of the dimension tables is missing"},
        {"a blank line at the end of a table (the reader runs past its end)",
         [](const CatalogueCopy& c) {
             // The rewrite ends every line with CR LF, so the pushed "" leaves an empty line at
             // the end of the table.
             c.EditLines(c.Table("8-X.csv"), [](auto& lines) { lines.push_back(""); });
         },
         "8-X.csv: line"},
        {"text where a number is read",
         [](const CatalogueCopy& c) {
             // Inserts "x" just after the first comma of the fourth line, so the second field
             // starts with text.
             c.EditLines(c.Table("CLS0.csv"),
                         [](auto& lines) { lines[3].replace(lines[3].find(','), 1, ",x"); });
         },
         "CLS0.csv: record 4 holds text"},
        {"a speed size index out of range",
         [](const CatalogueCopy& c) {
             c.EditLines(c.Table("20-A.csv"), [](auto& lines) {
                 auto& l = lines[4];
                 auto last = l.rfind(',');
                 // before is the comma ahead of the last one, so the second-to-last field is
                 // replaced by 5 and the last field is kept. For example, "a,b,c,d" has last 5 and
                 // before 3, giving "a,b" + ",5" + ",d" = "a,b,5,d".
                 auto before = l.rfind(',', last - 1);
                 l = l.substr(0, before) + ",5" + l.substr(last);
             });
         },
         "speed size index must be 1 to 4"},
        {"a repeated bore",
         [](const CatalogueCopy& c) {
             // Copies the third line in as the fourth, so two neighbouring rows hold the same
             // bore.
             c.EditLines(c.Table("8-C.csv"), [](auto& lines) { lines.insert(lines.begin() + 3, lines[2]); });
         },
         "bores must ascend without repeats"},
        {"the search's P record missing from SPEEDC",
         [](const CatalogueCopy& c) {
             // The expected message depends on the record keyed P lying within the first two lines
             // removed here.
             c.EditLines(c.Table("SPEEDC.CSV"),
                         [](auto& lines) { lines.erase(lines.begin(), lines.begin() + 2); });
         },
         "SPEEDC.CSV: the catalogue search needs a record keyed P"},
        {"a preload letter with the wrong kind",
         [](const CatalogueCopy& c) {
             // Overwrites the eleventh line with the letter K marked Clearance.
             c.EditLines(c.Table("Fitnumber.doc"),
                         [](auto& lines) { lines[10] = "K,0.0000,0.0002,Clearance"; });
         },
         "letters K to Y are \"Preload\""},
        {"a separator missing from its family",
         [](const CatalogueCopy& c) {
             c.EditLines(c.Table("XSEPARATOR.CSV"), [](auto& lines) { lines.pop_back(); });
         },
         "XSEPARATOR.CSV: separator ZT is missing"},
        {"a table renamed to another letter case",
         [](const CatalogueCopy& c) { fs::rename(c.Table("CLS0.csv"), c.Table("cls0.csv")); },
         "CLS0.csv: missing"},
        {"a separator drawing missing", [](const CatalogueCopy& c) { fs::remove(c.Overlay("XCSNAP.sep")); },
         "\"XCSNAP.sep\" is missing"},
        {"a plotter command the overlay reader does not draw",
         [](const CatalogueCopy& c) {
             // Appends a CI command, which TraceOverlay reports as not drawn as intended, together
             // with its offset.
             WriteBytes(c.Overlay("C.ovl"), ReadBytes(c.Overlay("C.ovl")) + "CI100;\r\n");
         },
         "C.ovl: at offset"},
        {"an overlay line through a dimension label",
         [](const CatalogueCopy& c) {
             // Appends a horizontal line at plotter y 5800 from x 5500 to 6500. In page inches
             // that is y ≈ 6.33 from x ≈ 5.66 to 6.65, where the bore label of style X is expected
             // to sit.
             WriteBytes(c.Overlay("X.ovl"), ReadBytes(c.Overlay("X.ovl")) + "PU5500,5800;PD6500,5800;\r\n");
         },
         "runs through the bore label of style X"},
    };
    for (const auto& b : cases) {
        SCOPED_TRACE(b.what);
        CatalogueCopy copy;
        // Checking the copy before the edit ensures that any report found afterwards comes from
        // the edit alone. A failing ASSERT here returns from the test, so the remaining cases do
        // not run.
        ASSERT_TRUE(CheckCatalogue(copy.root()).empty()) << "the unbroken copy must pass";
        b.apply(copy);
        const auto violations = CheckCatalogue(copy.root());
        EXPECT_TRUE(AnyContains(violations, b.expected)) << "expected \"" << b.expected << "\" in:\n"
                                                         << Joined(violations);
    }
}

// The ball-complement examples name catalogue rows by section, bore and outer diameter; the
// separator rules applied to those rows give the examples' counts, and the standard separator
// keeps the table's count.
TEST(CatalogueContent, WorkedExampleRowsGiveTheExamplesBallCounts) {
    constexpr double pi = 3.14159265359;
    struct Example {
        int section;
        int bore;
        float od;
        double dw;
        std::map<std::string, int> counts;
    };
    const std::vector<Example> examples = {
        {13,
         100,
         126,
         0.25,
         {{"F", 55},
          {"M", 51},
          {"W", 52},
          {"S", 28},
          {"ZV", 40},
          {"ZP", 40},
          {"ZS", 28},
          {"ZT", 27},
          {"J", 44},
          {"N", 27}}},
        {8,
         50,
         66,
         0.15625,
         {{"F", 45},
          {"M", 42},
          {"W", 42},
          {"S", 23},
          {"ZV", 34},
          {"ZP", 34},
          {"ZS", 23},
          {"ZT", 21},
          {"J", 30},
          {"N", 22}}},
        {20,
         200,
         240,
         0.375,
         {{"F", 72},
          {"M", 66},
          {"W", 76},
          {"S", 37},
          {"ZV", 54},
          {"ZP", 54},
          {"ZS", 37},
          {"ZT", 33},
          {"J", 56},
          {"N", 35}}},
    };
    // Separator constants by ball diameter: pocket pitch, toroid thickness, spacer ball.
    auto constant = [](const std::string& sep, double dw) {
        const std::map<std::string, std::vector<double>> c = {
            {"M", {0.171, 0.278, 0.413}}, {"W", {0.171, 0.2717, 0.362}},     {"ZP", {0.252, 0.433, 0.624}},
            {"ZV", {0.252, 0.42, 0.624}}, {"ZS", {0.15125, 0.2344, 0.3594}}, {"ZT", {0.329, 0.503, 0.807}},
            {"J", {0.228, 0.307, 0.472}}, {"N", {0.311, 0.5, 0.752}}};
        // Picks the constant by ball diameter: 0.15625 takes slot 0 and 0.25 slot 1. Both are
        // exact in float, so == is reliable. Any other diameter takes slot 2.
        return c.at(sep)[dw == 0.15625f ? 0 : dw == 0.25 ? 1 : 2];
    };
    for (const auto& ex : examples) {
        for (char family : {'A', 'C', 'X'}) {
            SCOPED_TRACE(std::to_string(ex.section) + "-" + family + " bore " + std::to_string(ex.bore));
            const auto rows = ReadDimensionTable(std::to_string(ex.section) + "-" + family + ".csv");
            ASSERT_TRUE(rows.count(ex.bore));
            const auto& row = rows.at(ex.bore);
            EXPECT_EQ(row.od, ex.od);
            // The pitch diameter in inches is the mean of bore and outer diameter in mm over 25.4,
            // rounded through float. For 13 mm, bore 100, od 126: dpw = 113 / 25.4 ≈ 4.4488. F
            // then gives floor(13.976 / 0.25) = 55, and S gives floor(13.976 / 0.5 + 1) = 28.
            const double dpw = static_cast<float>((row.bore + row.od) / 2 / 25.4);
            for (const auto& [sep, expected] : ex.counts) {
                double n = 0;
                if (sep == "F")
                    n = std::floor(pi * dpw / ex.dw);
                else if (sep == "M" || sep == "W")
                    n = std::floor(pi * dpw / constant(sep, ex.dw) + 0.95);
                else if (sep == "S")
                    n = std::floor(pi * dpw / (2 * ex.dw) + 1);
                else if (sep == "ZP" || sep == "ZV")
                    n = 2 * std::floor(pi * dpw / (ex.dw + constant(sep, ex.dw)));
                else if (sep == "ZS")
                    n = std::floor(pi * dpw / (ex.dw + constant(sep, ex.dw)));
                else if (sep == "ZT")
                    n = std::floor(pi * dpw / constant(sep, ex.dw));
                else
                    n = std::floor((pi * dpw - ex.dw) / constant(sep, ex.dw));
                EXPECT_EQ(n, expected) << "separator " << sep;
            }
            // The table's ball count must stay below the full complement F. For example, 13-A at
            // bore 100 holds 52, against 55.
            EXPECT_LT(row.balls, ex.counts.at("F"));
        }
    }
    // The pair examples: the 13 mm, 100 mm angular bearing holds 52 balls. The four-point
    // example: 52 balls on a pitch diameter of 5.0 in, the 13 mm, 114 mm size.
    EXPECT_EQ(ReadDimensionTable("13-A.csv").at(100).balls, 52);
    const auto x114 = ReadDimensionTable("13-X.csv").at(114);
    // A pitch diameter of 5.0 in with bore 114 requires an outer diameter of 140: (114 + 140) / 2
    // / 25.4 = 5.
    EXPECT_EQ(static_cast<float>((x114.bore + x114.od) / 2 / 25.4), 5.0f);
    EXPECT_EQ(x114.balls, 52);
}

// The preload examples use h = .0005 in and .00005 in: preload letters with those high ends.
TEST(CatalogueContent, PreloadLettersCarryTheExamplesPreloads) {
    // Each record is read as four fields: letter, a low end (skipped), high end and kind. A
    // repeated letter overwrites the earlier one.
    tmm::rt::Files files;
    files.OpenInput(1, kContent / "Data Tables" / "Fitnumber.doc");
    std::map<std::string, std::pair<float, std::string>> fits;
    while (!files.Eof(1)) {
        std::string letter = files.InputField(1);
        files.InputField(1);
        float high = static_cast<float>(tmm::rt::Val(files.InputField(1)));
        fits[letter] = {high, files.InputField(1)};
    }
    EXPECT_EQ(fits.at("P").first, 0.0005f);
    EXPECT_EQ(fits.at("P").second, "Preload");
    EXPECT_EQ(fits.at("K").first, 0.00005f);
    EXPECT_EQ(fits.at("K").second, "Preload");
}

TEST(OverlayTrace, DrawsAsTheOverlayReaderDoes) {
    // Two lines from the plotter point (1016, 1016): the page point (1.25, 1.625).
    auto t = TraceOverlay("IN;SP2;PU1016,1016;PD2032,1016,2032,2032;");
    ASSERT_EQ(t.segments.size(), 2u);
    EXPECT_DOUBLE_EQ(t.segments[0].x1, 1.25);
    EXPECT_DOUBLE_EQ(t.segments[0].y1, 1.625);
    EXPECT_DOUBLE_EQ(t.segments[1].y2, 2.625);
    EXPECT_TRUE(t.problems.empty());
    // A quarter arc of radius 1 in is 30 segments; a command without its semicolon is reported.
    t = TraceOverlay("PU2032,1016;AA1016,1016,90;PD100,100");
    EXPECT_EQ(t.segments.size(), 31u);
    EXPECT_EQ(t.problems.size(), 1u);
}

}  // namespace
}  // namespace tmm::testing
