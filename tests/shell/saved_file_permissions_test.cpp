// A save that replaces a file of the user's keeps that file's permission bits and group, on every
// road a file is saved by: a file the user made private stays private. A new file gets the bits
// the umask gives, as before.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/application_document.h"
#include "report/report_files.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "runtime/files.h"
#include "shell/bbg_export.h"
#include "shell/settings_file.h"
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

struct Status {
    mode_t bits = 0;
    gid_t group = 0;
};

Status StatusOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return {static_cast<mode_t>(st.st_mode & 07777), st.st_gid};
}

class SavedFilePermissions : public ProgramTest {};

TEST_F(SavedFilePermissions, ASaveOverAFileKeepsItsBitsAndGroupAndANewFileGetsTheUmasks) {
    const Umask umask(022);
    const fs::path save = root / "save";
    fs::create_directories(save);
    RecordingMessagePort messages;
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
        {"a whole file written at once (bitmap, printout to PDF)", {save / "sheet.bmp"},
         [&] { ui::SaveBitmapFile(save / "sheet.bmp", {2, 1, {0xFFFFFF, 0}}); }},
        {"the settings", {root / "SETTINGS.INI"},
         [&] { EXPECT_TRUE(shell::SaveSettingsFile(state(), messages)); }},
        {"the export", {save / "K10013CP0.bbg"},
         [&] { EXPECT_TRUE(shell::CreateBbgFile(state(), save / "K10013CP0.bbg", messages)); }},
    };
    const std::optional<gid_t> group = AnotherGroupOfTheUsers();
    // The bits of the file saved over (none: there is no file), and those the saved file has.
    struct Case {
        std::optional<mode_t> before;
        mode_t after;
    };
    for (const Case c : {Case{0600, 0600}, Case{0664, 0664}, Case{std::nullopt, 0644}}) {
        for (const Road& road : roads) {
            char before[16] = "none";
            if (c.before) std::snprintf(before, sizeof before, "%04o", static_cast<unsigned>(*c.before));
            SCOPED_TRACE(std::string(road.name) + ", bits before: " + before);
            for (const fs::path& file : road.files) {
                fs::remove(file);
                if (!c.before) continue;
                WriteBytes(file, "saved before");
                ASSERT_EQ(::chmod(file.c_str(), *c.before), 0);
                if (group) {
                    ASSERT_EQ(::chown(file.c_str(), static_cast<uid_t>(-1), *group), 0);
                }
            }
            // The bits the scratch file has before anything is written to it.
            std::vector<mode_t> whileWritten;
            rt::SetStagingHookForTesting([&](rt::StagingMoment moment, const fs::path& scratch) {
                if (moment == rt::StagingMoment::Made) whileWritten.push_back(StatusOf(scratch).bits);
            });
            road.save();
            rt::SetStagingHookForTesting({});
            EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
            EXPECT_EQ(whileWritten, std::vector<mode_t>(road.files.size(), c.after));
            for (const fs::path& file : road.files) {
                SCOPED_TRACE(file.filename().string());
                EXPECT_NE(ReadBytes(file), "saved before");
                const Status now = StatusOf(file);
                EXPECT_EQ(now.bits, c.after);
                if (c.before && group) {
                    EXPECT_EQ(now.group, *group);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tmm::testing
