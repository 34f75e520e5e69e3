// Control characters in text from the settings or a user never reach an RTF document as they
// are: a tab becomes the tab control word and the others (NUL, line ends, escape, delete) are left
// out, so the document holds only text and the words that shape it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_fixture.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {

TEST(RtfControlCharacters, AreLeftOutOrBecomeControlWords) {
    struct Case {
        std::string text, rtf;
    };
    const std::vector<Case> cases = {
        {std::string("Acme\0Ltd", 8), "AcmeLtd"},
        {"Dept\tB", "Dept\\tab B"},
        {"two\r\nlines\n", "twolines"},
        {"\x1b[31mred\x7f", "[31mred"},
        {std::string("\x01\x02\x1f", 3), ""},
        {"R{&}D \\ Z\xc3\xbcrich", "R\\{&\\}D \\\\ Z\\'fcrich"},  // the escapes as before
        // Characters code page 1252 cannot hold, as their UTF-16 units with one fallback "?" each
        // (the header's \uc1); those it holds as before, side by side with them.
        {"\u0141ukasz \u017B\u00F3\u0142\u0107 \u674E", "\\u321?ukasz \\u379?\\'f3\\u322?\\u263? \\u26446?"},
        {"\u20AC5 \u2260 \uFB01{", "\\'805 \\u8800? \\u-1279?\\{"},
        {"\U0001D4B3\t", "\\u-10187?\\u-9037?\\tab "},  // beyond 16 bits: a surrogate pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(RtfEscape(c.text), c.rtf);
    }
}

class RtfControlCharactersInAFooter : public testing::ReportTest {};

TEST_F(RtfControlCharactersInAFooter, LeaveTheDocumentWithoutControlBytes) {
    state.extras.footerText = std::string(" Acme\0\r\n\x1a Ltd", 13);
    OpenFiles();
    ReportFooter(state, ReportStatus::Saved);
    const std::string rtf = Rtf();
    Log();
    EXPECT_NE(rtf.find("{Tarnova-MM version 1.00   Acme Ltd        Saved"), std::string::npos) << rtf;
    // Only the writer's own line ends remain.
    std::string withoutLineEnds;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf.compare(i, 2, "\r\n") == 0) {
            ++i;
            continue;
        }
        withoutLineEnds += rtf[i];
    }
    for (char c : withoutLineEnds) EXPECT_GE(static_cast<unsigned char>(c), 0x20u) << static_cast<int>(c);
}

}  // namespace
}  // namespace tmm::testing
