// The frame every RTF report shares: header, page-break logo block and footer.
#include <cstdio>
#include <string>

#include "report/logo_picture.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "runtime/clock.h"
#include "runtime/text.h"

namespace tmm::report {

namespace {

// The fixed opening of every document, which WriteRtfHeader prints line by line. It holds the RTF
// prologue with its font and colour tables, style sheet, margins and section settings, and ends by
// opening the header's picture group. WriteRtfHeader then completes that group with the logo's
// scale, size, blip identity and hex data.
constexpr std::string_view kHeaderLines[] = {
    "{\\rtf1\\ansi\\ansicpg1252\\uc1 \\deff0\\deflang1033\\deflangfe1033",
    "",
    "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}",
    "{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}",
    "{\\f2\\fmodern\\fcharset0\\fprq1{\\*\\panose 02070309020205020404}Courier New;}",
    "{\\f3\\froman\\fcharset0\\fprq2{\\*\\panose 02040602050305030304}Book ANtiqua;}",
    "{\\f28\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0a04020102020204}Arial Black;}}",
    "",
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;",
    "\\red0\\green255\\blue0;\\red255\\green0\\blue255;\\red255\\green0\\blue0;",
    "\\red255\\green255\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue128;",
    "\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;",
    "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;",
    "\\red192\\green192\\blue192;\\red51\\green102\\blue255;}",
    "",
    "{\\stylesheet{\\widctlpar\\adjustright \\fs20\\cgrid \\snext0 Normal;}",
    "{\\*\\cs10 \\additive Default Paragraph Font;}}",
    "",
    "\\margl720\\margr720\\margt936\\margb720\\widowctrl\\ftnbj\\aenddoc\\formshade",
    "\\viewkind1\\viewscale114",
    "\\pgbrdrhead\\pgbrdrfoot \\fet0\\sectd \\linex0\\endnhere\\sectdefaultcl",
    "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}",
    "{\\*\\pnseclvl2\\pnucltr\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}",
    "{\\*\\pnseclvl3\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}",
    "{\\*\\pnseclvl4\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxta )}}",
    "{\\*\\pnseclvl5\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}",
    "{\\*\\pnseclvl6\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}",
    "{\\*\\pnseclvl7\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}",
    "{\\*\\pnseclvl8\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}",
    "{\\*\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}",
    "\\pard\\plain \\qr\\widctlpar\\adjustright \\fs20\\cgrid {\\lang1024",
    "{\\pict{\\*\\picprop\\shplid1025",
    "{\\sp{\\sn shapeType}{\\sv 75}}",
    "{\\sp{\\sn fFlipH}{\\sv 0}}",
    "{\\sp{\\sn fFlipV}{\\sv 0}}",
    "{\\sp{\\sn pibName}{\\sv VELMAR485.wmf}}",
    "{\\sp{\\sn pibFlags}{\\sv 2}}",
    "{\\sp{\\sn fLine}{\\sv 0}}",
    "{\\sp{\\sn fLayoutInCell}{\\sv 1}}}",
};

// Each byte becomes two lower-case hex digits, high nibble first: 0x3A gives "3a", and an empty
// span gives an empty string.
std::string HexDigits(std::span<const unsigned char> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The logo's scale (23 %), no cropping, and its natural size: the same in the header and the logo.
std::string LogoScaleAndSize(const LogoPictureData& logo) {
    return "\\picscalex23\\picscaley23\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picw" +
           Num(logo.naturalWidth) + "\\pich" + Num(logo.naturalHeight);
}

// Writes the metafile's hex digits `perLine` to a line; the last line (full or not) carries
// `tail` and ends the line.
std::string HexLines(std::string_view hex, size_t perLine, std::string_view tail) {
    std::string out;
    // Room for the digits, a CR LF after each full line, and the tail with its CR LF, so the
    // string is not grown while it is built.
    out.reserve(hex.size() + hex.size() / perLine * 2 + tail.size() + 4);
    size_t pos = 0;
    // The loop stops once no more than perLine digits remain, so the last line holds the rest and
    // always carries the tail. At 80 a line, 200 digits give lines of 80, 80 and 40+tail, and 160
    // digits give 80 and 80+tail.
    while (hex.size() - pos > perLine) {
        out.append(hex.substr(pos, perLine)).append("\r\n");
        pos += perLine;
    }
    out.append(hex.substr(pos)).append(tail).append("\r\n");
    return out;
}

void WriteHexLines(rt::Files& f, std::string_view hex, size_t perLine, std::string_view tail) {
    // The whole text is built first and then printed with a single Print call.
    f.Print(kRtfFile, HexLines(hex, perLine, tail));
}

}  // namespace

void WriteRtfHeader(State& state) {
    rt::Files& f = state.files;
    // Shape numbers count on from zero in each document, so the writers and the kept overlay
    // drawings, which renumber from this count, start afresh after the header.
    state.rtfShapeCount = 0;
    const LogoPictureData& logo = LogoPicture();
    for (std::string_view line : kHeaderLines) f.PrintLine(kRtfFile, line);
    // This continues the picture group opened by the last header line, which has no closing brace
    // of its own.
    f.PrintLine(kRtfFile, LogoScaleAndSize(logo));
    f.PrintLine(kRtfFile,
                "\\picwgoal12780\\pichgoal4175\\wmetafile8\\bliptag" + Num(logo.blipTag) + "\\blipupi-110");
    f.PrintLine(kRtfFile, "{\\*\\blipuid " + std::string(logo.blipUid) + "}");
    f.PrintLine(kRtfFile, "");
    // The same lines in every document: made once.
    static const std::string kLogoLines = HexLines(HexDigits(logo.metafile), 80, "}}");
    f.Print(kRtfFile, kLogoLines);
    f.PrintLine(kRtfFile, "");
    f.PrintLine(kRtfFile, "{\\f1\\lang1024");
    f.PrintLine(kRtfFile, "\\par }\\pard \\widctlpar\\adjustright {\\f1\\lang1024");
    f.PrintLine(kRtfFile, " }{\\lang1024");
    f.PrintLine(kRtfFile, "");
}

void WriteRtfLogo(State& state) {
    rt::Files& f = state.files;
    const LogoPictureData& logo = LogoPicture();
    // The logo is written again for a new page with its own shape id. Its pibName is the
    // installation path of the placeable metafile, and it uses the same scale and natural size but
    // other goal sizes and blipupi. Its hex is 64 digits a line, and the tail closes the picture
    // and begins the next paragraph.
    f.PrintLine(kRtfFile, "{{\\pict{\\*\\picprop\\shplid1027");
    f.PrintLine(kRtfFile, "{\\sp{\\sn shapeType}{\\sv 75}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn fFlipH}{\\sv 0}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn fFlipV}{\\sv 0}}");
    // The picture's full path in the installation folder, every byte as a hex escape.
    std::string path = rt::Utf8ToCp1252(state.install.Path() + std::string(kLogoPictureFile));
    std::string escaped;
    for (char ch : path) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(ch));
        escaped += hex;
    }
    // Each byte escapes to four characters ("\'xx"), so the cut falls between whole escapes. For a
    // 7-byte path, (7 + 1) / 2 * 4 = 16 characters, meaning four bytes go on the first line and
    // three on the second.
    size_t half = (path.size() + 1) / 2 * 4;
    f.PrintLine(kRtfFile, "{\\sp{\\sn pibName}{\\sv " + escaped.substr(0, half));
    f.PrintLine(kRtfFile, escaped.substr(half) + "}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn pibFlags}{\\sv 2}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn fillColor}{\\sv 268435473}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn fFilled}{\\sv 0}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn fLine}{\\sv 0}}}");
    f.PrintLine(kRtfFile, LogoScaleAndSize(logo));
    f.PrintLine(kRtfFile,
                "\\picwgoal12800\\pichgoal4195\\wmetafile8\\bliptag" + Num(logo.blipTag) + "\\blipupi-109");
    f.PrintLine(kRtfFile, "{\\*\\blipuid " + std::string(logo.blipUid) + "}");
    WriteHexLines(f, HexDigits(logo.metafile), 64, "}}{\\f1\\lang1024\\par  }{\\lang1024");
    f.PrintLine(kRtfFile, "");
}

void WriteRtfPageBreak(State& state) {
    // The break text comes first and the logo follows, so each new page begins with the logo
    // block.
    state.files.PrintLine(kRtfFile, kRtfPageBreakText);
    WriteRtfLogo(state);
}

std::string FooterDateTime(const rt::DateTime& t) {
    // The short date and long time are joined by one blank, each in the form rt gives it.
    return rt::ShortDate(t) + " " + rt::LongTime(t);
}

void ReportFooter(State& state, ReportStatus status, std::string_view closingLine) {
    rt::Files& f = state.files;
    // The time is read once, from the state's clock, for the footer line.
    rt::DateTime now = state.clock().Now();
    f.PrintLine(
        kRtfFile,
        "{\\footer \\pard\\plain \\qc\\widctlpar\\tqc\\tx4320\\tqr\\tx8640\\adjustright\\fs16\\cgrid");
    // The footer text is passed through RtfEscape before it goes into the document, while the
    // version text goes in as it stands.
    std::string line = "{" + std::string(kVersionText) + "  " + RtfEscape(state.extras.footerText);
    // Any status other than Saved is shown as "Printed".
    line += status == ReportStatus::Saved ? "        Saved  " : "        Printed  ";
    line += FooterDateTime(now) + "\\par }}";
    f.PrintLine(kRtfFile, line);
    // The closing line is printed as given, after the footer group has closed.
    f.PrintLine(kRtfFile, closingLine);
}

}  // namespace tmm::report
