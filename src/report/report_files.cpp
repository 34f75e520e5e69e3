#include "report/report_files.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "report/rtf_text.h"
#include "runtime/errors.h"
#include "runtime/files.h"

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

TemporaryDrawingLog::TemporaryDrawingLog(State& state) : state_(state) {
    // In the program's working folder, which goes with the program even when it is killed.
    path_ = state_.WorkFile("TEMPORARY-" + ProcessTag() + ".DAT");
    state_.files.Open(kLogFile, path_, rt::OpenMode::Output);
}

TemporaryDrawingLog::~TemporaryDrawingLog() {
    if (!open_) return;
    CloseQuietly(state_.files, kLogFile);
    std::error_code ec;
    fs::remove(path_, ec);
}

void TemporaryDrawingLog::Close() {
    if (!open_) return;
    open_ = false;
    std::error_code ec;
    try {
        state_.files.Close(kLogFile);
    } catch (...) {
        fs::remove(path_, ec);
        throw;
    }
    fs::remove(path_, ec);
}

void WriteReportFiles(State& state, const std::vector<ReportFile>& documents) {
    rt::Files& files = state.files;
    if (files.IsOpen(kRtfFile)) rt::Raise(rt::err::FileAlreadyOpen);
    rt::StagedFiles staged;
    try {
        for (const ReportFile& d : documents) {
            const fs::path scratch = staged.Stage(d.target);
            rt::NameTargetOnFailure(scratch, d.target, [&] {
                files.Open(kRtfFile, scratch, rt::OpenMode::Output);
                d.write();
                files.Close(kRtfFile);
            });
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
