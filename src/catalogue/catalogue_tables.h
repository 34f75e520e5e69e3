#pragma once
// Readers of the catalogue tables under "\Data Tables\": comma-separated fields read by count,
// first matching record wins, and every record's fields land in the bearing record as they are
// read. Each table is file number 1 for the time it is read.
#include <cstdint>
#include <string>

#include "runtime/files.h"
#include "shared/state.h"

namespace tmm::catalogue {

// Opens "\Data Tables\<name>" (any letter case) for input as file `number`, closes it on scope
// exit. A missing file is run-time error 53.
class TableFile {
public:
    TableFile(State& state, const std::string& name, int number = 1);
    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    std::string Text();      // next field as text
    double Number();         // next field as a number; text that is no number is error 13
    float Single();          // ... stored in single precision
    std::int16_t Integer();  // ... as a 16-bit integer (halves to even, overflow error 6)
    void Skip(int fields);
    bool AtEnd() const;
    void Close();

private:
    rt::Files& files_;
    int number_;
};

// Stage B: dimension table `fileName` ("13-A.csv"); header values and the row of `boreIn` (mm).
void ReadDimensionTable(State& state, const std::string& fileName);
// Stage C: precision table `fileName` ("CLS0.csv"); the row of `boreIn` (mm).
void ReadPrecisionTable(State& state, const std::string& fileName);
// Stage D: the separator table of the style family; the record of `separatorCode`.
void ReadSeparatorTable(State& state);
// Stage F: "Fitnumber.doc"; the record of `fitupCode`.
void ReadFitTable(State& state);
// Stage G for material N: the coating table of the precision class; converts bore and outer
// diameter to inches with the coating offsets (or without them when the bore is not listed).
void ApplyCoatingTable(State& state);

}  // namespace tmm::catalogue
