#pragma once
// The technical data sheet of the current bearing: "DATA.RTF" (the RTF document) and
// "CONDENSED.DAT" (the drawing-command log the data-sheet viewer replays), written in the running
// program's working folder (State::WorkFile) as the last stage of the part-number processor.
#include <stdexcept>
#include <string>

#include "shared/state.h"

namespace tmm::catalogue {

// The data sheet could not be made because of the working folder, not because of the bearing: a
// folder sits at one of the sheet's names, or the working folder was moved or removed while the
// program ran. The bearing is computed all the same. what() says what happened and what the user
// can do about it.
class SheetFolderProblem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the whole sheet of `s.bearing` through the report writers: files 4 ("CONDENSED.DAT")
// and 1 ("DATA.RTF") are opened, filled and closed, and the log ends with "ALLDONE".
// `partNumber` is the normalised number of the run and `ballComplementText` the ball line the
// ratings stage built. Changes `s.bearing.separatorDrawingStem` to the separator overlay's file
// name.
//
// Both files are written under temporary names unique to the process and renamed into place only
// once each has reached the disk whole. On any failure (a missing overlay, an unwritable or full
// folder: error 75 naming what the system reported, ...) every file the sheet opened is closed,
// the temporary files and the previous sheet are deleted, so the viewer never replays a stale or half
// sheet, and the error is raised again for the processor's error exit. A sheet the working folder
// cannot take (a folder at one of its names, the folder moved away) raises SheetFolderProblem
// instead, after the same clean-up.
void WriteDataSheet(State& s, const std::string& partNumber, const std::string& ballComplementText);

// The speed chart's axis ceiling: the smallest of 100, 200, ..., 600, 800, 1000, 1500, 2000,
// 3000, 4000, 5000, 7500, 10000, 15000, ..., 40000, 50000 at or above `value` (50000 above 40000).
void RoundUpAxisMaximum(float& value);

// File names of the two overlay drawings of a style: the separator drawing for a separator
// stem ("XC" + stem + ".sep" for C and X, "A" + stem for U, the style letter for A, B, F, T) and
// the cross section (style letter + ".ovl").
std::string SeparatorOverlayName(const std::string& styleLetter, const std::string& stem);
std::string CrossSectionOverlayName(const std::string& styleLetter);

}  // namespace tmm::catalogue
