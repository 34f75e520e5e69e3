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
    std::error_code ec;
    fs::path folder = fs::temp_directory_path(ec);
    if (ec) rt::Raise(rt::err::PathFileAccess, "no temporary folder for the drawing log: " + ec.message());
    path_ = folder / ("TEMPORARY-" + ProcessTag() + ".DAT");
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

void WriteRtfReportFile(State& state, const fs::path& target, const std::function<void()>& writeBody) {
    rt::Files& files = state.files;
    if (files.IsOpen(kRtfFile)) rt::Raise(rt::err::FileAlreadyOpen);
    std::error_code ec;
    const fs::path folder = target.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) rt::Raise(rt::err::PathNotFound);
    fs::path scratch = target;
    scratch += ".~" + ProcessTag() + ".partial";
    try {
        files.Open(kRtfFile, scratch, rt::OpenMode::Output);
        writeBody();
        files.Close(kRtfFile);
        fs::rename(scratch, target, ec);
        if (ec) rt::Raise(rt::err::PathFileAccess, "the document could not be put in place: " + ec.message());
    } catch (...) {
        CloseQuietly(files, kRtfFile);
        fs::remove(scratch, ec);
        throw;
    }
}

}  // namespace tmm::report
