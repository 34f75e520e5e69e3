// A save over a file leaves it as it was in all but what it holds, on every road a file is saved
// by: its owner, group, bits and ACL, and all its names. A file the user may not write is refused
// as read-only and left as it was; a link of the user's own saves the file it leads to. A new file
// gets what any new file in its folder gets (the umask, the folder's default ACL).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/screens/processor_screens.h"
#include "forms/application_document.h"
#include "loadlife/load_life_report.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "report/report_files.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "shell/bbg_export.h"
#include "shared/unit_settings.h"
#include "shell/settings_file.h"
#include "support/acl.h"
#include "support/program_fixture.h"
#include "support/recording_messages.h"
#include "ui/bitmap_file.h"

namespace fs = std::filesystem;

namespace tmm::testing {
namespace {

// Sets the umask while it lives.
class Umask {
public:
    explicit Umask(mode_t mask) : before_(::umask(mask)) {}
    ~Umask() { ::umask(before_); }

private:
    mode_t before_;
};

// A group other than the user's own that the user may give a file: any for the superuser, else
// one of the user's other groups; none when there is no such group.
std::optional<gid_t> AnotherGroupOfTheUsers() {
    if (::geteuid() == 0) return ::getegid() + 4242;
    std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)));
    groups.resize(static_cast<std::size_t>(::getgroups(static_cast<int>(groups.size()), groups.data())));
    for (const gid_t g : groups)
        if (g != ::getegid()) return g;
    return std::nullopt;
}

// What the system keeps of a file's access (a link followed): owner, group, bits, ACL, and how
// many names it has.
struct Access {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t bits = 0;
    std::string acl;
    nlink_t names = 0;
    bool operator==(const Access&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Access& a) {
    char bits[16];
    std::snprintf(bits, sizeof bits, "%04o", static_cast<unsigned>(a.bits));
    return out << "owner " << a.owner << ", group " << a.group << ", bits " << bits << ", names " << a.names
               << ", ACL:\n" << a.acl;
}

// The access ACL the file at `path` keeps, entry by entry as the system stores them ("tag 2, id
// 4343, perm 4"); "" without one.
std::string AclOf(const fs::path& path) {
    unsigned char bytes[1024];
    const ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_access", bytes, sizeof bytes);
    if (size < 0) return errno == ENODATA || errno == ENOTSUP ? "" : "unreadable";
    std::string text;
    for (ssize_t at = 4; at + 8 <= size; at += 8) {
        text += "tag " + std::to_string(bytes[at] | bytes[at + 1] << 8) + ", id " +
                std::to_string(bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | bytes[at + 7] << 24) +
                ", perm " + std::to_string(bytes[at + 2]) + "\n";
    }
    return text;
}

Access AccessOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return {st.st_uid, st.st_gid, static_cast<mode_t>(st.st_mode & 07777), AclOf(path), st.st_nlink};
}

// The access a new file made in `folder` now gets, as any program makes one.
Access NewFileAccessIn(const fs::path& folder) {
    const fs::path probe = folder / "probe of a new file";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    EXPECT_GE(fd, 0) << probe;
    ::close(fd);
    const Access made = AccessOf(probe);
    fs::remove(probe);
    return made;
}

// Puts a folder's mode, group and ACL back as they were when it goes.
class FolderAsItWas {
public:
    explicit FolderAsItWas(fs::path folder) : folder_(std::move(folder)) {
        EXPECT_EQ(::stat(folder_.c_str(), &st_), 0);
    }
    ~FolderAsItWas() {
        ::removexattr(folder_.c_str(), "system.posix_acl_default");
        ::removexattr(folder_.c_str(), "system.posix_acl_access");
        EXPECT_EQ(::chown(folder_.c_str(), static_cast<uid_t>(-1), st_.st_gid), 0);
        EXPECT_EQ(::chmod(folder_.c_str(), st_.st_mode & 07777), 0);
    }

private:
    fs::path folder_;
    struct stat st_ {};
};

class SavedFilePermissions : public ProgramTest {};

TEST_F(SavedFilePermissions, ASaveOverAFileKeepsItsWholeAccessAndANewFileGetsWhatAnyNewFileGets) {
    const fs::path save = root / "save";
    fs::create_directories(save);
    RecordingMessagePort messages;
    // A bearing and its lives, for the load-life report.
    CopyContent();
    ApplyUnitSystem(state().units, "US");
    state().units.unitSystem = "US";
    state().bearing.partNumber = "K10013CP0";
    catalogue::ProcessCurrentPartNumber(program);
    state().loads.radialLoad = state().loads.radialLoadLbf = 100;
    state().loads.speedRpm = 1000;
    state().loads.hasLoadCase = -1;
    loadlife::ShowLoadLifeResults(program);
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    struct Road {
        const char* name;
        std::vector<fs::path> files;  // the files it writes
        std::function<void()> save;
    };
    const std::vector<Road> roads = {
        {"the data sheet viewer's Save as RTF", {save / "K10013CP0.rtf"},
         [&] {
             install.Write("DATA.RTF", "{\\rtf1 the new sheet}");
             backend.saveAnswers.push_back(ui::FileDialogAnswer{save / "K10013CP0.rtf", 1});
             program.form<report::Form17>().Command3.Click();
         }},
        {"the application form's document and data file", {save / "T-1.rtf", save / "T-1.VLM"},
         [&] { forms::SaveApplicationForm(state(), save / "T-1.rtf"); }},
        {"the load-life report", {save / "K10013CP0-load.rtf"},
         [&] { loadlife::WriteLoadLifeReport(state(), save / "K10013CP0-load.rtf"); }},
        {"a whole file written at once (bitmap, printout to PDF)", {save / "sheet.bmp"},
         [&] { ui::SaveBitmapFile(save / "sheet.bmp", {2, 1, {0xFFFFFF, 0}}); }},
        {"the settings", {root / "SETTINGS.INI"}, [&] { shell::SaveSettingsFile(state(), messages); }},
        {"the export", {save / "K10013CP0.bbg"},
         [&] { shell::CreateBbgFile(state(), save / "K10013CP0.bbg", messages); }},
    };
    const std::optional<gid_t> group = AnotherGroupOfTheUsers();
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::chmod(save.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(this->root.c_str(), 0755), 0);
    const fs::path probe = save / "probe of ACLs";
    WriteBytes(probe, "");
    const std::string aclSaid = SetFacl(probe, "u:4343:r--");
    const bool acls = !NoAclsIn(aclSaid);
    EXPECT_EQ(aclSaid, acls ? "" : aclSaid);
    fs::remove(probe);

    enum class Outcome { KeepsItsAccess, IsRefusedAsReadOnly, IsANewFile };
    struct Case {
        const char* what;
        bool needsAcls;
        bool needsAnotherOwner;  // the superuser alone can give a file to another user
        // Readies the file saved to (and its folder); returns the files that hold the document
        // after the save (those of its names, or what the link leads to).
        std::function<std::vector<fs::path>(const fs::path& file)> ready;
        Outcome outcome;
        // Written to a new file, given its access before a byte is written to it.
        bool madeAnew = false;
    };
    const auto file = [&](const fs::path& path, mode_t bits) {
        WriteBytes(path, "saved before");
        EXPECT_EQ(::chmod(path.c_str(), bits), 0);
        if (group) {
            EXPECT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), *group), 0);
        }
        return std::vector<fs::path>{path};
    };
    const auto withAcl = [&](const std::string& entries) {
        return [&, entries](const fs::path& path) {
            const auto files = file(path, 0644);
            EXPECT_EQ(SetFacl(path, entries), "");
            return files;
        };
    };
    const Case cases[] = {
        {"a private file", false, false, [&](const fs::path& f) { return file(f, 0600); }, Outcome::KeepsItsAccess,
         true},
        {"a file its group may write", false, false, [&](const fs::path& f) { return file(f, 0664); },
         Outcome::KeepsItsAccess, true},
        {"a setgid file its group may write", false, false, [&](const fs::path& f) { return file(f, 02664); },
         Outcome::KeepsItsAccess, true},
        {"no file", false, false, [](const fs::path&) { return std::vector<fs::path>{}; }, Outcome::IsANewFile,
         true},
        {"a file whose ACL keeps a user out", true, false, withAcl("u:4343:---"), Outcome::KeepsItsAccess},
        {"a file whose ACL lets a user read it and not its group", true, false, withAcl("u:4343:r--,g::---"),
         Outcome::KeepsItsAccess},
        {"a file without an ACL in a folder with a default ACL", true, false,
         [&](const fs::path& f) {
             const auto files = file(f, 0640);
             ::removexattr(f.c_str(), "system.posix_acl_access");  // taken from the default set for a file before it
             EXPECT_EQ(SetFacl(f.parent_path(), "d:u:4343:rwx"), "");
             return files;
         },
         Outcome::KeepsItsAccess},
        {"no file in a folder with a default ACL", true, false,
         [&](const fs::path& f) {
             EXPECT_EQ(SetFacl(f.parent_path(), "d:u:4343:rwx"), "");
             return std::vector<fs::path>{};
         },
         Outcome::IsANewFile},
        {"the user's own link to a private file of the user's", false, false,
         [&](const fs::path& f) {
             const fs::path kept = this->root / "private" / f.filename();
             fs::create_directories(kept.parent_path());
             const auto files = file(kept, 0600);
             fs::create_symlink(kept, f);
             return files;
         },
         Outcome::KeepsItsAccess},
        {"another user's file its group may write, in a folder of that group", false, true,
         [&](const fs::path& f) {
             EXPECT_EQ(::chown(f.parent_path().c_str(), static_cast<uid_t>(-1), ::getegid()), 0);
             EXPECT_EQ(::chmod(f.parent_path().c_str(), 02770), 0);
             WriteBytes(f, "saved before");
             EXPECT_EQ(::chown(f.c_str(), 4343, ::getegid()), 0);
             EXPECT_EQ(::chmod(f.c_str(), 0660), 0);
             return std::vector<fs::path>{f};
         },
         Outcome::KeepsItsAccess},
        {"a file its owner made read-only", false, false, [&](const fs::path& f) { return file(f, 0400); },
         Outcome::IsRefusedAsReadOnly},
        {"a file with a second name", false, false,
         [&](const fs::path& f) {
             const auto files = file(f, 0644);
             fs::create_hard_link(f, fs::path(f.string() + ".second name"));
             return std::vector<fs::path>{f, fs::path(f.string() + ".second name")};
         },
         Outcome::KeepsItsAccess},
    };
    for (const mode_t mask : {022, 077}) {
        const Umask umask(mask);
        for (const Case& c : cases) {
            if ((c.needsAcls && !acls) || (c.needsAnotherOwner && !root)) continue;
            for (const Road& road : roads) {
                SCOPED_TRACE(std::string(road.name) + ", " + c.what + ", umask " + (mask == 022 ? "022" : "077"));
                std::vector<FolderAsItWas> folders;
                for (const fs::path& f : road.files) folders.emplace_back(f.parent_path());
                fs::remove_all(this->root / "private");
                std::vector<fs::path> holding;
                for (const fs::path& f : road.files) {
                    fs::remove(f);
                    fs::remove(fs::path(f.string() + ".second name"));
                    for (const fs::path& h : c.ready(f)) holding.push_back(h);
                }
                std::vector<Access> before;
                for (const fs::path& h : holding) before.push_back(AccessOf(h));
                std::vector<bool> links;
                for (const fs::path& f : road.files) links.push_back(fs::is_symlink(f));
                const Access anyNewFile = NewFileAccessIn(road.files.front().parent_path());
                // The access the scratch file has before anything is written to it.
                std::vector<Access> whileWritten;
                rt::SetStagingHookForTesting([&](rt::StagingMoment moment, const fs::path& scratch) {
                    if (moment == rt::StagingMoment::Made) whileWritten.push_back(AccessOf(scratch));
                });
                std::string said;
                try {
                    road.save();
                } catch (const rt::RuntimeError& e) {
                    said = e.description();
                }
                rt::SetStagingHookForTesting({});
                for (const auto& m : backend.messages) said += m.prompt;
                for (const auto& m : messages.boxes) said += m.prompt;
                backend.messages.clear();
                messages.boxes.clear();

                if (c.outcome == Outcome::IsRefusedAsReadOnly) {
                    EXPECT_NE(said.find("is read-only"), std::string::npos) << said;
                    EXPECT_NE(said.find(road.files.front().string()), std::string::npos) << said;
                } else {
                    EXPECT_EQ(said, "");
                }
                for (std::size_t i = 0; i < road.files.size(); ++i)
                    EXPECT_EQ(fs::is_symlink(road.files[i]), links[i]) << road.files[i];
                for (std::size_t i = 0; i < holding.size(); ++i) {
                    SCOPED_TRACE(holding[i].string());
                    EXPECT_EQ(ReadBytes(holding[i]) == "saved before", c.outcome == Outcome::IsRefusedAsReadOnly);
                    EXPECT_EQ(AccessOf(holding[i]), before[i]);
                }
                if (c.outcome == Outcome::IsANewFile) {
                    for (const fs::path& f : road.files) {
                        SCOPED_TRACE(f.string());
                        EXPECT_NE(ReadBytes(f), "");
                        EXPECT_EQ(AccessOf(f), anyNewFile);
                    }
                }
                // A scratch file already has the access it ends with before a byte is written to it.
                for (const Access& scratch : whileWritten) {
                    const Access saved = AccessOf(holding.empty() ? road.files.front() : holding.front());
                    EXPECT_EQ(scratch.bits, saved.bits);
                    EXPECT_EQ(scratch.group, saved.group);
                    EXPECT_EQ(scratch.acl, saved.acl);
                }
                if (c.madeAnew) {
                    EXPECT_EQ(whileWritten.size(), road.files.size());
                }
            }
        }
    }
}

}  // namespace
}  // namespace tmm::testing
