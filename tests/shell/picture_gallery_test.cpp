// The picture gallery over its folder: opening on START.JPG, choosing, viewing, and what happens
// when the folder or a picture is missing.
#include <gtest/gtest.h>

#include "shell/screens/form3_main_menu.h"
#include "support/program_fixture.h"
#include "shell/screens/form29_picture_gallery.h"

namespace tmm::testing {
using namespace ::tmm::shell;
namespace {

// Each test starts with a pictures folder holding two bitmaps and one non-picture file, and with
// the main menu shown so tests can check which form becomes active again.
class GalleryTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        WriteBitmap("quorvels Pictures/START.JPG", 1234, 393);  // 18510 x 5895 twips
        WriteBitmap("quorvels Pictures/tall.bmp", 200, 600);    // 3000 x 9000 twips
        // This file is listed like the pictures but cannot be loaded as one, which drives the
        // not-a-picture message test.
        install.Write("quorvels Pictures/notes.txt", "not a picture");
        menu = &program.form<shell::Form3>();
        menu->Show();
    }
    Form29& Gallery() { return program.form<Form29>(); }
    // Finds a file's list position by exact name, or returns -1, so the tests do not depend on the
    // order the list uses.
    int IndexOf(const std::string& name) {
        for (int i = 0; i < Gallery().File1.ListCount(); ++i)
            if (Gallery().File1.List(i) == name) return i;
        return -1;
    }
    shell::Form3* menu = nullptr;
};

TEST_F(GalleryTest, OpensOnStartPictureFittedIntoTheBox) {
    Gallery().Show();
    EXPECT_TRUE(Gallery().Visible());
    EXPECT_EQ(program.state().info.customPictureFile, "START.JPG");
    // The expected sizes are those of fitting 18510 x 5895 into a 9255 x 5895 box. The width
    // scale, 9255/18510 = 0.5, is smaller than the height scale of 1, so both sides take 0.5 and
    // give 9255 x 2947.5.
    EXPECT_DOUBLE_EQ(Gallery().FittedWidth(), 9255);
    EXPECT_DOUBLE_EQ(Gallery().FittedHeight(), 2947.5);
    EXPECT_EQ(Gallery().Image1.picture().file.filename().string(), "START.JPG");
    EXPECT_EQ(Gallery().Image1.Left(), 0);
    EXPECT_EQ(Gallery().Image1.Top(), 0);
    // Every file of the folder is listed, by name.
    ASSERT_EQ(Gallery().File1.ListCount(), 3);
    // The expected order is alphabetical ignoring case; plain byte order would put START.JPG
    // first.
    EXPECT_EQ(Gallery().File1.List(0), "notes.txt");
    EXPECT_EQ(Gallery().File1.List(1), "START.JPG");
    EXPECT_EQ(Gallery().File1.List(2), "tall.bmp");
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(GalleryTest, ClickOnlyChoosesViewAndDoubleClickShow) {
    Gallery().Show();
    // Selecting a file only records its name in the program state. The box keeps START.JPG until
    // View or a double-click loads the choice.
    Gallery().File1.UserSelect(IndexOf("tall.bmp"));
    EXPECT_EQ(program.state().info.customPictureFile, "tall.bmp");
    EXPECT_EQ(Gallery().Image1.picture().file.filename().string(), "START.JPG");
    Gallery().Command2.Click();
    EXPECT_EQ(Gallery().Image1.picture().file.filename().string(), "tall.bmp");
    // For 3000 x 9000 in the same box, the height scale 5895/9000 = 0.655 beats the width scale
    // 3.085, so the picture becomes 1965 x 5895.
    EXPECT_DOUBLE_EQ(Gallery().FittedWidth(), 1965);
    EXPECT_DOUBLE_EQ(Gallery().FittedHeight(), 5895);
    EXPECT_EQ(Gallery().Image1.Left(), 0);  // the gallery keeps the box's corner

    Gallery().File1.UserSelect(IndexOf("START.JPG"));
    Gallery().File1.DblClick();
    EXPECT_EQ(Gallery().Image1.picture().file.filename().string(), "START.JPG");
    EXPECT_EQ(Gallery().MousePointer(), ui::PointerDefault);
}

TEST_F(GalleryTest, NotAPictureIsReportedAndTheGalleryStays) {
    Gallery().Show();
    Gallery().File1.UserSelect(IndexOf("notes.txt"));
    Gallery().File1.DblClick();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].prompt.find("notes.txt"), std::string::npos);
    // The failed load leaves the box empty instead of keeping START.JPG, and the gallery stays
    // open.
    EXPECT_TRUE(Gallery().Image1.picture().IsEmpty());
    EXPECT_TRUE(Gallery().Visible());
    EXPECT_FALSE(program.Ended());
}

TEST_F(GalleryTest, NoChosenFileAsksForOne) {
    Gallery().Show();
    program.state().info.customPictureFile.clear();  // as File > New leaves it
    // With no name chosen, View asks for one instead of trying a load.
    Gallery().Command2.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt, "Please select a drawing from the file list");
    EXPECT_EQ(backend.messages[0].title, "No Drawing Chosen");
}

TEST_F(GalleryTest, ComingBackReturnsToStartPicture) {
    Gallery().Show();
    Gallery().File1.UserSelect(IndexOf("tall.bmp"));
    Gallery().File1.DblClick();
    menu->Show();  // another window becomes active
    // Showing the gallery again reloads START.JPG, so the picture the user viewed before is not
    // kept.
    Gallery().Show();
    EXPECT_EQ(Gallery().Image1.picture().file.filename().string(), "START.JPG");
}

TEST_F(GalleryTest, MissingStartPictureDoesNotStopTheGallery) {
    // Only the start picture's load fails here. The gallery still opens, the message names the
    // file, and nothing is fitted.
    std::filesystem::remove(root / "quorvels Pictures" / "START.JPG");
    Gallery().Show();
    EXPECT_TRUE(Gallery().Visible());
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].prompt.find("START.JPG"), std::string::npos);
    EXPECT_EQ(Gallery().FittedWidth(), 0);
}

TEST_F(GalleryTest, MissingFolderReturnsToTheMainMenuWithoutMessage) {
    // Without the folder the gallery does not stay up and shows no message; the main menu is left
    // active.
    std::filesystem::remove_all(root / "quorvels Pictures");
    Gallery().Show();
    EXPECT_FALSE(Gallery().Visible());
    EXPECT_EQ(program.ActiveForm(), menu);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(GalleryTest, MainMenuButtonHidesAndCloseBoxUnloads) {
    Gallery().Show();
    // Command1 only hides the gallery and it stays loaded; the close box unloads it.
    Gallery().Command1.Click();
    EXPECT_FALSE(Gallery().Visible());
    EXPECT_EQ(program.ActiveForm(), menu);
    Gallery().Show();
    Gallery().Close();
    EXPECT_FALSE(program.IsLoaded<Form29>());
}

// This reads the real content folder, not the test install, so a shipped START.JPG that is missing
// or unreadable fails here.
TEST(ShippedGallery, FolderHoldsStartPicture) {
    auto folder = std::filesystem::path(TMM_CONTENT_DIR) / "quorvels Pictures";
    ui::Picture start = ui::LoadPicture(folder / "START.JPG");
    EXPECT_GT(start.widthPx, 0);
    EXPECT_GT(start.heightPx, 0);
}

}  // namespace
}  // namespace tmm::testing
