#pragma once
// Reading a drawing-command log ("CONDENSED.DAT") back for the data-sheet viewer: the records up
// to "ALLDONE" or the end of the file, each with its values as written (texts without their
// quotes). Command words the viewer does not know are skipped line by line, so a record after
// one of them is still found.
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/files.h"

namespace tmm::report {

struct DrawingLogRecord {
    std::string word;                 // "RTFLINE", "RTFDATASHEETTEXT", ...
    std::vector<std::string> values;  // in the order written; texts without their quotes
    double Number(std::size_t i) const;
    const std::string& Text(std::size_t i) const { return values.at(i); }
};

struct DrawingLog {
    enum class Outcome {
        Complete,   // "ALLDONE" reached
        EndOfFile,  // the file ended without "ALLDONE" after a whole record
        CutShort,   // the last record lacks values (the file ends inside it)
        Malformed,  // a value of the wrong kind (a number field that is not a number, or too large)
        Missing,    // no such file
        Unreadable  // the file exists but cannot be read
    };
    std::vector<DrawingLogRecord> records;  // every whole record before the outcome
    Outcome outcome = Outcome::Missing;
    int problemLine = 0;  // the line where a CutShort or Malformed record starts (1-based)
};

// The forms of a record's values: 'n' a number, 'q' a quoted text. Empty for a word that is not
// a record of the log.
std::string DrawingRecordLayout(const std::string& word);

// Parses the text of a log (code page 1252 bytes; texts come back as UTF-8).
DrawingLog ParseDrawingLog(const std::string& bytes);
// Reads and parses a log file.
DrawingLog ReadDrawingLog(const std::filesystem::path& file);
// The same for the log `name` in a folder held by its handle.
DrawingLog ReadDrawingLog(const rt::FolderHandle& folder, const std::string& name);

}  // namespace tmm::report
