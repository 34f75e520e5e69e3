// The fax cover's page-count sentence and the layout of its message on a surface with fixed
// character widths (100 twips a character, so column n is at x = 100 (n - 1)).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/fax_cover.h"

namespace tmm::testing {
using namespace ::tmm::forms;
namespace {

TEST(FaxPageSentence, SingularUpToOnePluralAboveAndOneForAnythingElse) {
    const std::string singular = ") page including this one.  If transmission is not complete,";
    const std::string plural = ") pages including this one.  If transmission is not complete,";
    const std::pair<const char*, std::string> cases[] = {
        {"1", "(1" + singular},     {"3", "(3" + plural},      {"2.5", "(2.5" + plural},
        {"0", "( 1 " + singular},   {"-4", "( 1 " + singular}, {"0.5", "( 1 " + singular},
        {"", "( 1 " + singular},    {"  ", "( 1 " + singular}, {"1,000", "(1,000" + plural},
        {"1e999", "(1e999" + plural},
    };
    for (const auto& [typed, ending] : cases)
        EXPECT_EQ(FaxPageSentence(typed), "We are transmitting " + ending) << typed;
}

// A count that is not a plain number is printed as it was typed, never as the number it starts
// with: "1,000 pages" is not one page, "&H10 pages" not sixteen, "three pages" not one. A text that
// ends in its own unit gets no second "pages".
TEST(FaxPageSentence, TextThatIsNotAPlainNumberPrintsAsTyped) {
    const std::pair<const char*, const char*> cases[] = {
        {"three pages", "(three pages) including"}, {"1,000 pages", "(1,000 pages) including"},
        {"&H10 pages", "(&H10 pages) including"},   {"3 pages", "(3 pages) including"},
        {"0 pages", "(0 pages) including"},         {"one Page ", "(one Page ) including"},
        {"1\tPAGES", "(1\tPAGES) including"},       {" 2.5 sheets", "( 2.5 sheets) pages including"},
        {"pages: 3", "(pages: 3) pages including"}, {"x", "(x) pages including"},
        {"3pages", "(3pages) pages including"},
    };
    for (const auto& [typed, printed] : cases)
        EXPECT_EQ(FaxPageSentence(typed),
                  "We are transmitting " + std::string(printed) + " this one.  If transmission is not complete,")
            << typed;
}

// Records the printed lines: each line's text with the column it started at.
class FakeSurface final : public MessageSurface {
public:
    double X() const override { return x_; }
    void Tab(int column) override {
        const double target = 100.0 * (column - 1);
        if (x_ > target) EndLine();
        x_ = target;
        if (lines.back().empty()) starts.back() = column;
    }
    void Print(std::string_view text) override {
        lines.back() += text;
        x_ += 100.0 * static_cast<double>(text.size());
    }
    void EndLine() override {
        lines.emplace_back();
        starts.push_back(1);
        x_ = 0;
    }
    std::vector<std::string> lines{""};
    std::vector<int> starts{1};

private:
    double x_ = 0;
};

std::vector<std::string> Layout(const std::string& message, std::vector<int>* starts = nullptr) {
    FakeSurface s;
    s.Tab(kFaxBodyColumn);
    LayOutFaxMessage(message, s);
    if (starts) *starts = s.starts;
    return s.lines;
}

TEST(FaxMessageLayout, BreaksAtTheFirstBlankPastTheMarginAndGoesOnAtColumnEleven) {
    // Column 12 is x = 1100; the margin x = 10000 is reached after 89 characters.
    std::string words;
    for (int i = 10; i < 40; ++i) words += "word" + std::to_string(i) + " ";
    std::vector<int> starts;
    const auto lines = Layout(words, &starts);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(starts[0], 12);
    EXPECT_EQ(starts[1], 11);
    EXPECT_EQ(lines[1][0], ' ');  // the blank starts the continued line
    // x passes 10000 after 89 characters, inside "word22": the word ends the line.
    EXPECT_EQ(lines[0].size(), 90u);
    EXPECT_EQ(lines[0].substr(84), "word22");
    std::string joined;
    for (const auto& l : lines) joined += l;
    EXPECT_EQ(joined, words);  // nothing lost, nothing split
}

TEST(FaxMessageLayout, LineBreaksIndentToColumnTwelveAndAnEmptyMessagePrintsNothing) {
    std::vector<int> starts;
    auto lines = Layout("first\r\n\r\nthird", &starts);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "", "third"}));
    EXPECT_EQ(starts[2], 12);
    EXPECT_EQ(Layout(""), (std::vector<std::string>{""}));
}

TEST(FaxMessageLayout, ALastWordRunningPastTheMarginEndsTheMessageOnce) {
    const std::string longWord(120, 'w');
    const auto lines = Layout("go " + longWord);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "go " + longWord);
}

}  // namespace
}  // namespace tmm::testing
