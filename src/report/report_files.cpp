#include "report/report_files.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "report/rtf_text.h"
#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"

namespace tmm::report {
namespace fs = std::filesystem;

namespace {

// Calls of this process: two logs or two documents of one run never share a name either.
unsigned NextCallNumber() {
    static unsigned counter = 0;
    return ++counter;
}

std::string ProcessTag() {
    return std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(NextCallNumber());
}

// Closes a file after a failure; a second failure while closing changes nothing of the first.
void CloseQuietly(rt::Files& files, int number) {
    try {
        files.Close(number);
    } catch (const std::exception&) {
    }
}

}  // namespace

TemporaryDrawingLog::TemporaryDrawingLog(State& state)
    : state_(state), folder_(state.WorkFolderFor("TEMPORARY.DAT")) {
    // In the program's working folder, which goes with the program even when it is killed; made
    // new through the folder's handle, under another name while one is taken.
    for (int attempt = 0;; ++attempt) {
        name_ = "TEMPORARY-" + ProcessTag() + ".DAT";
        const int fd = folder_.MakeNew(name_);
        if (fd >= 0) {
            path_ = folder_.Shown(name_);
            try {
                state_.files.OpenOutput(kLogFile, fd, path_);
            } catch (...) {
                folder_.Remove(name_);
                throw;
            }
            return;
        }
        if (errno != EEXIST || attempt == 100) rt::RaiseFileAccessError(folder_.Shown(name_), errno);
    }
}

TemporaryDrawingLog::~TemporaryDrawingLog() {
    if (!open_) return;
    CloseQuietly(state_.files, kLogFile);
    folder_.Remove(name_);
}

void TemporaryDrawingLog::Close() {
    if (!open_) return;
    open_ = false;
    try {
        state_.files.Close(kLogFile);
    } catch (...) {
        folder_.Remove(name_);
        throw;
    }
    folder_.Remove(name_);
}

void WriteReportFiles(State& state, const std::vector<ReportFile>& documents) {
    rt::Files& files = state.files;
    if (files.IsOpen(kRtfFile)) rt::Raise(rt::err::FileAlreadyOpen);
    rt::StagedFiles staged;
    try {
        for (const ReportFile& d : documents) {
            // Written through the scratch file's own descriptor, and named in errors by its target.
            files.OpenOutput(kRtfFile, staged.StageForWriting(d.target), d.target);
            d.write();
            files.Close(kRtfFile);
        }
        staged.PutInPlace();
    } catch (...) {
        files.Discard(kRtfFile);
        throw;
    }
}

void WriteRtfReportFile(State& state, const fs::path& target, const std::function<void()>& writeBody) {
    WriteReportFiles(state, {{target, writeBody}});
}

}  // namespace tmm::report
