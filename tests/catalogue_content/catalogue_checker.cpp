/*
 * Checks a catalogue installation folder and returns every fault it finds as "file: what" lines,
 * an empty list meaning all checks passed. Each table is read the way the program reads it: line
 * field counts first, then records of a fixed number of fields through numbered file 1. The order
 * of the checks matters. The dimension tables run first and build the map of catalogued bores and
 * their largest outer diameters, which the precision and coating checks test their bores against.
 * The separator tables then yield the codes the speed checks need and the overlay stems the
 * drawing checks trace. The drawings are tested against fixed label and block boxes of the data
 * sheet.
 */
#include "catalogue_content/catalogue_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "catalogue_content/overlay_trace.h"
#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "support/files.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

// Used both for the solid-ring mass bound and for the full-complement ball count on the pitch
// circle.
constexpr double kPi = 3.14159265359;
// CheckCatalogue compares each family's row total, summed over all three sections, against this.
constexpr int kSearchRowLimit = 300;  // rows of the search's result table

// One cross-section: its width in mm, which is also the radial section since OD must equal bore +
// 2 x mm, and its ball diameter in inches.
struct Section {
    int mm;
    double ballIn;
};
// Every family is checked in every section, so nine dimension tables are expected, named like
// "13-C.csv".
constexpr Section kSections[] = {{8, 0.15625}, {13, 0.25}, {20, 0.375}};
constexpr char kFamilies[] = {'A', 'C', 'X'};
// Five classes; CheckPrecisionClasses does nothing unless all five tables load.
const char* const kPrecisionClasses[] = {"0", "1", "2", "4", "6"};

// Separator codes each family must permit (the ball-count and speed rules name them), the
// standard separator its catalogue part numbers carry, and the separators whose speed is fixed
// from the pitch diameter instead of read from the speed table.
const std::set<std::string> kCommonSeparators = {"P", "M", "W", "F", "S", "J", "N", "ZP", "ZV", "ZS", "ZT"};
// Worked through the part-number format: bore 50, section 13, family A gives "K05013AR0"; the same
// bore and section in family C gives "K05013CP0".
std::string StandardSeparator(char family) {
    return family == 'A' ? "R" : "P";
}
// Codes here need no speed-table record. ZP and ZV are fixed only for family A, and ZT only for
// the other families.
std::set<std::string> FixedSpeedSeparators(char family) {
    if (family == 'A') return {"F", "ZP", "S", "ZV", "ZS"};
    return {"F", "ZS", "S", "ZT"};
}

// Findings are kept in the order they are added; Take hands the collected lines over by move.
class Report {
public:
    void Add(const std::string& file, const std::string& what) { items_.push_back(file + ": " + what); }
    std::vector<std::string> Take() { return std::move(items_); }

private:
    std::vector<std::string> items_;
};

// Uses default stream formatting, six significant digits, so 0.123456789 appears as 0.123457 in a
// message.
std::string Str(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// A field that is wholly a decimal number (the tables must hold numbers wherever numbers are read).
std::optional<double> Number(const std::string& field) {
    // "12", "-3." and ".5" match; "1e3", " 7" and an empty field do not, so an exponent or a blank
    // makes the field count as text.
    static const std::regex pattern(R"([-+]?([0-9]+(\.[0-9]*)?|\.[0-9]+))");
    if (!std::regex_match(field, pattern)) return std::nullopt;
    return rt::Val(field);
}

std::optional<int> WholeNumber(const std::string& field) {
    // Only an optional minus and digits: "+3" and "2.0" are rejected, so whole-number columns may
    // hold no decimal point.
    static const std::regex pattern(R"(-?[0-9]+)");
    if (!std::regex_match(field, pattern)) return std::nullopt;
    return static_cast<int>(rt::Val(field));
}

// The number of fields in one line by the field reader's rules: commas separate fields, a
// quoted field may hold commas. An empty line has none.
int FieldCount(const std::string& line) {
    // A line of only blanks and tabs counts as empty, the same as a line of length zero.
    if (line.find_first_not_of(" \t") == std::string::npos) return 0;
    // Each unquoted comma adds a field; a,"b,c",d toggles quoting at each quote, skips the inner
    // comma and counts 3.
    int count = 1;
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            ++count;
    }
    return count;
}

// The file named exactly so in the folder (letter case included), or an empty path.
fs::path ExactFile(const fs::path& folder, const std::string& name) {
    // The error_code overloads keep a missing or unreadable folder from throwing; such a folder
    // gives an empty path.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return {};
    // The string comparison is exact, so "13-c.csv" never matches "13-C.csv" even where the file
    // system ignores case.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string() == name && entry.is_regular_file()) return entry.path();
    return {};
}

// A table read as the program reads it: numbered file 1, a fixed number of fields at a time.
class Table {
public:
    // A missing file is reported and leaves path_ empty, so ok() is false. Otherwise every line's
    // field count is checked before file 1 is opened for reading. A wrong count sets failed_, and
    // every caller stops on !ok() before reading any records.
    Table(Report& report, const fs::path& folder, std::string name, const std::vector<int>& lineFields)
        : report_(report), name_(std::move(name)) {
        path_ = ExactFile(folder, name_);
        if (path_.empty()) {
            report_.Add(name_, "missing (the name must be exactly \"" + name_ + "\")");
            return;
        }
        CheckLines(lineFields);
        files_.OpenInput(1, path_);
    }
    // False both for a missing file and for a file with any wrongly sized line or short record.
    bool ok() const { return !path_.empty() && !failed_; }
    bool AtEnd() const { return files_.Eof(1); }

    // The next n fields, or nothing when the file ends inside them (error 62 in the program).
    std::optional<std::vector<std::string>> Read(int n, int record) {
        std::vector<std::string> fields;
        try {
            // InputField throws rt::RuntimeError when the file runs out mid-record; the fields
            // read so far give the count in the message, as in "ends after 7 of 10 fields".
            for (int i = 0; i < n; ++i) fields.push_back(files_.InputField(1));
        } catch (const rt::RuntimeError& e) {
            report_.Add(name_, "record " + std::to_string(record) + " ends after " +
                                   std::to_string(fields.size()) + " of " + std::to_string(n) +
                                   " fields (run-time error " + std::to_string(e.number()) + ")");
            // Stays set, so after one short record ok() remains false.
            failed_ = true;
            return std::nullopt;
        }
        return fields;
    }

    void Add(const std::string& what) { report_.Add(name_, what); }

private:
    // Every line must hold exactly the fields its record has; `lineFields` gives the count of
    // the leading lines, its last entry repeats for the rest.
    void CheckLines(const std::vector<int>& lineFields) {
        // A separate Files object, so counting lines leaves file 1 of files_ unopened and its read
        // position untouched.
        rt::Files files;
        files.OpenInput(1, path_);
        int line = 0;
        while (!files.Eof(1)) {
            std::string text = files.LineInput(1);
            int expected = lineFields[std::min<size_t>(line, lineFields.size() - 1)];
            ++line;
            int got = FieldCount(text);
            if (got != expected) {
                report_.Add(name_, "line " + std::to_string(line) + " has " + std::to_string(got) +
                                       " fields, expected " + std::to_string(expected));
                failed_ = true;
            }
        }
        files.Close(1);
    }

    Report& report_;
    std::string name_;
    fs::path path_;
    rt::Files files_;
    bool failed_ = false;
};

// ------------------------------------------------------------------------------------------

struct DimRow {
    // Compared with the part number built from bore, section, family and standard separator; a
    // mismatch is reported but the row is kept.
    std::string part;
    int availability = 0;
    int bore = 0;
    double od = 0, ref1 = 0, ref2 = 0, ref3 = 0, massKg = 0;
    // sizeIndex picks one of four size columns in each coefficient block of the speed table; balls
    // is tested against the full complement.
    int sizeIndex = 0, balls = 0;
};

struct DimTable {
    int section = 0;
    char family = 0;
    // These stay 0 when their header check fails.
    double filletMm = 0, widthMm = 0;
    std::vector<DimRow> rows;
};

// Returns nothing only when the file is missing, has a badly sized line, or ends inside a header.
// Otherwise it returns the rows whose fields are all numeric, even rows that failed range checks,
// so later checks still see every bore.
std::optional<DimTable> CheckDimensionTable(Report& report, const fs::path& folder, const Section& sec,
                                            char family) {
    const std::string name = std::to_string(sec.mm) + "-" + family + ".csv";
    Table t(report, folder, name, {10});
    if (!t.ok()) return std::nullopt;
    DimTable table{sec.mm, family, 0, 0, {}};
    auto h1 = t.Read(10, 1);
    // The second header is read only after the first succeeds, so a short first header leaves h2
    // empty as well.
    auto h2 = h1 ? t.Read(10, 2) : std::nullopt;
    if (!h2) return std::nullopt;
    auto fillet = Number((*h1)[0]);
    auto width = Number((*h2)[0]);
    // For the 20 mm section the fillet must lie strictly between 0 and 5 mm.
    if (!fillet || *fillet <= 0 || *fillet >= sec.mm / 4.0)
        t.Add(
            "header 1 field 1 must be the fillet radius in mm, a number above 0 and below a quarter of the "
            "section");
    else
        table.filletMm = *fillet;
    if (!width || *width != sec.mm)
        t.Add("header 2 field 1 must be the width of one bearing, " + std::to_string(sec.mm) + " mm");
    else
        table.widthMm = *width;

    const double dw = sec.ballIn;
    int record = 2;
    int lastBore = 0;
    while (!t.AtEnd()) {
        // Record numbers continue after the two headers, so the first bearing is reported as
        // record 3.
        auto f = t.Read(10, ++record);
        if (!f) break;
        const std::string at = "record " + std::to_string(record) + " ";
        DimRow row;
        row.part = (*f)[0];
        auto avail = WholeNumber((*f)[1]);
        auto bore = WholeNumber((*f)[2]);
        auto od = Number((*f)[3]);
        auto r1 = Number((*f)[4]), r2 = Number((*f)[5]), r3 = Number((*f)[6]);
        auto mass = Number((*f)[7]);
        auto size = WholeNumber((*f)[8]);
        auto balls = WholeNumber((*f)[9]);
        // One non-numeric field skips the whole row: it neither updates lastBore nor joins the
        // returned rows.
        if (!avail || !bore || !od || !r1 || !r2 || !r3 || !mass || !size || !balls) {
            t.Add(at + "holds text where a number is read");
            continue;
        }
        row.availability = *avail;
        row.bore = *bore;
        row.od = *od;
        row.ref1 = *r1, row.ref2 = *r2, row.ref3 = *r3;
        row.massKg = *mass;
        row.sizeIndex = *size;
        row.balls = *balls;
        if (row.availability < 0 || row.availability > 2) t.Add(at + "availability code must be 0, 1 or 2");
        if (row.bore < 1 || row.bore > 999)
            t.Add(at + "bore must be 1 to 999 mm (three digits of the part number)");
        // An equal bore fails too. lastBore moves on even when the row fails other checks, so a
        // single bad bore is reported once.
        if (row.bore <= lastBore) t.Add(at + "bores must ascend without repeats (the first match wins)");
        lastBore = row.bore;
        // Bore is zero-padded to three digits and section to two, giving nine characters, well
        // inside the 16-byte buffer: bore 7, section 8, family C gives "K00708CP0".
        char expectPart[16];
        std::snprintf(expectPart, sizeof expectPart, "K%03d%02d%c%s0", row.bore, sec.mm, family,
                      StandardSeparator(family).c_str());
        if (row.part != expectPart)
            t.Add(at + "part number \"" + row.part + "\", expected \"" + expectPart + "\"");
        // An exact comparison: bore 50 in the 13 mm section needs OD 76.
        if (row.od != row.bore + 2.0 * sec.mm) t.Add(at + "outer diameter must be bore + 2 x section");
        // For bore 50 and OD 76 the pitch diameter is 63 mm, which ref 1 and ref 2 must straddle.
        const double pitch = (row.bore + row.od) / 2;
        if (!(row.bore < row.ref1 && row.ref1 < pitch && pitch < row.ref2 && row.ref2 <= row.ref3 &&
              row.ref3 < row.od))
            t.Add(at + "reference diameters must lie bore < ref 1 < pitch < ref 2 <= ref 3 < OD");
        if (family == 'A' && !(row.ref2 < row.ref3))
            t.Add(at +
                  "angular contact: the counterbore (ref 3) must be larger than the high shoulder (ref 2)");
        // Mass of solid steel rings filling the annulus over the bearing width, at 7.85e-6 kg per
        // cubic mm. Bore 50, OD 76, section 13: 7.85e-6 x 0.7854 x (5776 - 2500) x 13 = about
        // 0.263 kg. The listed mass must lie above half of this and below all of it.
        const double solid = 7.85e-6 * kPi / 4 * (row.od * row.od - double(row.bore) * row.bore) * sec.mm;
        if (!(row.massKg > 0.5 * solid && row.massKg < solid))
            t.Add(at + "mass " + Str(row.massKg) + " kg is not that of steel rings of this size");
        if (row.sizeIndex < 1 || row.sizeIndex > 4) t.Add(at + "speed size index must be 1 to 4");
        const double pitchIn = pitch / 25.4;
        // Balls that fit edge to edge on the pitch circle. Pitch 63 mm is 2.480 in, circumference
        // 7.792 in; with 0.25 in balls that gives floor(31.17) = 31. The count must then be below
        // 31 and, by the integer half below, at least 15.
        const int full = static_cast<int>(std::floor(kPi * pitchIn / dw));
        if (row.balls < 3 || row.balls >= full)
            t.Add(at + std::to_string(row.balls) +
                  " balls: the standard separator must hold fewer than the full complement of " +
                  std::to_string(full));
        if (row.balls < full / 2) t.Add(at + "ball count below half the full complement");
        table.rows.push_back(row);
    }
    if (table.rows.empty()) t.Add("holds no bearing");
    return table;
}

// ------------------------------------------------------------------------------------------

struct PrecRow {
    // As the range checks treat them: v[0] is the bore in mm, v[1], v[2] and v[9] are tolerances,
    // v[3] to v[6] are runouts, and v[7] and v[8] are the minimum and maximum clearance.
    double v[10];
};

// Skips one header record. Unlike the dimension check, a short record discards the whole table, so
// that class is then absent from CheckPrecisionClasses.
std::optional<std::map<int, PrecRow>> CheckPrecisionTable(Report& report, const fs::path& folder,
                                                          const std::string& name,
                                                          const std::map<int, double>& largestOd) {
    Table t(report, folder, name, {10});
    if (!t.ok()) return std::nullopt;
    if (!t.Read(10, 1)) return std::nullopt;
    std::map<int, PrecRow> rows;
    std::vector<float> keys;
    int record = 1;
    while (!t.AtEnd()) {
        auto f = t.Read(10, ++record);
        if (!f) return std::nullopt;
        const std::string at = "record " + std::to_string(record) + " ";
        PrecRow row{};
        bool numeric = true;
        for (int i = 0; i < 10; ++i) {
            auto n = Number((*f)[i]);
            if (!n)
                numeric = false;
            else
                row.v[i] = *n;
        }
        if (!numeric) {
            t.Add(at + "holds text where a number is read");
            continue;
        }
        // Truncates: a bore of 50.5 is reported as not whole and is still keyed as 50.
        const int bore = static_cast<int>(row.v[0]);
        if (row.v[0] != bore) t.Add(at + "bore must be whole millimetres");
        // emplace never overwrites, so the first row of a repeated bore is the one kept.
        if (rows.count(bore)) t.Add(at + "repeats bore " + std::to_string(bore));
        if (!largestOd.count(bore)) t.Add(at + "bore " + std::to_string(bore) + " is in no dimension table");
        // Field values must lie in (-1, 0]: 0 itself passes and -1 fails.
        for (int i : {1, 2, 9})
            if (!(row.v[i] <= 0 && row.v[i] > -1))
                t.Add(at + "field " + std::to_string(i + 1) +
                      ": tolerances lie below nominal: 0 down to above -1 in");
        for (int i : {3, 4, 5, 6})
            if (!(row.v[i] > 0 && row.v[i] < 0.01))
                t.Add(at + "field " + std::to_string(i + 1) + ": runouts lie above 0 and below .01 in");
        if (!(row.v[7] >= 0 && row.v[7] < row.v[8] && row.v[8] < 1))
            t.Add(at + "clearance must satisfy 0 <= min < max < 1 in");
        // Keys are kept at single precision so the lookups below compare as floats.
        keys.push_back(static_cast<float>(row.v[0]));
        rows.emplace(bore, row);
    }
    // Every bore is found by the processor (millimetre key) and by the search (key in inches).
    for (const auto& [bore, od] : largestOd) {
        (void)od;
        const float mm = static_cast<float>(bore);
        // A bore passes only if some key matches it both in millimetres and, after division by
        // 25.4 and rounding to float, in inches; bore 50 must meet a key whose float inch value
        // equals that of 50 / 25.4, about 1.9685.
        const float inches = static_cast<float>(bore / 25.4);
        bool byMm = std::find(keys.begin(), keys.end(), mm) != keys.end();
        bool byIn = std::any_of(keys.begin(), keys.end(),
                                [&](float k) { return static_cast<float>(double(k) / 25.4) == inches; });
        if (!byMm || !byIn) t.Add("bore " + std::to_string(bore) + " of the dimension tables is missing");
    }
    return rows;
}

// Compares class tables bore by bore and skips bores missing from the second class. Every cls[...]
// lookup finds an existing table, because all five classes are present once the size check passes.
void CheckPrecisionClasses(Report& report, std::map<std::string, std::map<int, PrecRow>>& cls) {
    if (cls.size() != 5) return;
    // Reports at most once per pair of classes, since the return on the first differing field ends
    // that comparison.
    auto same = [&](const std::string& a, const std::string& b, std::initializer_list<int> fields,
                    const std::string& what) {
        for (const auto& [bore, row] : cls[a]) {
            auto it = cls[b].find(bore);
            if (it == cls[b].end()) continue;
            for (int i : fields)
                if (row.v[i] != it->second.v[i]) {
                    report.Add("CLS" + a + ".csv", "bore " + std::to_string(bore) + ": " + what);
                    return;
                }
        }
    };
    // Classes 1 and 2 take their tolerances and clearance from class 0; class 1 takes its runouts
    // from class 4 and class 2 from class 6.
    same("1", "0", {1, 2, 7, 8, 9}, "tolerances and clearance must be those of class 0");
    same("2", "0", {1, 2, 7, 8, 9}, "tolerances and clearance must be those of class 0");
    same("1", "4", {3, 4, 5, 6}, "runouts must be those of class 4");
    same("2", "6", {3, 4, 5, 6}, "runouts must be those of class 6");
    same("4", "0", {7, 8}, "the standard clearance is the same in every class");
    same("6", "0", {7, 8}, "the standard clearance is the same in every class");
    // A finer class is never looser than a coarser one.
    for (auto [fine, coarse] : {std::pair{"4", "0"}, std::pair{"6", "4"}}) {
        for (const auto& [bore, row] : cls[fine]) {
            auto it = cls[coarse].find(bore);
            if (it == cls[coarse].end()) continue;
            for (int i : {1, 2, 3, 4, 5, 6, 9})
                if (std::abs(row.v[i]) > std::abs(it->second.v[i])) {
                    report.Add(std::string("CLS") + fine + ".csv", "bore " + std::to_string(bore) +
                                                                       " field " + std::to_string(i + 1) +
                                                                       " is looser than class " + coarse);
                    break;
                }
        }
    }
}

// Five numeric fields per record after one header: the bore, then a bore offset and its term, then
// an OD offset and its term, as the sign checks treat them.
void CheckCoatingTable(Report& report, const fs::path& folder, const std::string& name,
                       const std::map<int, double>& largestOd) {
    Table t(report, folder, name, {5});
    if (!t.ok() || !t.Read(5, 1)) return;
    std::set<int> bores;
    int record = 1;
    while (!t.AtEnd()) {
        auto f = t.Read(5, ++record);
        if (!f) return;
        const std::string at = "record " + std::to_string(record) + " ";
        double c[5];
        bool numeric = true;
        for (int i = 0; i < 5; ++i) {
            auto n = Number((*f)[i]);
            if (!n)
                numeric = false;
            else
                c[i] = *n;
        }
        if (!numeric) {
            t.Add(at + "holds text where a number is read");
            continue;
        }
        const int bore = static_cast<int>(c[0]);
        // The bore must be whole and listed in some dimension table.
        if (!largestOd.count(bore) || c[0] != bore) t.Add(at + "bore is in no dimension table");
        if (!bores.insert(bore).second) t.Add(at + "repeats a bore");
        if (!(c[1] <= 0 && c[3] >= 0))
            t.Add(at + "a coating makes the bore smaller and the outer diameter larger");
        // A bore offset of -0.0002 with a term of 0.0001 sums to -0.0001 and passes; an OD offset
        // of 0.0003 with a term of 0.0001 gives -0.0002 and passes.
        if (!(c[1] + c[2] < 0 && c[4] - c[3] < 0))
            t.Add(at + "coated tolerances must lie below the coated size");
        // Reports once per offending field, so one row can add up to four of these messages.
        for (int i = 1; i < 5; ++i)
            if (std::abs(c[i]) >= 0.01) t.Add(at + "offsets and terms are below .01 in");
    }
    for (const auto& [bore, od] : largestOd) {
        (void)od;
        if (!bores.count(bore)) t.Add("bore " + std::to_string(bore) + " of the dimension tables is missing");
    }
}

// ------------------------------------------------------------------------------------------

std::set<std::string> CheckSeparatorTable(Report& report, const fs::path& folder, const fs::path& overlays,
                                          const std::string& name, char family) {
    // Three fields per record, with no header: the code, the description and the overlay stem.
    // Codes read before a short record are still returned, but the required-code and drawing
    // checks run only when the whole file reads.
    std::set<std::string> codes;
    Table t(report, folder, name, {3});
    if (!t.ok()) return codes;
    std::set<std::string> stems;
    int record = 0;
    while (!t.AtEnd()) {
        auto f = t.Read(3, ++record);
        if (!f) return codes;
        const std::string at = "record " + std::to_string(record) + " ";
        const std::string& code = (*f)[0];
        const std::string& text = (*f)[1];
        const std::string& stem = (*f)[2];
        // One capital from A to Y, or Z followed by P, V, S or T; a lone Z is rejected.
        static const std::regex codePattern("[A-Y]|Z[PVST]");
        if (!std::regex_match(code, codePattern)) t.Add(at + "code \"" + code + "\" is not a separator code");
        if (!codes.insert(code).second) t.Add(at + "repeats code " + code);
        // The data sheet prints the code, then the description without its first character.
        if (text.size() < 4 || text[0] != code.back() || text[1] != '=')
            t.Add(at + "description must start with \"" + code.back() + "=\"");
        // A description of 29 characters passes and one of 30 is reported.
        if (text.size() > 29) t.Add(at + "description too long for the data sheet line");
        static const std::regex stemPattern("[A-Z0-9]{1,8}");
        if (!std::regex_match(stem, stemPattern))
            t.Add(at + "overlay stem \"" + stem + "\" is not a plain name");
        // Stems go in even from rows that failed other checks, so their drawings are still looked
        // for.
        stems.insert(stem);
    }
    // Family A must also permit R and the other families P, the separator of their catalogue part
    // numbers.
    std::set<std::string> required = kCommonSeparators;
    required.insert(StandardSeparator(family));
    for (const auto& code : required)
        if (!codes.count(code)) t.Add("separator " + code + " is missing");
    // Each stem needs a drawing under every prefix: for family A, stem Q1 needs AQ1.sep, BQ1.sep,
    // FQ1.sep and TQ1.sep; for X only XCQ1.sep.
    const std::vector<std::string> prefixes =
        family == 'A' ? std::vector<std::string>{"A", "B", "F", "T"} : std::vector<std::string>{"XC"};
    for (const auto& stem : stems)
        for (const auto& prefix : prefixes)
            if (ExactFile(overlays, prefix + stem + ".sep").empty())
                report.Add("overlays", "separator drawing \"" + prefix + stem + ".sep\" is missing");
    return codes;
}

// Four fields per record with no header: letter, low, high and kind, one record per fit-up letter.
void CheckFitTable(Report& report, const fs::path& folder) {
    Table t(report, folder, "Fitnumber.doc", {4});
    if (!t.ok()) return;
    int record = 0;
    while (!t.AtEnd()) {
        auto f = t.Read(4, ++record);
        if (!f) return;
        const std::string at = "record " + std::to_string(record) + " ";
        // Record 1 must be A and record 26 Z; a record past 26 expects a character after Z and
        // fails the count check as well.
        const char letter = static_cast<char>('A' + record - 1);
        if ((*f)[0] != std::string(1, letter)) t.Add(at + "must be fit-up letter " + letter);
        auto lo = Number((*f)[1]), hi = Number((*f)[2]);
        if (!lo || !hi) {
            t.Add(at + "holds text where a number is read");
            continue;
        }
        if (!(*lo >= 0 && *lo <= *hi && *hi < 1)) t.Add(at + "range must satisfy 0 <= low <= high < 1 in");
        const std::string& kind = (*f)[3];
        // A to J are clearance fits, K to Y preload fits, and Z is neither.
        if (letter <= 'J' && kind != "Clearance") t.Add(at + "letters A to J are \"Clearance\"");
        if (letter >= 'K' && letter <= 'Y' && (kind != "Preload" || *hi <= 0))
            t.Add(at + "letters K to Y are \"Preload\" with a high end above 0");
        if (letter == 'Z' && (kind == "Preload" || kind == "Clearance" || kind.empty()))
            t.Add(at + "letter Z is the special fit-up, neither \"Preload\" nor \"Clearance\"");
    }
    // Counts every record read, including those holding text; a short final record returns before
    // this count is checked.
    if (record != 26) t.Add("must hold the 26 letters A to Z, holds " + std::to_string(record));
}

// ------------------------------------------------------------------------------------------

void CheckSpeedTable(Report& report, const fs::path& folder, char family,
                     const std::set<std::string>& separators, const std::vector<DimTable>& dims) {
    const std::string name = std::string("SPEED") + family + ".CSV";
    // For family X the table is SPEEDX.CSV, and every line must hold 24 fields.
    Table t(report, folder, name, {24});
    if (!t.ok()) return;
    // An X record is two key-line/value-line groups. The loop overwrites key and used with each
    // group, so for X the first group is checked but only the second is kept.
    const int groups = family == 'X' ? 2 : 1;
    std::map<std::string, std::vector<double>> records;  // key -> the value group the program uses
    int record = 0;
    while (!t.AtEnd()) {
        ++record;
        std::string key;
        std::vector<double> used;
        for (int g = 0; g < groups; ++g) {
            // Only field 1 of the key line is used, as the record's key; the value line gives the
            // 24 coefficients.
            auto k = t.Read(24, record);
            auto v = k ? t.Read(24, record) : std::nullopt;
            // A short record abandons every later check of this table, including the
            // missing-record and rpm checks.
            if (!v) return;
            key = (*k)[0];
            std::vector<double> values;
            for (const auto& field : *v) {
                auto n = Number(field);
                // A text or negative field is reported and stored as 0, which then also fails the
                // grease > 0 check below.
                if (!n || *n < 0) {
                    t.Add("record " + key + ": coefficients must be numbers of at least 0");
                    values.push_back(0);
                } else {
                    values.push_back(*n);
                }
            }
            used = values;
            // Oil runs faster than grease and oil mist faster than oil; the finer classes
            // faster than the others; larger sizes no faster than smaller ones.
            for (int p = 0; p < 2; ++p)
                for (int s = 0; s < 4; ++s) {
                    // Values form two halves of 12 (p = 0, 1), each holding grease, oil and
                    // oil-mist blocks of four size columns. For p = 1 and s = 2: grease is at 14,
                    // oil at 18 and mist at 22.
                    double gr = values[12 * p + s], oil = values[12 * p + 4 + s],
                           mist = values[12 * p + 8 + s];
                    if (gr <= 0 || oil < gr || mist < oil)
                        t.Add("record " + key + ": grease > 0, oil >= grease, oil mist >= oil");
                    // values[s] is the first half's grease for the same size, so the second half
                    // must be at least as fast.
                    if (p == 1 && values[s] > gr) t.Add("record " + key + ": classes 2, 6 are not slower");
                    // Compares only the grease columns: each size index must be no faster than the
                    // one before it.
                    if (s > 0 && values[12 * p + s] > values[12 * p + s - 1])
                        t.Add("record " + key + ": a larger size index is not faster");
                }
        }
        if (records.count(key))
            t.Add("repeats key " + key + " (the first record wins)");
        else
            records.emplace(key, used);
    }
    for (const auto& code : separators)
        if (!FixedSpeedSeparators(family).count(code) && !records.count(code))
            t.Add("no record for separator " + code);
    for (const auto& [key, v] : records)
        if (!separators.count(key)) t.Add("record " + key + " is for a separator the family does not permit");
    // The standard separator, R for A and P otherwise, must have its own record.
    const std::string searchKey = StandardSeparator(family);
    if (!records.count(searchKey)) t.Add("the catalogue search needs a record keyed " + searchKey);
    // Limiting speeds of every catalogue row: plausible for thin-section ball bearings.
    for (const auto& dim : dims) {
        if (dim.family != family) continue;
        for (const auto& row : dim.rows) {
            if (row.sizeIndex < 1 || row.sizeIndex > 4) continue;
            // The bore in inches is rounded to float before use.
            const double boreIn = static_cast<float>(row.bore / 25.4);
            const double pitchMm = (row.bore + row.od) / 2;
            for (const auto& [key, v] : records)
                for (int c = 0; c < 24; c += 4) {
                    // Each of the six four-column blocks (c = 0, 4, ..., 20) gives
                    // floor(coefficient x 1000 / bore in inches). Bore 50 (1.9685 in) with
                    // coefficient 10 gives about 5080 rpm; times pitch 63 mm that is about 320000,
                    // within 1.2e6.
                    const double rpm = std::floor(v[c + row.sizeIndex - 1] * 1000 / boreIn);
                    if (rpm < 50 || rpm * pitchMm > 1.2e6) {
                        t.Add("record " + key + " gives " + Str(rpm) + " rpm for bore " +
                              std::to_string(row.bore) + " (" + std::to_string(dim.section) + " mm section)");
                        // Setting c to 24 ends the loop, so each record adds at most one report
                        // per bearing row.
                        c = 24;
                    }
                }
        }
    }
}

// ------------------------------------------------------------------------------------------
// Overlays

struct Box {
    // Inside needs y2 < y < y1, so every box must give its top edge first.
    double x1, y1, x2, y2;  // top-left and bottom-right, page inches, y up
};

// Projects the point onto the segment's line and clamps the parameter to [0, 1] so the nearest
// point stays on the segment; a zero-length segment measures to its start. Point (2, 1) to segment
// (0, 0)-(4, 0): t = 0.5, distance 1.
double Dist(double px, double py, const Segment& s) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double len2 = dx * dx + dy * dy;
    double t = len2 == 0 ? 0 : ((px - s.x1) * dx + (py - s.y1) * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (s.x1 + t * dx), py - (s.y1 + t * dy));
}

bool Inside(double x, double y, const Box& b) {
    // Strict comparisons: a point lying on an edge counts as outside.
    return x > b.x1 && x < b.x2 && y < b.y1 && y > b.y2;
}

// Whether a segment passes through the box (sampled finely; the boxes are large against the step).
bool Crosses(const Segment& s, const Box& b) {
    // Tests 41 points, both ends included, at steps of a fortieth of the segment.
    for (int k = 0; k <= 40; ++k) {
        double t = k / 40.0;
        if (Inside(s.x1 + t * (s.x2 - s.x1), s.y1 + t * (s.y2 - s.y1), b)) return true;
    }
    return false;
}

// Zero when the segment passes through the box; otherwise the smallest distance between the box
// corners and the segment, or between the segment ends and the box edges.
double DistToBox(const Segment& s, const Box& b) {
    if (Crosses(s, b)) return 0;
    double best = 1e9;
    const double corners[4][2] = {{b.x1, b.y1}, {b.x2, b.y1}, {b.x2, b.y2}, {b.x1, b.y2}};
    const Segment edges[4] = {{b.x1, b.y1, b.x2, b.y1},
                              {b.x2, b.y1, b.x2, b.y2},
                              {b.x2, b.y2, b.x1, b.y2},
                              {b.x1, b.y2, b.x1, b.y1}};
    for (const auto& c : corners) best = std::min(best, Dist(c[0], c[1], s));
    for (const auto& e : edges) {
        best = std::min(best, Dist(s.x1, s.y1, e));
        best = std::min(best, Dist(s.x2, s.y2, e));
    }
    return best;
}

// A text written into a box: the part of the box its characters cover.
Box TextArea(const Box& b, int chars, double charWidth) {
    // Starts 0.02 in inside the left edge, trims 0.04 in from the top and the bottom, and ends
    // after chars x charWidth, capped at the right edge. For the left width label: 1.056 + 6 x
    // 0.1167 = 1.756.
    return {b.x1 + 0.02, b.y1 - 0.04, std::min(b.x2, b.x1 + chars * charWidth), b.y2 + 0.04};
}

struct Label {
    std::string name;
    Box box;
    int chars;          // longest text written there, in either unit system
    bool needsOutline;  // a dimension value: an outline must end beside it
};

// Angular styles A, U and T get reference diameters 2 and 3, B gets only 3, and the rest only 2,
// so angular styles have ten labels and the others nine. Pair styles B, F and T use the narrower
// runout boxes.
std::vector<Label> DataSheetLabels(char style) {
    const bool pair = style == 'B' || style == 'F' || style == 'T';
    const bool angular = style == 'A' || style == 'U' || style == 'T';
    std::vector<Label> l = {
        {"width (left)", {1.056, 8.14, 2.316, 7.79}, 6, true},
        {"width (right)", {6.558, 8.022, 7.818, 7.672}, 6, true},
        {"outer diameter", {3.898, 5.25, 5.578, 4.9}, 9, true},
        {"bore", {5.372, 6.467, 7.052, 6.117}, 9, true},
        {"pitch", {4.808, 9.088, 8.798, 8.738}, 20, true},
        {"reference diameter 1", {4.563, 5.741, 7.083, 5.391}, 14, true},
    };
    if (angular) {
        l.push_back({"reference diameter 2", {5.313, 9.631, 7.833, 9.281}, 14, true});
        l.push_back({"reference diameter 3", {4.313, 5.491, 6.833, 5.141}, 14, true});
    } else if (style == 'B') {
        l.push_back({"reference diameter 3", {4.25, 5.47, 6.75, 5.12}, 14, true});
    } else {
        l.push_back({"reference diameter 2", {4.31, 5.487, 6.83, 5.137}, 14, true});
    }
    if (pair) {
        l.push_back({"inner radial runout", {4.706, 6.102, 6.176, 5.752}, 6, false});
        l.push_back({"outer radial runout", {3.706, 4.91, 5.176, 4.56}, 6, false});
    } else {
        l.push_back({"inner radial runout", {5.236, 6.102, 6.706, 5.752}, 6, false});
        l.push_back({"outer radial runout", {3.236, 4.91, 4.706, 4.56}, 6, false});
    }
    return l;
}

// Courier New 7: the tolerance lines beside the dimensions.
const Box kToleranceBoxes[] = {{5.098, 5.261, 5.833, 5.086}, {5.098, 5.172, 5.833, 4.997},
                               {6.558, 6.479, 7.293, 6.304}, {6.558, 6.389, 7.293, 6.214},
                               {1.824, 8.13, 2.349, 7.955},  {1.824, 8.041, 2.349, 7.866},
                               {7.328, 8.011, 7.853, 7.836}, {7.328, 7.922, 7.853, 7.747}};
// Fixed blocks of the sheet around the drawing: axial runout boxes, fillet note, scale block.
const Box kSheetBlocks[] = {{0.4, 5.61, 1.85, 4.41}, {0.375, 10.2, 1.9, 9.75}, {5.25, 4.96, 8, 4.41}};
// Where the drawing may go: between the upper half of the sheet and the title block.
const Box kDrawingArea = {0.3, 9.7, 8.2, 4.4};

// A missing file is reported and gives nothing. Otherwise the tracer's problems are reported under
// the file's name and the trace is returned, even when it is empty.
std::optional<OverlayTrace> TraceFile(Report& report, const fs::path& overlays, const std::string& name) {
    fs::path path = ExactFile(overlays, name);
    if (path.empty()) {
        report.Add("overlays", "\"" + name + "\" is missing");
        return std::nullopt;
    }
    OverlayTrace trace = TraceOverlay(tmm::testing::ReadBytes(path));
    for (const auto& p : trace.problems) report.Add(name, p);
    if (trace.segments.empty()) report.Add(name, "draws nothing");
    return trace;
}

void CheckOverlays(Report& report, const fs::path& overlays, const std::set<std::string>& aStems,
                   const std::set<std::string>& xStems) {
    // Checks seven data-sheet styles, each one an overlay named after its letter.
    for (char style : std::string("ABCFTUX")) {
        const std::string name = std::string(1, style) + ".ovl";
        auto trace = TraceFile(report, overlays, name);
        if (!trace) continue;
        std::vector<std::pair<std::string, OverlayTrace>> drawn = {{name, *trace}};
        // Styles C and X draw XC separators, U draws A separators, and A, B, F and T draw their
        // own letter's.
        const std::string prefix = style == 'C' || style == 'X' ? "XC"
                                   : style == 'U'               ? "A"
                                                                : std::string(1, style);
        const bool pair = style == 'B' || style == 'F' || style == 'T';
        // The drawing's section box is 1 in wide for pair styles and 2 in wide otherwise.
        const Box section = pair ? Box{3.706, 8.65, 4.706, 6.65} : Box{3.236, 8.65, 5.236, 6.65};
        for (const auto& stem : prefix == "XC" ? xStems : aStems) {
            auto sep = ExactFile(overlays, prefix + stem + ".sep");
            // A missing drawing is skipped here, since the separator table check already reports
            // it.
            if (sep.empty()) continue;
            OverlayTrace t = TraceOverlay(tmm::testing::ReadBytes(sep));
            // Stops at the first stray segment, so each drawing gets at most one such report per
            // style.
            for (const auto& s : t.segments)
                if (!(Inside(s.x1, s.y1, section) && Inside(s.x2, s.y2, section))) {
                    report.Add(prefix + stem + ".sep",
                               "draws outside the bearing section of style " + std::string(1, style));
                    break;
                }
            // Added even after a stray segment, so the drawing also goes through the sheet checks
            // below.
            drawn.push_back({prefix + stem + ".sep", t});
        }
        const auto labels = DataSheetLabels(style);
        for (const auto& [file, t] : drawn) {
            for (const auto& s : t.segments) {
                // Both ends must lie inside the drawing area, and the first stray segment ends
                // this check for that file.
                if (!(Inside(s.x1, s.y1, kDrawingArea) && Inside(s.x2, s.y2, kDrawingArea))) {
                    report.Add(file, "draws outside the drawing area of the data sheet");
                    break;
                }
            }
            for (const auto& label : labels) {
                Box area = TextArea(label.box, label.chars, 0.1167);  // Courier New 14
                if (std::any_of(t.segments.begin(), t.segments.end(),
                                [&](const Segment& s) { return Crosses(s, area); }))
                    report.Add(file, "a line runs through the " + label.name + " label of style " +
                                         std::string(1, style));
            }
            for (const Box& b : kToleranceBoxes) {
                Box area = TextArea(b, 7, 0.0583);  // Courier New 7
                if (std::any_of(t.segments.begin(), t.segments.end(),
                                [&](const Segment& s) { return Crosses(s, area); }))
                    report.Add(file,
                               "a line runs through a tolerance text of style " + std::string(1, style));
            }
            for (const Box& b : kSheetBlocks)
                if (std::any_of(t.segments.begin(), t.segments.end(),
                                [&](const Segment& s) { return Crosses(s, b); }))
                    report.Add(file, "a line runs through a fixed block of the data sheet");
        }
        // Every dimension value has an outline, extension line or leader ending beside it.
        for (const auto& label : labels) {
            if (!label.needsOutline) continue;
            // Only the style's own overlay is searched, not its separator drawings; a segment
            // within 0.2 in of the label box, or crossing it, counts.
            bool beside = std::any_of(trace->segments.begin(), trace->segments.end(),
                                      [&](const Segment& s) { return DistToBox(s, label.box) <= 0.2; });
            if (!beside) report.Add(name, "nothing is drawn beside the " + label.name + " label");
        }
    }
}

}  // namespace

// Returns every finding in the order found; an empty list means the catalogue passed every check.
std::vector<std::string> CheckCatalogue(const fs::path& installFolder) {
    Report report;
    const fs::path tables = installFolder / "Data Tables";
    const fs::path overlays = installFolder / "overlays";
    std::error_code ec;
    if (!fs::is_directory(tables, ec))
        report.Add("Data Tables", "folder missing (exact name \"Data Tables\")");
    if (!fs::is_directory(overlays, ec)) report.Add("overlays", "folder missing (exact name \"overlays\")");
    // Without the tables folder nothing else is checked, so a missing overlays folder is the only
    // other finding reported.
    if (!fs::is_directory(tables, ec)) return report.Take();

    std::vector<DimTable> dims;
    // Filled from the dimension tables and then passed to the precision and coating checks as the
    // list of bores they must cover.
    std::map<int, double> largestOd;  // every catalogued bore, with the largest OD listed for it
    std::map<char, size_t> familyRows;
    for (char family : kFamilies)
        for (const auto& sec : kSections) {
            auto table = CheckDimensionTable(report, tables, sec, family);
            if (!table) continue;
            familyRows[family] += table->rows.size();
            // operator[] inserts 0 for a new bore before the max, so the first OD seen always
            // replaces it.
            for (const auto& row : table->rows) largestOd[row.bore] = std::max(largestOd[row.bore], row.od);
            dims.push_back(std::move(*table));
        }
    for (const auto& [family, rows] : familyRows)
        if (rows > kSearchRowLimit)
            report.Add(std::string("family ") + family,
                       std::to_string(rows) + " rows: more than the search's 300 result rows");

    std::map<std::string, std::map<int, PrecRow>> cls;
    for (const char* c : kPrecisionClasses) {
        // A class whose table fails to read is left out of cls, which stops CheckPrecisionClasses.
        auto rows = CheckPrecisionTable(report, tables, std::string("CLS") + c + ".csv", largestOd);
        if (rows) cls[c] = std::move(*rows);
    }
    CheckPrecisionClasses(report, cls);
    for (const char* name : {"CLS0N.csv", "CLS4N.csv", "CLS6N.csv"})
        CheckCoatingTable(report, tables, name, largestOd);

    const auto aCodes = CheckSeparatorTable(report, tables, overlays, "ASEPARATOR.CSV", 'A');
    const auto xCodes = CheckSeparatorTable(report, tables, overlays, "XSEPARATOR.CSV", 'X');
    CheckFitTable(report, tables);
    // Families C and X are both checked against the codes read from XSEPARATOR.CSV.
    CheckSpeedTable(report, tables, 'C', xCodes, dims);
    CheckSpeedTable(report, tables, 'X', xCodes, dims);
    CheckSpeedTable(report, tables, 'A', aCodes, dims);

    // Overlay stems named by the separator tables.
    auto stemsOf = [&](const std::string& name) {
        // Takes field 3 of each three-field record without any other check, matching the stems
        // collected by the separator check.
        std::set<std::string> stems;
        fs::path path = ExactFile(tables, name);
        if (path.empty()) return stems;
        rt::Files files;
        files.OpenInput(1, path);
        try {
            while (!files.Eof(1)) {
                files.InputField(1);
                files.InputField(1);
                stems.insert(files.InputField(1));
            }
        } catch (const rt::RuntimeError&) {
            // Already reported by the separator table check.
        }
        return stems;
    };
    // The overlay checks run only when the overlays folder exists; its absence was reported above.
    if (fs::is_directory(overlays, ec))
        CheckOverlays(report, overlays, stemsOf("ASEPARATOR.CSV"), stemsOf("XSEPARATOR.CSV"));
    return report.Take();
}

}  // namespace tmm::testing
