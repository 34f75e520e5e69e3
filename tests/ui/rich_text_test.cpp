// The RTF reader: what it makes of the words our documents and reports use, what it leaves out,
// and that no input (random, truncated, deeply nested, large) stops it.
#include "ui/rich_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "runtime/paths.h"
#include "support/files.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

namespace fs = std::filesystem;


std::vector<fs::path> RtfFilesUnder(const fs::path& folder) {
    return tmm::testing::FilesUnder(folder, ".rtf");
}

// Opens a document whose outer group Doc closes. Font 0 is the default through \deff0, and the \*
// group inside font 1 is skipped, leaving the name Arial. Colour entry 0 is empty, so the cases'
// \cf1, \cf2 and \cf3 give red, blue and green.
const char* kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
    "{\\f1\\fswiss\\fcharset0{\\*\\panose 020b0604020202020204}Arial;}{\\f2\\fmodern Courier New;}}"
    "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green128\\blue0;}";

RichTextDocument Doc(const std::string& body) {
    return ParseRtf(std::string(kHeader) + body + "}");
}

// Sizes are half-points, so \fs28 is 14 and \fs19 is 9.5. With no words, a run is 12-point black
// in font 0. \plain undoes every earlier setting, and a group's words are undone when it closes.
// An index with no table entry gives the default font or colour.
TEST(RtfReader, CharacterFormattingAndItsGroups) {
    // A run's look: what the text in the middle of each body looks like.
    struct Case {
        const char* body;
        const char* font;
        double size;
        bool bold, italic, underline;
        std::uint32_t color;
    };
    const Case cases[] = {
        {"{X}", "Times New Roman", 12, false, false, false, 0x000000},
        {"\\b X", "Times New Roman", 12, true, false, false, 0},
        {"\\b\\b0 X", "Times New Roman", 12, false, false, false, 0},
        {"\\i\\ul X", "Times New Roman", 12, false, true, true, 0},
        {"\\ul\\ulnone X", "Times New Roman", 12, false, false, false, 0},
        {"\\ul\\ul0 X", "Times New Roman", 12, false, false, false, 0},
        {"\\fs28 X", "Times New Roman", 14, false, false, false, 0},
        {"\\fs19 X", "Times New Roman", 9.5, false, false, false, 0},
        {"\\f1 X", "Arial", 12, false, false, false, 0},
        {"\\f2\\fs20\\cf1 X", "Courier New", 10, false, false, false, 0xFF0000},
        {"\\cf3 X", "Times New Roman", 12, false, false, false, 0x008000},
        {"\\cf0 X", "Times New Roman", 12, false, false, false, 0},
        {"\\cf99 X", "Times New Roman", 12, false, false, false, 0},  // no such colour
        {"\\f7 X", "Times New Roman", 12, false, false, false, 0},    // no such font
        {"\\b\\i\\f1\\fs40\\cf2\\plain X", "Times New Roman", 12, false, false, false, 0},
        {"\\b{\\b0\\i}X", "Times New Roman", 12, true, false, false, 0},  // a group's look ends with it
        {"{\\b\\f1{\\cf2 }}X", "Times New Roman", 12, false, false, false, 0},
    };
    // Exactly one paragraph with one run means the words before X add no text, including the space
    // that ends a word, and none of them is left unknown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        RichTextDocument d = Doc(c.body);
        ASSERT_EQ(d.paragraphs.size(), 1u);
        ASSERT_EQ(d.paragraphs[0].runs.size(), 1u);
        const RichTextRun& r = d.paragraphs[0].runs[0];
        EXPECT_EQ(r.text, "X");
        EXPECT_EQ(r.fontName, c.font);
        EXPECT_DOUBLE_EQ(r.sizePoints, c.size);
        EXPECT_EQ(r.bold, c.bold);
        EXPECT_EQ(r.italic, c.italic);
        EXPECT_EQ(r.underline, c.underline);
        EXPECT_EQ(r.color, c.color);
        EXPECT_TRUE(d.unknownControlWords.empty());
    }
}

// The spaces between groups are plain, so they form runs of their own between the bold ones. \i
// and \i0 cancel, so " more" is plain. Of the two spaces after \i0, the first ends the word and
// the second is text. The closing \par adds no empty paragraph.
TEST(RtfReader, RunsSplitWhereTheLookChangesAndJoinWhereItDoesNot) {
    RichTextDocument d = Doc("Plain {\\b bold} {\\b again}{\\i\\i0  more}\\par");
    ASSERT_EQ(d.paragraphs.size(), 1u);
    const auto& runs = d.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Plain ");
    EXPECT_EQ(runs[1].text, "bold");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, " ");
    EXPECT_EQ(runs[3].text, "again");
    EXPECT_EQ(runs[4].text, " more");
    EXPECT_EQ(d.PlainText(), "Plain bold again more");
}

// \pard restores left alignment, and the end of the {\qr ...} group does too, so \qj then sets
// justify for "just". \tab and \line stay inside the run as a tab and a newline. A \par straight
// after \pard gives the kept empty paragraph, and "left" counts as a paragraph though it has no
// mark.
TEST(RtfReader, ParagraphsLinesTabsAndAlignment) {
    RichTextDocument d =
        Doc("\\pard\\qc Title\\par\\pard First\\tab col\\line next\\par"
            "{\\qr right\\par}\\qj just\\par\\pard\\par \\ql left");
    ASSERT_EQ(d.paragraphs.size(), 6u);
    EXPECT_EQ(d.paragraphs[0].alignment, ParagraphAlignment::Center);
    EXPECT_EQ(d.paragraphs[1].alignment, ParagraphAlignment::Left);
    EXPECT_EQ(d.paragraphs[1].runs[0].text, "First\tcol\nnext");
    EXPECT_EQ(d.paragraphs[2].alignment, ParagraphAlignment::Right);
    EXPECT_EQ(d.paragraphs[3].alignment, ParagraphAlignment::Justify);
    EXPECT_TRUE(d.paragraphs[4].runs.empty());  // an empty paragraph is kept
    EXPECT_EQ(d.paragraphs[5].runs[0].text, "left");
    // PlainText puts one newline between paragraphs, so the empty paragraph shows as two newlines
    // in a row.
    EXPECT_EQ(d.PlainText(), "Title\nFirst\tcol\nnext\nright\njust\n\nleft");
    // A last paragraph without its mark keeps its alignment though its group has closed.
    EXPECT_EQ(ParseRtf("{\\rtf1{\\qc Centred}}").paragraphs.at(0).alignment, ParagraphAlignment::Center);
    // Line ends in the source are not text; a backslash before one is a paragraph mark.
    EXPECT_EQ(Doc("a\r\nb\\\nc").PlainText(), "ab\nc");
}

TEST(RtfReader, EscapesCodePageAndUnicode) {
    struct Case {
        const char* body;
        const char* text;
    };
    const Case cases[] = {
        {"\\{x\\} \\\\", "{x} \\"},
        {"caf\\'e9 \\'80\\'96", "café €–"},
        {"a\\~b\\-c\\_d",
         "a\xC2\xA0"
         "bc\xE2\x80\x91"
         "d"},
        {"\\u8364?", "€"},
        {"\\u-4064?", "\xEF\x80\xA0"},  // negative: 65536 - 4064
        {"\\uc2\\u8212--x", "—x"},      // two fallback characters
        {"\\uc0\\u8212 x", "—x"},
        {"\\u8212\\'97x", "—x"},                      // a hex escape is one fallback
        {"{\\uc3\\u8212?}x", "—x"},                   // a group's end ends the skipping
        {"\\u-10179?\\u-8704?", "\xF0\x9F\x98\x80"},  // a surrogate pair
        {"\\lquote a\\rquote  \\ldblquote b\\rdblquote \\bullet \\endash \\emdash", "‘a’ “b”•–—"},
        {"\\'zz ok", " ok"},             // a bad hex escape loses its two characters
        {"caf\xE9", "café"},             // a raw 8-bit byte is code page 1252 too
        {"a\\u0 ?b\\'00c\\'0d", "abc"},  // control characters are no text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Doc(c.body).PlainText(), c.text);
    }
}

// Each group here is metadata, a picture, a shape, an object, a header or a footer, and all its
// text is dropped, nested groups included. \bin6 takes the six bytes after its space, }}{{\x, as
// data, so those braces do not count and the next } closes the picture.
TEST(RtfReader, DestinationsThatAreNotTextAreSkipped) {
    const std::string body =
        "{\\info{\\title Secret title}{\\author Someone}}"
        "{\\stylesheet{\\s0 Normal;}{\\*\\cs10 Default Paragraph Font;}}"
        "{\\*\\generator Some writer;}{\\*\\unknowndest with {nested} text}"
        "A{\\pict\\wmetafile8\\picw10\\pich10 0100090000{\\*\\blipuid 12}ffee}"
        "B{\\*\\shppict{\\pict\\pngblip 89504e47}}{\\nonshppict{\\pict\\wmetafile8 0102}}"
        "C{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 75}}{\\shptxt box text}}"
        "{\\shprslt{\\*\\do\\dptxbx{\\dptxbxtext drawn}}}}"
        "D{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0105}{\\result{\\pict 00}}}"
        "E{\\pict\\bin6 }}{{\\x}F{\\header head}{\\footer foot}G";
    RichTextDocument d = Doc(body);
    EXPECT_EQ(d.PlainText(), "ABCDEFG");
    EXPECT_TRUE(d.unknownControlWords.empty());  // words inside skipped groups are not looked at
}

// A word is recorded by its letters alone, without its number or sign, in the order first seen.
// zzfoo-3 repeats zzfoo, so it is not added again.
TEST(RtfReader, UnknownWordsAreSkippedAndRecordedOnce) {
    RichTextDocument d = Doc("\\zzfoo A\\zzbar12 B\\zzfoo-3 C\\strike D");
    EXPECT_EQ(d.PlainText(), "ABCD");
    EXPECT_EQ(d.unknownControlWords, (std::vector<std::string>{"zzfoo", "zzbar", "strike"}));
}

// Font and colour entries end at their semicolons rather than in groups. Colour entry 0 holds 10,
// 20, 30 (hex 0A, 14, 1E) and is used only when \cf0 names it. Entry 1 is empty.
TEST(RtfReader, TablesWithoutGroupsPerEntryAndDefaultFont) {
    RichTextDocument d = ParseRtf(
        "{\\rtf1\\deff1{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman Georgia;}"
        "{\\colortbl\\red10\\green20\\blue30;;}Text{\\f0 sans}\\cf0 x\\cf1 y}");
    const auto& runs = d.paragraphs.at(0).runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].fontName, "Georgia");  // \deff1
    EXPECT_EQ(runs[0].text, "Text");
    EXPECT_EQ(runs[0].color, 0u);  // no \cf: automatic, whatever entry 0 holds
    EXPECT_EQ(runs[1].fontName, "Arial");
    EXPECT_EQ(runs[2].text, "x");
    EXPECT_EQ(runs[2].color, 0x0A141Eu);
    EXPECT_EQ(runs[3].text, "y");
    EXPECT_EQ(runs[3].color, 0u);  // the empty entry: automatic
}

// Each call must return with the text read so far. Unclosed groups keep their text, and the brace
// that closes the document ends reading. A lone backslash, half a hex escape, a \bin longer than
// the input or a huge size each lose only themselves. Input with no group is read as plain text.
TEST(RtfReader, MalformedInputEndsQuietly) {
    EXPECT_EQ(ParseRtf("").PlainText(), "");
    EXPECT_EQ(ParseRtf("{\\rtf1 unclosed {\\b bold").PlainText(), "unclosed bold");
    EXPECT_EQ(ParseRtf("{\\rtf1 a}}}} after the end").PlainText(), "a");
    EXPECT_EQ(ParseRtf("{\\rtf1 trailing backslash\\").PlainText(), "trailing backslash");
    EXPECT_EQ(ParseRtf("{\\rtf1 half escape\\'4").PlainText(), "half escape");
    EXPECT_EQ(ParseRtf("{\\rtf1 x\\bin999999999}").PlainText(), "x");
    EXPECT_EQ(ParseRtf("{\\rtf1 \\fs99999999999999 big}").paragraphs.at(0).runs.at(0).text, "big");
    EXPECT_EQ(ParseRtf("{\\rtf1 {\\*").PlainText(), "");
    EXPECT_EQ(ParseRtf("plain text without a group").PlainText(), "plain text without a group");
}

// 200000 groups sit one inside another, and the bold set at the deepest level must be undone as
// they close, so "outer" is plain. Input of only braces, or a skipped \* group that never closes,
// gives no text.
TEST(RtfReader, DeepNestingNeitherCrashesNorLosesBalance) {
    const std::size_t n = 200000;
    std::string deep = "{\\rtf1 " + std::string(n, '{') + "\\b inner" + std::string(n, '}') + " outer}";
    RichTextDocument d = ParseRtf(deep);
    EXPECT_EQ(d.PlainText(), "inner outer");
    EXPECT_FALSE(d.paragraphs.at(0).runs.back().bold);  // the bold group closed again
    EXPECT_EQ(ParseRtf(std::string(n, '{')).PlainText(), "");
    EXPECT_EQ(ParseRtf("{\\rtf1 " + std::string(n, '{') + "{\\*\\x " + std::string(n, '{')).PlainText(), "");
}

// Documents the reader must survive in any state: the shipped content and what the report
// writers produce (their golden outputs).
std::vector<fs::path> SampleDocuments() {
    std::vector<fs::path> docs = RtfFilesUnder(TMM_CONTENT_DIR);
    for (const char* dir : {"tests/report/golden", "tests/catalogue/golden"})
        for (auto& p : RtfFilesUnder(fs::path(TMM_SOURCE_DIR) / dir)) docs.push_back(p);
    return docs;
}

// Each ParseRtf result is thrown away; the test passes if every call returns. The fixed seed makes
// a failing input recur on every run. After every prefix up to 3000 bytes, the rest is cut every 1
// + size/150 bytes, so a 30000-byte file is cut every 201 bytes.
TEST(RtfReader, TruncatedAndMutatedDocumentsReturn) {
    const std::vector<fs::path> docs = SampleDocuments();
    ASSERT_FALSE(docs.empty());
    std::mt19937 rng(20261212);
    for (const fs::path& p : docs) {
        SCOPED_TRACE(p.string());
        const std::string full = ReadBytes(p);
        // Every cut in the first few kilobytes (the header and tables), then cuts spread over the rest.
        const std::size_t dense = std::min<std::size_t>(full.size(), 3000);
        for (std::size_t cut = 0; cut < dense; ++cut) (void)ParseRtf(std::string_view(full).substr(0, cut));
        for (std::size_t cut = dense; cut < full.size(); cut += 1 + full.size() / 150)
            (void)ParseRtf(std::string_view(full).substr(0, cut));
        for (int round = 0; round < 20; ++round) {
            std::string bad = full;
            // Each of the 20 copies has 30 bytes overwritten with characters that matter to the
            // reader. sizeof pick - 1 leaves out the string's terminating zero, which would
            // otherwise be one of the picks.
            for (int k = 0; k < 30 && !bad.empty(); ++k) {
                const char pick[] = "{}\\'*0 ab\x80\xff;";
                bad[rng() % bad.size()] = pick[rng() % (sizeof pick - 1)];
            }
            (void)ParseRtf(bad);
        }
    }
    for (int round = 0; round < 300; ++round) {
        std::string noise(rng() % 2000, '\0');
        for (auto& c : noise) c = static_cast<char>(rng() % 256);
        (void)ParseRtf(noise);
        std::string words;  // noise built from the reader's own alphabet finds more paths
        const char* parts[] = {"{",   "}",      "\\",        "\\u",        "\\uc", "\\'",   "\\bin",
                               "\\*", "\\pict", "\\fonttbl", "\\colortbl", "\\f",  "\\red", ";",
                               "-",   "9",      "12 ",       "x",          "\\par"};
        for (int k = 0; k < 300; ++k) words += parts[rng() % (sizeof parts / sizeof parts[0])];
        (void)ParseRtf(words);
    }
}

TEST(RtfReader, AMegabyteDocumentIsReadWhole) {
    // One paragraph of every kind of word a report uses, repeated to a megabyte. How fast it is
    // read is measured by the benchmark BM_ParseMegabyteRtf (bench/ui_bench.cpp).
    const std::string paragraph =
        "\\pard\\qj{\\b Bearing} {\\i thin-section} text with caf\\'e9 and \\u8364? and a tab\\tab "
        "{\\cf2\\ul underlined} words {\\pict\\wmetafile8 0100090000037601000004001e00}\\par\n";
    std::string rtf = kHeader;
    std::size_t count = 0;
    // Paragraphs are added until the text reaches 1048576 bytes. count ends as the number added,
    // and each \par makes one paragraph, so the two must match.
    for (; rtf.size() < (1u << 20); ++count) rtf += paragraph;
    rtf += "}";
    RichTextDocument d = ParseRtf(rtf);
    ASSERT_EQ(d.paragraphs.size(), count);
    EXPECT_TRUE(d.unknownControlWords.empty());
    const std::string text = "Bearing thin-section text with caf\u00e9 and \u20ac and a tab\tunderlined words ";
    for (std::size_t i : {std::size_t{0}, count / 2, count - 1}) {
        SCOPED_TRACE(i);
        const RichTextParagraph& p = d.paragraphs[i];
        EXPECT_EQ(p.alignment, ParagraphAlignment::Justify);
        std::string joined;
        for (const RichTextRun& r : p.runs) joined += r.text;
        EXPECT_EQ(joined, text);
        ASSERT_FALSE(p.runs.empty());
        EXPECT_TRUE(p.runs.front().bold);
    }
}

// Every RTF document shipped in the installation folder uses only words the reader knows, and
// says something.
TEST(ShippedDocuments, UseOnlyWordsTheReaderKnows) {
    const std::vector<fs::path> docs = RtfFilesUnder(TMM_CONTENT_DIR);
    for (const fs::path& p : docs) {
        SCOPED_TRACE(p.string());
        RichTextDocument d = ParseRtf(ReadBytes(p));
        // Google Test evaluates the streamed message only when the expectation fails, so front()
        // is reached only when the list holds at least one word.
        EXPECT_TRUE(d.unknownControlWords.empty()) << "first unknown word: " << d.unknownControlWords.front();
        EXPECT_GT(d.PlainText().size(), 100u);
    }
}

// Resolve takes a name as the program writes it, with backslashes and spaces, and finds the file
// in the install folder. Each document found must hold its phrase in its plain text.
TEST(ShippedDocuments, TheViewersDocumentsAreFoundByTheirProgramNames) {
    const rt::InstallFolder install{fs::path(TMM_CONTENT_DIR)};
    struct Doc {
        const char* name;
        const char* mustSay;
    };
    for (const Doc& doc :
         {Doc{"\\help\\warranty.rtf", "Warranty"}, Doc{"\\help\\introduction.rtf", "Tarnova"},
          Doc{"\\help\\Distributor.rtf", "Velmar"}, Doc{"\\help\\Break Down.rtf", "Part Number"}}) {
        SCOPED_TRACE(doc.name);
        const fs::path p = install.Resolve(doc.name);
        ASSERT_TRUE(fs::is_regular_file(p));
        EXPECT_NE(ParseRtf(ReadBytes(p)).PlainText().find(doc.mustSay), std::string::npos);
    }
}

}  // namespace
}  // namespace tmm::testing
