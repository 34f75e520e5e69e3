// A file with a second name is written over in place (a new file would leave the other name with
// the old text). When a call of that write fails, what the file held is put back and the words say
// the file is as it was; only where putting it back fails too do they say it holds part of the new
// document. A pair's words say what each file holds. The file is cut to the document's length, and
// is checked to be still at its path just before and just after the write.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "runtime/system_calls.h"
#include "support/acl.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {

constexpr std::size_t kPiece = 64 * 1024;  // what one write hands to the system

// Text whose bytes change along it; the old text in small letters, the new in capitals, so that
// any byte shows which it comes from.
std::string Text(bool isNew, std::size_t size) {
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>((isNew ? 'A' : 'a') + (i * 7 + i / 4096) % 26);
    return text;
}

bool HasNewBytes(const std::string& bytes) {
    return bytes.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos;
}

// A file of the user's with a second name beside it, in a folder of the user's alone.
fs::path FileWithTwoNames(const fs::path& folder, const std::string& name, const std::string& bytes) {
    const fs::path file = folder / name;
    fs::remove(file);
    fs::remove(folder / (name + ".second"));
    WriteBytes(file, bytes);
    fs::create_hard_link(file, folder / (name + ".second"));
    return file;
}

void WriteAll(int fd, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        ASSERT_GT(n, 0);
        at += static_cast<std::size_t>(n);
    }
}

// Saves the documents over their targets together; the words of the error raised, "" when none.
std::string Save(const std::vector<std::pair<fs::path, std::string>>& documents) {
    try {
        StagedFiles staged;
        for (const auto& [target, bytes] : documents) {
            const int fd = staged.StageForWriting(target);
            WriteAll(fd, bytes);
            ::close(fd);
        }
        staged.PutInPlace();
    } catch (const RuntimeError& e) {
        return std::to_string(e.number()) + "|" + e.description();
    }
    return "";
}

const std::string kAsItWas = "; the file is as it was";
const std::string kHoldsPart = "; the file now holds part of the new document";

TEST(WriteInPlace, AFailingCallPutsTheFileBackOrTheWordsSayWhatItHolds) {
    enum class Holds { New, Old, Part };
    struct Case {
        const char* what;
        std::size_t oldSize, newSize;
        sys::Call call;
        int nth;      // 0: nothing fails
        bool onward;  // every call of the kind from the nth on fails, those that put the file back too
        int error;
        Holds holds;
    };
    using C = sys::Call;
    const Case cases[] = {
        {"a longer document", 150000, 200000, C::Pwrite, 0, false, 0, Holds::New},
        {"a shorter document: the file is cut to its length", 150000, 100000, C::Pwrite, 0, false, 0,
         Holds::New},
        {"an empty document", 150000, 0, C::Pwrite, 0, false, 0, Holds::New},
        {"what the file holds cannot be read", 150000, 200000, C::Pread, 1, false, EIO, Holds::Old},
        {"what the file holds cannot be read to its end", 150000, 200000, C::Pread, 3, false, EIO,
         Holds::Old},
        {"no room for the document", 150000, 200000, C::Fallocate, 1, false, ENOSPC, Holds::Old},
        {"the first piece cannot be written", 150000, 200000, C::Pwrite, 1, true, EIO, Holds::Old},
        {"a disk that fills after two pieces", 150000, 200000, C::Pwrite, 3, false, ENOSPC, Holds::Old},
        {"a disk that fails after two pieces and when put back", 150000, 200000, C::Pwrite, 3, true, EIO,
         Holds::Part},
        {"the last piece of a shorter document", 150000, 100000, C::Pwrite, 2, false, EIO, Holds::Old},
        {"the cut of a longer document", 150000, 200000, C::Ftruncate, 1, false, EIO, Holds::Old},
        {"every cut of a longer document", 150000, 200000, C::Ftruncate, 1, true, EIO, Holds::Part},
        {"the cut of a shorter document", 640, 188, C::Ftruncate, 1, false, EIO, Holds::Old},
        {"every cut of a shorter document", 640, 188, C::Ftruncate, 1, true, EIO, Holds::Old},
    };
    ScratchFolder folder{"tmm-in-place-"};
    ASSERT_EQ(::chmod(folder.path().c_str(), 0700), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string old = Text(false, c.oldSize), document = Text(true, c.newSize);
        const fs::path target = FileWithTwoNames(folder.path(), "Report.rtf", old);
        if (c.onward)
            sys::FailFromForTesting(c.call, c.nth, c.error);
        else
            sys::FailForTesting(c.call, c.nth, c.error);
        const std::string said = Save({{target, document}});
        sys::FailForTesting(c.call, 0, 0);
        const std::string now = ReadBytes(target);
        EXPECT_EQ(ReadBytes(folder.path() / "Report.rtf.second"), now) << "one file, two names";
        const std::string reason =
            "75|Path/File access error (" +
            std::string(c.error == ENOSPC ? "No space left on device" : "Input/output error") + ": " +
            target.string();
        switch (c.holds) {
            case Holds::New:
                EXPECT_EQ(said, "");
                EXPECT_EQ(now.size(), document.size());
                EXPECT_TRUE(now == document);
                break;
            case Holds::Old:
                EXPECT_EQ(said, reason + kAsItWas + ")");
                EXPECT_EQ(now.size(), old.size());
                EXPECT_TRUE(now == old);
                break;
            case Holds::Part:
                EXPECT_EQ(said, reason + kHoldsPart + ")");
                EXPECT_TRUE(now != old && now != document && HasNewBytes(now));
                break;
        }
    }
}

// The audit of a pair saved in place: each call of the save fails in turn, once and from then on.
// Whatever the words say of each file is what it holds: saved (the new document), as it was, or
// part of the new document.
TEST(WriteInPlace, APairsWordsSayWhatEachFileHoldsWhateverCallFails) {
    ScratchFolder folder{"tmm-in-place-pair-"};
    ASSERT_EQ(::chmod(folder.path().c_str(), 0700), 0);
    const std::string oldRtf = Text(false, 150000), newRtf = Text(true, 2 * kPiece + 9000);
    const std::string oldVlm = Text(false, 640), newVlm = Text(true, 188);
    const auto save = [&] {
        const fs::path rtf = FileWithTwoNames(folder.path(), "T-1.rtf", oldRtf);
        const fs::path vlm = FileWithTwoNames(folder.path(), "T-1.VLM", oldVlm);
        return Save({{rtf, newRtf}, {vlm, newVlm}});
    };
    const fs::path rtf = folder.path() / "T-1.rtf", vlm = folder.path() / "T-1.VLM";
    sys::FailForTesting(sys::Call::Openat, 0, 0);
    ASSERT_EQ(save(), "");
    std::vector<std::pair<sys::Call, int>> made;
    for (const sys::Call call : sys::kCalls) made.emplace_back(call, sys::CountedForTesting(call));
    int failed = 0, inPart = 0, holdingPart = 0;
    for (const auto& [call, count] : made) {
        for (int nth = 1; nth <= count; ++nth) {
            for (const bool onward : {false, true}) {
                SCOPED_TRACE("call kind " + std::to_string(static_cast<int>(call)) + ", call " +
                             std::to_string(nth) + (onward ? " and on" : ""));
                if (onward)
                    sys::FailFromForTesting(call, nth, EIO);
                else
                    sys::FailForTesting(call, nth, EIO);
                const std::string said = save();
                sys::FailForTesting(call, 0, 0);
                const std::string rtfNow = ReadBytes(rtf), vlmNow = ReadBytes(vlm);
                const auto holdsPart = [&](const fs::path& file) {
                    return said.find(file.string() + kHoldsPart) != std::string::npos;
                };
                const auto expect = [&](const std::string& now, const std::string& old,
                                        const std::string& document, bool saved, bool part) {
                    if (saved) {
                        EXPECT_TRUE(now == document);
                    } else if (part) {
                        ++holdingPart;
                        EXPECT_TRUE(now != old && now != document && HasNewBytes(now));
                    } else {
                        EXPECT_TRUE(now == old);
                    }
                };
                if (said.empty()) {
                    expect(rtfNow, oldRtf, newRtf, true, false);
                    expect(vlmNow, oldVlm, newVlm, true, false);
                    continue;
                }
                ++failed;
                EXPECT_EQ(said.rfind("75|Path/File access error (", 0), 0u) << said;
                const bool rtfSaved = said.ends_with("; T-1.rtf was saved, T-1.VLM was not)");
                inPart += rtfSaved;
                expect(rtfNow, oldRtf, newRtf, rtfSaved, holdsPart(rtf));
                expect(vlmNow, oldVlm, newVlm, false, holdsPart(vlm));
                EXPECT_FALSE(holdsPart(vlm) && !rtfSaved) << said;
            }
        }
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(inPart, 0);
    EXPECT_GT(holdingPart, 0);
}

// Another program moves the file away and puts its own at the path, or moves its folder away and
// puts its own folder there, just before the file is written over. The file written over is the
// one the user chose only while the path leads to it: the save says the file was replaced, writes
// nothing into the other program's file, and leaves the user's file (wherever it went) as it was.
TEST(WriteInPlace, AFileOrFolderReplacedJustBeforeTheWriteIsSaidAndLeftAsItWas) {
    struct Case {
        const char* what;
        const char* folder;  // the save's folder; its parent is every user's to write to
        bool folderMoved;    // else the file is
    };
    const Case cases[] = {
        {"the file moved away in a folder of the user's alone", "mine", false},
        {"the folder moved away by another user", "open/mine", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder top{"tmm-in-place-moved-"};
        const fs::path folder = top.path() / c.folder;
        fs::create_directories(folder);
        ASSERT_EQ(::chmod(top.path().c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.parent_path().c_str(), folder.parent_path() == top.path() ? 0700 : 0777), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
        const fs::path target = FileWithTwoNames(folder, "Report.rtf", "saved before");
        const fs::path away =
            c.folderMoved ? folder.parent_path() / "away" / "Report.rtf" : folder / "moved.rtf";
        SetStagingHookForTesting([&](StagingMoment moment, const fs::path& file) {
            if (moment != StagingMoment::AtWriteOver) return;
            EXPECT_EQ(file, target);
            if (c.folderMoved) {
                fs::rename(folder, away.parent_path());
                fs::create_directories(folder);
            } else {
                fs::rename(target, away);
            }
            WriteBytes(target, "their file");
        });
        const std::string said = Save({{target, "the new document"}});
        SetStagingHookForTesting({});
        EXPECT_EQ(said, "75|Path/File access error (" + target.string() +
                            " was replaced by another program while it was saved)");
        EXPECT_EQ(ReadBytes(target), "their file");
        EXPECT_EQ(ReadBytes(away), "saved before");
        EXPECT_EQ(ReadBytes(away.parent_path() / "Report.rtf.second"), "saved before");
    }
}

// A scratch file is given the access of the file it replaces (its group, its attributes, not the
// ACL it took from its folder, its bits); each call of that failing in turn, the file is written
// over in place instead, and keeps all of it.
TEST(WriteInPlace, ACallThatFailsWhileAScratchFileTakesTheFilesAccessLeavesTheFileItsAccess) {
    ScratchFolder folder{"tmm-in-place-access-"};
    ASSERT_EQ(::chmod(folder.path().c_str(), 0700), 0);
    const std::string said = SetFacl(folder.path(), "d:u:4343:rwx");  // taken by a new file, not wanted
    if (NoAclsIn(said)) GTEST_SKIP() << "the file system keeps no ACLs: " << said;
    ASSERT_EQ(said, "");
    const fs::path target = folder.path() / "Report.rtf";
    const gid_t group = ::geteuid() == 0 ? 4242 : ::getegid();  // another group, where one may be given
    const auto ready = [&] {
        fs::remove(target);
        WriteBytes(target, "saved before");
        ::removexattr(target.c_str(), "system.posix_acl_access");  // the one it took from its folder
        ASSERT_EQ(::setxattr(target.c_str(), "user.note", "kept", 4, 0), 0);
        ASSERT_EQ(::chown(target.c_str(), static_cast<uid_t>(-1), group), 0);
        ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    };
    const auto access = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(target.c_str(), &st), 0);
        char acl[256] = {}, note[16] = {};
        const ssize_t aclSize = ::getxattr(target.c_str(), "system.posix_acl_access", acl, sizeof acl);
        const ssize_t noteSize = ::getxattr(target.c_str(), "user.note", note, sizeof note);
        return std::to_string(st.st_mode & 07777) + " " + std::to_string(st.st_gid) + " " +
               std::string(acl, static_cast<std::size_t>(std::max<ssize_t>(aclSize, 0))) + " " +
               std::string(note, static_cast<std::size_t>(std::max<ssize_t>(noteSize, 0)));
    };
    ready();
    const std::string before = access();
    sys::FailForTesting(sys::Call::Openat, 0, 0);
    ASSERT_EQ(Save({{target, "the new document"}}), "");
    EXPECT_EQ(access(), before);
    using C = sys::Call;
    const C kinds[] = {C::Fchown, C::Flistxattr, C::Fgetxattr, C::Fsetxattr, C::Fremovexattr, C::Fchmod};
    std::vector<std::pair<C, int>> made;
    for (const C call : kinds) made.emplace_back(call, sys::CountedForTesting(call));
    for (const auto& [call, count] : made) {
        if (call != C::Fchown || ::geteuid() == 0) {
            EXPECT_GT(count, 0) << static_cast<int>(call);
        }
        for (int nth = 1; nth <= count; ++nth) {
            SCOPED_TRACE("call kind " + std::to_string(static_cast<int>(call)) + ", call " +
                         std::to_string(nth));
            ready();
            sys::FailForTesting(call, nth, EIO);
            const std::string failed = Save({{target, "the new document"}});
            sys::FailForTesting(call, 0, 0);
            EXPECT_EQ(failed, "");
            EXPECT_EQ(ReadBytes(target), "the new document");
            EXPECT_EQ(access(), before);
            EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
        }
    }
}

// A user's setgid file that its group may run loses the bit when the user writes it; a save
// gives it back on either road, as the user may set it. The superuser never loses it: the saves
// are made as another user then.
TEST(WriteInPlace, ASetgidFileItsGroupMayRunKeepsTheBitOnEitherRoad) {
    ScratchFolder folder("tmm-setgid-");
    const uid_t user = ::geteuid() == 0 ? 2001 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 2001 : ::getegid();
    ASSERT_EQ(::chown(folder.path().c_str(), user, group), 0);
    const fs::path alone = folder.path() / "alone.rtf";
    WriteBytes(alone, "saved before");
    const fs::path named = FileWithTwoNames(folder.path(), "named twice.rtf", "saved before");
    for (const fs::path& file : {alone, named}) {
        ASSERT_EQ(::chown(file.c_str(), user, group), 0);
        ASSERT_EQ(::chmod(file.c_str(), 02775), 0);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0 ||
                                 ::setresuid(user, user, user) != 0))
            ::_exit(2);
        const bool saved = Save({{alone, "the new document"}}).empty() && Save({{named, "the new document"}}).empty();
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const fs::path& file : {alone, named}) {
        SCOPED_TRACE(file.string());
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 02775u);
        EXPECT_EQ(ReadBytes(file), "the new document");
    }
}

}  // namespace
}  // namespace tmm::testing
