#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "report/report_files.h"
#include "report/report_fixture.h"
#include "runtime/errors.h"
#include "support/files.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {

namespace fs = std::filesystem;

// Points the temporary folder at a scratch folder of the test for as long as it lives.
class TemporaryFolderOverride {
public:
    TemporaryFolderOverride() : folder_("tmm-tmpdir-") {
        if (const char* old = std::getenv("TMPDIR")) saved_ = old, hadOld_ = true;
        ::setenv("TMPDIR", folder_.path().c_str(), 1);
    }
    ~TemporaryFolderOverride() {
        if (hadOld_)
            ::setenv("TMPDIR", saved_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    const fs::path& path() const { return folder_.path(); }
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(path()), fs::directory_iterator()));
    }

private:
    ScratchFolder folder_;
    std::string saved_;
    bool hadOld_ = false;
};

using ReportFiles = ReportTest;

TEST_F(ReportFiles, TheLogIsFileFourUnderANameOfItsOwnAndIsGoneAfterwards) {
    TemporaryFolderOverride tmp;
    fs::path first, second;
    {
        TemporaryDrawingLog log(state);
        first = log.path();
        EXPECT_TRUE(state.files.IsOpen(4));
        EXPECT_EQ(first.parent_path(), tmp.path());
        state.files.PrintLine(4, "RTFLINE");
        log.Close();
        EXPECT_FALSE(state.files.IsOpen(4));
        EXPECT_FALSE(fs::exists(first));
        TemporaryDrawingLog again(state);
        second = again.path();
    }
    EXPECT_NE(first, second);
    EXPECT_NE(first.filename().string().find(std::to_string(::getpid())), std::string::npos);
    EXPECT_EQ(tmp.EntryCount(), 0u);
    EXPECT_FALSE(state.files.IsOpen(4));
    // Nothing is written to the installation folder.
    EXPECT_TRUE(fs::is_empty(root()));
}

TEST_F(ReportFiles, AWriterThatFailsLeavesNeitherLogNorDocumentAndKeepsTheEarlierFile) {
    TemporaryFolderOverride tmp;
    const fs::path target = root() / "save" / "K06013XP0-Torque.rtf";
    WriteBytes(target, "saved earlier");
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
    EXPECT_EQ(FilesUnder(root(), ".partial").size(), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
    EXPECT_EQ(tmp.EntryCount(), 0u);
}

TEST_F(ReportFiles, ACompleteDocumentReplacesTheTarget) {
    const fs::path target = root() / "K06013XP0-Torque.rtf";
    WriteBytes(target, "saved earlier");
    WriteRtfReportFile(state, target, [&] { state.files.PrintLine(1, "{\\rtf1}"); });
    EXPECT_FALSE(state.files.IsOpen(1));
    EXPECT_EQ(ReadBytes(target), "{\\rtf1}\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root()), fs::directory_iterator()), 1);
}

TEST_F(ReportFiles, RefusedBeforeAnythingIsWritten) {
    try {
        WriteRtfReportFile(state, root() / "missing" / "a.rtf", [] { FAIL() << "no body without a folder"; });
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::PathNotFound);
    }
    state.files.Open(1, root() / "other.rtf", rt::OpenMode::Output);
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
