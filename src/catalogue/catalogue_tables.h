#pragma once
// The processor's look-ups in the catalogue tables under "\Data Tables\": the first matching
// record wins, and every record's fields land in the bearing record as they are scanned. The
// tables are read and checked by the one table reader (table_reader.h); a damaged one is a
// TableProblem. Each table is file number 1 for the time it is read.
#include <string>

#include "catalogue/table_reader.h"
#include "shared/state.h"

namespace tmm::catalogue {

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
