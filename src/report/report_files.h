#pragma once
// The files of a saved graph report: the RTF document the user names (file 1) and the throw-away
// drawing-command log "TEMPORARY.DAT" (file 4) that the line writers append to while the
// document is written; and the writing of every saved document's files.
//
// The log lives in the program's working folder under a name unique to the call, so a report saves
// whether or not the installation folder can be written and however many copies of the program
// write reports at once. The document is written under a scratch name
// beside its target and renamed into place once complete, so a failure never leaves half a file.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "shared/state.h"

namespace tmm::report {

// Opens the drawing-command log for output as file 4; closes and deletes it when destroyed,
// whether the writer finished or failed. Raises error 75 when the log cannot be opened.
class TemporaryDrawingLog {
public:
    explicit TemporaryDrawingLog(State& state);
    ~TemporaryDrawingLog();
    TemporaryDrawingLog(const TemporaryDrawingLog&) = delete;
    TemporaryDrawingLog& operator=(const TemporaryDrawingLog&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Closes file 4 and deletes the log now (what the writer does after its last line shape). A
    // failure to close is raised; the log is deleted all the same.
    void Close();

private:
    State& state_;
    rt::FolderHandle folder_;
    std::string name_;
    std::filesystem::path path_;
    bool open_ = true;
};

// One file of a saved document: its name and what writes it to file 1.
struct ReportFile {
    std::filesystem::path target;
    std::function<void()> write;
};

// Writes the files of one saved document (the document, and where it has one its data file),
// each by its `write`, which finds file 1 open for output on a scratch file made beside the target
// (through the descriptor it was made with, never its name) and writes the whole file through the
// numbered-file writers. Once every file is written, file 1
// is closed and all are put in place together (rt::StagedFiles), so two programs saving under the
// same names leave the files of one of them. On any failure file 1 is closed, the scratch files
// deleted, and the error raised again, naming the target. A failure while the files are written,
// or found before the first is renamed, leaves every target as it was. One found after the first
// was renamed leaves the files before the failed one in place, the new files: the error is then
// rt::SavedInPart, whose words say which were saved and which not; the failed file's target is as
// it was, or holds what another program put at its scratch name just before the rename
// (rt::StagedFiles::PutInPlace says when), or, written over in place, holds part of the new file
// where what it held could not be put back, as the words then say. Raises error 55 when file 1 is already open (another
// document is being written).
void WriteReportFiles(State& state, const std::vector<ReportFile>& files);

// The same for a document of one file.
void WriteRtfReportFile(State& state, const std::filesystem::path& target, const std::function<void()>& writeBody);

}  // namespace tmm::report
