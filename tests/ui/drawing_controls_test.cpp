// Picture boxes, the vertical scroll bar and the common dialog on the headless backend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/headless.h"
#include "ui/picture_box.h"
#include "support/files.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

// A form whose event handlers each append one line to log, so the tests can compare both the order
// of events and their values as plain strings.
class DrawingForm : public Form {
public:
    explicit DrawingForm(App& a) : Form(a, "Drawing") {
        Picture1.Move(0, 0, 8500, 11000);
        // Coordinates arrive already in the canvas's scale, and std::to_string prints a double
        // with six decimals, which is why the expected lines read "1.000000".
        Picture1.OnMouseDown = [this](int b, int, double x, double y) {
            log.push_back("down " + std::to_string(b) + " " + std::to_string(x) + " " + std::to_string(y));
        };
        Picture1.OnMouseUp = [this](int b, int, double, double) { log.push_back("up " + std::to_string(b)); };
        Picture1.OnClick = [this] { log.push_back("click"); };
        // Change and Scroll both log Value() as it stands when the event fires, so the log shows
        // where the bar was each time.
        VScroll1.OnChange = [this] { log.push_back("change " + std::to_string(VScroll1.Value())); };
        VScroll1.OnScroll = [this] { log.push_back("scroll " + std::to_string(VScroll1.Value())); };
    }
    PictureBox Picture1{*this, "Picture1"};
    // Picture2 is built with Picture1 as its parent, so its container() is Picture1 rather than
    // the form.
    PictureBox Picture2{Picture1, "Picture2"};  // a container holds other controls
    VScrollBar VScroll1{*this, "VScroll1"};
    CommonDialog CommonDialog1{*this, "CommonDialog1"};
    std::vector<std::string> log;
};

class DrawingControls : public ::testing::Test {
protected:
    HeadlessBackend backend;
    App app{backend};
    DrawingForm& form() { return app.form<DrawingForm>(); }
};

// After the resize the device is 17000 by 22000 twips, and Scale(0, 11, 8.5, 0) puts 0 on the
// left, 8.5 on the right, 11 at the top and 0 at the bottom. So x = 2000 / 17000 * 8.5 = 1 and y =
// 11 - 4000 / 22000 * 11 = 9.
TEST_F(DrawingControls, PictureBoxCanvasFollowsItsSizeAndMouseComesInItsScale) {
    DrawingForm& f = form();
    f.Show();
    EXPECT_EQ(f.Picture2.container(), &f.Picture1);
    EXPECT_EQ(f.Picture1.canvas().DeviceWidth(), 8500);
    f.Picture1.Move(0, 0, 17000, 22000);
    EXPECT_EQ(f.Picture1.canvas().DeviceHeight(), 22000);
    f.Picture1.canvas().Scale(0, 11, 8.5, 0);
    f.Picture1.UserMouseDown(LeftButton, 0, 2000, 4000);  // twips from the top-left corner
    ASSERT_EQ(f.log.size(), 1u);
    EXPECT_EQ(f.log[0], "down 1 1.000000 9.000000");
}

TEST_F(DrawingControls, ReleasingTheLeftButtonOnAPictureBoxClicksIt) {
    DrawingForm& f = form();
    f.Show();
    // A left release logs "up 1" and then "click", while a right release logs only "up 2", so only
    // the left button clicks.
    f.Picture1.UserMouseUp(LeftButton, 0, 100, 100);
    f.Picture1.UserMouseUp(RightButton, 0, 100, 100);
    EXPECT_EQ(f.log, (std::vector<std::string>{"up 1", "click", "up 2"}));
    f.Picture1.SetEnabled(false);  // a disabled box hears nothing
    f.log.clear();
    f.Picture1.UserMouseUp(LeftButton, 0, 100, 100);
    EXPECT_TRUE(f.log.empty());
}

TEST_F(DrawingControls, ScrollBarFiresChangeFromCodeScrollWhileDraggingAndKeepsItsRange) {
    DrawingForm& f = form();
    f.Show();
    f.VScroll1.SetMax(500);
    f.VScroll1.SetValue(100);
    // SetValue from code fires Change; UserScroll with true, meaning still dragging, fires Scroll;
    // with false it fires Change at the clamped value, so 900 becomes Max 500.
    f.VScroll1.UserScroll(200, true);
    f.VScroll1.UserScroll(900, false);  // beyond the end: the end
    EXPECT_EQ(f.log, (std::vector<std::string>{"change 100", "scroll 200", "change 500"}));
    // Lowering Max below the current Value pulls Value down to the new Max, here from 500 to 300.
    f.VScroll1.SetMax(300);  // the value follows a shrinking range
    EXPECT_EQ(f.VScroll1.Value(), 300);
    // The unary plus turns each captureless lambda into a plain function pointer, so all three
    // share one type in the list. Each setter gets an out-of-range value: 301 against Max 300, a
    // Max of 40000, or a LargeChange of -1. Each must throw error 380.
    for (auto set : {+[](VScrollBar& b) { b.SetValue(301); }, +[](VScrollBar& b) { b.SetMax(40000); },
                     +[](VScrollBar& b) { b.SetLargeChange(-1); }}) {
        try {
            set(f.VScroll1);
            ADD_FAILURE() << "an invalid value must be refused";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), 380);
        }
    }
}

// With no queued answer the headless save dialog counts as cancelled. Without CancelError that
// only clears FileName; with it, ShowSave throws DialogCancelled. A queued answer sets both
// FileName and FilterIndex.
TEST_F(DrawingControls, CommonDialogCancelIsError32755OnlyWithCancelError) {
    DrawingForm& f = form();
    f.CommonDialog1.SetFileName("K08013TW4");
    f.CommonDialog1.ShowSave();  // cancelled, no error asked for
    EXPECT_EQ(f.CommonDialog1.FileName(), "");
    f.CommonDialog1.SetCancelError(true);
    try {
        f.CommonDialog1.ShowSave();
        ADD_FAILURE() << "cancel must raise";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::DialogCancelled);
    }
    backend.saveAnswers.push_back(FileDialogAnswer{"/tmp/x.bmp", 2});
    f.CommonDialog1.ShowSave();
    EXPECT_EQ(f.CommonDialog1.FileName(), "/tmp/x.bmp");
    EXPECT_EQ(f.CommonDialog1.FilterIndex(), 2);

    // CancelError is still set here, so the first printer answer, false, throws. The second, true,
    // copies the backend's device into PrintDevice, and both dialogs are recorded.
    backend.printAnswers = {false, true};
    EXPECT_THROW(f.CommonDialog1.ShowPrinter(), rt::RuntimeError);
    f.CommonDialog1.ShowPrinter();
    EXPECT_EQ(f.CommonDialog1.PrintDevice(), backend.printDevice);
    EXPECT_EQ(backend.printDialogs.size(), 2u);
}

// Entries come as description|pattern pairs counted from 1. An extension comes back only when the
// pattern is a single "*.ext". The wildcard "*.*", a list such as "*.rtf;*.doc", index 0, an index
// past the end, and an empty filter all give "".
TEST(SaveDialogDefaults, TheExtensionOfAFilterEntry) {
    const std::string sheet = "Rich Text File(*.rtf)|*.rtf|Bitmap File(*.bmp)|*.bmp";
    EXPECT_EQ(FilterExtension(sheet, 1), ".rtf");
    EXPECT_EQ(FilterExtension(sheet, 2), ".bmp");
    EXPECT_EQ(FilterExtension(sheet, 3), "");  // no such entry
    EXPECT_EQ(FilterExtension(sheet, 0), "");
    EXPECT_EQ(FilterExtension("", 1), "");
    EXPECT_EQ(FilterExtension("All Files(*.*)|*.*", 1), "");
    EXPECT_EQ(FilterExtension("Documents|*.rtf;*.doc", 1), "");
    EXPECT_EQ(FilterExtension("Bearing File|*.bbg|Text|*.txt", 2), ".txt");
}

// SaveStartFolder makes the wanted folder when it is missing and returns it. A second call finds
// it there and still leaves it empty. When the path is a file, or lies under one, it returns the
// fallback folder instead.
TEST(SaveDialogDefaults, StartFolderIsMadeWhenMissingAndFallsBackWhenItCannotBeWritten) {
    ScratchFolder scratch{"tmm-save-start-"};
    const std::filesystem::path documents = scratch.path() / "Documents";
    std::filesystem::create_directories(documents);
    const auto wanted = scratch.path() / "install" / "save";
    EXPECT_EQ(SaveStartFolder(wanted, documents), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_EQ(SaveStartFolder(wanted, documents), wanted);  // there already
    EXPECT_TRUE(std::filesystem::is_empty(wanted));          // the write test leaves nothing
    // A file where the folder should be, or under which none can be made.
    WriteBytes(scratch.path() / "blocked", "x");
    EXPECT_EQ(SaveStartFolder(scratch.path() / "blocked", documents), documents);
    EXPECT_EQ(SaveStartFolder(scratch.path() / "blocked" / "save", documents), documents);
}

// A name the write test could take is no sign of a read-only folder: what a program of the same
// process number (in a sandbox of its own) left there, or is making just then, stays as it is.
TEST(SaveDialogDefaults, AFileLeftAtAWriteTestsNameIsNoReadOnlyFolder) {
    ScratchFolder scratch{"tmm-save-start-"};
    const std::filesystem::path documents = scratch.path() / "Documents";
    std::filesystem::create_directories(documents);
    const auto wanted = scratch.path() / "save";
    // The write test's name includes this process's id, so a file left at that exact name has to
    // be dealt with. The test checks that it is neither removed nor overwritten, and that it does
    // not send the call to the fallback.
    const std::string left = ".tmm-write-test-" + std::to_string(::getpid());
    WriteBytes(wanted / left, "another program's");
    EXPECT_EQ(SaveStartFolder(wanted, documents), wanted);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(wanted)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{left});
    EXPECT_EQ(ReadBytes(wanted / left), "another program's");
}

// A typed name without an extension gets the chosen filter's extension. A name that already has
// any extension keeps it, even "sheet.v2" under the Bitmap filter.
TEST_F(DrawingControls, ANameWithoutExtensionGetsTheOneOfTheFileTypeChosen) {
    ScratchFolder scratch{"tmm-save-ext-"};
    backend.documentsFolder = scratch.path();
    DrawingForm& f = form();
    f.CommonDialog1.SetFilter("Rich Text File(*.rtf)|*.rtf|Bitmap File(*.bmp)|*.bmp");
    f.CommonDialog1.SetDefaultExt(".rtf");
    struct Case {
        const char* typed;
        int filter;
        const char* saved;
    };
    for (const Case& c : {Case{"K08013TW4", 2, "K08013TW4.bmp"}, Case{"K08013TW4", 1, "K08013TW4.rtf"},
                          Case{"sheet.rtf", 2, "sheet.rtf"}, Case{"sheet.v2", 2, "sheet.v2"}}) {
        SCOPED_TRACE(c.typed);
        backend.saveAnswers.push_back(FileDialogAnswer{scratch.path() / c.typed, c.filter});
        f.CommonDialog1.ShowSave();
        EXPECT_EQ(f.CommonDialog1.FileName(), (scratch.path() / c.saved).string());
    }
    // A filter of no single extension, or none: the default extension, with or without its dot.
    f.CommonDialog1.SetFilter("");
    // With no filter, DefaultExt is used instead. It is given here without its dot, and the saved
    // name still gets ".bbg".
    f.CommonDialog1.SetDefaultExt("bbg");
    backend.saveAnswers.push_back(FileDialogAnswer{scratch.path() / "bearing", 1});
    f.CommonDialog1.ShowSave();
    EXPECT_EQ(f.CommonDialog1.FileName(), (scratch.path() / "bearing.bbg").string());
}

// With no InitDir set, the save dialog's start folder and the printer dialog's PDF folder both
// come from the backend's documents folder.
TEST_F(DrawingControls, DialogsStartInTheDocumentsFolderWithoutAnInstallation) {
    ScratchFolder scratch{"tmm-save-docs-"};
    backend.documentsFolder = scratch.path();
    DrawingForm& f = form();
    f.CommonDialog1.ShowSave();
    f.CommonDialog1.ShowPrinter();
    ASSERT_EQ(backend.saveDialogs.size(), 1u);
    EXPECT_EQ(backend.saveDialogs[0].initDir, scratch.path());
    ASSERT_EQ(backend.printDialogs.size(), 1u);
    EXPECT_EQ(backend.printDialogs[0].pdfFolder, scratch.path());
    // An InitDir given is made and used.
    f.CommonDialog1.SetInitDir(scratch.path() / "reports");
    // The second save dialog records the "reports" InitDir as its start folder.
    f.CommonDialog1.ShowSave();
    EXPECT_EQ(backend.saveDialogs[1].initDir, scratch.path() / "reports");
}

}  // namespace
}  // namespace tmm::testing
