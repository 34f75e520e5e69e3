#pragma once
// The one reader of the catalogue tables under "\Data Tables\", for the part-number processor and
// the catalogue search alike: a table is read line by line into its fields, and every value is
// checked before it is used, so a damaged table is named (file, line and what is wrong) on both
// roads instead of being taken silently or ending in a bare run-time error.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/state.h"

namespace tmm::catalogue {

// A table that cannot be used. `line` is the line of the file the damage is on (0: the table as
// a whole); `missing` marks a table that is not there at all.
struct TableProblem {
    std::string file;
    std::string what;
    int line = 0;
    bool missing = false;
};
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
    // A field read as a number (blank counts as 0); anything else is a problem at its line.
    double Number(std::size_t i, std::size_t field) const;
    // ... held in single precision (a number beyond its range is no number either).
    float Single(std::size_t i, std::size_t field) const;
    // ... as a whole number a 16-bit integer holds; nothing for any other number (25.5 is no
    // ball count, and is not read as 26).
    std::optional<std::int16_t> WholeNumber(std::size_t i, std::size_t field) const;

    TableProblem Problem(std::size_t i, const std::string& what) const;
    TableProblem WholeProblem(const std::string& what) const { return {name_, what, 0}; }

private:
    std::string name_;
    std::vector<TableLine> lines_;
};

// The ball diameter (inches) of the cross section of `sectionMm` (8, 13 or 20 mm).
float BallDiameterOfSection(int sectionMm);

// A dimension table ("13-C.csv"): the two header values and every bearing row, checked.
struct DimensionRow {
    int line = 0;
    std::string part;  // catalogue part number
    std::int16_t availability = 0;
    float boreMm = 0, odMm = 0, ref1Mm = 0, ref2Mm = 0, ref3Mm = 0, massKg = 0;
    std::int16_t speedSizeIndex = 0;
    std::int16_t ballCount = 0;
    // What makes this row no bearing, or nothing. The processor refuses a part number whose bore
    // has no sound row and a damaged row meant for it; the search names and skips the row.
    std::optional<TableProblem> damage;
    // Of a sound row: an earlier sound row gives the same bore, and is that bearing's row.
    bool repeatsBore = false;
    // Of a damaged row: the bores (mm) of the bearings it may have been meant for, none, one or two
    // (see ReadDimensionRows).
    std::vector<float> meantForMm;
    bool IsMeantFor(float boreMm) const {
        return std::find(meantForMm.begin(), meantForMm.end(), boreMm) != meantForMm.end();
    }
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
// - a field of a size, the mass, the speed size index or the ball count left blank;
// - two rows of one bore that give it different values (one of them was meant for another bearing).
// Damage in the header rows is the whole table's, and is thrown; damage in a bearing row is that
// row's `damage`, and the other rows are read on.
// A bore is the bearing of its first sound row, wherever a damaged row of it stands: a damaged row
// never takes the place of a sound one. A damaged row is meant for the bearing whose number and
// bore field it gives where the two name one bore. Where they disagree (one was mistyped), it is
// meant for each of the two bores that has no row of its own (a sound one, or a damaged one whose
// number and bore field name it), and for none where both have one; a number of another table
// names no bore here.
// Sound rows of one bore that give it the same values are one bearing: the later ones are marked
// `repeatsBore`.
DimensionTable ReadDimensionRows(State& state, const std::string& name, int sectionMm, const std::string& family);

// A precision table ("CLS0.csv"): a header line, then rows of 10 numbers. A row that is short or
// holds something other than a number is that row's `damage`: it refuses the bearings of its bore
// (when its bore can be read), and the other rows are read on. So are rows that give one bore
// different tolerances (one of them was meant for another bore); rows that repeat one are not.
struct PrecisionRow {
    int line = 0;
    float boreMm = 0;  // of a damaged row, 0 when it cannot be read
    std::array<float, 9> values{};  // bore tol., OD tol., 4 runouts, clearance min and max, width tol.
    std::optional<TableProblem> damage;
};
struct PrecisionTable {
    std::string file;  // as it lies in the folder
    std::vector<PrecisionRow> rows;
};
PrecisionTable ReadPrecisionRows(State& state, const std::string& name);
// The first damaged row's damage, or nothing. A bore that no sound row gives may be on it, so a
// reader that misses a bore names it rather than saying the bore is not there.
std::optional<TableProblem> FirstDamagedRow(const std::vector<PrecisionRow>& rows);

// A speed coefficient is a speed times a bore (1000 rpm x in). A thousand, a million rpm at a bore
// of one inch, lies beyond any bearing, and far below the speeds whose whole rpm overflow.
inline constexpr double kLargestSpeedCoefficient = 1000;

// A speed table: records of a key line and a value line of 24 coefficients, each above 0 and
// at most kLargestSpeedCoefficient.
struct SpeedRecord {
    std::string key;
    int line = 0;                     // the line of the values
    std::array<double, 25> values{};  // from index 1
};
std::vector<SpeedRecord> ReadSpeedRecords(State& state, const std::string& name);

}  // namespace tmm::catalogue
