#pragma once
// The one reader of the catalogue tables under "\Data Tables\", for the part-number processor and
// the catalogue search alike: a table is read line by line into its fields, and every value is
// checked before it is used, so a damaged table is named (file, line and what is wrong) on both
// roads instead of being taken silently or ending in a bare run-time error.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/table_keys.h"
#include "shared/state.h"

namespace tmm::catalogue {

// The sentence naming it, without a closing stop:
// 'The catalogue table "13-C.CSV", line 3, gives K05013CP0 a bore of -50 mm, which is not above 0'.
std::string TableProblemText(const TableProblem& problem);

// One line of a table that holds something: its number in the file and its fields (blanks around
// an unquoted field removed, the quotes of a quoted one taken off; a comma inside quotes is text).
struct TableLine {
    int number = 0;
    std::vector<std::string> fields;
};

// A whole table, read through file `fileNumber` and closed again. Blank lines are passed over
// (but counted). A missing table, or a folder in its place, is a TableProblem.
class CatalogueTable {
public:
    static CatalogueTable Read(State& state, const std::string& name, int fileNumber = 1);

    const std::string& name() const { return name_; }
    const std::vector<TableLine>& lines() const { return lines_; }

    // Fails unless line `i` has at least `count` fields ("has a row of fewer than 10 fields").
    void NeedFields(std::size_t i, std::size_t count, const std::string& what = "row") const;
    const std::string& Text(std::size_t i, std::size_t field) const { return lines_[i].fields[field]; }

    // The one check of a field that a table must fill, whatever the table. `what` names the field
    // as a message does ("the mass", "speed coefficient 5"), `of` whose it is ("K05013CP0"; empty:
    // the line's own). A field of nothing but blanks is a problem at its line that names it:
    // "leaves the mass of K05013CP0 blank"; read as 0, it would pass for a value.
    const std::string& Filled(std::size_t i, std::size_t field, std::string_view what,
                              std::string_view of = {}) const;
    // ... read as a number: a filled field that holds no number, or a number beyond single
    // precision (every number of a table is held in one), is a problem naming the field too:
    // 'holds "x" where the mass of K05013CP0 belongs'. Each reader checks the range of its values.
    double Number(std::size_t i, std::size_t field, std::string_view what, std::string_view of = {}) const;
    float Single(std::size_t i, std::size_t field, std::string_view what, std::string_view of = {}) const {
        return static_cast<float>(Number(i, field, what, of));
    }
    // ... as a whole number a 16-bit integer holds; nothing for any other number (25.5 is no
    // ball count, and is not read as 26).
    std::optional<std::int16_t> WholeNumber(std::size_t i, std::size_t field, std::string_view what,
                                            std::string_view of = {}) const;
    // ... as one of the words the field is made of: the program tells its values apart by them
    // (the kinds of fit-up), or finds a file by them (the separator drawings), and would take any
    // other word for none of them. `words` gives, for a word that is not one, what belongs there
    // instead, as a message says it, and nothing for one that is. Any other word is a problem
    // naming the field: 'holds "Clearanse" where the kind of fit-up C belongs (fit-ups A to J
    // are "Clearance")'.
    using Words = std::function<std::optional<std::string>(const std::string& word)>;
    const std::string& Word(std::size_t i, std::size_t field, std::string_view what, std::string_view of,
                            const Words& words) const;

    TableProblem Problem(std::size_t i, const std::string& what) const;
    TableProblem WholeProblem(const std::string& what) const { return {name_, what, 0}; }

private:
    std::string name_;
    std::vector<TableLine> lines_;
};

// The ball diameter (inches) of the cross section of `sectionMm` (8, 13 or 20 mm).
float BallDiameterOfSection(int sectionMm);

// A dimension table ("13-C.csv"): the two header values and every bearing row, checked. A row is
// keyed by its bore (mm); a damaged one names the bores its part number and its bore field give.
struct DimensionRow : KeyedLine<float> {
    std::string part;  // catalogue part number
    std::int16_t availability = 0;
    float boreMm = 0, odMm = 0, ref1Mm = 0, ref2Mm = 0, ref3Mm = 0, massKg = 0;
    std::int16_t speedSizeIndex = 0;
    std::int16_t ballCount = 0;
};
struct DimensionTable {
    float filletMm = 0;
    float widthMm = 0;
    std::vector<DimensionRow> rows;
};
// The values are the catalogue's data and are taken as they stand; only what no bearing can have
// is named:
// - a width not above 0 or above 10,000 mm; a fillet radius below 0 or above half the width;
// - a part number that is empty, has blanks around it or is not in capitals (the processor reads
//   none of these as written, so the search would list another number than it processes);
// - an availability code other than 0, 1 or 2;
// - a bore not above 0; an outer diameter not above the bore or above 10,000 mm; a reference
//   diameter outside the rings (below the bore or above the outer diameter);
// - a mass not above 0 or above that of a solid steel ring of the bearing's size;
// - a speed size index other than 1, 2, 3 or 4;
// - a ball count other than a whole number from 1 to as many balls of `ballDiameterIn` as fit
//   side by side around the pitch circle;
// - a part number whose characters 2 to 4 do not name the row's bore in millimetres, or that is
//   not the number of the table's bearing of that bore in every other character either: "K", the
//   bore, the section `sectionMm` ("08", "13", "20"), the style of `family` ("C", "X"; "A" for
//   the angular-contact family), its standard separator ("P"; "R" for "A") and class "0", with no
//   fit-up letter; the search lists the row under its number and computes that bearing.
// - a field left blank, the availability code's too (read as 0, it would pass for code 0);
// - two rows of one bore, that give it the same values or not (one of them was meant for another
//   bearing).
// Damage in the header rows is the whole table's, and is thrown; damage in a bearing row is that
// row's `damage`, and the other rows are read on. Which row a bore finds, and which damaged row
// refuses it, is the rule of table_keys.h: a damaged row's key can be told where its number and
// bore field name one bore; a number of another table names no bore here.
DimensionTable ReadDimensionRows(State& state, const std::string& name, int sectionMm, const std::string& family);

// Every table below is read line by line, each on its own: a line that is short, leaves a field
// blank or holds something other than a number where one belongs is that line's `damage`, and the
// other lines are read on. A damaged line refuses the bearings of its key (a bore, a separator
// code, a fit-up letter) and no other; two lines of one key, sound or damaged, the same or not,
// refuse it, and each may be the line of any key without one (table_keys.h).

// A table of lines of one kind, and its name as it lies in the folder.
template <class Line>
struct KeyedTable {
    std::string file;
    std::vector<Line> rows;
};

// A precision table ("CLS0.csv"): a header line, then rows of 10 numbers, keyed by the bore (mm).
struct PrecisionRow : KeyedLine<float> {
    float boreMm = 0;
    std::array<float, 9> values{};  // bore tol., OD tol., 4 runouts, clearance min and max, width tol.
};
using PrecisionTable = KeyedTable<PrecisionRow>;
PrecisionTable ReadPrecisionRows(State& state, const std::string& name);

// A separator table ("XSEPARATOR.CSV"): no header; rows of the code, the description the data
// sheet prints and the stem of the separator's drawing, none of them blank. The stem names a
// drawing the program has: the overlay the data sheet draws the separator from, for a style the
// table serves, is under "\overlays\".
struct SeparatorRow : KeyedLine<std::string> {
    std::string code;
    std::string text, drawingStem;
};
using SeparatorTable = KeyedTable<SeparatorRow>;
SeparatorTable ReadSeparatorRows(State& state, const std::string& name);
// The sound row of separator `code`, or nothing when the table does not hold it; a damaged row that
// refuses it is thrown (see LineOf).
const SeparatorRow* SeparatorRowOf(const SeparatorTable& table, const std::string& code);
const SeparatorRow* SeparatorRowOf(SeparatorTable&&, const std::string&) = delete;  // would dangle
// Throws, naming the file, when the overlay the data sheet draws separator `row` from for a bearing
// of style `styleLetter` is not under "\overlays\": that bearing has no drawing, though the
// table's other styles may.
void CheckSeparatorDrawing(const State& state, const SeparatorTable& table, const SeparatorRow& row,
                           const std::string& styleLetter);

// The fit table "Fitnumber.doc": no header; rows of the fit-up letter, the low and high ends of its
// range (numbers) and its kind, the kind of its letter: "Clearance" for A to J, "Preload" for K to
// Y, "Special" for Z. The processor computes a preload for the letters K to Y only, and the
// load-life screen solves by the kind: another word would have it solve the bearing with the
// clearance an earlier bearing left, or a preload range as a clearance.
struct FitRow : KeyedLine<std::string> {
    std::string letter;
    float lowIn = 0, highIn = 0;
    std::string kind;
};
using FitTable = KeyedTable<FitRow>;
FitTable ReadFitRows(State& state);
// The sound row of fit-up `letter`, or nothing; a damaged row that refuses it is thrown (see LineOf).
const FitRow* FitRowOf(const FitTable& table, const std::string& letter);
const FitRow* FitRowOf(FitTable&&, const std::string&) = delete;  // would dangle

// A coating table ("CLS0N.csv"): a header line, then rows of the bore (mm) and four offsets and
// tolerance terms (in).
struct CoatingRow : KeyedLine<float> {
    float boreMm = 0;
    std::array<float, 4>
        terms{};  // c2 bore offset, c3 bore tolerance term, c4 OD offset, c5 OD tolerance term
};
using CoatingTable = KeyedTable<CoatingRow>;
CoatingTable ReadCoatingRows(State& state, const std::string& name);

// A speed coefficient is a speed times a bore (1000 rpm x in). A thousand, a million rpm at a bore
// of one inch, lies beyond any bearing, and far below the speeds whose whole rpm overflow.
inline constexpr double kLargestSpeedCoefficient = 1000;

// A speed table: records of a key line (the separator code, then fields not read) and a value line
// of 24 coefficients, each above 0 and at most kLargestSpeedCoefficient. "SPEEDX.CSV" holds its
// records in pairs, one for a purely axial load and one for any other, both keyed by the pair's
// separator; a pair is read as one record, and damage to either half is the pair's. A record out
// of step, as every one after a line lost or added is (a pair whose two key lines name different
// separators, a key line that holds coefficients), is damaged and may be any separator's, and so
// is every record from the one before it on (a line added may be that one's).
struct SpeedRecord : KeyedLine<std::string> {
    std::string key;
    std::array<double, 25> values{};       // from index 1; of a pair, the second group
    std::array<double, 25> axialValues{};  // of a pair, the first group
};
using SpeedTable = KeyedTable<SpeedRecord>;
enum class SpeedLayout { Records, Pairs };
SpeedTable ReadSpeedRecords(State& state, const std::string& name, SpeedLayout layout);
// The sound record of separator `code`, or nothing when the table does not hold it; a damaged one
// that refuses it is thrown (see LineOf).
const SpeedRecord* SpeedRecordOf(const SpeedTable& table, const std::string& code);
const SpeedRecord* SpeedRecordOf(SpeedTable&&, const std::string&) = delete;  // would dangle

}  // namespace tmm::catalogue
