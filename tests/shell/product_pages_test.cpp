// The Bearing Types pages, the Wispal series sheet, the training show and picture fitting.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form2_document_viewer.h"
#include "support/program_fixture.h"
#include "support/stand_in_helper.h"
#include "shell/screens/bearing_types_menu.h"
#include "shell/screens/form5_training_show.h"
#include "shell/screens/form7_product_page.h"
#include "shell/screens/form8_series_sheet.h"
#include "shell/picture_fit.h"
#include "ui/picture.h"

namespace tmm::testing {
using namespace ::tmm::shell;
namespace {

// Each case uses the smaller of boxW/w and boxH/h for both sides. The wide case takes 0.5 by
// width. The tall 4000 x 11790 takes 5895/11790 = 0.5 by height, giving 2000 x 5895. The small 900
// x 600 takes min(10.06, 8.625), so it is enlarged to 7762.5 x 5175. The exact case takes 1.
TEST(PictureFit, FillsTheBoxInOneDirectionKeepingProportions) {
    struct Case {
        double w, h, boxW, boxH, wantW, wantH;
    };
    const Case cases[] = {
        {18510, 5895, 9255, 5895, 9255, 2947.5},  // wide: full width
        {4000, 11790, 9255, 5895, 2000, 5895},    // tall: full height
        {900, 600, 9050, 5175, 7762.5, 5175},     // small: enlarged
        {9050, 5175, 9050, 5175, 9050, 5175},     // exact
    };
    for (const auto& c : cases) {
        FittedSize f = FitPictureInBox(c.w, c.h, c.boxW, c.boxH);
        EXPECT_DOUBLE_EQ(f.width, c.wantW) << c.w << " x " << c.h;
        EXPECT_DOUBLE_EQ(f.height, c.wantH) << c.w << " x " << c.h;
    }
}

// A zero width or height would put a zero under one of the ratios. For every such input the fit
// returns 0 x 0 instead.
TEST(PictureFit, PictureWithoutSizeIsNotDividedBy) {
    for (auto [w, h] : {std::pair{0.0, 0.0}, {0.0, 500.0}, {500.0, 0.0}}) {
        FittedSize f = FitPictureInBox(w, h, 9255, 5895);
        EXPECT_EQ(f.width, 0);
        EXPECT_EQ(f.height, 0);
    }
}

// Product finds a product line by its menu caption and throws if none matches, so a renamed
// caption fails the test loudly. Plain is the first line of the list and is used as a page without
// a data sheet.
class ProductPageTest : public ProgramTest {
protected:
    const ProductLine& Product(const std::string& caption) {
        for (const auto& p : BearingTypeProducts())
            if (p.menuCaption == caption) return p;
        throw std::runtime_error("no product " + caption);
    }
    const ProductLine& Plain() { return BearingTypeProducts().front(); }
    Form7& Page() { return program.form<Form7>(); }
};

// With the sheet installed, loading the Wispal page links Form8 to it, which retitles Form8, and
// keeps More Information visible.
TEST_F(ProductPageTest, WispalPageWithItsSheetKeepsMoreInformationAndOpensTheSheet) {
    CopyContent("bearing pictures/manywispals.JPG");
    CopyContent("training/Wispal Bearings.xls");
    BearingTypesItem_Click(program, Product("Wispal"));
    EXPECT_TRUE(Page().Visible());
    EXPECT_EQ(Page().Caption(), "Other Velmar Bearings - Wispal Series");
    EXPECT_TRUE(Page().Command1.Visible());
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(program.form<Form8>().Caption(), "Wispal Series data Tables");
    EXPECT_TRUE(backend.openedDocuments.empty());  // linking does not open the sheet yet

    // Only pressing the button hands the sheet to the opener. Form8 stays hidden throughout.
    Page().Command1.Click();
    ASSERT_EQ(backend.openedDocuments.size(), 1u);
    EXPECT_EQ(backend.openedDocuments[0].filename().string(), "Wispal Bearings.xls");
    EXPECT_FALSE(program.form<Form8>().Visible());  // the container is never seen
}

// Without the sheet the link fails while the page loads. One OK-only message is shown, the button
// is hidden, and Form8 keeps its default caption "data".
TEST_F(ProductPageTest, WispalPageWithoutItsSheetSaysSoAndHidesMoreInformation) {
    CopyContent("bearing pictures/manywispals.JPG");
    BearingTypesItem_Click(program, Product("Wispal"));
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt, "Cannot link to Microsoft Excell");
    EXPECT_EQ(backend.messages[0].title, "Cannot Display Wispal Tables");
    EXPECT_EQ(backend.messages[0].buttons, ui::OkOnly);
    EXPECT_TRUE(Page().Visible());
    EXPECT_FALSE(Page().Command1.Visible());
    EXPECT_EQ(program.form<Form8>().Caption(), "data");
}

TEST_F(ProductPageTest, SheetGoneOrWithoutProgramWhenMoreInformationIsPressed) {
    CopyContent("training/Wispal Bearings.xls");
    BearingTypesItem_Click(program, Product("Wispal"));
    // This is set after the page has loaded, so the link succeeds and only the open fails.
    backend.noDocumentProgram = true;
    Page().Command1.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    // Words that name the file, under a title that says what failed (never a bare error number).
    EXPECT_EQ(backend.messages[0].prompt,
              "No program could open the Wispal series data tables " +
                  (root / "training" / "Wispal Bearings.xls").string() + ".");
    EXPECT_EQ(backend.messages[0].title, "Cannot Display Wispal Tables");
    EXPECT_FALSE(program.form<Form8>().Visible());
    // The file is removed after linking, and the next press gives the link message, not the open
    // message. So the file's presence is checked again on each press, and the program keeps
    // running through both failures.
    std::filesystem::remove(root / "training" / "Wispal Bearings.xls");
    backend.noDocumentProgram = false;
    Page().Show();
    Page().Command1.Click();
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[1].prompt, "Cannot link to Microsoft Excell");
    EXPECT_FALSE(program.Ended());
}

// The opener answers only after More Information has returned: its failure is told then, with
// the same words, once.
TEST_F(ProductPageTest, ASheetThatNoProgramOpensIsToldWhenTheOpenerAnswers) {
    CopyContent("training/Wispal Bearings.xls");
    BearingTypesItem_Click(program, Product("Wispal"));
    Page().Command1.Click();
    // Opening here only queues a failure callback instead of reporting at once, so nothing is
    // shown and Form8 stays hidden until the callback runs.
    ASSERT_EQ(backend.documentFailures.size(), 1u);
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_FALSE(program.form<Form8>().Visible());
    // Running the queued callback delivers the opener's answer, which yields exactly one message
    // with the same words as the immediate failure.
    backend.documentFailures[0]();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt,
              "No program could open the Wispal series data tables " +
                  (root / "training" / "Wispal Bearings.xls").string() + ".");
    EXPECT_EQ(backend.messages[0].title, "Cannot Display Wispal Tables");
}

// Loading the plain page after the Wispal page must hide the button again, so the page does not
// carry over Wispal's state.
TEST_F(ProductPageTest, PlainPageAfterTheWispalPageHasNoMoreInformationButton) {
    CopyContent("training/Wispal Bearings.xls");
    BearingTypesItem_Click(program, Product("Wispal"));
    ASSERT_TRUE(Page().Command1.Visible());
    BearingTypesItem_Click(program, Plain());
    EXPECT_FALSE(Page().Command1.Visible());
    EXPECT_EQ(Page().Caption(), "Other Velmar Bearings - " + Plain().seriesName);
    // The test install holds no picture for this line, so the page appends a note naming the
    // expected path, written with backslashes after root.
    EXPECT_EQ(Page().Text1.Text(), Plain().description + "\r\n\r\n(The picture " + root.string() +
                                       "\\bearing pictures\\" + Plain().pictureFile +
                                       " is missing or cannot be read.)");
}

// The page box is 9050 x 5175. The wide 27150 x 9000 takes 1/3 by width, giving 9050 x 3000 at the
// box corner 120,120. The tall 4500 x 9000 takes 5175/9000 = 0.575 by height, giving 2587.5 x
// 5175, centred across the form's width and rounded.
TEST_F(ProductPageTest, WidePictureStandsAtTheBoxEdgeAndTallOneIsCentred) {
    const ProductLine& p = Plain();
    WriteBitmap("bearing pictures/" + p.pictureFile, 1810, 600);  // 27150 x 9000 twips: wide
    BearingTypesItem_Click(program, p);
    EXPECT_DOUBLE_EQ(Page().FittedWidth(), 9050);
    EXPECT_DOUBLE_EQ(Page().FittedHeight(), 3000);
    EXPECT_EQ(Page().Image1.Left(), 120);
    EXPECT_EQ(Page().Image1.Top(), 120);
    // A picture that loads adds no missing-picture note to the description.
    EXPECT_EQ(Page().Text1.Text(), p.description);

    WriteBitmap("bearing pictures/" + p.pictureFile, 300, 600);  // 4500 x 9000 twips: tall
    Page().Hide();
    BearingTypesItem_Click(program, p);
    EXPECT_DOUBLE_EQ(Page().FittedWidth(), 2587.5);
    EXPECT_DOUBLE_EQ(Page().FittedHeight(), 5175);
    EXPECT_EQ(Page().Image1.Height(), 5175);
    EXPECT_EQ(Page().Image1.Left(), static_cast<int>(std::lround((Page().Width() - 2587.5) / 2)));
    // Both the screen cursor and the page cursor must be back to default after loading.
    EXPECT_EQ(program.screen().MousePointer(), ui::PointerDefault);
    EXPECT_EQ(Page().MousePointer(), ui::PointerDefault);
}

// Escape in the text box and the close box both only hide the page, so Form7 stays loaded; the
// gallery's close box unloads instead.
TEST_F(ProductPageTest, EscapeAndCloseBoxHideThePage) {
    BearingTypesItem_Click(program, Plain());
    Page().Text1.PressKey(ui::KeyEscape, 0, ui::KeyEscape);
    EXPECT_FALSE(Page().Visible());
    BearingTypesItem_Click(program, Plain());
    Page().Close();
    EXPECT_FALSE(Page().Visible());
    EXPECT_TRUE(program.IsLoaded<Form7>());
}

// Bearing Types holds 12 product items plus one separator at index 3, which makes 13 entries,
// three before the separator and nine after. Every product's shipped picture must load and every
// description must be non-empty. Clicking the Wispal item must reach the same page as
// BearingTypesItem_Click.
TEST_F(ProductPageTest, MenuHasTwelveItemsInTwoGroupsAndEveryPictureShips) {
    auto& menu = program.form<shell::Form3>();
    ui::Menu bearingTypes(menu, "Bearingtypes", "Bearing Types");
    BearingTypesMenu items(program, bearingTypes);
    ASSERT_EQ(items.items().size(), 12u);
    ASSERT_EQ(bearingTypes.items().size(), 13u);
    EXPECT_TRUE(bearingTypes.items()[3]->IsSeparator());
    ASSERT_NE(items.Find("Wispal"), nullptr);
    EXPECT_EQ(items.Find("Wispal")->Name(), "Wispal");
    for (const auto& p : BearingTypeProducts()) {
        ui::Picture pic =
            ui::LoadPicture(std::filesystem::path(TMM_CONTENT_DIR) / "bearing pictures" / p.pictureFile);
        EXPECT_GT(pic.widthPx, 0) << p.pictureFile;
        EXPECT_FALSE(p.description.empty());
    }
    CopyContent("training/Wispal Bearings.xls");
    items.Find("Wispal")->Click();
    EXPECT_EQ(Page().Caption(), "Other Velmar Bearings - Wispal Series");
    EXPECT_TRUE(Page().Command1.Visible());
}

// Copies the icons so the button picture can load, and starts Command2 with the caption "Bearing
// Training" so the switch to "Training" can be seen.
class TrainingTest : public ProgramTest {
protected:
    void Press() { BearingTraining_Click(program, menu(), menu().Command2); }
    shell::Form3& menu() { return program.form<shell::Form3>(); }
    void SetUp() override {
        ProgramTest::SetUp();
        CopyContent("icons");
        menu().Command2.SetCaption("Bearing Training");
        menu().Show();
    }
};

// The show is handed to the opener exactly once. The button reads "Training" with the offmoniter
// icon, the cursor is default, and form5 is never shown.
TEST_F(TrainingTest, ShowStartsOnceAndTheButtonReadsTraining) {
    CopyContent("training/velmar.pps");
    Press();
    ASSERT_EQ(backend.openedDocuments.size(), 1u);
    EXPECT_EQ(backend.openedDocuments[0].filename().string(), "velmar.pps");
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(menu().Command2.Caption(), "Training");
    EXPECT_EQ(menu().Command2.picture().file.filename().string(), "offmoniter.ico");
    EXPECT_EQ(menu().MousePointer(), ui::PointerDefault);
    EXPECT_FALSE(program.form<form5>().Visible());
}

TEST_F(TrainingTest, FailedShowRestoresTheButtonAndASecondPressTriesAgain) {
    Press();  // no show installed
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt,
              "Cannot link to Microsoft PowerPoint, please run outside of Gyrodeck, file location is: " +
                  root.string() + "bla bla");
    EXPECT_EQ(backend.messages[0].title, "Error Attempting to Run Training Module");
    EXPECT_EQ(menu().Command2.Caption(), "Training");
    EXPECT_EQ(menu().Command2.picture().file.filename().string(), "offmoniter.ico");
    // A width above zero shows the icon really loaded from the copied icons folder, not just that
    // its name was set.
    EXPECT_GT(menu().Command2.picture().widthPx, 0);
    EXPECT_EQ(menu().MousePointer(), ui::PointerDefault);

    CopyContent("training/velmar.pps");
    // On the second press the show exists but no program opens it. This gives a different message
    // and title, and the button is still reset.
    backend.noDocumentProgram = true;
    Press();
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[1].prompt, "Error linking to MS PowerPoint: no program could open the training show " +
                                              (root / "training" / "velmar.pps").string() + ".");
    EXPECT_EQ(backend.messages[1].title, "Unable to open .ppt file");
    EXPECT_EQ(menu().Command2.Caption(), "Training");

    // The third press succeeds with no new message and one opened document, so the earlier
    // failures leave nothing that blocks a retry.
    backend.noDocumentProgram = false;
    Press();
    EXPECT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.openedDocuments.size(), 1u);
}

// On a desktop whose opener hands the show to a viewer and answers only when the viewer ends (here
// a stand-in that ends when the test releases it, with "no program" status): the button is back
// at once, the program takes the user's clicks meanwhile, and the failure is told when the opener
// ends, naming the show.
TEST_F(TrainingTest, NothingWaitsForTheShowAndALateFailureIsToldNamingTheFile) {
    CopyContent("training/velmar.pps");
    CopyContent("help");
    StandInHelpers helpers;
    // Together with desktopOpener, opening runs this installed xdg-open helper, whose arguments
    // are checked once it ends.
    helpers.Install("xdg-open", 3, true);
    backend.desktopOpener = true;
    Press();
    // The press has already returned while the helper still runs, so the button caption and cursor
    // are restored without waiting for it.
    ASSERT_TRUE(program.helpers().AnyRunning());  // the opener has not answered
    EXPECT_EQ(menu().Command2.Caption(), "Training");
    EXPECT_EQ(menu().MousePointer(), ui::PointerDefault);
    EXPECT_TRUE(backend.messages.empty());

    // The user goes on: Introduction opens while the opener still runs.
    menu().Command1.Click();
    // DoEvents processes the pending click, so the Introduction viewer (Form2) appears while the
    // helper runs. The help content was copied so it has a document to show.
    program.DoEvents();
    EXPECT_TRUE(program.form<shell::Form2>().Visible());
    EXPECT_TRUE(program.helpers().AnyRunning());
    EXPECT_TRUE(backend.messages.empty());

    // Release lets the helper end and WaitForHelpersToEnd blocks until it has. The argument check
    // shows that the show's full path was its only argument.
    helpers.Release();
    WaitForHelpersToEnd(program);
    EXPECT_EQ(helpers.ArgsOf("xdg-open"), (root / "training" / "velmar.pps").string() + "\n");
    // The failure is reported only when events are processed after the helper ends.
    program.DoEvents();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt, "Error linking to MS PowerPoint: no program could open the training show " +
                                              (root / "training" / "velmar.pps").string() + ".");
    EXPECT_EQ(backend.messages[0].title, "Unable to open .ppt file");
    EXPECT_EQ(menu().Command2.Caption(), "Training");
    // One more round of events adds no message, so the late failure is told once.
    program.DoEvents();
    EXPECT_EQ(backend.messages.size(), 1u);
}

}  // namespace
}  // namespace tmm::testing
