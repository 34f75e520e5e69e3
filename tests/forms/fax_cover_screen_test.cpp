// The fax cover sheet on the headless backend: the subject preset on each activation, hiding
// that keeps the texts, and the recorded printout with the page-count sentence and a wrapped
// message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "forms/screens/form28_fax_cover.h"
#include "shell/screens/form3_main_menu.h"
#include "support/program_fixture.h"

namespace tmm::testing {
using namespace ::tmm::forms;
namespace {

class FaxTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        CopyContent("pictures");
        state().user.userName = "Ada Quill";
        state().user.userPhone = "(555) 010-2211";
        // A report footer text of the extras file, which the fax cover's footer leaves out.
        state().extras.footerText = " Velmar West";
        menu().Show();
        menu().Command16.SetVisible(true);  // as the "FAX COVER" switch does
    }
    shell::Form3& menu() { return program.form<shell::Form3>(); }
    Form28& Open() {
        menu().Command16.Click();
        EXPECT_TRUE(program.form<Form28>().Visible());
        return program.form<Form28>();
    }
    ui::HeadlessPrintDevice& device() { return static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice); }
    // The printed texts in order, and the page's pictures.
    std::vector<ui::TextItem> Texts(std::size_t doc = 0) {
        std::vector<ui::TextItem> out;
        for (const auto& item : device().documents.at(doc).pages.at(0))
            if (const auto* t = std::get_if<ui::TextItem>(&item)) out.push_back(*t);
        return out;
    }
    std::vector<ui::ImageItem> Images(std::size_t doc = 0) {
        std::vector<ui::ImageItem> out;
        for (const auto& item : device().documents.at(doc).pages.at(0))
            if (const auto* t = std::get_if<ui::ImageItem>(&item)) out.push_back(*t);
        return out;
    }
    static bool Has(const std::vector<ui::TextItem>& texts, const std::string& s) {
        for (const auto& t : texts)
            if (t.text == s) return true;
        return false;
    }
};

TEST_F(FaxTest, TabLeavesTheMessageAndCtrlTabTypesATabIntoIt) {
    Form28& f = Open();
    f.Text5.SetFocus();
    f.Text5.Type("Dear Sir,");
    f.Text5.PressKey(ui::KeyTab, ui::CtrlMask);
    f.Text5.Type("see below");
    f.Text5.PressKey(ui::KeyTab);
    EXPECT_EQ(f.Text5.Text(), "Dear Sir,\tsee below");
    EXPECT_TRUE(f.Command1.HasFocus());
    f.Command1.PressKey(ui::KeyTab, ui::ShiftMask);
    EXPECT_TRUE(f.Text5.HasFocus());
}

// The subject is the part number at each activation until the user types one of their own, which
// then stays whatever part number is entered.
TEST_F(FaxTest, TheSubjectIsThePartNumberUntilTheUserTypesOneAndHidingKeepsTheRest) {
    state().bearing.partNumber = "K06013XP3";
    Form28& f = Open();
    EXPECT_EQ(f.Caption(), "Fax Cover Sheet");
    EXPECT_EQ(f.Text2.Text(), "K06013XP3");
    f.Command2.Click();
    state().bearing.partNumber = "K12008FR0A";
    Open();
    EXPECT_EQ(f.Text2.Text(), "K12008FR0A");  // not typed over: it follows the part number
    f.Text1.Type("Purchasing");
    f.Text2.UserSetText("Typed subject A");
    f.Text1.PressKey(ui::KeyEscape, 0, ui::KeyEscape);
    EXPECT_FALSE(f.Visible());
    for (const char* partNumber : {"K06013XP3", ""}) {
        state().bearing.partNumber = partNumber;
        Open();
        EXPECT_EQ(f.Text1.Text(), "Purchasing");
        EXPECT_EQ(f.Text2.Text(), "Typed subject A") << partNumber;
        f.Command2.Click();
    }
    // The user's subject cleared: the part number again.
    state().bearing.partNumber = "K06013XP3";
    Open();
    f.Text2.UserSetText("");
    f.Command2.Click();
    Open();
    EXPECT_EQ(f.Text2.Text(), "K06013XP3");
    f.Close();  // the close box hides
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_FALSE(f.Visible());
    Open();
    f.Command2.Click();
    EXPECT_FALSE(f.Visible());
}

// The line after the sentence says whom to call from the user details, leaving out what they do
// not hold: never "call Ada Quill at ." or "call  at .".
TEST_F(FaxTest, TheCallBackLineLeavesOutUserDetailsThatAreEmpty) {
    Form28& f = Open();
    const struct {
        const char* name;
        const char* phone;
        const char* line;
    } cases[] = {
        {"Ada Quill", "(555) 010-2211", "call Ada Quill at (555) 010-2211."},
        {"Ada Quill", "", "call Ada Quill."},
        {"Ada Quill", "  ", "call Ada Quill."},
        {"", "(555) 010-2211", "call (555) 010-2211."},
        {"", "", "call the sender."},
    };
    std::size_t doc = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.phone);
        state().user.userName = c.name;
        state().user.userPhone = c.phone;
        f.Command1.Click();
        ASSERT_EQ(device().documents.size(), doc + 1);
        EXPECT_TRUE(Has(Texts(doc), c.line));
        ++doc;
    }
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(FaxTest, PrintLaysOutTheCoverWithTheSentenceForEachPageCount) {
    Form28& f = Open();
    f.Text1.Type("Purchasing");
    f.Text3.Type("(555) 010-9000");
    const std::string singular = ") page including this one.  If transmission is not complete,";
    const std::pair<const char*, std::string> counts[] = {
        {"", "We are transmitting ( 1 " + singular},
        {"3", "We are transmitting (3) pages including this one.  If transmission is not complete,"},
        {"x", "We are transmitting (x) pages including this one.  If transmission is not complete,"},
        // Printed as typed, never as the number the text starts with (1, 16 and 1 before), and
        // without a second "pages" after a text that ends in its own.
        {"1,000 pages", "We are transmitting (1,000 pages) including this one.  If transmission is not complete,"},
        {"&H10 pages", "We are transmitting (&H10 pages) including this one.  If transmission is not complete,"},
        {"three pages", "We are transmitting (three pages) including this one.  If transmission is not complete,"},
    };
    std::size_t doc = 0;
    for (const auto& [typed, sentence] : counts) {
        SCOPED_TRACE(typed);
        f.Text4.SetText(typed);
        f.Command1.Click();
        ASSERT_EQ(device().documents.size(), doc + 1);
        const auto texts = Texts(doc);
        EXPECT_TRUE(Has(texts, sentence));
        EXPECT_TRUE(Has(texts, "call Ada Quill at (555) 010-2211."));
        EXPECT_TRUE(f.Command2.HasFocus());
        ++doc;
    }
    EXPECT_TRUE(backend.messages.empty());
    const auto texts = Texts(0);
    for (const char* s : {"Saturday, December 12, 2026", "*********************", "FACSIMILE MESSAGE", "To:",
                          "Purchasing", "From:", "Ada Quill", "Re:", "FAX:", "(555) 010-9000", "MESSAGE:",
                          "Tarnova-MM version 1.00", "Printed: 12/12/2026 1:05:09 PM"})
        EXPECT_TRUE(Has(texts, s)) << s;
    for (const auto& t : texts) {
        if (t.text == "FACSIMILE MESSAGE") {
            EXPECT_EQ(t.at.x, 4500);
            EXPECT_TRUE(t.font.bold);
            EXPECT_TRUE(t.font.italic);
            EXPECT_EQ(t.color, ui::RGB(0, 0, 128));
        }
        if (t.text == "MESSAGE:") {
            EXPECT_EQ(t.font.size, 14);
        }
        EXPECT_EQ(t.text.find("Velmar West"), std::string::npos) << t.text;
        if (t.text == "Tarnova-MM version 1.00") {
            EXPECT_EQ(t.at.x, 400);
            EXPECT_EQ(t.at.y, 14700);
            EXPECT_EQ(t.font.size, 8);
        }
    }
    // The bearing picture at its own size (the logo, a metafile, is drawn as shapes).
    const auto images = Images(0);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].topLeft.x, 8600);
    EXPECT_EQ(images[0].topLeft.y, 2000);
    EXPECT_EQ(images[0].width, 1800);  // 120 pixels
    EXPECT_EQ(images[0].picture.file.filename().string(), "fax_bearing.bmp");
}

TEST_F(FaxTest, ALongMessageWrapsPastTheMarginAndLineBreaksIndent) {
    Form28& f = Open();
    std::string message;
    for (int i = 0; i < 40; ++i) message += "bearing" + std::to_string(i) + " ";
    message += "\r\nsecond paragraph";
    f.Text5.SetText(message);
    f.Command1.Click();
    ASSERT_EQ(device().documents.size(), 1u);
    // The message's characters are printed one by one: gather them into lines by their y.
    std::vector<std::pair<double, std::string>> lines;
    std::vector<double> starts;
    bool inMessage = false;
    for (const auto& t : Texts()) {
        if (t.text == "MESSAGE:") {
            inMessage = true;
            continue;
        }
        if (!inMessage || t.font.size != 12) continue;
        if (lines.empty() || lines.back().first != t.at.y) {
            lines.push_back({t.at.y, ""});
            starts.push_back(t.at.x);
        }
        lines.back().second += t.text;
    }
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back().second, "second paragraph");
    EXPECT_LT(starts[1], starts[0]);  // a continued line starts one column further left, with its blank
    EXPECT_EQ(lines[1].second[0], ' ');
    EXPECT_EQ(starts.back(), starts[0]);  // after a line break: column 12 again
    std::string joined;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) joined += lines[i].second;
    EXPECT_EQ(joined + "\r\n" + lines.back().second, message);
}

// A message too long for the page, with a word longer than a line: on the recorded printout every
// character is printed within the page's width and above the footer, the word going on at the
// body's column of the next line, and the rest of the message on a second page with its footer.
TEST_F(FaxTest, ALongMessageStaysWithinThePageAndGoesOnToANextPage) {
    Form28& f = Open();
    std::string message = "see " + std::string(250, 'w') + " below";
    for (int i = 0; i < 50; ++i) message += "\r\nline " + std::to_string(i);
    f.Text5.SetText(message);
    f.Command1.Click();
    ASSERT_EQ(device().documents.size(), 1u);
    const auto& pages = device().documents[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    const double width = device().documents[0].setup.PrintableWidth();
    const ui::TextMetrics& metrics = backend.Metrics();
    std::string printed;
    double widest = 0;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        std::vector<ui::TextItem> texts;
        for (const auto& item : pages[page])
            if (const auto* t = std::get_if<ui::TextItem>(&item)) texts.push_back(*t);
        const ui::TextItem* footer = nullptr;
        for (const auto& t : texts)
            if (t.text == "Tarnova-MM version 1.00") footer = &t;
        ASSERT_NE(footer, nullptr);
        bool inMessage = page > 0;
        for (const ui::TextItem& t : texts) {
            if (t.text == "MESSAGE:") {
                inMessage = true;
                continue;
            }
            if (!inMessage || t.font.size != 12) continue;
            widest = std::max(widest, t.at.x + metrics.Width(t.font, t.text));
            EXPECT_LE(t.at.y + metrics.LineHeight(t.font), footer->at.y) << t.text;
            printed += t.text;
        }
    }
    EXPECT_LE(widest, width);
    std::erase(message, '\r');
    std::erase(message, '\n');
    EXPECT_EQ(printed, message);
}

TEST_F(FaxTest, ACancelledPrintPrintsNothingAndAFailedOneSaysSo) {
    Form28& f = Open();
    backend.printAnswers.push_back(false);
    f.Command1.Click();
    EXPECT_TRUE(device().documents.empty());
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(f.Command2.HasFocus());
    device().failNext = true;
    f.Command1.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    // The reason stands in the box, in the words of a failed save, under a short title.
    EXPECT_EQ(backend.messages[0].prompt, "The fax cover was not printed: Printer error (error 482).");
    EXPECT_EQ(backend.messages[0].title, "Print Fax Cover");
}

}  // namespace
}  // namespace tmm::testing
