/*
 * Tests the report's file handling. TemporaryDrawingLog opens the drawing log as file 4 under the
 * working folder and removes it on Close. WriteRtfReportFile runs a body that writes file 1 and
 * replaces the target only when that body completes. WorkingFolder gives each test's state a
 * scratch working folder. The tests then check which files remain, which file numbers are still
 * open and which error numbers were raised.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "report/report_files.h"
#include "report/report_fixture.h"
#include "runtime/errors.h"
#include "support/files.h"
#include "support/output_file.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {

namespace fs = std::filesystem;

// A working folder of the program's own, as its start gives it one, for as long as it lives.
class WorkingFolder {
public:
    explicit WorkingFolder(State& state) : folder_("tmm-work-") { state.folders.work = folder_.path(); }
    const fs::path& path() const { return folder_.path(); }
    // Counts the folder's direct entries; 0 means every log removed itself.
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(path()), fs::directory_iterator()));
    }

private:
    ScratchFolder folder_;
};

using ReportFiles = ReportTest;

TEST_F(ReportFiles, TheLogIsFileFourUnderANameOfItsOwnAndIsGoneAfterwards) {
    WorkingFolder tmp(state);
    fs::path first, second;
    {
        TemporaryDrawingLog log(state);
        first = log.path();
        EXPECT_TRUE(state.files.IsOpen(4));
        EXPECT_EQ(first.parent_path(), tmp.path());
        state.files.PrintLine(4, "RTFLINE");
        log.Close();
        EXPECT_FALSE(state.files.IsOpen(4));
        // Close both closes file 4 and deletes the log, yet the second log below still gets a name
        // of its own.
        EXPECT_FALSE(fs::exists(first));
        TemporaryDrawingLog again(state);
        second = again.path();
    }
    // The names differ from log to log and contain the process id.
    EXPECT_NE(first, second);
    EXPECT_NE(first.filename().string().find(std::to_string(::getpid())), std::string::npos);
    EXPECT_EQ(tmp.EntryCount(), 0u);
    EXPECT_FALSE(state.files.IsOpen(4));
    // Nothing is written to the installation folder.
    EXPECT_TRUE(fs::is_empty(root()));
    // Without a working folder there is no log, and the error says why.
    state.folders.work.clear();
    try {
        TemporaryDrawingLog none(state);
        ADD_FAILURE() << "a log without a working folder";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::PathFileAccess);
        EXPECT_NE(e.description().find("no folder for its working files"), std::string::npos) << e.description();
    }
    EXPECT_FALSE(state.files.IsOpen(4));
}

// A log never opens what stands at the name it would take (a FIFO would hold the program for good,
// another's file would be overwritten): it takes another name.
TEST_F(ReportFiles, ALogTakesAnotherNameThanOneTakenAndLeavesWhatIsThereAlone) {
    WorkingFolder tmp(state);
    std::string stem;
    unsigned at = 0;
    {
        TemporaryDrawingLog first(state);
        // The call number is the part after the last dash, and the next log would take the number
        // after it.
        const std::string name = first.path().filename().string();  // TEMPORARY-<pid>-<call>.DAT
        stem = name.substr(0, name.rfind('-') + 1);
        at = static_cast<unsigned>(std::stoul(name.substr(stem.size()))) + 1;
    }
    // Another's files at the next names, FIFOs at those after them.
    const auto taken = [&](unsigned k) { return tmp.path() / (stem + std::to_string(k) + ".DAT"); };
    // The first five names get ordinary files and the next five get FIFOs, so the next log has to
    // pass all ten.
    for (unsigned k = at; k < at + 10; ++k) {
        if (k < at + 5)
            WriteBytes(taken(k), "another program's");
        else
            ASSERT_EQ(::mkfifo(taken(k).c_str(), 0600), 0);
    }
    {
        TemporaryDrawingLog log(state);
        state.files.PrintLine(4, "RTFLINE");
        log.Close();
    }
    // symlink_status reads each entry without following it.
    for (unsigned k = at; k < at + 10; ++k) {
        if (k < at + 5)
            EXPECT_EQ(ReadBytes(taken(k)), "another program's") << k;
        else
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status(taken(k)))) << k;
    }
    // The ten planted entries remain, and the log itself is gone.
    EXPECT_EQ(tmp.EntryCount(), 10u);
}

TEST_F(ReportFiles, AWriterThatFailsLeavesNeitherLogNorDocumentAndKeepsTheEarlierFile) {
    WorkingFolder tmp(state);
    const fs::path target = root() / "save" / "K06013XP0-Torque.rtf";
    WriteBytes(target, "saved earlier");
    // The body opens a log, writes to both files and then raises. The error must come out of
    // WriteRtfReportFile with files 1 and 4 closed.
    EXPECT_THROW(WriteRtfReportFile(state, target,
                                    [&] {
                                        TemporaryDrawingLog log(state);
                                        state.files.PrintLine(1, "{\\rtf1");
                                        state.files.PrintLine(4, "RTFLINE");
                                        rt::Raise(rt::err::PathFileAccess);
                                    }),
                 rt::RuntimeError);
    EXPECT_FALSE(state.files.IsOpen(1));
    EXPECT_FALSE(state.files.IsOpen(4));
    EXPECT_EQ(ReadBytes(target), "saved earlier");
    // No partial document is left under the root, the save folder holds only the earlier file, and
    // the working folder is empty.
    EXPECT_EQ(FilesUnder(root(), ".partial").size(), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
    EXPECT_EQ(tmp.EntryCount(), 0u);
}

TEST_F(ReportFiles, ACompleteDocumentReplacesTheTarget) {
    const fs::path target = root() / "K06013XP0-Torque.rtf";
    WriteBytes(target, "saved earlier");
    WriteRtfReportFile(state, target, [&] { state.files.PrintLine(1, "{\\rtf1}"); });
    EXPECT_FALSE(state.files.IsOpen(1));
    // PrintLine ends the line with CR LF, and afterwards the root holds only the target.
    EXPECT_EQ(ReadBytes(target), "{\\rtf1}\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root()), fs::directory_iterator()), 1);
}

TEST_F(ReportFiles, RefusedBeforeAnythingIsWritten) {
    try {
        // A missing folder raises PathNotFound before the body runs; the body fails the test if it
        // is ever called.
        WriteRtfReportFile(state, root() / "missing" / "a.rtf", [] { FAIL() << "no body without a folder"; });
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::PathNotFound);
    }
    // File 1 already open for another document makes the call refuse with FileAlreadyOpen. That
    // file stays open, and a.rtf is never created.
    OpenOutputFile(state.files, 1, root() / "other.rtf");
    try {
        WriteRtfReportFile(state, root() / "a.rtf", [] { FAIL() << "file 1 belongs to another document"; });
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::FileAlreadyOpen);
    }
    EXPECT_TRUE(state.files.IsOpen(1));
    EXPECT_FALSE(fs::exists(root() / "a.rtf"));
}

}  // namespace
}  // namespace tmm::testing
