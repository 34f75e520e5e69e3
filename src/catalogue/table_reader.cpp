#include "catalogue/table_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "catalogue/data_sheet.h"
#include "catalogue/part_number_processor.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::catalogue {
namespace {

// The fields of a line: split at commas outside double quotes; an unquoted field loses the blanks
// around it, a quoted one its quotes (what stands between them is kept as it is).
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    const std::size_t n = line.size();
    for (;;) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::string field;
        if (i < n && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            field = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? n : close + 1;
            // Whatever follows the closing quote up to the comma belongs to no field.
            const std::size_t comma = line.find(',', i);
            i = comma == std::string::npos ? n : comma;
        } else {
            const std::size_t comma = line.find(',', i);
            field = rt::Trim(line.substr(i, comma == std::string::npos ? std::string::npos : comma - i));
            i = comma == std::string::npos ? n : comma;
        }
        out.push_back(std::move(field));
        if (i >= n) return out;
        ++i;  // past the comma
    }
}

std::string Mm(float value) {
    return rt::Trim(rt::PrintText(value));
}

}  // namespace

float BallDiameterOfSection(int sectionMm) {
    return sectionMm == 8 ? 0.15625f : sectionMm == 13 ? 0.25f : 0.375f;
}

std::string TableProblemText(const TableProblem& p) {
    const std::string where = p.line > 0 ? ", line " + std::to_string(p.line) + "," : "";
    return "The catalogue table \"" + p.file + "\"" + where + " " + p.what;
}

CatalogueTable CatalogueTable::Read(State& state, const std::string& name, int fileNumber) {
    CatalogueTable t;
    t.name_ = name;
    rt::Files& files = state.files;
    files.Close(fileNumber);
    const std::filesystem::path path = state.install.Resolve("\\Data Tables\\" + name);
    std::error_code ec;
    // A message names the table as it lies in the folder.
    if (std::filesystem::exists(path, ec)) t.name_ = path.filename().string();
    if (std::filesystem::is_directory(path, ec)) throw TableProblem{t.name_, "is a folder, not a table"};
    try {
        files.OpenInput(fileNumber, path);
    } catch (const rt::RuntimeError& e) {
        if (e.number() == rt::err::FileNotFound || e.number() == rt::err::PathNotFound)
            throw TableProblem{t.name_, "is missing", 0, true};
        throw TableProblem{t.name_, "cannot be read (" + e.description() + ")"};
    }
    try {
        int number = 0;
        while (!files.Eof(fileNumber)) {
            std::string line = files.LineInput(fileNumber);
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (rt::Trim(line).empty()) continue;
            t.lines_.push_back({number, Fields(line)});
        }
    } catch (const rt::RuntimeError& e) {
        files.Close(fileNumber);
        throw TableProblem{t.name_, "cannot be read (" + e.description() + ")"};
    }
    files.Close(fileNumber);
    return t;
}

TableProblem CatalogueTable::Problem(std::size_t i, const std::string& what) const {
    return {name_, what, lines_[i].number};
}

void CatalogueTable::NeedFields(std::size_t i, std::size_t count, const std::string& what) const {
    if (lines_[i].fields.size() < count)
        throw Problem(i, "has a " + what + " of fewer than " + std::to_string(count) + " fields");
}

namespace {

// "the mass of K05013CP0"
std::string FieldName(std::string_view what, std::string_view of) {
    std::string name(what);
    if (!of.empty()) name.append(" of ").append(of);
    return name;
}

}  // namespace

const std::string& CatalogueTable::Filled(std::size_t i, std::size_t field, std::string_view what,
                                          std::string_view of) const {
    const std::string& text = Text(i, field);
    if (text.find_first_not_of(" \t") == std::string::npos)
        throw Problem(i, "leaves " + FieldName(what, of) + " blank");
    return text;
}

double CatalogueTable::Number(std::size_t i, std::size_t field, std::string_view what,
                              std::string_view of) const {
    const std::string& text = Filled(i, field, what, of);
    if (rt::IsNumeric(text)) {
        try {
            if (const double value = rt::CDbl(text); std::fabs(value) <= FLT_MAX) return value;
        } catch (const rt::RuntimeError&) {
            // beyond any number: said below
        }
    }
    throw Problem(i, "holds \"" + text + "\" where " + FieldName(what, of) + " belongs");
}

const std::string& CatalogueTable::Word(std::size_t i, std::size_t field, std::string_view what,
                                        std::string_view of, const Words& words) const {
    const std::string& text = Filled(i, field, what, of);
    if (const std::optional<std::string> instead = words(text))
        throw Problem(i, "holds \"" + text + "\" where " + FieldName(what, of) + " belongs (" + *instead + ")");
    return text;
}

namespace {

// Steel, the densest of the rings' materials: no bearing is heavier than a solid steel ring of its
// bore, outer diameter and width.
constexpr double kSteelKgPerMm3 = 7850e-9;

// Ten metres: beyond any bearing, and far below sizes whose products overflow a computation.
constexpr float kLargestSizeMm = 10000;

std::string BeyondRange() {
    return "which is beyond range (above " + rt::Format(static_cast<double>(kLargestSizeMm), "#,##0") + " mm)";
}

// Why a catalogue part number cannot stand for a bearing as the processor reads one (it takes a
// number without the blanks around it and in capitals), or nothing: listed as it stands, such a
// key would name a bearing that choosing it does not process.
std::string KeyProblem(const std::string& key) {
    if (WithoutSurroundingBlanks(key).empty()) return "gives no part number";
    if (WithoutSurroundingBlanks(key) != key) return "gives the part number \"" + key + "\" with blanks around it";
    if (rt::UCase(key) != key) return "gives the part number \"" + key + "\" in lower case";
    return {};
}

}  // namespace

std::optional<std::int16_t> CatalogueTable::WholeNumber(std::size_t i, std::size_t field,
                                                        std::string_view what, std::string_view of) const {
    const double value = Number(i, field, what, of);
    if (!(std::fabs(value) < 32767.5) || value != std::floor(value)) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

namespace {

// The damage of line `i` of a table where line `j`, of the same key, gives it another value in
// `field`: 'gives K05513CP0 a ball count of 28, where line 5 gives it 27'. `what` names the field
// with its article ("a ball count of "); the values stand as written, a text quoted.
TableProblem OtherValue(const CatalogueTable& t, std::size_t i, std::size_t j, std::size_t field,
                        std::string_view whose, std::string_view what, std::string_view unit = {},
                        bool quoted = false) {
    auto value = [&](std::size_t k) {
        const std::string& text = t.Text(k, field);
        return (quoted ? "\"" + text + "\"" : text) + std::string(unit);
    };
    return t.Problem(i, "gives " + std::string(whose) + " " + std::string(what) + value(i) + ", where line " +
                            std::to_string(t.lines()[j].number) + " gives it " + value(j));
}

// The damage of line `i` of a table where line `j` names its key `whose` too: 'lists K05513CP0,
// where line 4 lists it too'.
TableProblem NamedTwice(const CatalogueTable& t, std::size_t i, std::size_t j, std::string_view whose) {
    return t.Problem(i, "lists " + std::string(whose) + ", where line " + std::to_string(t.lines()[j].number) +
                            " lists it too");
}

// The bore (mm) a catalogue part number names in its characters 2 to 4, as the processor reads a
// typed one, or nothing when they are not three digits.
std::optional<float> BoreOfPartNumber(const std::string& part) {
    const std::vector<std::string> chars = rt::Characters(part);
    if (chars.size() < 4) return std::nullopt;
    int bore = 0;
    for (std::size_t k = 1; k <= 3; ++k) {
        if (chars[k].size() != 1 || chars[k][0] < '0' || chars[k][0] > '9') return std::nullopt;
        bore = bore * 10 + (chars[k][0] - '0');
    }
    return static_cast<float>(bore);
}

// The number of the bearing of `boreMm` (a whole number from 1 to 999) in the table of `sectionMm`
// and `family`. The search lists a row under its number and computes it as the table's plain
// bearing: material K (the table's availability, no coating), the family's standard separator
// (the speed record it reads: P, or R for the angular-contact family), class 0 (cls0.csv), no
// fit-up letter; the single bearing of the angular-contact family is style A. A typed number with
// other letters is another bearing, made from the same row.
std::string CatalogueNumber(float boreMm, int sectionMm, const std::string& family) {
    char number[16];
    const bool angular = family == "A";
    std::snprintf(number, sizeof number, "K%03d%02d%s%s0", static_cast<int>(boreMm), sectionMm,
                  angular ? "A" : family.c_str(), angular ? "R" : "P");
    return number;
}

// Bearing row `i` of dimension table `t`, checked; its damage is thrown.
DimensionRow ReadBearingRow(const CatalogueTable& t, std::size_t i, const DimensionTable& d, int sectionMm,
                            const std::string& family) {
    const float ballDiameterIn = BallDiameterOfSection(sectionMm);
    t.NeedFields(i, 10);
    DimensionRow r;
    r.line = t.lines()[i].number;
    r.part = t.Text(i, 0);
    if (const std::string bad = KeyProblem(r.part); !bad.empty()) throw t.Problem(i, bad);
    auto damaged = [&](const std::string& what) { return t.Problem(i, "gives " + r.part + " " + what); };
    const auto availability = t.WholeNumber(i, 1, "the availability code", r.part);
    if (!availability || *availability < 0 || *availability > 2)
        throw damaged("an availability code of " + t.Text(i, 1) + ", where 0, 1 or 2 belongs");
    r.availability = *availability;
    r.boreMm = t.Single(i, 2, "the bore", r.part);
    r.odMm = t.Single(i, 3, "the outer diameter", r.part);
    if (!(r.boreMm > 0)) throw damaged("a bore of " + t.Text(i, 2) + " mm, which is not above 0");
    // The search lists the row under its part number, and choosing it processes the bore that
    // number names: the two must be one bearing.
    const std::optional<float> named = BoreOfPartNumber(r.part);
    if (!named)
        throw t.Problem(i, "gives the part number \"" + r.part + "\", whose characters 2 to 4 name no bore");
    if (*named != r.boreMm)
        throw damaged("a bore of " + t.Text(i, 2) + " mm, where its part number names " + Mm(*named) + " mm");
    // Every other character is settled by the table too: a number that names another section,
    // style, material, separator, precision class or a fit-up letter is another bearing than the
    // one the search lists and computes under it.
    if (const std::string own = CatalogueNumber(r.boreMm, sectionMm, family); r.part != own)
        throw t.Problem(i, "gives its bearing of " + Mm(r.boreMm) + " mm bore the part number \"" + r.part +
                               "\", where " + own + " belongs");
    if (!(r.odMm > r.boreMm)) throw damaged("an outer diameter of " + t.Text(i, 3) + " mm, which is not above its bore");
    if (!(r.odMm <= kLargestSizeMm)) throw damaged("an outer diameter of " + t.Text(i, 3) + " mm, " + BeyondRange());
    // The reference diameters are those of the rings' lands and shoulders.
    float* refs[] = {&r.ref1Mm, &r.ref2Mm, &r.ref3Mm};
    const char* ordinals[] = {"the first reference diameter", "the second reference diameter",
                              "the third reference diameter"};
    for (std::size_t k = 0; k < 3; ++k) {
        *refs[k] = t.Single(i, 4 + k, ordinals[k], r.part);
        if (!(*refs[k] >= r.boreMm && *refs[k] <= r.odMm))
            throw damaged("a reference diameter of " + t.Text(i, 4 + k) + " mm, outside its rings (" + Mm(r.boreMm) +
                          " to " + Mm(r.odMm) + " mm)");
    }
    r.massKg = t.Single(i, 7, "the mass", r.part);
    if (!(r.massKg > 0)) throw damaged("a mass of " + t.Text(i, 7) + " kg, which is not above 0");
    const double bore = r.boreMm, od = r.odMm;
    const double solidRing = std::numbers::pi / 4 * (od * od - bore * bore) * d.widthMm * kSteelKgPerMm3;
    if (!(r.massKg <= solidRing))
        throw damaged("a mass of " + t.Text(i, 7) + " kg, more than a solid steel ring of its size (" +
                      rt::Format(solidRing, "0.000") + " kg)");
    const auto sizeIndex = t.WholeNumber(i, 8, "the speed size index", r.part);
    if (!sizeIndex || *sizeIndex < 1 || *sizeIndex > 4)
        throw damaged("a speed size index of " + t.Text(i, 8) + ", where 1, 2, 3 or 4 belongs");
    r.speedSizeIndex = *sizeIndex;
    // No more balls than fit side by side around the pitch circle.
    const float boreIn = static_cast<float>(bore / 25.4);
    const float odIn = static_cast<float>(od / 25.4);
    const float pitchIn = static_cast<float>((static_cast<double>(odIn) + boreIn) / 2);
    const double room = std::min(std::floor(std::numbers::pi * pitchIn / ballDiameterIn), 32767.0);
    const auto balls = t.WholeNumber(i, 9, "the ball count", r.part);
    if (!balls || *balls < 1 || *balls > room)
        throw damaged("a ball count of " + t.Text(i, 9) + ", where a whole number of 1 to " +
                      std::to_string(static_cast<int>(room)) + " balls fits");
    r.ballCount = *balls;
    return r;
}

// Whether `part` names a bearing of the table of `sectionMm` and `family` (its section and style),
// whatever its bore, material, separator or class.
bool NamesBearingOfTable(const std::string& part, int sectionMm, const std::string& family) {
    if (part.size() < 7) return false;
    char section[4];
    std::snprintf(section, sizeof section, "%02d", sectionMm);
    const std::string style = part.substr(6, 1);
    const std::string styleFamily =
        style == "A" || style == "B" || style == "F" || style == "T" || style == "U" ? "A" : style;
    return part.compare(4, 2, section) == 0 && styleFamily == family;
}

// The keys a damaged row names: the bore its part number names, where that number is one of the
// table's bearings (its section and style), and the bore its bore field gives, where that is a
// number above 0. Its key can be told where the two name one bore.
void NameBoresOfDamagedRow(const CatalogueTable& t, std::size_t i, int sectionMm, const std::string& family,
                           DimensionRow& r) {
    std::optional<float> named, given;
    const std::string& part = t.Text(i, 0);
    if (const auto bore = BoreOfPartNumber(part); bore && *bore > 0 && NamesBearingOfTable(part, sectionMm, family))
        named = bore;
    if (t.lines()[i].fields.size() > 2) {
        try {
            if (const float bore = t.Single(i, 2, "the bore"); bore > 0) given = bore;
        } catch (const TableProblem&) {
            // no number: the field gives no bore
        }
    }
    for (const std::optional<float>& bore : {named, given})
        if (bore && !r.Refuses(*bore)) r.keys.push_back(*bore);
    r.keyInDoubt = !(named && named == given);
}

// Bearing row k is line kFirstRowLine + k of the table, after its two header rows.
constexpr std::size_t kFirstRowLine = 2;

// Bearing row `i` as read: sound and keyed by its bore, or damaged and naming the bores it gives.
DimensionRow ReadRowOrItsDamage(const CatalogueTable& t, std::size_t i, const DimensionTable& d, int sectionMm,
                                const std::string& family) {
    try {
        DimensionRow r = ReadBearingRow(t, i, d, sectionMm, family);
        r.keys = {r.boreMm};
        return r;
    } catch (const TableProblem& damage) {
        DimensionRow r;
        r.line = t.lines()[i].number;
        r.part = t.Text(i, 0);
        r.damage = damage;
        NameBoresOfDamagedRow(t, i, sectionMm, family, r);
        return r;
    }
}

// The values of a sound row that two rows of one bearing must agree in, with their fields, and how
// a message names each.
struct RowValue {
    std::size_t field;
    const char* what;
    const char* unit;
    double (*of)(const DimensionRow&);
};
constexpr RowValue kRowValues[] = {
    {1, "an availability code of ", "", [](const DimensionRow& r) { return static_cast<double>(r.availability); }},
    {3, "an outer diameter of ", " mm", [](const DimensionRow& r) { return static_cast<double>(r.odMm); }},
    {4, "a first reference diameter of ", " mm", [](const DimensionRow& r) { return static_cast<double>(r.ref1Mm); }},
    {5, "a second reference diameter of ", " mm", [](const DimensionRow& r) { return static_cast<double>(r.ref2Mm); }},
    {6, "a third reference diameter of ", " mm", [](const DimensionRow& r) { return static_cast<double>(r.ref3Mm); }},
    {7, "a mass of ", " kg", [](const DimensionRow& r) { return static_cast<double>(r.massKg); }},
    {8, "a speed size index of ", "", [](const DimensionRow& r) { return static_cast<double>(r.speedSizeIndex); }},
    {9, "a ball count of ", "", [](const DimensionRow& r) { return static_cast<double>(r.ballCount); }},
};

}  // namespace

DimensionTable ReadDimensionRows(State& state, const std::string& name, int sectionMm, const std::string& family) {
    const CatalogueTable t = CatalogueTable::Read(state, name);
    const auto& lines = t.lines();
    if (lines.size() < 2) throw t.WholeProblem("has no header rows");
    t.NeedFields(0, 10, "header row");
    t.NeedFields(1, 10, "header row");
    // A table cut after its header rows would lose its bearings without a word.
    if (lines.size() == 2) throw t.WholeProblem("lists no bearings after its header rows");
    DimensionTable d;
    // A blank header value is no fillet radius of 0 (a written 0 is one).
    d.filletMm = t.Single(0, 0, "the fillet radius");
    d.widthMm = t.Single(1, 0, "the bearing width");
    if (!(d.widthMm > 0))
        throw t.Problem(1, "gives a bearing width of " + t.Text(1, 0) + " mm, which is not above 0");
    if (!(d.widthMm <= kLargestSizeMm))
        throw t.Problem(1, "gives a bearing width of " + t.Text(1, 0) + " mm, " + BeyondRange());
    // A corner rounded beyond half the width would leave the ring's face no edge.
    if (!(d.filletMm >= 0)) throw t.Problem(0, "gives a fillet radius of " + t.Text(0, 0) + " mm, which is below 0");
    if (!(d.filletMm <= d.widthMm / 2))
        throw t.Problem(0, "gives a fillet radius of " + t.Text(0, 0) + " mm, more than half the bearing width of " +
                               Mm(d.widthMm) + " mm");
    for (std::size_t i = kFirstRowLine; i < lines.size(); ++i) d.rows.push_back(ReadRowOrItsDamage(t, i, d, sectionMm, family));
    SettleKeys(
        d.rows,
        [&](std::size_t k, std::size_t j) -> std::optional<TableProblem> {
            for (const RowValue& v : kRowValues)
                if (v.of(d.rows[k]) != v.of(d.rows[j]))
                    return OtherValue(t, kFirstRowLine + k, kFirstRowLine + j, v.field, d.rows[k].part, v.what,
                                      v.unit);
            return std::nullopt;
        },
        [&](std::size_t k, std::size_t j) {
            // A damaged row whose key can be told names the table's bearing of that bore.
            return NamedTwice(t, kFirstRowLine + k, kFirstRowLine + j,
                              CatalogueNumber(d.rows[k].keys.front(), sectionMm, family));
        });
    return d;
}

namespace {

// The values of a precision row after its bore, as a message that gives one names them.
constexpr const char* kPrecisionValues[9] = {
    "a bore tolerance of ",
    "an outer-diameter tolerance of ",
    "an inner race radial runout of ",
    "an inner race axial runout of ",
    "an outer race radial runout of ",
    "an outer race axial runout of ",
    "a standard clearance minimum of ",
    "a standard clearance maximum of ",
    "a width tolerance of ",
};

// The fields of a precision row after its bore, as a message names them.
constexpr const char* kPrecisionFields[9] = {
    "the bore tolerance",
    "the outer-diameter tolerance",
    "the inner race radial runout",
    "the inner race axial runout",
    "the outer race radial runout",
    "the outer race axial runout",
    "the standard clearance minimum",
    "the standard clearance maximum",
    "the width tolerance",
};

// "the bore of 100 mm", whose values row `i` gives (its bore as written, read already).
std::string BoreOf(const CatalogueTable& t, std::size_t i) {
    return "the bore of " + t.Text(i, 0) + " mm";
}

// Reads line `i` into `row` through `read`; the line's damage is the row's. Then `key` gives what
// can be read of its key, if anything: the key of a sound row, the key a damaged one names.
template <class Row, class Read, class Key>
Row ReadLine(const CatalogueTable& t, std::size_t i, Read read, Key key) {
    Row row;
    row.line = t.lines()[i].number;
    try {
        read(row);
    } catch (const TableProblem& damage) {
        row.damage = damage;
    }
    if (const auto k = key(row)) row.keys.push_back(*k);
    return row;
}

// The key of a row keyed by text: as written, nothing when it is blank.
std::optional<std::string> TextKey(const CatalogueTable& t, std::size_t i) {
    const std::string& text = t.Text(i, 0);
    if (text.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    return text;
}

// The key of a row keyed by its bore (mm): a sound row's, or what a damaged one's bore field gives.
template <class Row>
std::optional<float> BoreKey(const CatalogueTable& t, std::size_t i, const Row& row) {
    if (!row.damage) return row.boreMm;
    try {
        return t.Single(i, 0, "the bore");
    } catch (const TableProblem&) {
        return std::nullopt;  // no key: the row stands for no bearing it can name
    }
}

}  // namespace

PrecisionTable ReadPrecisionRows(State& state, const std::string& name) {
    const CatalogueTable t = CatalogueTable::Read(state, name);
    const auto& lines = t.lines();
    if (lines.empty()) throw t.WholeProblem("has no header row");
    if (lines.size() == 1) throw t.WholeProblem("lists no bores after its header row");
    std::vector<PrecisionRow> rows;
    rows.reserve(lines.size() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i)
        rows.push_back(ReadLine<PrecisionRow>(
            t, i,
            [&](PrecisionRow& row) {
                t.NeedFields(i, 10);
                row.boreMm = t.Single(i, 0, "the bore");
                const std::string of = BoreOf(t, i);
                for (std::size_t k = 0; k < 9; ++k)
                    row.values[k] = t.Single(i, k + 1, kPrecisionFields[k], of);
            },
            [&](const PrecisionRow& row) { return BoreKey(t, i, row); }));
    SettleKeys(
        rows,
        [&](std::size_t k, std::size_t j) -> std::optional<TableProblem> {
            for (std::size_t v = 0; v < 9; ++v)
                if (rows[k].values[v] != rows[j].values[v])
                    return OtherValue(t, k + 1, j + 1, v + 1, BoreOf(t, k + 1), kPrecisionValues[v]);
            return std::nullopt;
        },
        [&](std::size_t k, std::size_t j) { return NamedTwice(t, k + 1, j + 1, BoreOf(t, k + 1)); });
    return {t.name(), std::move(rows)};
}

namespace {

// Whether the separator overlay `overlay` is under "\overlays\". A folder at its name is left to
// the overlay reader to name.
bool HasOverlay(const State& state, const std::string& overlay) {
    std::error_code ec;
    try {
        return std::filesystem::exists(state.install.Resolve("\\overlays\\" + overlay), ec);
    } catch (const rt::RuntimeError&) {
        return false;  // a name that leads out of the installation folder is no drawing of its own
    }
}

// The styles a separator table serves: the angular-contact family's, or radial and four-point
// contact's.
const std::vector<std::string>& StylesOf(const std::string& table) {
    static const std::vector<std::string> kAngular = {"A", "B", "F", "T", "U"}, kOthers = {"C", "X"};
    return rt::UCase(table) == "ASEPARATOR.CSV" ? kAngular : kOthers;
}

// The drawings a separator table may name: stems whose separator overlay the data sheet finds under
// "\overlays\" for a style the table serves. A stem with none is mistyped; one whose drawing for
// some style is missing is said when a bearing of that style asks for it (CheckSeparatorDrawing).
CatalogueTable::Words SeparatorDrawings(const State& state, const std::string& table) {
    const std::vector<std::string>& styles = StylesOf(table);
    return [&state, &styles](const std::string& stem) -> std::optional<std::string> {
        for (const std::string& style : styles)
            if (HasOverlay(state, SeparatorOverlayName(style, stem))) return std::nullopt;
        return "there is no drawing \"" + SeparatorOverlayName(styles.front(), stem) + "\" under \"overlays\"";
    };
}

// The kind of each fit-up letter's range: A to J are clearance ranges, K to Y preload ranges, and Z
// is the special fit-up.
struct FitupClass {
    char first, last;
    const char* kind;
    const char* letters;
};
constexpr FitupClass kFitupClasses[] = {
    {'A', 'J', "Clearance", "fit-ups A to J are"},
    {'K', 'Y', "Preload", "fit-ups K to Y are"},
    {'Z', 'Z', "Special", "fit-up Z is"},
};

// The kind of fit-up `letter`. A line keyed with no fit-up letter is found by no part number: its
// kind is one of the three.
CatalogueTable::Words FitupKinds(const std::string& letter) {
    return [letter](const std::string& kind) -> std::optional<std::string> {
        for (const FitupClass& f : kFitupClasses) {
            if (letter.size() != 1 || letter[0] < f.first || letter[0] > f.last) continue;
            if (kind == f.kind) return std::nullopt;
            return std::string(f.letters) + " \"" + f.kind + "\"";
        }
        for (const FitupClass& f : kFitupClasses)
            if (kind == f.kind) return std::nullopt;
        return "a kind is \"Clearance\", \"Preload\" or \"Special\"";
    };
}

}  // namespace

SeparatorTable ReadSeparatorRows(State& state, const std::string& name) {
    const CatalogueTable t = CatalogueTable::Read(state, name);
    const CatalogueTable::Words drawings = SeparatorDrawings(state, t.name());
    // An empty table would refuse every separator as not permitted.
    if (t.lines().empty()) throw t.WholeProblem("lists no separators");
    SeparatorTable table{t.name(), {}};
    table.rows.reserve(t.lines().size());
    for (std::size_t i = 0; i < t.lines().size(); ++i)
        table.rows.push_back(ReadLine<SeparatorRow>(
            t, i,
            [&](SeparatorRow& row) {
                row.code = t.Filled(i, 0, "the separator code");
                t.NeedFields(i, 3);
                // The data sheet prints the description without its first character, and draws
                // the separator from the stem's overlay.
                const std::string of = "separator " + row.code;
                row.text = t.Filled(i, 1, "the description", of);
                row.drawingStem = t.Word(i, 2, "the drawing", of, drawings);
            },
            [&](const SeparatorRow&) { return TextKey(t, i); }));
    SettleKeys(
        table.rows,
        [&](std::size_t k, std::size_t j) -> std::optional<TableProblem> {
            const SeparatorRow &a = table.rows[k], &b = table.rows[j];
            const std::string whose = "separator " + a.code;
            if (a.text != b.text) return OtherValue(t, k, j, 1, whose, "a description of ", {}, true);
            if (a.drawingStem != b.drawingStem) return OtherValue(t, k, j, 2, whose, "a drawing of ", {}, true);
            return std::nullopt;
        },
        [&](std::size_t k, std::size_t j) { return NamedTwice(t, k, j, "separator " + table.rows[k].keys.front()); });
    return table;
}

const SeparatorRow* SeparatorRowOf(const SeparatorTable& table, const std::string& code) {
    return LineOf(table.rows, code, "separator " + code);
}

void CheckSeparatorDrawing(const State& state, const SeparatorTable& table, const SeparatorRow& row,
                           const std::string& styleLetter) {
    const std::string overlay = SeparatorOverlayName(styleLetter, row.drawingStem);
    if (!HasOverlay(state, overlay))
        throw TableProblem{table.file,
                           "names the drawing \"" + overlay + "\" of separator " + row.code + " for style " +
                               styleLetter + ", which is missing from \"overlays\"",
                           row.line};
}

FitTable ReadFitRows(State& state) {
    const CatalogueTable t = CatalogueTable::Read(state, "Fitnumber.doc");
    if (t.lines().empty()) throw t.WholeProblem("lists no fit-up letters");
    std::vector<FitRow> rows;
    rows.reserve(t.lines().size());
    for (std::size_t i = 0; i < t.lines().size(); ++i)
        rows.push_back(ReadLine<FitRow>(
            t, i,
            [&](FitRow& row) {
                row.letter = t.Filled(i, 0, "the fit-up letter");
                t.NeedFields(i, 4);
                const std::string of = "fit-up " + row.letter;
                row.lowIn = t.Single(i, 1, "the low end", of);
                row.highIn = t.Single(i, 2, "the high end", of);
                row.kind = t.Word(i, 3, "the kind", of, FitupKinds(row.letter));
            },
            [&](const FitRow&) { return TextKey(t, i); }));
    SettleKeys(
        rows,
        [&](std::size_t k, std::size_t j) -> std::optional<TableProblem> {
            const FitRow &a = rows[k], &b = rows[j];
            const std::string whose = "fit-up " + a.letter;
            if (a.lowIn != b.lowIn) return OtherValue(t, k, j, 1, whose, "a low end of ");
            if (a.highIn != b.highIn) return OtherValue(t, k, j, 2, whose, "a high end of ");
            if (a.kind != b.kind) return OtherValue(t, k, j, 3, whose, "the kind ", {}, true);
            return std::nullopt;
        },
        [&](std::size_t k, std::size_t j) { return NamedTwice(t, k, j, "fit-up " + rows[k].keys.front()); });
    return {t.name(), std::move(rows)};
}

const FitRow* FitRowOf(const FitTable& table, const std::string& letter) {
    return LineOf(table.rows, letter, "fit-up " + letter);
}

CoatingTable ReadCoatingRows(State& state, const std::string& name) {
    static constexpr const char* kTerms[4] = {"the bore offset", "the bore tolerance term",
                                              "the outer-diameter offset",
                                              "the outer-diameter tolerance term"};
    static constexpr const char* kTermValues[4] = {"a bore offset of ", "a bore tolerance term of ",
                                                   "an outer-diameter offset of ",
                                                   "an outer-diameter tolerance term of "};
    const CatalogueTable t = CatalogueTable::Read(state, name);
    if (t.lines().empty()) throw t.WholeProblem("has no header row");
    std::vector<CoatingRow> rows;
    rows.reserve(t.lines().size());
    for (std::size_t i = 1; i < t.lines().size(); ++i)
        rows.push_back(ReadLine<CoatingRow>(
            t, i,
            [&](CoatingRow& row) {
                t.NeedFields(i, 5);
                row.boreMm = t.Single(i, 0, "the bore");
                const std::string of = BoreOf(t, i);
                for (std::size_t k = 0; k < 4; ++k) row.terms[k] = t.Single(i, k + 1, kTerms[k], of);
            },
            [&](const CoatingRow& row) { return BoreKey(t, i, row); }));
    SettleKeys(
        rows,
        [&](std::size_t k, std::size_t j) -> std::optional<TableProblem> {
            for (std::size_t v = 0; v < 4; ++v)
                if (rows[k].terms[v] != rows[j].terms[v])
                    return OtherValue(t, k + 1, j + 1, v + 1, BoreOf(t, k + 1), kTermValues[v]);
            return std::nullopt;
        },
        [&](std::size_t k, std::size_t j) { return NamedTwice(t, k + 1, j + 1, BoreOf(t, k + 1)); });
    return {t.name(), std::move(rows)};
}

namespace {

// "speed coefficient 5", the fifth of a value line.
const std::string& SpeedCoefficientName(std::size_t index) {
    static const std::array<std::string, 25> kNames = [] {
        std::array<std::string, 25> names;
        for (std::size_t i = 1; i < names.size(); ++i) names[i] = "speed coefficient " + std::to_string(i);
        return names;
    }();
    return kNames[index];
}

// The key line `k` and value line `k` + 1 of a speed table into `key` and `values`.
void ReadSpeedGroups(const CatalogueTable& t, std::size_t k, std::string& key,
                     std::array<double, 25>& values) {
    constexpr std::size_t kGroup = 24;
    key = t.Filled(k, 0, "the separator code");
    if (t.lines()[k + 1].fields.size() < kGroup)
        throw t.Problem(k + 1,
                        "has a record of fewer than " + std::to_string(kGroup) + " speed coefficients");
    for (std::size_t i = 1; i <= kGroup; ++i) {
        const double value = t.Number(k + 1, i - 1, SpeedCoefficientName(i), key);
        if (!(value > 0 && value <= kLargestSpeedCoefficient)) {
            const std::string given = "gives " + key + " a speed coefficient of " + t.Text(k + 1, i - 1);
            if (!(value > 0)) throw t.Problem(k + 1, given + ", which is not above 0");
            throw t.Problem(k + 1, given + ", which is beyond range (above " +
                                       rt::Format(kLargestSpeedCoefficient, "#,##0") + ")");
        }
        values[i] = value;
    }
}

// Where one record of a speed table stands: a key line and a value line; of a pair, the record
// for a purely axial load and then the one for any other, four lines. Only a table's last record
// may be cut short.
struct SpeedRecordLines {
    std::size_t first = 0;  // its first line
    std::size_t count = 0;  // the lines it has
    std::size_t whole = 2;  // the lines a whole record has

    bool Pair() const { return whole == 4; }
    bool CutShort() const { return count < whole; }
    bool Holds(std::size_t i) const { return i >= first && i < first + count; }
    // The key line a separator code is compared with (of a pair, its second record's), and the
    // line of the speeds taken.
    std::size_t KeyLine() const { return first + whole - 2; }
    std::size_t ValueLine() const { return KeyLine() + 1; }
    // Of a pair, the record for a purely axial load.
    std::size_t AxialKeyLine() const { return first; }
    std::size_t AxialValueLine() const { return first + 1; }
};

// The records of a table of `lineCount` lines, in turn.
std::vector<SpeedRecordLines> SpeedRecordsOf(std::size_t lineCount, SpeedLayout layout) {
    const std::size_t whole = layout == SpeedLayout::Pairs ? 4 : 2;
    std::vector<SpeedRecordLines> records;
    records.reserve(lineCount / whole + 1);
    for (std::size_t first = 0; first < lineCount; first += whole)
        records.push_back({first, std::min(whole, lineCount - first), whole});
    return records;
}

// Why record `r` is out of step, or nothing: a key line holds coefficients, or the two key lines of
// a pair name two separators. Where a line is lost or added, every record from there on is.
std::optional<TableProblem> OutOfStep(const CatalogueTable& t, const SpeedRecordLines& r) {
    auto holdsCoefficients = [&](std::size_t i) { return r.Holds(i) && rt::IsNumeric(t.Text(i, 0)); };
    for (const std::size_t keyLine : {r.first, r.KeyLine()})
        if (holdsCoefficients(keyLine))
            return t.Problem(keyLine,
                             "holds speed coefficients where a key line belongs (a line is lost or added before it)");
    if (!r.Pair() || !r.Holds(r.KeyLine())) return std::nullopt;
    const std::optional<std::string> axialKey = TextKey(t, r.AxialKeyLine()), key = TextKey(t, r.KeyLine());
    if (axialKey && key && *axialKey != *key)
        return t.Problem(r.KeyLine(), "gives the separator code " + *key + ", where line " +
                                          std::to_string(t.lines()[r.first].number) + " gives its pair the code " +
                                          *axialKey);
    return std::nullopt;
}

// Record `r` of a table in step there: sound and keyed by its separator, or damaged and naming it.
SpeedRecord ReadInStep(const CatalogueTable& t, const SpeedRecordLines& r) {
    if (r.CutShort()) {
        const std::size_t last = r.first + r.count - 1;
        SpeedRecord cut;
        cut.line = t.lines()[last].number;
        const bool keyLineAlone = r.count % 2 != 0;
        cut.damage = keyLineAlone ? t.Problem(last, "has a key line without its line of speed coefficients")
                                  : t.Problem(r.first, "has a record without the other record of its pair");
        if (const auto key = TextKey(t, r.first)) cut.keys.push_back(*key);
        return cut;
    }
    return ReadLine<SpeedRecord>(
        t, r.ValueLine(),
        [&](SpeedRecord& record) {
            if (r.Pair()) {
                std::string axialKey;
                ReadSpeedGroups(t, r.AxialKeyLine(), axialKey, record.axialValues);
            }
            ReadSpeedGroups(t, r.KeyLine(), record.key, record.values);
        },
        [&](const SpeedRecord&) { return TextKey(t, r.KeyLine()); });
}

// The first record out of step, and why.
struct OutOfStepRecord {
    std::size_t record;
    TableProblem why;
};
std::optional<OutOfStepRecord> FirstOutOfStep(const CatalogueTable& t, const std::vector<SpeedRecordLines>& records) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (std::optional<TableProblem> why = OutOfStep(t, records[i])) return OutOfStepRecord{i, std::move(*why)};
    return std::nullopt;
}

// The damage of record `r` of a table out of step at `first` (the record before it, or one after):
// its own where it has one, else where it stands.
TableProblem UntrustedDamage(const CatalogueTable& t, const SpeedRecordLines& r, const OutOfStepRecord& first,
                             bool before) {
    if (std::optional<TableProblem> own = OutOfStep(t, r)) return *own;
    if (std::optional<TableProblem> own = ReadInStep(t, r).damage) return *own;
    const std::string line = std::to_string(first.why.line);
    return t.Problem(r.first, before ? "begins the record before the one out of step at line " + line +
                                           " (a line added may be this record's)"
                                     : "begins a record after the one out of step at line " + line);
}

// Record `r` where the table cannot be trusted, damaged by `damage`: its speeds may be any
// separator's, so it refuses those its lines name and any without a record of its own.
SpeedRecord Untrusted(const CatalogueTable& t, const SpeedRecordLines& r, TableProblem damage) {
    SpeedRecord record;
    record.line = damage.line;
    record.damage = std::move(damage);
    for (std::size_t i = r.first; i < r.first + r.count; ++i)
        if (const auto key = TextKey(t, i); key && !rt::IsNumeric(*key) && !record.Refuses(*key))
            record.keys.push_back(*key);
    record.keyInDoubt = true;
    record.anyKey = true;
    return record;
}

}  // namespace

SpeedTable ReadSpeedRecords(State& state, const std::string& name, SpeedLayout layout) {
    const CatalogueTable t = CatalogueTable::Read(state, name);
    if (t.lines().empty()) throw t.WholeProblem("lists no speed records");
    const std::vector<SpeedRecordLines> spans = SpeedRecordsOf(t.lines().size(), layout);
    // Found out of step at a record, the table is untrusted from the record before it on: a line
    // added there may be that record's, and its speeds another's.
    const std::optional<OutOfStepRecord> outOfStep = FirstOutOfStep(t, spans);
    const std::size_t trusted = !outOfStep ? spans.size() : outOfStep->record == 0 ? 0 : outOfStep->record - 1;
    std::vector<SpeedRecord> records;
    records.reserve(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i)
        records.push_back(i < trusted ? ReadInStep(t, spans[i])
                                      : Untrusted(t, spans[i],
                                                  UntrustedDamage(t, spans[i], *outOfStep, i < outOfStep->record)));
    // Two records of one separator that give it other speeds: the first coefficient they differ in.
    SettleKeys(
        records,
        [&](std::size_t a, std::size_t b) -> std::optional<TableProblem> {
            const SpeedRecord &r = records[a], &o = records[b];
            for (std::size_t i = 1; spans[a].Pair() && i < r.axialValues.size(); ++i)
                if (r.axialValues[i] != o.axialValues[i])
                    return OtherValue(t, spans[a].AxialValueLine(), spans[b].AxialValueLine(), i - 1, r.key,
                                      "an axial-load speed coefficient " + std::to_string(i) + " of ");
            for (std::size_t i = 1; i < r.values.size(); ++i)
                if (r.values[i] != o.values[i])
                    return OtherValue(t, spans[a].ValueLine(), spans[b].ValueLine(), i - 1, r.key,
                                      "a speed coefficient " + std::to_string(i) + " of ");
            return std::nullopt;
        },
        [&](std::size_t a, std::size_t b) {
            return NamedTwice(t, spans[a].first, spans[b].first, "separator " + records[a].keys.front());
        });
    return {t.name(), std::move(records)};
}

const SpeedRecord* SpeedRecordOf(const SpeedTable& table, const std::string& code) {
    return LineOf(table.rows, code, "the speeds of separator " + code);
}

}  // namespace tmm::catalogue
