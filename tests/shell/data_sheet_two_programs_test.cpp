// Two programs started from one installation folder, each in a process of its own as two running
// copies of the program would be, each entering its own part numbers and viewing and saving their
// data sheets over and over: every sheet shown and every save reported as saved is of the part
// number that program entered, and Quit removes that program's working files and no others.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/screens/form9_part_number_entry.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "runtime/clock.h"
#include "runtime/files.h"
#include "runtime/program_folders.h"
#include "shell/screens/form1_start_screen.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/start.h"
#include "support/files.h"
#include "ui/headless.h"
#include "ui/program.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 100;

// A pipe's reading end read to its end.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[1024];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

bool ShowsText(const ui::DisplayList& items, const std::string& text) {
    for (const ui::DrawItem& item : items)
        if (const auto* t = std::get_if<ui::TextItem>(&item); t && t->text.find(text) != std::string::npos)
            return true;
    return false;
}

struct Program2 {
    std::string name;
    std::vector<std::string> partNumbers;  // entered in turn
};

// One program in a child process. It reports on `out` the first fault it finds (nothing when
// none), then its working folder, and waits for a byte on `quit` before it quits through the main
// menu's Quit; it then reports whether its own sheet files are gone.
void RunProgram(const fs::path& install, const rt::UserFolders& user, const Program2& me,
                const std::vector<std::string>& others, int out, int quit) {
    auto send = [&](const std::string& text) {
        const std::string line = text + "\n";
        if (::write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(3);
    };
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    ui::HeadlessBackend backend;
    const rt::ProgramStart start(install, user);
    Program program{backend, rt::InstallFolder(install), &clock};
    program.state().folders = start.folders();
    shell::StartProgram(program);
    program.form<shell::Form1>().Command1.Click();
    shell::Form3& menu = program.form<shell::Form3>();
    std::string fault;
    auto enter = [&](const std::string& pn) {
        backend.messages.clear();
        menu.Command8.Click();
        catalogue::Form9& entry = program.form<catalogue::Form9>();
        entry.Text1.Type(pn);
        entry.Command1.Click();
        if (!backend.messages.empty()) fault = pn + ": " + backend.messages.front().prompt;
    };
    for (int round = 0; round < kRounds && fault.empty(); ++round) {
        const std::string& pn = me.partNumbers[static_cast<std::size_t>(round) % me.partNumbers.size()];
        enter(pn);
        if (!fault.empty()) break;
        menu.Command9.Click();  // Data Sheet
        report::Form17& viewer = program.form<report::Form17>();
        const ui::DisplayList& sheet = viewer.Picture2.canvas().Items();
        if (!backend.messages.empty()) {
            fault = "viewing " + pn + ": " + backend.messages.front().prompt;
        } else if (!ShowsText(sheet, pn)) {
            fault = "the viewer shows no " + pn;
        } else {
            for (const std::string& other : others)
                if (ShowsText(sheet, other)) fault = "the viewer shows " + other + " for " + pn;
        }
        if (!fault.empty()) break;
        const fs::path target = install / "save" / (me.name + "-" + std::to_string(round) + ".rtf");
        backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 1});
        viewer.Command3.Click();  // Save, as RTF
        if (!backend.messages.empty()) {
            fault = "saving " + pn + ": " + backend.messages.front().prompt;
            break;
        }
        const std::string saved = ReadBytes(target);
        if (saved.find(pn) == std::string::npos) fault = target.filename().string() + " holds no " + pn;
        for (const std::string& other : others)
            if (saved.find(other) != std::string::npos)
                fault = target.filename().string() + " holds " + other;
        viewer.Command1.Click();  // Main Menu
    }
    // The saves moved the sheets away: a last number leaves one for Quit to remove.
    if (fault.empty()) enter(me.partNumbers.front());
    send(fault);
    send(program.state().folders.work.string());
    char c;
    if (::read(quit, &c, 1) != 1) ::_exit(4);
    backend.answers = {ui::vbYes};
    try {
        menu.Command15.Click();  // Quit, answered Yes
    } catch (const ui::ProgramEnded&) {
    }
    const fs::path work = program.state().folders.work;
    send(program.Ended() && !fs::exists(work / "DATA.RTF") && !fs::exists(work / "CONDENSED.DAT")
             ? "quit clean"
             : "quit left files");
}

// Runs `program` as process number 1, as a program in a sandbox of its own is: in a process-number
// space of its own where the system allows one, else with the number stood in for. Returns the
// exit status to end with.
int AsProcessOne(const std::function<void()>& program) {
    if (::unshare(CLONE_NEWPID) != 0) {
        rt::SetProcessNumberForTesting(1);
        program();
        return 0;
    }
    const pid_t first = ::fork();  // the first process of the new space: number 1
    if (first < 0) return 5;
    if (first == 0) {
        if (::getpid() != 1) ::_exit(6);
        program();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(first, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 7;
}

void RunTwoPrograms(bool sandboxed) {
    if (!fs::is_directory(fs::path(TMM_CONTENT_DIR) / "Data Tables")) GTEST_SKIP() << "no shipped catalogue";
    ScratchFolder scratch{"tmm-two-sheets-"};
    const fs::path install = scratch.path() / "install";
    fs::copy(TMM_CONTENT_DIR, install, fs::copy_options::recursive);
    fs::create_directories(install / "save");
    const std::vector<Program2> programs = {{"Aster", {"K10013CP0", "K06013CP0"}},
                                            {"Brill", {"K20020CP0", "K10013XP0"}}};
    rt::UserFolders user;
    user.runtime = scratch.path() / "run";  // one user's two programs: one runtime folder
    user.config = scratch.path() / "config";
    user.documents = scratch.path() / "documents";
    fs::create_directories(user.runtime);

    struct Child {
        pid_t pid;
        int out, quit;
        std::string report;
    };
    std::vector<Child> children;
    for (std::size_t k = 0; k < programs.size(); ++k) {
        int out[2], quit[2];
        ASSERT_EQ(::pipe(out), 0);
        ASSERT_EQ(::pipe(quit), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(out[0]);
            ::close(quit[1]);
            const auto run = [&] {
                RunProgram(install, user, programs[k], programs[1 - k].partNumbers, out[1], quit[0]);
            };
            ::_exit(sandboxed ? AsProcessOne(run) : (run(), 0));
        }
        ::close(out[1]);
        ::close(quit[0]);
        children.push_back({pid, out[0], quit[1], {}});
    }
    // Reads the child's next line.
    auto next = [](Child& c) {
        while (c.report.find('\n') == std::string::npos) {
            char buffer[512];
            const ssize_t n = ::read(c.out, buffer, sizeof buffer);
            if (n <= 0) return std::string("(the program ended)");
            c.report.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t end = c.report.find('\n');
        std::string line = c.report.substr(0, end);
        c.report.erase(0, end + 1);
        return line;
    };
    std::vector<fs::path> work;
    for (std::size_t k = 0; k < children.size(); ++k) {
        SCOPED_TRACE(programs[k].name);
        EXPECT_EQ(next(children[k]), "");
        work.push_back(next(children[k]));
    }
    ASSERT_NE(work[0], work[1]);
    // The first quits while the second still runs: the second's sheet stays.
    for (std::size_t k = 0; k < children.size(); ++k) {
        SCOPED_TRACE(programs[k].name);
        for (std::size_t later = k + 1; later < children.size(); ++later) {
            EXPECT_TRUE(fs::exists(work[later] / "DATA.RTF"));
            EXPECT_TRUE(fs::exists(work[later] / "CONDENSED.DAT"));
        }
        ASSERT_EQ(::write(children[k].quit, "q", 1), 1);
        EXPECT_EQ(next(children[k]), "quit clean");
        for (std::size_t later = k + 1; later < children.size(); ++later) {
            EXPECT_TRUE(fs::exists(work[later] / "DATA.RTF")) << "removed by the other's Quit";
            EXPECT_TRUE(fs::exists(work[later] / "CONDENSED.DAT")) << "removed by the other's Quit";
        }
        ReadAll(children[k].out);
        ::close(children[k].out);
        ::close(children[k].quit);
        int status = 0;
        ASSERT_EQ(::waitpid(children[k].pid, &status, 0), children[k].pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // Every save is there under its name, and no scratch file is left anywhere.
    EXPECT_EQ(FilesUnder(install / "save", ".rtf").size(), 2u * kRounds);
    EXPECT_TRUE(FilesUnder(scratch.path(), ".partial").empty());
    // Both programs have ended: their working folders went with them.
    for (const fs::path& w : work) EXPECT_FALSE(fs::exists(w)) << w;
}

TEST(DataSheetTwoPrograms, EachProgramShowsAndSavesTheSheetOfItsOwnPartNumberAndQuitRemovesOnlyItsOwn) {
    RunTwoPrograms(false);
}

// A sandbox gives each program process numbers of its own but keeps the user's runtime folder:
// both programs are process 1. Neither takes the other's working folder or scratch files.
TEST(DataSheetTwoPrograms, TwoProgramsOfOneProcessNumberEachKeepTheirOwnSheet) {
    RunTwoPrograms(true);
}

}  // namespace
}  // namespace tmm::testing
