// Each kind of save, with its scratch file's name replaced by a link to a private file of the
// user's as soon as the file is made (what another user of a shared folder can do): the save
// fails and says so in words, the private file and the file saved before stay as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/part_number_processor.h"
#include "report/report_files.h"
#include "report/rtf_text.h"
#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "shell/bbg_export.h"
#include "shell/settings_file.h"
#include "support/files.h"
#include "support/recording_messages.h"
#include "ui/bitmap_file.h"

namespace fs = std::filesystem;

namespace tmm::testing {
namespace {

struct SilentUi : catalogue::ProcessorUi {
    int MsgBox(const std::string&, int, const std::string&) override { return msgbox::Ok; }
    void ShowPartNumberEntry() override {}
    void SetMainMenuPartNumber(const std::string&) override {}
};

// While it lives, the scratch file of `target` is replaced by a link to `privateFile` once made.
class LinkInPlaceOfTheScratchFile {
public:
    LinkInPlaceOfTheScratchFile(const fs::path& target, const fs::path& privateFile) {
        rt::SetStagingHookForTesting([=](rt::StagingMoment moment, const fs::path& scratch) {
            if (moment != rt::StagingMoment::Made || !scratch.filename().string().starts_with(target.filename().string() + ".~"))
                return;
            ::unlink(scratch.c_str());
            ASSERT_EQ(::symlink(privateFile.c_str(), scratch.c_str()), 0);
        });
    }
    ~LinkInPlaceOfTheScratchFile() { rt::SetStagingHookForTesting({}); }
};

TEST(ReplacedScratchSaves, EachKindOfSaveWritesOnlyItsOwnFileAndSaysItWasReplaced) {
    ScratchFolder top{"tmm-replaced-saves-"};
    const fs::path install = top.path() / "install", privateFile = top.path() / "mine" / "private.txt";
    fs::create_directories(install);
    fs::copy(fs::path(TMM_CONTENT_DIR) / "Data Tables", install / "Data Tables", fs::copy_options::recursive);
    WriteBytes(privateFile, "private");
    State state{rt::InstallFolder(install)};
    state.units.unitSystem = "METRIC";
    ApplyUnitSystem(state.units, "METRIC");
    SilentUi ui;
    state.bearing.partNumber = "K10013CP0";
    catalogue::ProcessPartNumber(state, ui, state.bearing.partNumber, [](State&, const catalogue::ProcessingRun&) {});

    // Each save, and what it said of its failure (a raised error's description or its message).
    const auto raised = [](const std::function<void()>& save) -> std::string {
        try {
            save();
        } catch (const rt::RuntimeError& e) {
            return e.description();
        }
        return "saved";
    };
    RecordingMessagePort messages;
    const auto said = [&](bool saved) { return saved || messages.boxes.empty() ? "saved" : messages.boxes.back().prompt; };
    struct Kind {
        const char* name;
        fs::path replaced;  // the file whose scratch name is replaced
        std::function<std::string()> save;
    };
    const std::vector<Kind> kinds = {
        {"document and data file", install / "Form.VLM",
         [&] {
             return raised([&] {
                 report::WriteReportFiles(state, {{install / "Form.rtf", [&] { state.files.PrintLine(report::kRtfFile, "{\\rtf1 form}"); }},
                                                  {install / "Form.VLM", [&] { state.files.PrintLine(report::kRtfFile, "K10013CP0"); }}});
             });
         }},
        {"export", install / "K10013CP0.bbg", [&] { return said(shell::CreateBbgFile(state, install / "K10013CP0.bbg", messages)); }},
        {"bitmap", install / "sheet.bmp",
         [&] { return raised([&] { ui::SaveBitmapFile(install / "sheet.bmp", {2, 1, {0xFFFFFF, 0}}); }); }},
        {"settings", install / "SETTINGS.INI", [&] { return said(shell::SaveSettingsFile(state, messages)); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        for (const char* name : {"Form.rtf", "Form.VLM", "K10013CP0.bbg", "sheet.bmp", "SETTINGS.INI"})
            WriteBytes(install / name, "saved before");
        {
            const LinkInPlaceOfTheScratchFile link(kind.replaced, privateFile);
            EXPECT_NE(kind.save().find(kind.replaced.string() + " was replaced by another program while it was saved"),
                      std::string::npos)
                << (messages.boxes.empty() ? "" : messages.boxes.back().prompt);
        }
        EXPECT_EQ(ReadBytes(privateFile), "private");
        for (const char* name : {"Form.rtf", "Form.VLM", "K10013CP0.bbg", "sheet.bmp", "SETTINGS.INI"})
            EXPECT_EQ(ReadBytes(install / name), "saved before") << name;
        // Nothing of the save is left; the link another put there is not the program's to remove.
        int scratch = 0;
        for (const auto& e : fs::directory_iterator(install))
            if (e.path().filename().string().ends_with(".partial")) {
                EXPECT_TRUE(e.is_symlink()) << e.path();
                fs::remove(e.path());
                ++scratch;
            }
        EXPECT_EQ(scratch, 1);
    }
}

}  // namespace
}  // namespace tmm::testing
