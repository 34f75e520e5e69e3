#pragma once
// The part-number processor: checks and decodes a part number, reads the catalogue tables and
// fills the current bearing record, stage by stage (A to J), then hands over to the data sheet.
#include <functional>
#include <string>
#include <string_view>

#include "catalogue/processor_ui.h"
#include "shared/state.h"

namespace tmm::catalogue {

// Values of one run that are not kept in the bearing record.
struct ProcessingRun {
    std::string partNumber;          // the normalised number the processor was given
    std::string dimensionTable;      // "13-A.csv"
    std::string precisionTable;      // "CLS0.csv"
    std::string ballComplementText;  // "52 Balls, Ø .250 Nominal", for the data sheet
};

// Stage K: writes the technical data sheet from the record and the run's values. Its run-time
// errors are handled like those of every other stage.
using DataSheetWriter = std::function<void(State&, const ProcessingRun&)>;

// Processes `partNumber` (callers pass state.bearing.partNumber itself; the normalised number is
// written back). Stage K writes the technical data sheet (WriteDataSheet) unless another writer
// is given, as tests of the earlier stages do. Failures show their message; a failed check, a
// key missing from a table or a missing file then show the entry screen again. After any failure
// no part number is current, but for a data sheet the working folder cannot take (a folder at its
// name, the folder moved away): the bearing is computed and stays current, and the message says
// why its sheet is missing and what to do.
// A number that passes holds printable characters only, none of them \ / : * ? " < > |, so it
// can name a file.
void ProcessPartNumber(State& state, ProcessorUi& ui, std::string& partNumber,
                       const DataSheetWriter& writeDataSheet = {});

// The number without the blanks, tabs and line ends around it (a pasted number often brings a
// line end): they are not part of it.
std::string WithoutSurroundingBlanks(std::string_view text);

// The stages, each on its own (the processor runs them in this order). They throw
// PartNumberRejected for a refused number and rt::RuntimeError for other failures.
void DecodePartNumber(State& state, ProcessorUi& ui, std::string& partNumber, ProcessingRun& run);  // A
void ReadSeparator(State& state, const std::string& partNumber);                                    // D
void SetDescriptiveTexts(State& state);                                                             // E
void ReadFitAndPitch(State& state);                                                                 // F
void ConvertToInches(State& state);                                                                 // G

}  // namespace tmm::catalogue
