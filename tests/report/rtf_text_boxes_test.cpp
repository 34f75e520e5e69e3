/*
 * Checks the text boxes the RTF writer places on a page: data-sheet text, boxed text, tinted text
 * and centred text. Each writes a shape holding the text line and a fallback text box with a copy
 * of it. The text line is built from control words for bold, size, colour, italic and font, then
 * the escaped text. The cases pin down which colour words and font names map to which table
 * entries, and where a blank must separate the words from the text. Every writer except the
 * centred one also logs a record in 14-column zones.
 */
#include <gtest/gtest.h>

#include "report/report_fixture.h"
#include "report/rtf_writer.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {

using testing::Balance;
using testing::Count;
using testing::Lines;
using testing::ReportTest;

// Pads a logged value to the next multiple of 14 columns, adding a full 14 when it already fills a
// zone.
std::string Pad(const std::string& value) {
    return value + std::string(14 - value.size() % 14, ' ');
}

using RtfTextBoxes = ReportTest;

TEST_F(RtfTextBoxes, DataSheetTitleBox) {
    // The corners become left 4488, top 1003, right 8491 (5.897 * 1440 = 8491.68) and bottom 1507
    // (1.047 * 1440 = 1507.68), so the fallback is 4003 by 504 twips. Size 14 becomes \fs28 in
    // half points, and Courier New is \f2.
    OpenFiles();
    WriteRtfDataSheetText(state, 3.117, 10.303, 5.897, 9.953, 14, "BLACK", "TECHNICAL DATA SHEET", 0,
                          "Courier New", false, false);
    // One value per print zone; the 22-character text pushes the next value two zones on.
    EXPECT_EQ(Log(), "RTFDATASHEETTEXT\r\n" + Pad(" 3.117") + Pad(" 10.303") + Pad(" 5.897") + Pad(" 9.953") +
                         Pad(" 14 ") + Pad("\"BLACK\"") + Pad("\"TECHNICAL DATA SHEET\"") + Pad(" 0 ") +
                         Pad("\"Courier New\"") + Pad("\"False\"") + "\"False\"\r\n");
    EXPECT_EQ(
        Rtf(),
        Lines(
            {"{\\shp{\\*\\shpinst\\shpleft4488\\shptop1003\\shpright8491\\shpbottom1507\\shpfhdr0\\shpbxpage",
             "\\shpbypage\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz1\\shplid1027",
             "{\\sp{\\sn shapeType}{\\sv 202}}",
             "{\\sp{\\sn fFlipH}{\\sv 0}}",
             "{\\sp{\\sn fFlipV}{\\sv 0}}",
             "{\\sp{\\sn lTxid}{\\sv 131072}}",
             "{\\sp{\\sn dxTextLeft}{\\sv 0}}",
             "{\\sp{\\sn dyTextTop}{\\sv 0}}",
             "{\\sp{\\sn dxTextRight}{\\sv 0}}",
             "{\\sp{\\sn dyTextBottom}{\\sv 0}}",
             "{\\sp{\\sn fFilled}{\\sv 0}}",
             "{\\sp{\\sn fLine}{\\sv 0}}",
             "{\\shptxt \\pard\\plain \\widctlpar\\adjustright \\fs28\\cgrid",
             "{\\fs28\\cf1\\f2 TECHNICAL DATA SHEET\\par }}}",
             "{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dodhgt8193\\dptxbx{\\dptxbxtext\\pard\\plain ",
             "\\widctlpar\\adjustright \\fs28\\cgrid",
             "{\\fs28\\cf1\\f2 TECHNICAL DATA SHEET\\par }}",
             "\\dpx4488\\dpy1003\\dpxsize4003\\dpysize504\\dpfillfgcr255\\dpfillfgcg255\\dpfillfgcb255",
             "\\dpfillbgcr255\\dpfillbgcg255\\dpfillbgcb255\\dpfillpat0\\dplinehollow}}}",
             ""}));
}

// One text line case: a label shown on failure, the writer's arguments that vary, and the text
// line the shape must hold.
struct TextLineCase {
    const char* what;
    double size;
    const char* colour;
    const char* text;
    std::int16_t bold;
    const char* font;
    bool italic;
    const char* expected;
};

// From the cases: BLACK, BLUE, GREEN, PURPLE and RED give \cf1, \cf2, \cf4, \cf5 and \cf6, and
// "black" matches too. TNR and "tnr" write no font word, while ARIEL, Courier New and Book Antiqua
// give \f1 to \f3. Only bold 1 writes \b, and 10.5 points gives \fs21.
TEST_F(RtfTextBoxes, DataSheetTextLine) {
    const TextLineCase cases[] = {
        {"bold black TNR", 9, "BLACK", "Radial", 1, "TNR", false, "{\\b\\fs18\\cf1Radial\\par }}}"},
        {"italic Courier", 8, "BLACK", "Text", 0, "Courier New", true, "{\\fs16\\i \\cf1\\f2 Text\\par }}}"},
        {"colour in lower case", 9, "black", "Text", 0, "TNR", false, "{\\fs18\\cf1Text\\par }}}"},
        {"purple", 8, "PURPLE", "Oil Mist", 1, "TNR", false, "{\\b\\fs16\\cf5Oil Mist\\par }}}"},
        {"half points", 10.5, "RED", "x", 0, "ARIEL", false, "{\\fs21\\cf6\\f1 x\\par }}}"},
        {"font name in lower case", 9, "BLUE", "Text", 0, "tnr", false, "{\\fs18\\cf2Text\\par }}}"},
        {"Book Antiqua", 9, "GREEN", "Text", 0, "Book Antiqua", false, "{\\fs18\\cf4\\f3 Text\\par }}}"},
        // A leading blank ends the colour word, as the callers rely on.
        {"leading blank", 8, "BLUE", " 1200 ", 1, "TNR", false, "{\\b\\fs16\\cf2 1200 \\par }}}"},
        // Sound where the plain concatenation would lose text:
        {"leading digit", 10, "BLACK", "0.0010 Max. FIM", 0, "TNR", false,
         "{\\fs20\\cf1 0.0010 Max. FIM\\par }}}"},
        {"unknown colour", 9, "ORANGE", "Text", 0, "TNR", false, "{\\fs18Text\\par }}}"},
        {"unknown colour, Arial", 9, "ORANGE", "Text", 0, "ARIEL", true, "{\\fs18\\i \\f1 Text\\par }}}"},
        {"bold -1 is not bold", 9, "BLACK", "Text", -1, "TNR", false, "{\\fs18\\cf1Text\\par }}}"},
        {"unknown font", 9, "BLACK", "Text", 0, "Wingdings", false, "{\\fs18\\cf1Text\\par }}}"},
        {"escaped", 9, "BLACK", "A{b}\\c Ø", 0, "TNR", false, "{\\fs18\\cf1A\\{b\\}\\\\c \\'d8\\par }}}"},
    };
    for (const auto& c : cases) {
        OpenFiles();
        WriteRtfDataSheetText(state, 1, 2, 3, 1, c.size, c.colour, c.text, c.bold, c.font, false, c.italic);
        Log();
        std::string rtf = Rtf();
        // The shape and its fallback each hold the line once. The fallback's copy ends with one
        // brace fewer, so pop_back turns one expected line into the other.
        EXPECT_EQ(Count(rtf, std::string(c.expected) + "\r\n"), 1u) << c.what << "\n" << rtf;
        std::string fallback = std::string(c.expected);
        fallback.pop_back();  // the fallback's copy closes one group less
        EXPECT_EQ(Count(rtf, fallback + "\r\n"), 1u) << c.what;
    }
}

TEST_F(RtfTextBoxes, BoxedTextLine) {
    // The boxed and tinted writers share this line format, so each case expects the line twice.
    // The line holds no size, and PURPLE gives no colour. A blank follows the last control word,
    // and none is written when there is no control word.
    const TextLineCase cases[] = {
        {"bold italic black TNR", 11, "BLACK", "Text", 1, "TNR", true, "{\\b\\cf1 \\i Text\\par }}}"},
        {"bold -1 is not bold", 11, "BLACK", "Static", -1, "TNR", false, "{\\cf1 Static\\par }}}"},
        {"Arial", 10, "BLUE", "Text", 0, "ARIEL", false, "{\\cf2\\f1 Text\\par }}}"},
        {"purple is no colour here", 10, "PURPLE", "Text", 1, "TNR", false, "{\\b Text\\par }}}"},
        {"unknown font, leading digit", 10, "BLACK", "5 N.", 0, "Arial", false, "{\\cf1 5 N.\\par }}}"},
        {"unknown colour and font", 10, "", "Text", 1, "x", false, "{\\b Text\\par }}}"},
        {"unknown colour, TNR", 10, "", "Text", 0, "TNR", false, "{Text\\par }}}"},
        {"escaped", 10, "BLACK", "Ø Shaft", 1, "TNR", false, "{\\b\\cf1 \\'d8 Shaft\\par }}}"},
    };
    for (const auto& c : cases) {
        OpenFiles();
        WriteRtfTextWithBox(state, 1, 2, 3, 1, c.size, c.colour, c.text, c.bold, c.font, false, 16763904,
                            c.italic);
        WriteRtfTintedTextBox(state, 1, 2, 3, 1, c.size, c.colour, c.text, c.bold, c.font, false, 10079487,
                              c.italic, 10092543);
        Log();
        std::string rtf = Rtf();
        EXPECT_EQ(Count(rtf, std::string(c.expected) + "\r\n"), 2u) << c.what << "\n" << rtf;
    }
}

TEST_F(RtfTextBoxes, CenteredTextLine) {
    OpenFiles();
    // The size doubles into \fs16 and \fs48. Only the second call sets the flag, and it yields the
    // one txflTextFlow 3.
    WriteRtfCenteredText(state, 0.74, 4.5, 1.04, 4.2, 8, "black", " 0", 0, "TNR", false);
    WriteRtfCenteredText(state, 1.95, 9.75, 6.45, 9, 24, "red", "HEADING", 1, "ARIEL", true);
    EXPECT_EQ(Log(), "") << "centred text is not logged";
    std::string rtf = Rtf();
    EXPECT_EQ(Count(rtf, "{\\fs16\\cf1  0\\par }}}\r\n"), 1u) << rtf;
    EXPECT_EQ(Count(rtf, "{\\b\\fs48\\cf6\\f1  HEADING\\par }}}\r\n"), 1u);
    // Both centred shapes open their paragraph at \fs20 whatever size is passed; the size passed
    // appears only on the text line.
    EXPECT_EQ(Count(rtf, "{\\shptxt \\pard\\plain \\qc\\widctlpar\\adjustright \\fs20\\cgrid\r\n"), 2u);
    EXPECT_EQ(Count(rtf, "{\\sp{\\sn txflTextFlow}{\\sv 3}}"), 1u);
    EXPECT_EQ(Count(rtf, "dxTextLeft"), 0u);
}

TEST_F(RtfTextBoxes, BoxedAndTintedShapes) {
    OpenFiles();
    // The box becomes left 576, top 11880, width 4320 and height 12182 - 11880 = 302. Fill
    // 16763904 is 0xFFCC00, low byte red, so the fallback's background is red 0, green 204, blue
    // 255 with pattern 1.
    WriteRtfTextWithBox(state, 0.4, 2.75, 3.4, 2.54, 11, "BLACK", "Static and Dynamic Ratings", 1, "TNR",
                        false, 16763904, true);
    // The tinted box logs only its corners and its back colour; " 1.08" and nine blanks fill one
    // zone.
    WriteRtfTintedTextBox(state, 0.4, 1.7, 3.4, 1.08, 9, "BLACK", "not logged", 0, "TNR", true, 10079487,
                          true, 10092543);
    EXPECT_EQ(Log(), "RTFTEXTWBOX\r\n" + Pad(" .4") + Pad(" 2.75") + Pad(" 3.4") + Pad(" 2.54") +
                         Pad(" 11 ") + Pad("\"BLACK\"") + Pad("\"Static and Dynamic Ratings\"") + Pad(" 1 ") +
                         Pad("\"TNR\"") + Pad("\"False\"") + Pad(" 16763904 ") + "\"True\"\r\n" +
                         "TINTEDTTEXTBOX\r\n" + Pad(" .4") + Pad(" 1.7") + Pad(" 3.4") + " 1.08" +
                         "         " + " 10092543 \r\n");
    std::string rtf = Rtf();
    // Boxed: fill colour, insets, filled, no fLine (the border is drawn), thin black border.
    EXPECT_NE(rtf.find("{\\sp{\\sn lTxid}{\\sv 131072}}\r\n{\\sp{\\sn fillColor}{\\sv 16763904}}\r\n"
                       "{\\sp{\\sn dxTextLeft}{\\sv 0}}"),
              std::string::npos);
    EXPECT_NE(rtf.find("{\\sp{\\sn dyTextBottom}{\\sv 0}}\r\n{\\sp{\\sn fFilled}{\\sv 1}}\r\n"
                       "{\\shptxt \\pard\\plain \\qc\\widctlpar\\adjustright \\fs22\\cgrid\r\n"),
              std::string::npos);
    EXPECT_NE(
        rtf.find(
            "{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dodhgt8193\\dptxbx{\\dptxbxtext\\pard\\plain \\qc\r\n"
            "\\widctlpar\\adjustright \\fs22\\cgrid\r\n"),
        std::string::npos);
    EXPECT_NE(
        rtf.find(
            "\\dpx576\\dpy11880\\dpxsize4320\\dpysize302\\dpfillfgcr255\\dpfillfgcg255\\dpfillfgcb255\r\n"
            "\\dpfillbgcr0\\dpfillbgcg204\\dpfillbgcb255\\dpfillpat1\\dplinehollow\\dplinew15\\dplinecor0"
            "\\dplinecog0\\dplinecob0}}}\r\n\r\n"),
        std::string::npos)
        << rtf;
    // Tinted: two-colour fill, fill shape, back fill in the foreground of the pattern.
    EXPECT_NE(rtf.find("{\\sp{\\sn fillType}{\\sv 7}}\r\n{\\sp{\\sn fillColor}{\\sv 10079487}}\r\n"
                       "{\\sp{\\sn fillBackColor}{\\sv 10092543}}\r\n"),
              std::string::npos);
    EXPECT_NE(rtf.find("{\\sp{\\sn txflTextFlow}{\\sv 3}}\r\n{\\sp{\\sn fFilled}{\\sv 1}}\r\n"
                       "{\\sp{\\sn fillShape}{\\sv 1}}\r\n"),
              std::string::npos);
    // The back colour 10092543 (0x99FFFF) gives the pattern foreground 255, 255, 153. The fill
    // colour 10079487 (0x99CCFF) gives the background 255, 204, 153.
    EXPECT_NE(
        rtf.find("\\dpfillfgcr255\\dpfillfgcg255\\dpfillfgcb153\\dpfillbgcr255\\dpfillbgcg204\\dpfillbgcb153"
                 "\\dpfillpat8\\dplinehollow"),
        std::string::npos);
    // Neither writer writes fLine. The boxed one's border appears only in its fallback, as a
    // 15-twip black line.
    EXPECT_EQ(Count(rtf, "fLine"), 0u);
}

// The flag after the font name is set in both calls and gives text flow 2 in one shape and 3 in
// the other. The data-sheet log writes it as "True".
TEST_F(RtfTextBoxes, VerticalTextFlow) {
    OpenFiles();
    WriteRtfDataSheetText(state, 4, 2.9, 4.15, 1.8, 9, "BLUE", "Speed in RPM", 1, "TNR", true, false);
    WriteRtfTextWithBox(state, 4, 2.9, 4.15, 1.8, 9, "BLUE", "Speed", 1, "TNR", true, 0, false);
    std::string log = Log();
    std::string rtf = Rtf();
    EXPECT_EQ(Count(rtf, "{\\sp{\\sn txflTextFlow}{\\sv 2}}"), 1u);
    EXPECT_EQ(Count(rtf, "{\\sp{\\sn txflTextFlow}{\\sv 3}}"), 1u);
    EXPECT_NE(log.find(Pad("\"TNR\"") + Pad("\"True\"") + "\"False\"\r\n"), std::string::npos) << log;
}

TEST_F(RtfTextBoxes, LoggedTextKeepsTheRecordReadable) {
    OpenFiles();
    // In the log the quotes become single quotes and CR LF becomes two blanks, so the record keeps
    // to its name line and its value line.
    WriteRtfDataSheetText(state, 1, 2, 3, 1, 9, "BLUE", "K-\"52\"\r\nX", 1, "TNR", false, false);
    std::string log = Log();
    EXPECT_NE(log.find("\"K-'52'  X\""), std::string::npos) << log;
    EXPECT_EQ(Count(log, "\r\n"), 2u) << "one record, two lines";
}

// 4 bold values, 6 fonts, 4 colours, 5 texts and 2 flag values make 960 documents. Braces and
// backslashes in the text, a leading blank, and unknown fonts and colours must all leave the depth
// at 0 without dipping below it.
TEST_F(RtfTextBoxes, GroupsCloseWhateverTheArguments) {
    const std::int16_t bolds[] = {1, 0, -1, 2};
    const char* fonts[] = {"TNR", "ARIEL", "Courier New", "Book Antiqua", "Wingdings", ""};
    const char* colours[] = {"BLACK", "PURPLE", "", "chartreuse"};
    const char* texts[] = {"Text", "", " 12", "7}{", "\\par"};
    for (auto bold : bolds)
        for (const char* font : fonts)
            for (const char* colour : colours)
                for (const char* text : texts)
                    for (bool flag : {false, true}) {
                        OpenFiles();
                        WriteRtfDataSheetText(state, 1, 2, 3, 1, 9, colour, text, bold, font, flag, flag);
                        WriteRtfTextWithBox(state, 1, 2, 3, 1, 9, colour, text, bold, font, flag, 255, flag);
                        WriteRtfCenteredText(state, 1, 2, 3, 1, 9, colour, text, bold, font, flag);
                        WriteRtfTintedTextBox(state, 1, 2, 3, 1, 9, colour, text, bold, font, flag, 255, flag,
                                              0);
                        Log();
                        std::string rtf = Rtf();
                        auto g = Balance(rtf);
                        EXPECT_EQ(g.end, 0) << bold << font << colour << text;
                        EXPECT_EQ(g.lowest, 0) << bold << font << colour << text;
                        // Each writer's shape line ends "\par }}}" once; fallback copies end one
                        // brace shorter and are not counted.
                        EXPECT_EQ(Count(rtf, "\\par }}}\r\n"), 4u) << "every writer writes its text line";
                    }
}

}  // namespace
}  // namespace tmm::testing
