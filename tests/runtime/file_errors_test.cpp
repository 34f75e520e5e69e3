// Numbered files and whole-file writes when the disk does not take every byte: a full device, a
// file-size limit, a full or read-only file system; and saves whose calls to find and check their
// files fail. Each is error 75 whose description says what the system reported and names the file,
// and nothing half written is left as the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "runtime/system_calls.h"
#include "support/disk_limits.h"
#include "support/files.h"
#include "support/output_file.h"

namespace fs = std::filesystem;

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {


class ScratchDir : public tmm::testing::ScratchFolder {
public:
    ScratchDir() : ScratchFolder("tmm-rt-disk-") {}
};

// The error a piece of code raises; number 0 when it raises none.
RuntimeError RaisedBy(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e;
    }
    return RuntimeError(0, "");
}

bool Says(const RuntimeError& e, const std::string& part) {
    return e.description().find(part) != std::string::npos;
}

// The files left in a folder.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RuntimeFileErrors, AWriteThatDoesNotReachTheDiskIsError75WithTheReasonAndThePath) {
    // A short text waits in the buffer and fails at the close.
    {
        Files files;
        OpenOutputFile(files, 1, "/dev/full");
        files.PrintLine(1, "ALLDONE");
        const RuntimeError e = RaisedBy([&] { files.Close(1); });
        EXPECT_EQ(e.number(), err::PathFileAccess);
        EXPECT_TRUE(Says(e, "Path/File access error")) << e.description();
        EXPECT_TRUE(Says(e, "No space left on device")) << e.description();
        EXPECT_TRUE(Says(e, "/dev/full")) << e.description();
        EXPECT_FALSE(files.IsOpen(1));  // closed all the same: the number is free again
    }
    // A long one fails while it is written; the close after it reports nothing more.
    {
        Files files;
        OpenOutputFile(files, 2, "/dev/full");
        const RuntimeError e = RaisedBy([&] { files.Print(2, std::string(1 << 16, 'x')); });
        EXPECT_EQ(e.number(), err::PathFileAccess);
        EXPECT_TRUE(Says(e, "No space left on device")) << e.description();
        EXPECT_EQ(RaisedBy([&] { files.Close(2); }).number(), 0);
        EXPECT_EQ(files.OpenCount(), 0);
    }
    // Past a file-size limit, at whatever write or close it shows.
    ScratchDir dir;
    for (std::size_t length : {100u, 5000u, 70000u}) {
        SCOPED_TRACE(length);
        const fs::path p = dir.path() / ("limited" + std::to_string(length) + ".txt");
        Files files;
        RuntimeError e(0, "");
        {
            FileSizeLimit limit(64);
            e = RaisedBy([&] {
                OpenOutputFile(files, 1, p);
                files.Print(1, std::string(length, 'x'));
                files.Close(1);
            });
        }
        EXPECT_EQ(e.number(), err::PathFileAccess);
        EXPECT_TRUE(Says(e, "File too large")) << e.description();
        EXPECT_TRUE(Says(e, p.string())) << e.description();
        // A write that failed leaves the number open; its close then reports nothing more.
        EXPECT_EQ(RaisedBy([&] { files.Close(1); }).number(), 0);
        EXPECT_EQ(files.OpenCount(), 0);
    }
}

// A file that cannot be written: a missing folder (or a file where the folder should be) is error
// 76, a folder of that name error 75 with the reason; nothing is left open or created.
TEST(RuntimeFileErrors, AnOutputThatCannotBeMadeSaysWhy) {
    ScratchDir dir;
    tmm::testing::WriteBytes(dir.path() / "plain.txt", "x");
    fs::create_directory(dir.path() / "folder");
    struct Case {
        fs::path path;
        int number;
        const char* reason;
    };
    for (const Case& c : {Case{dir.path() / "missing" / "out.txt", err::PathNotFound, ""},
                          Case{dir.path() / "plain.txt" / "out.txt", err::PathNotFound, ""},
                          Case{dir.path() / "folder", err::PathFileAccess, "Is a directory"}}) {
        SCOPED_TRACE(c.path.string());
        const RuntimeError e = RaisedBy([&] { WriteFileAtomically(c.path, "text"); });
        EXPECT_EQ(e.number(), c.number);
        EXPECT_TRUE(Says(e, c.reason)) << e.description();
    }
    EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"folder", "plain.txt"}));
    EXPECT_TRUE(NamesIn(dir.path() / "folder").empty());
}

// An input file that cannot be read: a missing folder (or a file where the folder should be) is
// error 76, a missing file or a folder of that name error 53, one the system will not open error
// 75 with the reason; nothing is left open. A file that opens is read whole, empty or not.
TEST(RuntimeFileErrors, AnInputThatCannotBeReadSaysWhy) {
    ScratchDir dir;
    tmm::testing::WriteBytes(dir.path() / "plain.txt", "a,b\r\n");
    tmm::testing::WriteBytes(dir.path() / "empty.txt", "");
    tmm::testing::WriteBytes(dir.path() / "locked.txt", "secret");
    fs::permissions(dir.path() / "locked.txt", fs::perms::none);
    fs::create_directory(dir.path() / "folder");
    struct Case {
        fs::path path;
        int number;
        const char* reason;
    };
    std::vector<Case> cases = {Case{dir.path() / "missing" / "in.txt", err::PathNotFound, ""},
                               Case{dir.path() / "plain.txt" / "in.txt", err::PathNotFound, ""},
                               Case{dir.path() / "missing.txt", err::FileNotFound, ""},
                               Case{dir.path() / "folder", err::FileNotFound, ""}};
    if (::geteuid() != 0)  // the superuser opens any file
        cases.push_back(Case{dir.path() / "locked.txt", err::PathFileAccess, "Permission denied"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        Files files;
        const RuntimeError e = RaisedBy([&] { files.OpenInput(2, c.path); });
        EXPECT_EQ(e.number(), c.number);
        EXPECT_TRUE(Says(e, c.reason)) << e.description();
        EXPECT_EQ(files.OpenCount(), 0);
    }
    Files files;
    files.OpenInput(2, dir.path() / "plain.txt");
    EXPECT_EQ(files.InputRest(2), "a,b\r\n");
    EXPECT_TRUE(files.Eof(2));
    files.OpenInput(3, dir.path() / "empty.txt");
    EXPECT_TRUE(files.Eof(3));
    EXPECT_EQ(files.InputRest(3), "");
}

// What is no regular file is refused by its name and never waited on: a FIFO (which no program
// writes, so opening or reading it would wait for good) and a device. Each is tried in a child
// process, so that a wait shows as a child that does not end (the alarm ends it, failing the
// test) rather than as a test run that never does.
TEST(RuntimeFileErrors, WhatIsNoRegularFileIsRefusedByNameWithoutWaiting) {
    ScratchDir dir;
    const fs::path fifo = dir.path() / "SETTINGS.INI";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& path : {fifo, fs::path("/dev/zero")}) {
        SCOPED_TRACE(path.string());
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ends[0]);
            ::alarm(120);
            Files files;
            const RuntimeError e = RaisedBy([&] { files.OpenInput(1, path); });
            const std::string report = std::to_string(e.number()) + "|" + e.description() + "|" +
                                       std::to_string(files.OpenCount());
            const bool sent = ::write(ends[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
            ::_exit(sent ? 0 : 1);
        }
        ::close(ends[1]);
        std::string report;
        char buffer[512];
        for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
        ::close(ends[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "the open waited";
        EXPECT_EQ(report, "75|Path/File access error (not a regular file: " + path.string() + ")|0");
    }
}

// A write the system reports done that did not put every byte in the file is a failure all the
// same, found when the file is closed: the file's size is held against what was written.
TEST(RuntimeFileErrors, AShortWriteTheSystemReportsDoneIsAFailure) {
    struct HalfWriter {
        // Writes half the bytes and reports them all.
        static std::size_t Write(std::FILE* file, const char* bytes, std::size_t count) {
            const std::size_t half = count / 2;
            return std::fwrite(bytes, 1, half, file) == half ? count : 0;
        }
    };
    struct Restore {
        OutputWriter previous = SetOutputWriter(&HalfWriter::Write);
        ~Restore() { SetOutputWriter(previous); }
    };
    ScratchDir dir;
    const fs::path target = dir.path() / "SETTINGS.INI";
    WriteFileAtomically(target, "old settings\r\n");
    {
        Restore seam;
        Files files;
        OpenOutputFile(files, 1, dir.path() / "report.rtf");
        files.PrintLine(1, "{\\rtf1 a whole document}");
        const RuntimeError closed = RaisedBy([&] { files.Close(1); });
        EXPECT_EQ(closed.number(), err::PathFileAccess);
        EXPECT_TRUE(Says(closed, "not every byte reached the file: " + (dir.path() / "report.rtf").string()))
            << closed.description();

        const RuntimeError whole = RaisedBy([&] { WriteFileAtomically(target, "new settings\r\n"); });
        EXPECT_EQ(whole.number(), err::PathFileAccess);
        EXPECT_TRUE(Says(whole, "not every byte reached the file: " + target.string())) << whole.description();
    }
    EXPECT_EQ(ReadBytes(target), "old settings\r\n");
    EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"SETTINGS.INI", "report.rtf"}));
}

TEST(RuntimeFileErrors, DiscardClosesWithoutReporting) {
    Files files;
    OpenOutputFile(files, 3, "/dev/full");
    files.PrintLine(3, "text that never arrives");
    files.Discard(3);
    EXPECT_FALSE(files.IsOpen(3));
    OpenOutputFile(files, 3, "/dev/full");
    files.PrintLine(3, "again");
    files.CloseAll();  // cleaning up: no error either
    EXPECT_EQ(files.OpenCount(), 0);
}

TEST(RuntimeFileErrors, ReadOnlyFolderSaysSo) {
    ScratchDir dir;
    SmallFileSystem readOnly(dir.path() / "install", 1 << 20, /*readOnly=*/true);
    if (!readOnly.Mounted())
        GTEST_SKIP() << "cannot mount a file system here (errno " << readOnly.Error() << ")";
    const fs::path target = readOnly.path() / "DATA.RTF";
    const RuntimeError whole = RaisedBy([&] { WriteFileAtomically(target, "settings"); });
    EXPECT_EQ(whole.number(), err::PathFileAccess);
    EXPECT_TRUE(Says(whole, "Read-only file system")) << whole.description();
    EXPECT_TRUE(Says(whole, target.string())) << whole.description();
}

TEST(RuntimeFileErrors, WholeFileWriteOnAFullDiskKeepsTheOldFileAndNoScratch) {
    ScratchDir dir;
    SmallFileSystem disk(dir.path() / "install", 64 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a file system here (errno " << disk.Error() << ")";
    const fs::path target = disk.path() / "tmm.ini";
    WriteFileAtomically(target, "old settings\r\n");
    disk.LeaveFree(8192);
    const RuntimeError e = RaisedBy([&] { WriteFileAtomically(target, std::string(20000, 'n')); });
    EXPECT_EQ(e.number(), err::PathFileAccess);
    EXPECT_TRUE(Says(e, "No space left on device")) << e.description();
    EXPECT_EQ(ReadBytes(target), "old settings\r\n");
    EXPECT_EQ(NamesIn(disk.path()), (std::vector<std::string>{"filler", "tmm.ini"}));
}

// Each call a save makes to make its scratch file, check it and put it in place, failing in turn
// as a failing disk or a system short of memory makes it fail. The save is done all the same (a
// lock the file system cannot give is none to wait for; a folder whose writers cannot be read is
// checked as one others may write to), or says what the system reported with the path: never that
// another program replaced the file. No scratch file is left either way.
TEST(RuntimeFileErrors, ACallThatFailsInASaveIsSaidAsItselfAndLeavesNoScratchFile) {
    ScratchDir dir;
    const fs::path folder = dir.path() / "shared", target = folder / "Report.rtf";
    fs::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);  // checked after the rename too
    WriteBytes(target, "saved before");
    sys::FailForTesting(sys::Call::Openat, 0, 0);
    WriteFileAtomically(target, "the new document");
    std::map<sys::Call, int> calls;
    for (const sys::Call call : sys::kCalls) calls[call] = sys::CountedForTesting(call);
    const std::map<int, std::string> reported = {{EIO, "Input/output error"},
                                                 {ENOMEM, "Cannot allocate memory"}};
    int failed = 0, saved = 0;
    for (const auto& [call, made] : calls) {
        for (int nth = 1; nth <= made; ++nth) {
            for (const auto& [error, words] : reported) {
                SCOPED_TRACE("call kind " + std::to_string(static_cast<int>(call)) + ", call " +
                             std::to_string(nth) + ", " + words);
                WriteBytes(target, "saved before");
                sys::FailForTesting(call, nth, error);
                const RuntimeError e = RaisedBy([&] { WriteFileAtomically(target, "the new document"); });
                sys::FailForTesting(call, 0, 0);
                const std::string now = ReadBytes(target);
                if (e.number() == 0) {
                    ++saved;
                    EXPECT_EQ(now, "the new document");
                } else {
                    ++failed;
                    // Named by the file the user chose, or by its folder when that could not be held.
                    const std::string said = "Path/File access error (" + words + ": ";
                    EXPECT_EQ(e.number(), err::PathFileAccess);
                    EXPECT_TRUE(e.description() == said + target.string() + ")" ||
                                e.description() == said + folder.string() + ")")
                        << e.description();
                    EXPECT_TRUE(now == "saved before" || now == "the new document") << now;
                }
                EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"Report.rtf"});
            }
        }
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(saved, 0);
}

// A lock the system fails to give a scratch file (a failing disk) is said as itself: the file left
// unlocked would be taken for one a killed program left by the next file of the same save, and
// removed under it. Neither file of the pair is touched, and no scratch file is left.
TEST(RuntimeFileErrors, AScratchFileTheSystemCannotLockIsSaidAsItself) {
    ScratchDir dir;
    const fs::path rtf = dir.path() / "T-1.rtf", vlm = dir.path() / "T-1.VLM";
    WriteBytes(rtf, "rtf before");
    WriteBytes(vlm, "vlm before");
    sys::FailForTesting(sys::Call::Flock, 1, EIO);
    const RuntimeError e = RaisedBy([&] {
        StagedFiles staged;
        Files files;
        files.OpenOutput(1, staged.StageForWriting(rtf), rtf);
        files.OpenOutput(2, staged.StageForWriting(vlm), vlm);
        files.PutBytes(1, "the new document");
        files.PutBytes(2, "its data");
        files.Close(1);
        files.Close(2);
        staged.PutInPlace();
    });
    sys::FailForTesting(sys::Call::Flock, 0, 0);
    EXPECT_EQ(e.number(), err::PathFileAccess);
    EXPECT_EQ(e.description(), "Path/File access error (Input/output error: " + rtf.string() + ")");
    EXPECT_EQ(ReadBytes(rtf), "rtf before");
    EXPECT_EQ(ReadBytes(vlm), "vlm before");
    EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"T-1.VLM", "T-1.rtf"}));
}

TEST(RuntimeFileErrors, ScratchNamesStandBesideTheTargetAndNeverRepeat) {
    const fs::path target = "/opt/tmm/DATA.RTF";
    const fs::path a = ScratchNameFor(target), b = ScratchNameFor(target);
    EXPECT_NE(a, b);
    for (const fs::path& p : {a, b}) {
        EXPECT_EQ(p.parent_path(), target.parent_path());
        EXPECT_EQ(p.filename().string().rfind("DATA.RTF.", 0), 0u) << p;
    }
    // Another process gets other names, even for its first call.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string name = ScratchNameFor(target).string();
        const ssize_t written = ::write(pipeEnds[1], name.data(), name.size());
        ::_exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    char buffer[512];
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(got, 0);
    const fs::path childName(std::string(buffer, static_cast<std::size_t>(got)));
    EXPECT_NE(childName, a);
    EXPECT_NE(childName, b);
    EXPECT_EQ(childName.parent_path(), target.parent_path());
}

}  // namespace
}  // namespace tmm::testing
