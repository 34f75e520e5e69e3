// The program's working folder moved away while the program runs: by another program moving its
// base folder, and then by one that also puts a link to another folder in the base's place. The
// program says so once, in words, goes on computing the bearings entered, and never writes to or
// removes from the folder the path leads to now.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/screens/form9_part_number_entry.h"
#include "report/report_files.h"
#include "report/rtf_text.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/clock.h"
#include "runtime/program_folders.h"
#include "shell/screens/form1_start_screen.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/start.h"
#include "support/files.h"
#include "ui/headless.h"
#include "ui/printer.h"
#include "ui/program.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

TEST(WorkingFolder, OneMovedAwayIsSaidOnceAndNothingIsWrittenOrRemovedWhereItsPathLeads) {
    if (!fs::is_directory(fs::path(TMM_CONTENT_DIR) / "Data Tables")) GTEST_SKIP() << "no shipped catalogue";
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "base replaced by a link" : "base moved away");
        ScratchFolder scratch{"tmm-gone-"};
        const fs::path install = scratch.path() / "install";
        fs::copy(TMM_CONTENT_DIR, install, fs::copy_options::recursive);
        rt::UserFolders user;
        user.runtime = scratch.path() / "run";
        fs::create_directories(user.runtime);
        const fs::path base = user.runtime / "tarnova-mm";
        fs::path elsewhere;
        {
            rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
            ui::HeadlessBackend backend;
            const rt::ProgramStart start(install, user);
            Program program{backend, rt::InstallFolder(install), &clock};
            program.state().folders = start.folders();
            shell::StartProgram(program);
            program.form<shell::Form1>().Command1.Click();
            shell::Form3& menu = program.form<shell::Form3>();
            auto enter = [&](const std::string& partNumber) {
                backend.messages.clear();
                menu.Command8.Click();
                catalogue::Form9& entry = program.form<catalogue::Form9>();
                entry.Text1.Type(partNumber);
                entry.Command1.Click();
            };
            enter("K10013CP0");
            ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
            const fs::path work = program.state().folders.work;
            ASSERT_TRUE(fs::exists(work / "DATA.RTF"));

            fs::rename(base, user.runtime / "moved");
            if (linked) {
                // A folder of the very name, with a sheet the program never wrote.
                elsewhere = scratch.path() / "elsewhere" / work.filename();
                WriteBytes(elsewhere / "DATA.RTF", "not the program's");
                fs::create_directory_symlink(elsewhere.parent_path(), base);
            }
            enter("K06013CP0");
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages[0].title, "Tarnova MM");
            EXPECT_NE(backend.messages[0].prompt.find(work.string() + ", was moved or removed"), std::string::npos)
                << backend.messages[0].prompt;
            EXPECT_EQ(program.state().bearing.partNumber, "K06013CP0");  // computed all the same

            enter("K20020CP0");
            EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
            EXPECT_EQ(program.state().bearing.partNumber, "K20020CP0");

            backend.answers = {ui::vbYes};
            try {
                menu.Command15.Click();  // Quit, answered Yes: deletes the program's sheet files
            } catch (const ui::ProgramEnded&) {
            }
        }
        if (linked) {
            EXPECT_EQ(ReadBytes(elsewhere / "DATA.RTF"), "not the program's");
            EXPECT_FALSE(fs::exists(elsewhere / "CONDENSED.DAT"));
        }
    }
}

// The files below a folder and what they hold, by their path in it.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files[fs::relative(e.path(), folder).string()] = ReadBytes(e.path());
    return files;
}

// A program started as at a desktop: its working folder made and locked under the user's runtime
// folder.
class StartedProgram : public ::testing::Test {
protected:
    StartedProgram() {
        fs::copy(TMM_CONTENT_DIR, install, fs::copy_options::recursive);
        user.runtime = scratch.path() / "run";
        fs::create_directories(user.runtime);
        start.emplace(install, user);
        program.emplace(backend, rt::InstallFolder(install), &clock);
        program->state().folders = start->folders();
        shell::StartProgram(*program);
        program->form<shell::Form1>().Command1.Click();
    }
    void SetUp() override {
        if (!fs::is_directory(fs::path(TMM_CONTENT_DIR) / "Data Tables")) GTEST_SKIP() << "no shipped catalogue";
    }
    void Enter(const std::string& partNumber) {
        backend.messages.clear();
        program->form<shell::Form3>().Command8.Click();
        catalogue::Form9& entry = program->form<catalogue::Form9>();
        entry.Text1.Type(partNumber);
        entry.Command1.Click();
    }
    // Moves the base folder away and puts a link in its place to another folder, where a working
    // folder of the very name holds a sheet the program never wrote.
    void MoveAwayAndLinkElsewhere() {
        const fs::path work = program->state().folders.work;
        elsewhere = scratch.path() / "elsewhere";
        WriteBytes(elsewhere / work.filename() / "DATA.RTF", "not the program's");
        WriteBytes(elsewhere / work.filename() / "CONDENSED.DAT", "not the program's either");
        fs::rename(user.runtime / "tarnova-mm", user.runtime / "moved");
        fs::create_directory_symlink(elsewhere, user.runtime / "tarnova-mm");
    }
    // Quit, answered Yes: true when the program ended without an error.
    bool Quit() {
        backend.answers = {ui::vbYes};
        try {
            program->form<shell::Form3>().Command15.Click();
        } catch (const ui::ProgramEnded&) {
        }
        return backend.ended;
    }

    ScratchFolder scratch{"tmm-gone-"};
    const fs::path install = scratch.path() / "install";
    fs::path elsewhere;
    rt::UserFolders user;
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    ui::HeadlessBackend backend;
    std::optional<rt::ProgramStart> start;
    std::optional<Program> program;  // ends before its start's folders go
};

// Another program of the user's swaps the working folder with another folder (one system call)
// while a data sheet is written: the sheet's files are made, renamed and removed in the program's
// own folder, wherever it went, and the other folder, now at its path, keeps every file as it was.
struct FolderSwap {
    fs::path a, b;
    bool done = false;
    int error = 0;
};
FolderSwap* swapAtFirstWrite = nullptr;

std::size_t SwappingWriter(std::FILE* file, const char* bytes, std::size_t count) {
    if (swapAtFirstWrite && !swapAtFirstWrite->done) {
        swapAtFirstWrite->done = true;
        if (::renameat2(AT_FDCWD, swapAtFirstWrite->a.c_str(), AT_FDCWD, swapAtFirstWrite->b.c_str(),
                        RENAME_EXCHANGE) != 0)
            swapAtFirstWrite->error = errno;
    }
    return std::fwrite(bytes, 1, count, file);
}

TEST_F(StartedProgram, AWorkingFolderSwappedWhileASheetIsWrittenLeavesTheOtherFolderAsItWas) {
    Enter("K10013CP0");
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    const fs::path work = program->state().folders.work;
    const fs::path other = scratch.path() / "other";
    WriteBytes(other / "DATA.RTF", "not the program's");
    WriteBytes(other / "CONDENSED.DAT", "not the program's either");
    WriteBytes(other / "notes.txt", "kept");
    const auto before = Contents(other);

    FolderSwap swap{work, other};
    swapAtFirstWrite = &swap;
    const rt::OutputWriter system = rt::SetOutputWriter(SwappingWriter);
    Enter("K06013CP0");
    rt::SetOutputWriter(system);
    swapAtFirstWrite = nullptr;
    ASSERT_TRUE(swap.done);
    if (swap.error == EINVAL || swap.error == ENOSYS) GTEST_SKIP() << "no exchange of folders on this file system";
    ASSERT_EQ(swap.error, 0);
    // Written whole, in the program's own folder (now at the other's path), with nothing to say.
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    EXPECT_NE(ReadBytes(other / "DATA.RTF").find("K06013CP0"), std::string::npos);
    EXPECT_EQ(Contents(work), before);

    // The move is said once, at the next entry; the program then goes on without data sheets.
    Enter("K20020CP0");
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].prompt.find(work.string() + ", was moved or removed"), std::string::npos)
        << backend.messages[0].prompt;
    EXPECT_TRUE(Quit());
    program.reset();
    start.reset();
    EXPECT_EQ(Contents(work), before);
}

// A folder where a file of the data sheet goes (made there by the user or another program): the
// part number is processed and stays current, and the message says what kept its sheet from being
// made and what to do; once the folder is gone, the sheet is made again.
TEST_F(StartedProgram, AFolderAtASheetsNameIsSaidWithWhatToDoAndThePartNumberStays) {
    for (const char* name : {"DATA.RTF", "CONDENSED.DAT"}) {
        SCOPED_TRACE(name);
        const fs::path work = program->state().folders.work;
        for (const char* file : {"DATA.RTF", "CONDENSED.DAT"}) fs::remove(work / file);  // an earlier row's sheet
        fs::create_directory(work / name);
        Enter("K10013CP0");
        ASSERT_EQ(backend.messages.size(), 1u);
        const auto& said = backend.messages[0];
        EXPECT_EQ(said.title.find("Please contact"), std::string::npos) << said.title;
        EXPECT_NE(said.prompt.find("K10013CP0 was processed"), std::string::npos) << said.prompt;
        EXPECT_NE(said.prompt.find("folder at " + (work / name).string()), std::string::npos) << said.prompt;
        EXPECT_NE(said.prompt.find("enter the part number again"), std::string::npos) << said.prompt;
        EXPECT_EQ(program->state().bearing.partNumber, "K10013CP0");
        EXPECT_EQ(program->form<shell::Form3>().Label3.Caption(), "K10013CP0");
        // No half sheet and no scratch file; the folder stays as it was put.
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(work)) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{name});
        EXPECT_TRUE(fs::is_directory(work / name));

        fs::remove(work / name);
        Enter("K10013CP0");
        EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        EXPECT_NE(ReadBytes(work / "DATA.RTF").find("K10013CP0"), std::string::npos);
        EXPECT_NE(ReadBytes(work / "CONDENSED.DAT").find("ALLDONE"), std::string::npos);
    }
}

// After a sheet the working folder could not take, the data sheet viewer and its Save and Print
// say that this bearing's sheet was not made and why, as the processor did; nothing is saved or
// printed, neither the document nor a picture of the empty page.
TEST_F(StartedProgram, TheViewerOfASheetThatWasNotMadeSaysWhyAndSavesNothing) {
    auto printed = std::make_shared<ui::HeadlessPrintDevice>();
    backend.printDevice = printed;
    const fs::path saved = scratch.path() / "saved";
    fs::create_directory(saved);
    for (const char* name : {"DATA.RTF", "CONDENSED.DAT"}) {
        SCOPED_TRACE(name);
        const fs::path work = program->state().folders.work;
        // An earlier row's sheet goes.
        for (const char* file : {"DATA.RTF", "CONDENSED.DAT"}) fs::remove(work / file);
        fs::create_directory(work / name);
        Enter("K10013CP0");
        ASSERT_EQ(backend.messages.size(), 1u);  // the processor's
        report::Form17& viewer = program->form<report::Form17>();
        const struct {
            const char* what;
            std::function<void()> act;
            const char* title;
        } steps[] = {
            {"the viewer opened", [&] { program->form<shell::Form3>().Command9.Click(); }, "Drawing Display"},
            {"saved as RTF",
             [&] {
                 backend.saveAnswers = {ui::FileDialogAnswer{saved / "K10013CP0.rtf", 1}};
                 viewer.Command3.Click();
             },
             "Save Data Sheet"},
            {"saved as a bitmap",
             [&] {
                 backend.saveAnswers = {ui::FileDialogAnswer{saved / "K10013CP0.bmp", 2}};
                 viewer.Command3.Click();
             },
             "Save Data Sheet"},
            {"printed", [&] { viewer.Command4.Click(); }, "Print Data Sheet"},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            backend.messages.clear();
            step.act();
            ASSERT_EQ(backend.messages.size(), 1u);
            const auto& said = backend.messages[0];
            EXPECT_EQ(said.title, step.title);
            EXPECT_EQ(said.prompt.rfind("The data sheet of K10013CP0 was not made", 0), 0u) << said.prompt;
            EXPECT_NE(said.prompt.find("folder at " + (work / name).string()), std::string::npos)
                << said.prompt;
            EXPECT_NE(said.prompt.find("enter the part number again"), std::string::npos) << said.prompt;
        }
        EXPECT_TRUE(fs::is_empty(saved));
        EXPECT_TRUE(printed->documents.empty());
        EXPECT_TRUE(fs::is_directory(work / name));
        viewer.Command1.Click();
        backend.saveAnswers.clear();

        // Once the folder is gone and the number entered again, the sheet is there to show.
        fs::remove(work / name);
        Enter("K10013CP0");
        program->form<shell::Form3>().Command9.Click();
        EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        viewer.Command1.Click();
    }
}

// The working folder moved to another disk (copied there, then removed here) while a data sheet
// is written: said once, as the move is said anywhere else, with the part number processed and
// current; the program goes on without data sheets.
fs::path* moveAtFirstWrite = nullptr;

std::size_t MovingWriter(std::FILE* file, const char* bytes, std::size_t count) {
    if (moveAtFirstWrite && !moveAtFirstWrite->empty()) {
        const fs::path work = *moveAtFirstWrite;
        moveAtFirstWrite->clear();
        fs::copy(work, work.parent_path().parent_path() / "other-disk", fs::copy_options::recursive);
        fs::remove_all(work);
    }
    return std::fwrite(bytes, 1, count, file);
}

TEST_F(StartedProgram, AWorkingFolderMovedAwayWhileASheetIsWrittenIsSaidOnceAndThePartNumberStays) {
    Enter("K10013CP0");
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    const fs::path work = program->state().folders.work;
    fs::path moving = work;
    moveAtFirstWrite = &moving;
    const rt::OutputWriter system = rt::SetOutputWriter(MovingWriter);
    Enter("K06013CP0");
    rt::SetOutputWriter(system);
    moveAtFirstWrite = nullptr;
    ASSERT_TRUE(moving.empty()) << "nothing was written";
    ASSERT_EQ(backend.messages.size(), 1u);
    const auto& said = backend.messages[0];
    EXPECT_EQ(said.title.find("Please contact"), std::string::npos) << said.title;
    EXPECT_NE(said.prompt.find("K06013CP0 was processed"), std::string::npos) << said.prompt;
    EXPECT_NE(said.prompt.find(work.string() + ", was moved or removed"), std::string::npos) << said.prompt;
    EXPECT_NE(said.prompt.find("started again"), std::string::npos) << said.prompt;
    EXPECT_EQ(program->state().bearing.partNumber, "K06013CP0");

    Enter("K20020CP0");
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    EXPECT_EQ(program->state().bearing.partNumber, "K20020CP0");
    EXPECT_TRUE(Quit());
}

// A graph report saved after the working folder moved, before anything noticed the move: its
// drawing log is refused with the reason, and nothing is written where the folder's path leads.
TEST_F(StartedProgram, AGraphReportSavedAfterTheFolderMovedSaysSoAndWritesNothingWhereItsPathLeads) {
    Enter("K10013CP0");
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    MoveAwayAndLinkElsewhere();
    const auto before = Contents(elsewhere);
    State& state = program->state();
    const fs::path target = scratch.path() / "K10013CP0-Torque.rtf";
    try {
        report::WriteRtfReportFile(state, target, [&] {
            report::TemporaryDrawingLog log(state);
            state.files.PrintLine(report::kLogFile, "RTFLINE");
            log.Close();
            state.files.PrintLine(report::kRtfFile, "{\\rtf1}");
        });
        ADD_FAILURE() << "a report saved through a working folder that moved";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::PathFileAccess);
        EXPECT_NE(e.description().find("was moved or removed"), std::string::npos) << e.description();
    }
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(Contents(elsewhere), before);
}

// Quit right after the working folder moved, before anything noticed the move: the program ends
// without an error, and removes nothing where the folder's path leads.
TEST_F(StartedProgram, QuitAfterTheFolderMovedEndsAndRemovesNothingWhereItsPathLeads) {
    Enter("K10013CP0");
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    MoveAwayAndLinkElsewhere();
    const auto before = Contents(elsewhere);
    EXPECT_TRUE(Quit());
    EXPECT_EQ(backend.messages.size(), 1u);  // the question only
    program.reset();
    start.reset();
    EXPECT_EQ(Contents(elsewhere), before);
}

}  // namespace
}  // namespace tmm::testing
