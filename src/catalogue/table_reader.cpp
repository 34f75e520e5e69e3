#include "catalogue/table_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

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

double CatalogueTable::Number(std::size_t i, std::size_t field) const {
    const std::string& text = Text(i, field);
    if (text.empty()) return 0.0;
    if (rt::IsNumeric(text)) {
        try {
            return rt::CDbl(text);
        } catch (const rt::RuntimeError&) {
            // beyond any number: said below
        }
    }
    throw Problem(i, "holds \"" + text + "\" where a number belongs");
}

float CatalogueTable::Single(std::size_t i, std::size_t field) const {
    const double value = Number(i, field);
    if (!(std::fabs(value) <= FLT_MAX)) throw Problem(i, "holds \"" + Text(i, field) + "\" where a number belongs");
    return static_cast<float>(value);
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

std::optional<std::int16_t> CatalogueTable::WholeNumber(std::size_t i, std::size_t field) const {
    const double value = Number(i, field);
    if (!(std::fabs(value) < 32767.5) || value != std::floor(value)) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

namespace {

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
    // A blank field reads as 0, which no size, mass, index or count of a bearing is: it is named as
    // blank, not as a value of nothing.
    auto filled = [&](std::size_t field, const char* what) -> std::size_t {
        if (t.Text(i, field).find_first_not_of(" \t") == std::string::npos)
            throw t.Problem(i, std::string("leaves the ") + what + " of " + r.part + " blank");
        return field;
    };
    const auto availability = t.WholeNumber(i, 1);
    if (!availability || *availability < 0 || *availability > 2)
        throw damaged("an availability code of " + t.Text(i, 1) + ", where 0, 1 or 2 belongs");
    r.availability = *availability;
    r.boreMm = t.Single(i, filled(2, "bore"));
    r.odMm = t.Single(i, filled(3, "outer diameter"));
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
    const char* ordinals[] = {"first reference diameter", "second reference diameter", "third reference diameter"};
    for (std::size_t k = 0; k < 3; ++k) {
        *refs[k] = t.Single(i, filled(4 + k, ordinals[k]));
        if (!(*refs[k] >= r.boreMm && *refs[k] <= r.odMm))
            throw damaged("a reference diameter of " + t.Text(i, 4 + k) + " mm, outside its rings (" + Mm(r.boreMm) +
                          " to " + Mm(r.odMm) + " mm)");
    }
    r.massKg = t.Single(i, filled(7, "mass"));
    if (!(r.massKg > 0)) throw damaged("a mass of " + t.Text(i, 7) + " kg, which is not above 0");
    const double bore = r.boreMm, od = r.odMm;
    const double solidRing = std::numbers::pi / 4 * (od * od - bore * bore) * d.widthMm * kSteelKgPerMm3;
    if (!(r.massKg <= solidRing))
        throw damaged("a mass of " + t.Text(i, 7) + " kg, more than a solid steel ring of its size (" +
                      rt::Format(solidRing, "0.000") + " kg)");
    const auto sizeIndex = t.WholeNumber(i, filled(8, "speed size index"));
    if (!sizeIndex || *sizeIndex < 1 || *sizeIndex > 4)
        throw damaged("a speed size index of " + t.Text(i, 8) + ", where 1, 2, 3 or 4 belongs");
    r.speedSizeIndex = *sizeIndex;
    // No more balls than fit side by side around the pitch circle.
    const float boreIn = static_cast<float>(bore / 25.4);
    const float odIn = static_cast<float>(od / 25.4);
    const float pitchIn = static_cast<float>((static_cast<double>(odIn) + boreIn) / 2);
    const double room = std::min(std::floor(std::numbers::pi * pitchIn / ballDiameterIn), 32767.0);
    const auto balls = t.WholeNumber(i, filled(9, "ball count"));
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

// The bore a damaged row's part number names, where that number is one of the table's bearings
// (its section and style), and the bore its bore field gives, where that is a number above 0.
struct BoresOfDamagedRow {
    std::optional<float> named, given;
};
BoresOfDamagedRow ReadBoresOfDamagedRow(const CatalogueTable& t, std::size_t i, int sectionMm,
                                        const std::string& family) {
    BoresOfDamagedRow out;
    const auto& fields = t.lines()[i].fields;
    if (const auto named = BoreOfPartNumber(fields.at(0));
        named && *named > 0 && NamesBearingOfTable(fields.at(0), sectionMm, family))
        out.named = named;
    if (fields.size() > 2) {
        try {
            if (const float bore = t.Single(i, 2); bore > 0) out.given = bore;
        } catch (const TableProblem&) {
            // no number: the field gives no bore
        }
    }
    return out;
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
    d.filletMm = t.Single(0, 0);
    d.widthMm = t.Single(1, 0);
    if (!(d.widthMm > 0))
        throw t.Problem(1, "gives a bearing width of " + t.Text(1, 0) + " mm, which is not above 0");
    if (!(d.widthMm <= kLargestSizeMm))
        throw t.Problem(1, "gives a bearing width of " + t.Text(1, 0) + " mm, " + BeyondRange());
    // A corner rounded beyond half the width would leave the ring's face no edge.
    if (!(d.filletMm >= 0)) throw t.Problem(0, "gives a fillet radius of " + t.Text(0, 0) + " mm, which is below 0");
    if (!(d.filletMm <= d.widthMm / 2))
        throw t.Problem(0, "gives a fillet radius of " + t.Text(0, 0) + " mm, more than half the bearing width of " +
                               Mm(d.widthMm) + " mm");
    std::vector<BoresOfDamagedRow> bores;  // what a damaged row names and gives; nothing for a sound one
    for (std::size_t i = 2; i < lines.size(); ++i) {
        DimensionRow r;
        BoresOfDamagedRow b;
        try {
            r = ReadBearingRow(t, i, d, sectionMm, family);
            r.TakeFor(r.boreMm);
        } catch (const TableProblem& damage) {
            r = DimensionRow{};
            r.line = lines[i].number;
            r.part = lines[i].fields.at(0);
            r.damage = damage;
            b = ReadBoresOfDamagedRow(t, i, sectionMm, family);
        }
        d.rows.push_back(std::move(r));
        bores.push_back(b);
    }
    // A row whose number and bore field name one bore is that bearing's row, sound or not. A damaged
    // row whose number and bore field disagree is taken for each of the two bores that has no row of
    // its own: a number mistyped as a sound row's damages the bearing of the bore the row gives, and
    // a bore field mistyped as a sound row's the bearing its number names, never the sound one.
    std::vector<float> owned;
    for (std::size_t k = 0; k < d.rows.size(); ++k) {
        if (!d.rows[k].damage)
            owned.push_back(d.rows[k].boreMm);
        else if (bores[k].named && bores[k].named == bores[k].given)
            owned.push_back(*bores[k].named);
    }
    auto hasOwnRow = [&](float bore) { return std::find(owned.begin(), owned.end(), bore) != owned.end(); };
    for (std::size_t k = 0; k < d.rows.size(); ++k) {
        const BoresOfDamagedRow& b = bores[k];
        if (!d.rows[k].damage) continue;
        if (b.named && b.named == b.given) {
            d.rows[k].TakeFor(*b.named);
            continue;
        }
        for (const std::optional<float>& bore : {b.named, b.given})
            if (bore && !hasOwnRow(*bore)) d.rows[k].TakeFor(*bore);
    }
    // The first row of a bearing is the bearing, damaged or not: the processor's look-up never
    // reaches a later one. Two sound rows of one bearing with different values: one of them was
    // meant for another bearing, and neither can be told to be the right one, so both are damaged
    // (taking the first would give the bearing another's values without a word); rows that agree
    // are one bearing. Each names the first row it disagrees with.
    const std::size_t n = d.rows.size();
    std::vector<std::size_t> conflict(n, n);
    auto differ = [](const DimensionRow& a, const DimensionRow& b) {
        return std::any_of(std::begin(kRowValues), std::end(kRowValues),
                           [&](const RowValue& v) { return v.of(a) != v.of(b); });
    };
    for (std::size_t k = 0; k < n; ++k) {
        DimensionRow& r = d.rows[k];
        for (std::size_t j = 0; j < k; ++j) {
            const DimensionRow& earlier = d.rows[j];
            if (!std::any_of(r.boresMm.begin(), r.boresMm.begin() + r.boreCount,
                             [&](float bore) { return earlier.IsRowOf(bore); }))
                continue;
            r.repeatsBore = true;
            if (r.damage || earlier.damage || !differ(r, earlier)) continue;
            if (conflict[k] == n) conflict[k] = j;
            if (conflict[j] == n) conflict[j] = k;
        }
    }
    // Row k stands on line k + 2 of the table.
    for (std::size_t k = 0; k < n; ++k) {
        if (conflict[k] == n) continue;
        const std::size_t j = conflict[k];
        for (const RowValue& v : kRowValues)
            if (v.of(d.rows[k]) != v.of(d.rows[j])) {
                d.rows[k].damage = t.Problem(k + 2, "gives " + d.rows[k].part + " " + v.what + t.Text(k + 2, v.field) +
                                                        v.unit + ", where line " + std::to_string(d.rows[j].line) +
                                                        " gives it " + t.Text(j + 2, v.field) + v.unit);
                break;
            }
    }
    return d;
}

PrecisionTable ReadPrecisionRows(State& state, const std::string& name) {
    const CatalogueTable t = CatalogueTable::Read(state, name);
    const auto& lines = t.lines();
    if (lines.empty()) throw t.WholeProblem("has no header row");
    if (lines.size() == 1) throw t.WholeProblem("lists no bores after its header row");
    std::vector<PrecisionRow> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        PrecisionRow row;
        row.line = lines[i].number;
        try {
            t.NeedFields(i, 10);
            row.boreMm = t.Single(i, 0);
            for (std::size_t k = 0; k < 9; ++k) row.values[k] = t.Single(i, k + 1);
        } catch (const TableProblem& damage) {
            row = PrecisionRow{};
            row.line = lines[i].number;
            row.damage = damage;
            try {
                row.boreMm = t.Single(i, 0);
            } catch (const TableProblem&) {
                // no bore: the row stands for no bearing
            }
        }
        rows.push_back(row);
    }
    // A bore on two rows with different tolerances: one of them was meant for another bore, and
    // neither can be told to be the right one, so both are damaged (taking the first would give
    // the bore another's tolerances without a word).
    std::vector<std::size_t> conflict(rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows.size() && !rows[i].damage; ++j)
            if (j != i && !rows[j].damage && rows[j].boreMm == rows[i].boreMm && rows[j].values != rows[i].values) {
                conflict[i] = j;
                break;
            }
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (conflict[i] < rows.size())
            rows[i].damage = TableProblem{t.name(),
                                          "gives the bore of " + Mm(rows[i].boreMm) +
                                              " mm other tolerances than line " +
                                              std::to_string(rows[conflict[i]].line) + " gives it",
                                          rows[i].line};
    return {t.name(), std::move(rows)};
}

std::optional<TableProblem> FirstDamagedRow(const std::vector<PrecisionRow>& rows) {
    for (const PrecisionRow& r : rows)
        if (r.damage) return r.damage;
    return std::nullopt;
}

std::vector<SpeedRecord> ReadSpeedRecords(State& state, const std::string& name) {
    constexpr std::size_t kGroup = 24;
    const CatalogueTable t = CatalogueTable::Read(state, name);
    const auto& lines = t.lines();
    if (lines.empty()) throw t.WholeProblem("lists no speed records");
    std::vector<SpeedRecord> records;
    for (std::size_t k = 0; k < lines.size(); k += 2) {
        if (k + 1 >= lines.size()) throw t.Problem(k, "has a key line without its line of speed coefficients");
        SpeedRecord r;
        r.key = t.Text(k, 0);
        r.line = lines[k + 1].number;
        if (lines[k + 1].fields.size() < kGroup)
            throw t.Problem(k + 1, "has a record of fewer than " + std::to_string(kGroup) + " speed coefficients");
        for (std::size_t i = 1; i <= kGroup; ++i) {
            r.values[i] = t.Number(k + 1, i - 1);
            if (!(std::fabs(r.values[i]) <= FLT_MAX))
                throw t.Problem(k + 1, "holds \"" + t.Text(k + 1, i - 1) + "\" where a number belongs");
            const std::string given = "gives " + r.key + " a speed coefficient of " + t.Text(k + 1, i - 1);
            if (!(r.values[i] > 0)) throw t.Problem(k + 1, given + ", which is not above 0");
            if (!(r.values[i] <= kLargestSpeedCoefficient))
                throw t.Problem(k + 1, given + ", which is beyond range (above " +
                                           rt::Format(kLargestSpeedCoefficient, "#,##0") + ")");
        }
        records.push_back(r);
    }
    return records;
}

}  // namespace tmm::catalogue
