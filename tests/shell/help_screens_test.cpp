// The help index and the help page, driven as a user drives them, and the shipped help pages.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/screens/form3_main_menu.h"
#include "support/program_fixture.h"
#include "shell/screens/form20_help_page.h"
#include "shell/screens/form22_help_index.h"
#include "ui/rich_text.h"

namespace tmm::testing {
using namespace ::tmm::shell;
namespace {

// Copies the shipped help pages into the installation. Choose shows the index first, then clicks
// the numbered option, the way a user opens a topic.
class HelpTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        CopyContent("help");
    }
    Form22& Index() { return program.form<Form22>(); }
    Form20& Page() { return program.form<Form20>(); }
    void Choose(int topic) {
        Index().Show();
        Index().Option(topic).Click();
    }
};

TEST_F(HelpTest, TopicOpensItsNumberedPage) {
    // The topics come out of order, and the last one, 1, is the page that the text check after the
    // loop reads.
    for (int topic : {7, 21, 1}) {
        Choose(topic);
        ASSERT_TRUE(Page().Visible());
        EXPECT_EQ(Page().RichTextBox1.FileName().filename().string(),
                  "HELP" + std::to_string(topic) + ".RTF");
        EXPECT_EQ(program.state().info.helpTopicNumber, topic);
    }
    EXPECT_NE(Page().RichTextBox1.Text().find("Send To"), std::string::npos);  // topic 1, the File menu
}

TEST_F(HelpTest, SameTopicTwiceOpensThePageBothTimes) {
    Choose(13);
    ASSERT_TRUE(Page().Visible());
    EXPECT_NE(Page().RichTextBox1.Text().find("Load Input"), std::string::npos);
    // Back to the index: the page hides as it loses activation, the index clears its buttons.
    Index().Show();
    EXPECT_FALSE(Page().Visible());
    EXPECT_FALSE(Index().Option(13).Value());
    Index().Option(13).Click();
    EXPECT_TRUE(Page().Visible());
    EXPECT_EQ(Page().RichTextBox1.FileName().filename().string(), "HELP13.RTF");
}

TEST_F(HelpTest, PageDocksAtTheRightEdgeLevelWithTheMainMenu) {
    auto& menu = program.form<shell::Form3>();
    menu.Show();
    Choose(2);
    // Docking means the page's right edge touches the screen's width and its top matches the main
    // menu's, so the menu must be shown first.
    EXPECT_EQ(Page().Left() + Page().Width(), program.screen().Width());
    EXPECT_EQ(Page().Top(), menu.Top());
}

TEST_F(HelpTest, EscapeOnThePageReturnsToTheIndexAndOnTheIndexHidesIt) {
    Choose(4);
    Page().RichTextBox1.PressKey(ui::KeyEscape, 0, ui::KeyEscape);
    EXPECT_FALSE(Page().Visible());
    EXPECT_TRUE(Index().Visible());
    // The index must also become the active form, not only visible.
    EXPECT_EQ(program.ActiveForm(), &Index());
    Index().Option(1).PressKey(ui::KeyEscape, 0, ui::KeyEscape);
    EXPECT_FALSE(Index().Visible());
}

TEST_F(HelpTest, CloseBoxesOnlyHide) {
    Choose(5);
    Page().Close();
    // IsLoaded stays true because closing hides the form instead of unloading it.
    EXPECT_TRUE(program.IsLoaded<Form20>());
    EXPECT_FALSE(Page().Visible());
    Index().Close();
    EXPECT_TRUE(program.IsLoaded<Form22>());
    EXPECT_FALSE(Index().Visible());
}

TEST_F(HelpTest, MouseOverATopicTurnsOnlyItRed) {
    Index().Show();
    // Moving over 3, then 4, leaves only 4 in the hover colour, so a move onto another topic
    // resets the one before.
    Index().Option(3).MouseMove(0, 0, 10, 10);
    Index().Option(4).MouseMove(0, 0, 10, 10);
    for (int n = 1; n <= Form22::TopicCount; ++n)
        EXPECT_EQ(Index().Option(n).ForeColor(), n == 4 ? 0x0000FFu : 0xFF0000u) << n;
    Index().Click();  // not a mouse move: nothing changes
    EXPECT_EQ(Index().Option(4).ForeColor(), 0x0000FFu);
    // Onto the empty part of the window: every caption is blue again.
    Index().MouseMove(0, 0, 120, 4900);
    for (int n = 1; n <= Form22::TopicCount; ++n) EXPECT_EQ(Index().Option(n).ForeColor(), 0xFF0000u) << n;
}

TEST_F(HelpTest, CaptionsAndLayoutOfTheIndex) {
    EXPECT_EQ(Index().Option(1).Caption(), "\"File \" -Menu");
    EXPECT_EQ(Index().Option(16).Caption(), "Enter Model  Number");
    EXPECT_EQ(Index().Option(3).Caption(), "User Information - Settings ");
    // Options stand in rows 400 apart from a top of 600. Topic 10 sits at 600 + 9*400 = 4200 in
    // the column starting at 360, and topic 11 stands in a column starting at 4200.
    EXPECT_EQ(Index().Option(10).Left(), 360);
    EXPECT_EQ(Index().Option(10).Top(), 600 + 9 * 400);
    EXPECT_EQ(Index().Option(11).Left(), 4200);
    EXPECT_EQ(Index().Option(21).Top(), 600 + 10 * 400);
    EXPECT_EQ(Index().Option(21).Width(), 4000);
    EXPECT_EQ(Index().Option(6).Width(), 3735);
}

TEST_F(HelpTest, MissingPageSaysWhatIsMissingAndTheProgramGoesOn) {
    // Removes one page from the copied help folder. The viewer then shows a note naming the file
    // instead of failing, and the next choice loads normally.
    std::filesystem::remove(root / "help" / "HELP9.RTF");
    Choose(9);
    EXPECT_TRUE(Page().Visible());
    EXPECT_NE(Page().RichTextBox1.Text().find("HELP9.RTF"), std::string::npos);
    EXPECT_NE(Page().RichTextBox1.Text().find("missing"), std::string::npos);
    EXPECT_FALSE(program.Ended());
    Choose(8);  // the next topic loads normally again
    EXPECT_EQ(Page().RichTextBox1.FileName().filename().string(), "HELP8.RTF");
}

// Reads straight from the shipped content, not the copy, and needs no program.
TEST(ShippedHelpPages, EveryPageIsReadWithoutUnknownControlWordsAndHasItsTitle) {
    for (int topic = 1; topic <= Form22::TopicCount; ++topic) {
        auto path =
            std::filesystem::path(TMM_CONTENT_DIR) / "help" / ("HELP" + std::to_string(topic) + ".RTF");
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::stringstream bytes;
        bytes << in.rdbuf();
        ui::RichTextDocument doc = ui::ParseRtf(bytes.str());
        // Each page must parse with no unknown control words, carry its own "Topic n" title and
        // hold more than 400 characters of plain text.
        EXPECT_TRUE(doc.unknownControlWords.empty()) << path << ": " << doc.unknownControlWords.front();
        EXPECT_NE(doc.PlainText().find("Topic " + std::to_string(topic)), std::string::npos) << path;
        EXPECT_GT(doc.PlainText().size(), 400u) << path;
    }
}

}  // namespace
}  // namespace tmm::testing
