#pragma once
// The files of a saved graph report: the RTF document the user names (file 1) and the throw-away
// drawing-command log "TEMPORARY.DAT" (file 4) that the line writers append to while the
// document is written.
//
// The log lives in the system's temporary folder under a name unique to the process and to the
// call, so a report saves whether or not the installation folder can be written and however many
// copies of the program write reports at once. The document is written under a scratch name
// beside its target and renamed into place once complete, so a failure never leaves half a file
// and never harms a file saved earlier under the same name.
#include <filesystem>
#include <functional>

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
    std::filesystem::path path_;
    bool open_ = true;
};

// Writes the RTF document `target` with `writeBody`, which finds file 1 open for output (under a
// scratch name beside the target) and writes the whole document through the report writers. Once
// it returns, file 1 is closed and the document renamed over `target`. On any failure file 1 is
// closed, the scratch file deleted and `target` left as it was; the error is raised again.
// Raises error 55 when file 1 is already open (another document is being written).
void WriteRtfReportFile(State& state, const std::filesystem::path& target, const std::function<void()>& writeBody);

}  // namespace tmm::report
