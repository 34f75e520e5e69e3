// Saving documents from every screen that saves one, as the user does it: a name as long as the
// file system allows works in each kind of save, the scratch file of a save never outlives it, a
// failure names the reason and the path, and a file-size limit makes a failed write with a
// message instead of ending the program.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/screens/processor_screens.h"
#include "clearance/screens/form18_axial_clearance.h"
#include "clearance/screens/form31_modified_fitups.h"
#include "forms/screens/form10_application_form.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "preload/screens/form23_preload_torque.h"
#include "preload/screens/form24_deflection_constants.h"
#include "preload/screens/form26_deflection_graph.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "runtime/files.h"
#include "selection/catalogue_search.h"
#include "selection/screens/form15_search_results.h"
#include "shared/unit_settings.h"
#include "support/program_fixture.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

// Every test here starts from the same point: the content folders are copied into root, US units
// are applied and part number K10013XP0 is processed, so each screen has a bearing and the sheet's
// working files to save from.
class DocumentSaves : public ProgramTest {
protected:
    DocumentSaves() {
        CopyContent("Data Tables");
        CopyContent("overlays");
        CopyContent("pictures");
        CopyContent("icons");
        CopyContent("bkground");
        state().units.unitSystem = "US";
        ApplyUnitSystem(state().units, "US");
        state().bearing.partNumber = "K10013XP0";
        // Processing the part number writes the working files that the data sheet saves read, so
        // it must run after the content folders are copied in.
        catalogue::ProcessCurrentPartNumber(program);
    }
    // The dialog answer has to be queued before Click, because the save dialog is opened during
    // the click and takes the next answer from saveAnswers.
    void Press(ui::CommandButton& save, const fs::path& target, int type) {
        backend.saveAnswers.push_back(ui::FileDialogAnswer{target, type});
        save.Click();
    }
    // Lists every leftover ".partial" file anywhere under root; a save that has finished, whether
    // it worked or not, is expected to leave none.
    std::vector<fs::path> Scratch() const { return FilesUnder(root, ".partial"); }
};

// Each kind of save as its screen is used: what is done before Save, then Save itself.
struct SaveKind {
    // Label passed to SCOPED_TRACE, so a failure names the kind of save.
    const char* what;
    int type;  // the file type chosen in the dialog
    // Brings the screen to the state its Save needs and returns that screen's save button. Some
    // entries only return the button and rely on the entry before them having shown the screen, so
    // the order of SaveKinds matters.
    std::function<ui::CommandButton&(ui::App&)> open;
};

// The vector is built once and reused by every test. Screens that save both a document and a
// bitmap get a pair of entries, document first, and the bitmap entry reuses the form its document
// entry opened.
const std::vector<SaveKind>& SaveKinds() {
    static const std::vector<SaveKind> kinds = {
        {"data sheet document", 1,
         [](ui::App& a) -> ui::CommandButton& {
             // The viewer must be shown first so that Form17 holds the sheet before Command3 saves
             // it.
             report::ShowDataSheetViewer(a);
             return a.form<report::Form17>().Command3;
         }},
        {"data sheet bitmap", 2, [](ui::App& a) -> ui::CommandButton& { return a.form<report::Form17>().Command3; }},
        {"torque graph document", 1,
         [](ui::App& a) -> ui::CommandButton& {
             a.form<preload::Form23>().Show();
             return a.form<preload::Form23>().Command1;
         }},
        {"torque graph bitmap", 2, [](ui::App& a) -> ui::CommandButton& { return a.form<preload::Form23>().Command1; }},
        {"deflection graph document", 1,
         [](ui::App& a) -> ui::CommandButton& {
             // The deflection graph is reached through Form24: item 2 is chosen in Combo2, then
             // Command3 and Picture1 are clicked. Form26's Command4 is returned after these steps,
             // and the bitmap entry after this one uses Form26 as left here.
             preload::Form24& f = a.form<preload::Form24>();
             f.Show();
             f.Combo2.UserSelect(2);
             f.Command3.Click();
             f.Picture1.Click();
             return a.form<preload::Form26>().Command4;
         }},
        {"deflection graph bitmap", 2,
         [](ui::App& a) -> ui::CommandButton& { return a.form<preload::Form26>().Command4; }},
        {"axial play document", 1,
         [](ui::App& a) -> ui::CommandButton& {
             a.form<clearance::Form18>().Show();
             return a.form<clearance::Form18>().Command2;
         }},
        {"axial play bitmap", 2, [](ui::App& a) -> ui::CommandButton& { return a.form<clearance::Form18>().Command2; }},
        {"load-life results", 1,
         [](ui::App& a) -> ui::CommandButton& {
             // Gives the results screen a load case to work from: a load of 500 in both radial
             // fields and 1500 rpm.
             LoadCase& l = a.state().loads;
             l.radialLoad = l.radialLoadLbf = 500;
             l.speedRpm = 1500;
             l.hasLoadCase = -1;
             loadlife::ShowLoadLifeResults(a);
             return a.form<loadlife::Form19>().Command4;
         }},
        {"thermal fit results", 1,
         [](ui::App& a) -> ui::CommandButton& {
             a.form<clearance::Form31>().Show();
             a.form<clearance::Form31>().Command1.Click();  // Calculate
             return a.form<clearance::Form31>().Command4;
         }},
        {"search results", 1,
         [](ui::App& a) -> ui::CommandButton& {
             // Only row 1 of the results is filled while resultRowCount is 2. basis and conditions
             // are set the way a real search records them, because the save reads them too.
             SearchResultList& r = a.state().search;
             r.resultRowCount = 2;
             r.searchResults[1] = {"", "K10013XP0", " 9000", " 1.234568E+08", " 1371", "3.9370", "4.9370", "0.5000", "YES"};
             // As the search records what it searched for.
             r.basis = RecordBasis(a.state(), selection::kSearchInputs, true, selection::SearchEntries(a.state()));
             r.conditions = selection::SearchConditionsOf(a.state());
             return a.form<selection::Form15>().Command6;
         }},
        {"application form", 1,
         [](ui::App& a) -> ui::CommandButton& {
             a.form<forms::Form10>().Show();
             return a.form<forms::Form10>().Command3;
         }},
    };
    return kinds;
}

// Each name is one distinct letter, then limit - 5 'n's, then a four-character extension, so it is
// exactly limit long. For example, a limit of 255 gives 1 + 250 + 4 = 255. The distinct first
// letter keeps every save from overwriting an earlier one.
TEST_F(DocumentSaves, ANameAsLongAsTheFolderTakesSavesInEveryKind) {
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    const fs::path folder = root / "save";
    fs::create_directories(folder);
    // The longest name the folder's file system takes, as the folder itself says.
    const std::size_t limit = rt::NameLimitOf(folder);
    // limit is unsigned, so this check keeps limit - 5 from wrapping around to a huge length.
    ASSERT_GT(limit, 5u);
    char first = 'a';
    for (const SaveKind& kind : SaveKinds()) {
        SCOPED_TRACE(kind.what);
        const std::string name =
            std::string(1, first++) + std::string(limit - 5, 'n') + (kind.type == 2 ? ".bmp" : ".rtf");
        ui::CommandButton& save = kind.open(program);
        backend.messages.clear();
        Press(save, folder / name, kind.type);
        // Any message at all counts as a failure, and it is reported with its title and prompt.
        for (const auto& m : backend.messages) ADD_FAILURE() << m.title << ": " << m.prompt;
        EXPECT_TRUE(fs::is_regular_file(folder / name) && fs::file_size(folder / name) > 0);
        // lastSavedFileName must hold the full path that was saved.
        EXPECT_EQ(state().lastSavedFileName, (folder / name).string());
        EXPECT_TRUE(Scratch().empty());
    }
    // The application form's data file takes the same name with its own extension.
    const fs::path data = folder / (std::string(1, first - 1) + std::string(limit - 5, 'n') + ".VLM");
    EXPECT_TRUE(fs::is_regular_file(data) && fs::file_size(data) > 0);
}

// Saving into a folder that does not exist must fail on every screen. lastSavedFileName is reset
// to "earlier.rtf" before each save to show that a failed save leaves it alone.
TEST_F(DocumentSaves, AFailedSaveNamesTheReasonAndThePathInEveryKind) {
    const fs::path missing = root / "no such folder";
    for (const SaveKind& kind : SaveKinds()) {
        SCOPED_TRACE(kind.what);
        ui::CommandButton& save = kind.open(program);
        state().lastSavedFileName = "earlier.rtf";
        backend.messages.clear();
        const fs::path target = missing / (kind.type == 2 ? "sheet.bmp" : "sheet.rtf");
        Press(save, target, kind.type);
        ASSERT_EQ(backend.messages.size(), 1u);
        const std::string& prompt = backend.messages[0].prompt;
        // The single message must name both the target path and the reason, "Path not found (error
        // 76)".
        EXPECT_NE(prompt.find(" not saved to " + target.string() + ": Path not found (error 76)."),
                  std::string::npos)
            << prompt;
        EXPECT_EQ(state().lastSavedFileName, "earlier.rtf");
        // No file is left open after the failure.
        EXPECT_EQ(state().files.OpenCount(), 0);
    }
    // No save creates the missing folder on its way to failing.
    EXPECT_FALSE(fs::exists(missing));
}

// A name typed without an extension must get ".bmp" for file type 2 and ".rtf" for any other type.
TEST_F(DocumentSaves, ATypedNameGetsTheLowerCaseExtensionOfItsTypeOnEveryScreen) {
    const fs::path folder = root / "save";
    fs::create_directories(folder);
    int n = 0;
    for (const SaveKind& kind : SaveKinds()) {
        SCOPED_TRACE(kind.what);
        ui::CommandButton& save = kind.open(program);
        const std::string stem = "typed" + std::to_string(++n);
        Press(save, folder / stem, kind.type);
        EXPECT_TRUE(backend.messages.empty());
        EXPECT_EQ(state().lastSavedFileName, (folder / (stem + (kind.type == 2 ? ".bmp" : ".rtf"))).string());
        // The dialog just shown must have asked to confirm overwrites and must have opened in
        // folder.
        EXPECT_EQ(backend.saveDialogs.back().flags & ui::cdlOFNOverwritePrompt, ui::cdlOFNOverwritePrompt);
        EXPECT_EQ(backend.saveDialogs.back().initDir, folder);
    }
}

// The program run in a child process with the file-size limit of `ulimit -f 100` and the signal of
// that limit at its default, which ends a process that writes past it.
TEST(FileSizeLimit, ProcessingAPartNumberPastTheLimitSaysWhyAndLeavesNoScratchFile) {
    // The child process builds its own Program, so it gets its own install folder instead of the
    // fixture's root.
    ScratchFolder install{"tmm-size-limit-"};
    for (const char* part : {"Data Tables", "overlays", "icons"})  // icons: the main menu's pictures
        fs::copy(fs::path(TMM_CONTENT_DIR) / part, install.path() / part, fs::copy_options::recursive);
    // The pipe carries the child's messages to the parent, because the child's backend is gone
    // once it exits.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        // With SIGXFSZ at its default, any write past the limit ends the child by signal, which
        // the parent checks for below.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // 100 * 1024 bytes matches `ulimit -f 100`, which counts in 1024-byte blocks. The hard
        // limit read by getrlimit is kept as it was.
        limit.rlim_cur = 100 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The block makes Program and the backend be destroyed, along with anything they write
        // when they close, before the messages are sent and the child exits.
        std::string said;
        {
            rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
            ui::HeadlessBackend backend;
            Program program{backend, rt::InstallFolder(install.path()), &clock};
            program.state().units.unitSystem = "US";
            ApplyUnitSystem(program.state().units, "US");
            program.state().bearing.partNumber = "K10013CP0";
            catalogue::ProcessCurrentPartNumber(program);
            for (const auto& m : backend.messages) said += m.title + " | " + m.prompt + "\n";
        }
        // The child exits with status 3 if the pipe took only part of the text. _exit skips the
        // forked copy's atexit handlers and test teardown.
        const ssize_t written = ::write(pipeEnds[1], said.data(), said.size());
        ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[4096];
    // read returns 0 only when every write end is closed. That is why the parent closed its own
    // write end first: EOF then comes when the child exits.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A signal here means the program wrote past the file-size limit instead of failing the write.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // rfind with a position of 0 is a starts-with check: the text must begin with the error-75
    // prompt naming a file too large inside the install folder.
    EXPECT_EQ(said.rfind("Please contact Velmar with 75 | Path/File access error (File too large: " +
                             install.path().string() + "/",
                         0),
              0u)
        << said;
    // Exactly one newline means exactly one message was shown.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(FilesUnder(install.path(), ".partial").empty());
    // A processing run that fails must not leave a DATA.RTF behind.
    EXPECT_FALSE(fs::exists(install.path() / "DATA.RTF"));
}

}  // namespace
}  // namespace tmm::testing
