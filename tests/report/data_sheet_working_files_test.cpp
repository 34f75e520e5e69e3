// The data sheet's working files as the viewer and its Save read them: whatever stands in their
// place (a FIFO, a folder, an empty file, a file too large), nothing waits on it, and nothing is
// saved or shown as if it were the sheet; the message names the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/screens/processor_screens.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "runtime/files.h"
#include "shared/unit_settings.h"
#include "support/program_fixture.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

class SheetWorkingFiles : public ProgramTest {
protected:
    SheetWorkingFiles() {
        CopyContent("Data Tables");
        CopyContent("overlays");
        CopyContent("pictures");
        state().units.unitSystem = "US";
        ApplyUnitSystem(state().units, "US");
        state().bearing.partNumber = "K10013XP0";
        catalogue::ProcessCurrentPartNumber(program);
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

struct StandIn {
    std::string what;
    std::function<void(const fs::path& file)> plant;
    std::string says;  // part of the message
};

std::vector<StandIn> StandIns() {
    return {
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
        {"a file too large to read",
         [](const fs::path& f) {
             WriteBytes(f, "");
             fs::resize_file(f, 6ull << 30);  // sparse: no disk space taken
         },
         "too large"},
    };
}

TEST_F(SheetWorkingFiles, SaveAsRtfNeverSavesWhatIsNotTheSheetAndSaysWhy) {
    std::vector<StandIn> cases = StandIns();
    cases.push_back({"an empty file", [](const fs::path& f) { WriteBytes(f, ""); }, "empty"});
    for (const StandIn& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path document = root / "DATA.RTF";
        fs::remove_all(document);
        c.plant(document);
        report::ShowDataSheetViewer(program);
        backend.messages.clear();
        const fs::path target = root / "saved.rtf";
        backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 1});
        program.form<report::Form17>().Command3.Click();
        ASSERT_EQ(backend.messages.size(), 1u);
        const std::string& prompt = backend.messages[0].prompt;
        EXPECT_TRUE(Has(prompt, "not saved")) << prompt;
        EXPECT_TRUE(Has(prompt, c.says)) << prompt;
        EXPECT_TRUE(Has(prompt, document.string())) << prompt;
        EXPECT_FALSE(fs::exists(target));
        EXPECT_TRUE(FilesUnder(root, ".partial").empty());
        program.form<report::Form17>().Command1.Click();
    }
}

TEST_F(SheetWorkingFiles, TheViewerNeverWaitsOnItsDrawingFileAndSaysItCannotBeRead) {
    for (const StandIn& c : StandIns()) {
        SCOPED_TRACE(c.what);
        const fs::path log = root / "CONDENSED.DAT";
        fs::remove_all(log);
        c.plant(log);
        backend.messages.clear();
        report::ShowDataSheetViewer(program);
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_TRUE(Has(backend.messages[0].prompt, "CONDENSED.DAT cannot be read")) << backend.messages[0].prompt;
        program.form<report::Form17>().Command1.Click();
    }
}

// A page on which no sheet could be drawn is not saved as a picture of the sheet: the save says why.
TEST_F(SheetWorkingFiles, ABitmapOfAPageWithoutItsSheetIsNotSaved) {
    const fs::path log = root / "CONDENSED.DAT";
    const std::vector<StandIn> cases = {
        {"no drawing file", [](const fs::path&) {}, "CONDENSED.DAT is missing"},
        {"a folder at the drawing file", [](const fs::path& f) { fs::create_directory(f); },
         "CONDENSED.DAT cannot be read"},
        {"no working folder", [this](const fs::path&) { state().folders.work.clear(); },
         "no folder for its working files"},
    };
    for (const StandIn& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(log);
        c.plant(log);
        report::ShowDataSheetViewer(program);
        backend.messages.clear();
        const fs::path target = root / "sheet.bmp";
        backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 2});
        program.form<report::Form17>().Command3.Click();
        ASSERT_EQ(backend.messages.size(), 1u);
        const std::string& prompt = backend.messages[0].prompt;
        EXPECT_TRUE(Has(prompt, "The data sheet was not saved to " + target.string() + ": ")) << prompt;
        EXPECT_TRUE(Has(prompt, c.says)) << prompt;
        EXPECT_FALSE(Has(prompt, "..")) << prompt;
        EXPECT_FALSE(fs::exists(target));
        program.form<report::Form17>().Command1.Click();
    }
}

// What stands at names the sheet's scratch files could take (a FIFO, another's file) is passed
// over, never opened: nothing waits on it and nothing of it is changed.
TEST_F(SheetWorkingFiles, ASheetIsWrittenPastWhatStandsAtItsScratchNames) {
    // The names of this process's first calls, as scratch names were once counted.
    const std::string stem = ".~" + std::to_string(rt::ProcessNumber()) + "-" + rt::MachineTag() + "-";
    // Another's files at the first names, FIFOs at those after them, for both of the sheet's files.
    std::vector<fs::path> fifos, files;
    for (unsigned k = 1; k <= 25; ++k) {
        const std::string ending = stem + std::to_string(k) + ".partial";
        for (const char* name : {"CONDENSED.DAT", "DATA.RTF"}) {
            const fs::path taken = root / (name + ending);
            if (k <= 5) {
                WriteBytes(taken, "another program's");
                files.push_back(taken);
            } else {
                ASSERT_EQ(::mkfifo(taken.c_str(), 0600), 0);
                fifos.push_back(taken);
            }
        }
    }
    backend.messages.clear();
    state().bearing.partNumber = "K06013CP0";
    catalogue::ProcessCurrentPartNumber(program);
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root / "DATA.RTF")));
    EXPECT_TRUE(Has(ReadBytes(root / "DATA.RTF"), "K06013CP0"));
    for (const fs::path& f : fifos) EXPECT_TRUE(fs::is_fifo(fs::symlink_status(f))) << f;
    for (const fs::path& f : files) EXPECT_EQ(ReadBytes(f), "another program's") << f;
    report::ShowDataSheetViewer(program);
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
}

// Without a folder for working files (said at start-up), the viewer says why it has no sheet, and
// a save of the document says why it was not saved, as every failed save does.
TEST_F(SheetWorkingFiles, WithoutAWorkingFolderTheViewerSaysWhyItShowsNoSheet) {
    state().folders.work.clear();
    backend.messages.clear();
    report::ShowDataSheetViewer(program);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_TRUE(Has(backend.messages[0].prompt, "no folder for its working files")) << backend.messages[0].prompt;
    EXPECT_FALSE(backend.ended);
    EXPECT_EQ(backend.messages[0].title, "Drawing Display");

    const fs::path target = root / "sheet.rtf";
    backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 1});
    program.form<report::Form17>().Command3.Click();
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[1].title, "Save Data Sheet");
    EXPECT_TRUE(Has(backend.messages[1].prompt, "The data sheet was not saved to " + target.string() + ": "))
        << backend.messages[1].prompt;
    EXPECT_TRUE(Has(backend.messages[1].prompt, "no folder for its working files")) << backend.messages[1].prompt;
    EXPECT_FALSE(fs::exists(target));

    // Print says so as a failed print does, and the program goes on.
    program.form<report::Form17>().Command4.Click();
    ASSERT_EQ(backend.messages.size(), 3u);
    EXPECT_EQ(backend.messages[2].title, "Print Data Sheet");
    EXPECT_TRUE(Has(backend.messages[2].prompt, "The data sheet was not printed: ")) << backend.messages[2].prompt;
    EXPECT_TRUE(Has(backend.messages[2].prompt, "no folder for its working files")) << backend.messages[2].prompt;
    EXPECT_FALSE(backend.ended);
}

}  // namespace
}  // namespace tmm::testing
