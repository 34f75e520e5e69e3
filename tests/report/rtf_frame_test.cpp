/*
 * Checks the frame of an RTF report: the header a document opens with, the logo picture it embeds
 * as hex digits, the page break that repeats the logo, and the footer that closes the groups the
 * header left open. Each fixture test opens the files, calls writers on the shared state, then
 * reads the document back with Rtf() and the log with Log(). Balance gives the group depth at the
 * end and the lowest depth reached. The last tests cover the inch-to-twip conversion and escaping
 * outside a report.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "report/logo_picture.h"
#include "report/report_fixture.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "runtime/errors.h"
#include "support/golden.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {

using testing::Balance;
using testing::Count;
using testing::ReportTest;

// Writes each byte as two lower-case hex digits, the form the embedded picture is compared in; buf
// holds the two digits and snprintf's terminating NUL.
std::string HexOf(std::span<const unsigned char> bytes) {
    std::string out;
    char buf[3];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        out += buf;
    }
    return out;
}

// The document's text with every line end removed: the hex digits of a picture run on.
std::string Joined(const std::string& rtf) {
    std::string out;
    for (char c : rtf)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

using RtfFrame = ReportTest;

// The two groups the header leaves open are the two the footer closes, so the depth ends at 0. The
// closing "}{\par }}" plus CR LF is 11 characters, hence size() - 11.
TEST_F(RtfFrame, ReportWithNoBodyMatchesGoldenAndIsWellFormed) {
    OpenFiles();
    WriteRtfHeader(state);
    ReportFooter(state, ReportStatus::Saved);
    std::string rtf = Rtf();

    EXPECT_TRUE(MatchesGolden(rtf, GoldenPath("empty_report.rtf")));
    auto g = Balance(rtf);
    EXPECT_EQ(g.end, 0);
    EXPECT_EQ(g.lowest, 0) << "no group closes before the document ends";
    EXPECT_EQ(rtf.rfind("}{\\par }}\r\n"), rtf.size() - 11) << "the closing line ends the document";
    EXPECT_EQ(Log(), "") << "the frame logs nothing";
}

TEST_F(RtfFrame, HeaderLeavesTwoGroupsOpen) {
    OpenFiles();
    WriteRtfHeader(state);
    std::string rtf = Rtf();
    EXPECT_EQ(Balance(rtf).end, 2);
    EXPECT_TRUE(rtf.ends_with(" }{\\lang1024\r\n\r\n"));
}

TEST_F(RtfFrame, HeaderEmbedsTheLogoEightyDigitsToALine) {
    OpenFiles();
    WriteRtfHeader(state);
    std::string rtf = Rtf();
    const LogoPictureData& logo = LogoPicture();
    std::string hex = HexOf(logo.metafile);

    // The hex block starts after the blip uid line and the empty line after it, and ends at the
    // first "}}", which closes the picture.
    std::string start = "{\\*\\blipuid " + std::string(logo.blipUid) + "}\r\n\r\n";
    size_t at = rtf.find(start);
    ASSERT_NE(at, std::string::npos);
    at += start.size();
    size_t end = rtf.find("}}", at);
    ASSERT_NE(end, std::string::npos);
    std::string block = rtf.substr(at, end - at);
    // Full lines of 80 digits, the last one shorter or full, with "}}" on it.
    size_t pos = 0, lines = 0;
    std::string digits;
    while (pos < block.size()) {
        size_t eol = block.find("\r\n", pos);
        std::string line = block.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
        if (eol != std::string::npos) {
            EXPECT_EQ(line.size(), 80u) << "line " << lines;
        }
        EXPECT_LE(line.size(), 80u);
        digits += line;
        ++lines;
        pos = eol == std::string::npos ? block.size() : eol + 2;
    }
    EXPECT_EQ(digits, hex);
    // The line count is the digit count rounded up to whole lines of 80: 200 digits give (200 +
    // 79) / 80 = 3 lines, of 80, 80 and 40.
    EXPECT_EQ(lines, (hex.size() + 79) / 80);

    // The header's logo asks for 12780 by 4175 twips; the logo after a page break asks for 12800
    // by 4195, as the next test counts.
    char tagLine[160];
    std::snprintf(tagLine, sizeof tagLine,
                  "\\picwgoal12780\\pichgoal4175\\wmetafile8\\bliptag%d\\blipupi-110\r\n", logo.blipTag);
    EXPECT_NE(rtf.find(tagLine), std::string::npos);
    EXPECT_NE(
        rtf.find("\\picscalex23\\picscaley23\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picw" +
                 std::to_string(logo.naturalWidth) + "\\pich" + std::to_string(logo.naturalHeight) + "\r\n"),
        std::string::npos);
}

// There are three logos: the header's, the one WriteRtfPageBreak writes, and the one WriteRtfLogo
// writes after the page-break text is printed by hand. Only the last two carry shape id 1027.
TEST_F(RtfFrame, TwoPageBreaksHoldTheLogoThreeTimesAndKeepGroupsBalanced) {
    OpenFiles();
    WriteRtfHeader(state);
    state.files.PrintLine(1, "Page one");
    WriteRtfPageBreak(state);
    state.files.PrintLine(1, "Page two");
    state.files.PrintLine(1, kRtfPageBreakText);
    WriteRtfLogo(state);
    state.files.PrintLine(1, "Page three");
    ReportFooter(state, ReportStatus::Saved);
    std::string rtf = Rtf();

    EXPECT_EQ(Count(rtf, "\\wmetafile8"), 3u);
    EXPECT_EQ(Count(rtf, "\\page }"), 2u);
    std::string hex = HexOf(LogoPicture().metafile);
    // The digits are split over lines, so only the joined text holds whole copies to count.
    EXPECT_EQ(Count(Joined(rtf), hex), 3u) << "every copy holds the whole metafile";
    EXPECT_EQ(Count(rtf, "\\shplid1027"), 2u);
    EXPECT_EQ(Count(rtf, "\\picwgoal12800\\pichgoal4195"), 2u);
    auto g = Balance(rtf);
    EXPECT_EQ(g.end, 0);
    EXPECT_EQ(g.lowest, 0);
}

TEST_F(RtfFrame, PageBreakLogoBlockLayout) {
    OpenFiles();
    WriteRtfLogo(state);
    std::string rtf = Rtf();
    const LogoPictureData& logo = LogoPicture();
    std::string hex = HexOf(logo.metafile);

    ASSERT_TRUE(rtf.starts_with("{{\\pict{\\*\\picprop\\shplid1027\r\n{\\sp{\\sn shapeType}{\\sv 75}}\r\n"));
    // The picture's path in the installation folder, every byte a hex escape, over two lines.
    std::string path = state.install.Path() + "\\pictures\\VELMAR485.wmf";
    std::string escaped;
    for (unsigned char c : path) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\'%02x", c);
        escaped += buf;
    }
    size_t name = rtf.find("{\\sp{\\sn pibName}{\\sv ");
    ASSERT_NE(name, std::string::npos);
    size_t eol1 = rtf.find("\r\n", name);
    size_t eol2 = rtf.find("\r\n", eol1 + 2);
    // 22 is the length of "{\sp{\sn pibName}{\sv ", so first starts at the first escaped byte. The
    // escapes and the closing "}}" take exactly two lines.
    std::string first = rtf.substr(name + 22, eol1 - name - 22);
    std::string second = rtf.substr(eol1 + 2, eol2 - eol1 - 2);
    EXPECT_EQ(first + second, escaped + "}}");
    EXPECT_FALSE(first.empty());

    // 64 digits to a line, the last line carrying the group changes; then an empty line.
    std::string tail = "}}{\\f1\\lang1024\\par  }{\\lang1024\r\n\r\n";
    ASSERT_TRUE(rtf.ends_with(tail));
    size_t uid = rtf.find("{\\*\\blipuid " + std::string(logo.blipUid) + "}\r\n");
    ASSERT_NE(uid, std::string::npos);
    size_t at = rtf.find("\r\n", uid) + 2;
    std::string block = rtf.substr(at, rtf.size() - tail.size() - at);
    std::string digits;
    size_t pos = 0;
    while (pos < block.size()) {
        size_t eol = block.find("\r\n", pos);
        std::string line = block.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
        EXPECT_LE(line.size(), 64u);
        if (eol != std::string::npos) {
            EXPECT_EQ(line.size(), 64u);
        }
        digits += line;
        pos = eol == std::string::npos ? block.size() : eol + 2;
    }
    EXPECT_EQ(digits, hex);
    // Closes the group the page-break text opened for the logo and opens a new "{\lang1024".
    EXPECT_EQ(Balance(rtf).end, 1);
}

struct FooterCase {
    std::string footerText;
    ReportStatus status;
    std::string expectedLine;
};

// Each case reopens the files, so the document holds one footer. The footer text is escaped like
// body text: braces and backslashes get a backslash and ü becomes \'fc.
TEST_F(RtfFrame, FooterLine) {
    const FooterCase cases[] = {
        {"", ReportStatus::Saved, "{Tarnova-MM version 1.00          Saved  12/12/2026 1:05:09 PM\\par }}"},
        {" Acme Ltd", ReportStatus::Printed,
         "{Tarnova-MM version 1.00   Acme Ltd        Printed  12/12/2026 1:05:09 PM\\par }}"},
        // A footer text from the settings file can never break the document.
        {"R{&}D \\ Dept}", ReportStatus::Saved,
         "{Tarnova-MM version 1.00  R\\{&\\}D \\\\ Dept\\}        Saved  12/12/2026 1:05:09 PM\\par }}"},
        {"Zürich", ReportStatus::Saved,
         "{Tarnova-MM version 1.00  Z\\'fcrich        Saved  12/12/2026 1:05:09 PM\\par }}"},
    };
    for (const auto& c : cases) {
        state.extras.footerText = c.footerText;
        OpenFiles();
        ReportFooter(state, c.status);
        std::string rtf = Rtf();
        Log();
        EXPECT_EQ(rtf, testing::Lines({"{\\footer \\pard\\plain "
                                       "\\qc\\widctlpar\\tqc\\tx4320\\tqr\\tx8640\\adjustright\\fs16\\cgrid",
                                       c.expectedLine, "}{\\par }}"}))
            << c.footerText;
    }
}

// With kRtfFooterClosePaged the last line ends "}}}}" instead of "}}", closing two more groups.
TEST_F(RtfFrame, FooterOfPagedReportsClosesTwoMoreGroups) {
    OpenFiles();
    ReportFooter(state, ReportStatus::Printed, kRtfFooterClosePaged);
    std::string rtf = Rtf();
    EXPECT_TRUE(rtf.ends_with("\\par }}\r\n}{\\par }}}}\r\n"));
}

TEST_F(RtfFrame, WritersReportAClosedDocument) {
    // No file open: the write fails with a run-time error for the caller's handler.
    EXPECT_THROW(WriteRtfHeader(state), rt::RuntimeError);
}

TEST(PageCoordinates, InchesToTwips) {
    struct Case {
        double x, y;
        std::int32_t tx, ty;
    };
    const Case cases[] = {
        {0, 11, 0, 0},
        {8.5, 0, 12240, 15840},
        {1.0004, 10.9996, 1440, 0},  // the whole number below, not the nearest
        {-0.0001, 11.0001, -1, -1},  // Int takes the whole number below, also for negatives
        {3.117, 10.303, 4488, 1003},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageTwipsX(c.x), c.tx) << c.x;
        EXPECT_EQ(PageTwipsY(c.y), c.ty) << c.y;
    }
    // 1e7 inches is 1.44e10 twips, beyond 32 bits, so the conversion must raise Overflow.
    try {
        PageTwipsX(1e7);
        FAIL() << "a point far off the page must not wrap around";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::Overflow);
    }
}

TEST(RtfEscaping, OutsideText) {
    EXPECT_EQ(RtfEscape("Plain text 1.5"), "Plain text 1.5");
    EXPECT_EQ(RtfEscape("a\\b{c}d"), "a\\\\b\\{c\\}d");
    EXPECT_EQ(RtfEscape("Ø 25"), "\\'d8 25");
    // LogText turns double quotes into single ones and each CR and LF into a blank, so "\r\n"
    // leaves two blanks.
    EXPECT_EQ(LogText("say \"hi\"\r\nnow"), "say 'hi'  now");
}

}  // namespace
}  // namespace tmm::testing
