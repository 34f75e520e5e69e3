// Positioned text: Word text-box shapes (type 202) with a Word-6 drawing-object fallback.
#include <cctype>
#include <string>

#include "report/rtf_shapes_internal.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::report {

namespace {

struct Box {
    std::int32_t l, t, r, b;
};

// Each corner goes through PageTwipsX or PageTwipsY, so a coordinate beyond the 32-bit twip range
// raises the overflow error here, before any writer below formats its log record or its shape.
Box PageBox(double x1, double y1, double x2, double y2) {
    return {PageTwipsX(x1), PageTwipsY(y1), PageTwipsX(x2), PageTwipsY(y2)};
}

std::string SizeWord(double size) {
    return "fs" + Num(rt::CLng(rt::Int(2.0 * size)));
}

// The name is compared upper-cased, so "Red" and "red" both give "cf6". An unknown name, or
// "PURPLE" when not allowed, gives an empty word, and callers then add no colour word at all.
std::string ColourWord(std::string_view name, bool purpleAllowed) {
    std::string n = rt::UCase(name);
    if (n == "RED") return "cf6";
    if (n == "BLUE") return "cf2";
    if (n == "GREEN") return "cf4";
    if (n == "BLACK") return "cf1";
    if (purpleAllowed && n == "PURPLE") return "cf5";
    return {};
}

// Font words: `tnrWord` is what Times New Roman (the default font) gets.
std::string FontWord(std::string_view name, std::string_view tnrWord) {
    // Unlike colour names, font names are matched exactly, case included, and any other name gives
    // an empty string.
    if (name == "TNR") return std::string(tnrWord);
    if (name == "ARIEL") return "\\f1 ";
    if (name == "Courier New") return "\\f2 ";
    if (name == "Book Antiqua") return "\\f3 ";
    return {};
}

// Appends the (escaped) text after the formatting words so that it stays text: a control word
// ending in a letter gets its blank delimiter, and a digit is kept from running into the number
// of the word before it ("\cf1" followed by "0.0010" would read as colour 10). A leading blank
// after a number still ends the word, as the callers expect.
void AppendText(std::string& s, const std::string& text) {
    if (!s.empty() && !text.empty()) {
        unsigned char last = static_cast<unsigned char>(s.back());
        unsigned char first = static_cast<unsigned char>(text.front());
        // For example, "{\b\fs20\cf1" followed by "0.0010" gets a blank between them, and "{\b"
        // followed by "Total" becomes "{\b Total". A line already ending in "\i " is left as it
        // is.
        if (std::isalpha(last) || (std::isdigit(last) && std::isdigit(first))) s += ' ';
    }
    s += text;
}

void WriteTextBoxProps(Piece& p) {
    p.Line("{\\sp{\\sn shapeType}{\\sv 202}}");
    p.Line("{\\sp{\\sn fFlipH}{\\sv 0}}");
    p.Line("{\\sp{\\sn fFlipV}{\\sv 0}}");
    p.Line("{\\sp{\\sn lTxid}{\\sv 131072}}");
}

void WriteTextInsets(Piece& p) {
    p.Line("{\\sp{\\sn dxTextLeft}{\\sv 0}}");
    p.Line("{\\sp{\\sn dyTextTop}{\\sv 0}}");
    p.Line("{\\sp{\\sn dxTextRight}{\\sv 0}}");
    p.Line("{\\sp{\\sn dyTextBottom}{\\sv 0}}");
}

// The sizes are computed in 64-bit arithmetic, so r - l cannot overflow even when the two twip
// values lie at opposite ends of the 32-bit range. For example, l = 1440 and r = 4320 give
// \dpxsize2880.
void BoxPlacement(Piece& p, const Box& b) {
    p << "\\dpx" << b.l << "\\dpy" << b.t << "\\dpxsize" << static_cast<long long>(b.r) - b.l << "\\dpysize"
      << static_cast<long long>(b.b) - b.t;
}

// The shape's text and the same paragraph again in the drawing-object fallback that readers
// without shapes show; there the paragraph words stand on two lines, the first ending in
// `fallbackHead`. The paragraph is `paragraphHead` followed by `paragraph`.
void WriteShapeText(Piece& p, std::string_view paragraphHead, std::string_view paragraph,
                    std::string_view fallbackHead, const std::string& line) {
    // The text line opens a group of its own, and "\par }}}" closes it along with \shptxt and
    // \shpinst. In the fallback, "\par }}" closes the line's group and \dptxbxtext, which leaves
    // \do, \shprslt and \shp still open for the placement that must follow.
    p << "{\\shptxt \\pard\\plain " << paragraphHead;
    p.Line(paragraph);
    p << line;
    p.Line("\\par }}}");
    // `line` is written a second time here, so the shape and its fallback show the same formatted
    // text.
    p << "{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dodhgt8193\\dptxbx{\\dptxbxtext\\pard\\plain";
    p.Line(fallbackHead);
    p.Line(paragraph);
    p << line;
    p.Line("\\par }}");
}

// The fallback's placement for a box without fill or outline, and the blank line ending the shape.
void WriteHollowPlacement(Piece& p, const Box& box) {
    // This must come right after WriteShapeText, because its final "}}}" closes \do, \shprslt and
    // the \shp group that ShapeOpening opened.
    BoxPlacement(p, box);
    p.Line("\\dpfillfgcr255\\dpfillfgcg255\\dpfillfgcb255");
    p.Line("\\dpfillbgcr255\\dpfillbgcg255\\dpfillbgcb255\\dpfillpat0\\dplinehollow}}}");
    p.Line();
}

// The text line of the boxed and tinted writers (the size is set by the paragraph only).
std::string BoxedTextLine(std::string_view colourName, std::string_view text, std::int16_t bold,
                          std::string_view fontName, bool italic) {
    // Any bold value but 1 gives a plain "{". For example, bold 0, "black", "TNR" and not italic
    // give "{", then "{\cf1", then the font word " " to make "{\cf1 ", and then the text.
    std::string s = bold == 1 ? "{\\b" : "{";
    std::string colour = ColourWord(colourName, false);
    if (!colour.empty()) s += "\\" + colour;
    std::string font = FontWord(fontName, " ");
    if (!(font == " " && s == "{")) s += font;  // a blank right after "{" would be shown
    if (italic) s += "\\i ";
    AppendText(s, RtfEscape(text));
    return s;
}

}  // namespace

// The key holds every argument, so only a call that matches in all of them reuses the kept shape.
// Both the log record and the document text are then written again, with the next shape number.
void WriteRtfDataSheetText(State& state, double x1, double y1, double x2, double y2, double size,
                           std::string_view colourName, std::string_view text, std::int16_t bold,
                           std::string_view fontName, bool vertical, bool italic) {
    rt::Files& f = state.files;
    ShapeKey key("RTFDATASHEETTEXT");
    // Each string enters the key with its length ahead of it, so a colour name and a text that
    // differ only in where one ends cannot give the same key.
    key << x1 << y1 << x2 << y2 << size << colourName << text << static_cast<std::int32_t>(bold) << fontName
        << static_cast<std::int32_t>(vertical) << static_cast<std::int32_t>(italic);
    if (WriteKeptShape(state, key)) return;
    Box box = PageBox(x1, y1, x2, y2);
    std::string sizeWord = SizeWord(size);

    LogLine log(f, kLogFile, "RTFDATASHEETTEXT");
    log.Coord(x1)
        .Coord(y1)
        .Coord(x2)
        .Coord(y2)
        .Number(size)
        .Quoted(colourName)
        .Quoted(text)
        .Number(static_cast<std::int32_t>(bold))
        .Quoted(fontName)
        .Flag(vertical)
        .Flag(italic)
        .End();

    // Any bold value but 1 is not bold and an unknown font gets no font word: the text line is
    // always written, so the shape's groups are always closed.
    std::string line = std::string(bold == 1 ? "{\\b\\" : "{\\") + sizeWord;
    // Italic comes before the colour and font words here. For example, bold 1, size 10, italic,
    // "Purple" and "ARIEL" give "{\b\fs20\i \cf5\f1 " ahead of the text, and AppendText adds no
    // blank after it.
    if (italic) line += "\\i ";
    std::string colour = ColourWord(colourName, true);
    if (!colour.empty()) line += "\\" + colour;
    line += FontWord(fontName, "");
    AppendText(line, RtfEscape(text));

    Piece p;
    ShapeOpening(p, state, box.l, box.t, box.r, box.b);
    WriteTextBoxProps(p);
    WriteTextInsets(p);
    if (vertical) p.Line("{\\sp{\\sn txflTextFlow}{\\sv 2}}");
    p.Line("{\\sp{\\sn fFilled}{\\sv 0}}");
    p.Line("{\\sp{\\sn fLine}{\\sv 0}}");
    const std::string paragraph = "\\widctlpar\\adjustright \\" + sizeWord + "\\cgrid";
    // The fallback head is a single blank, so the fallback's first paragraph line reads
    // "\pard\plain ".
    WriteShapeText(p, "", paragraph, " ", line);
    WriteHollowPlacement(p, box);
    f.Print(kRtfFile, p.text());
    // The shape is kept only when the log record was collected whole and the shape text is plain
    // ASCII. Otherwise the next identical call formats it anew.
    KeepShape(key, log.Written(), p);
}

// There is no key and no log record here, so every call formats and writes its shape anew, and
// nothing of it reaches the drawing-command log.
void WriteRtfCenteredText(State& state, double x1, double y1, double x2, double y2, double size,
                          std::string_view colourName, std::string_view text, std::int16_t bold,
                          std::string_view fontName, bool vertical) {
    rt::Files& f = state.files;
    Box box = PageBox(x1, y1, x2, y2);
    std::string sizeWord = SizeWord(size);

    std::string line = std::string(bold == 1 ? "{\\b\\" : "{\\") + sizeWord;
    std::string colour = ColourWord(colourName, false);
    if (!colour.empty()) line += "\\" + colour;
    line += FontWord(fontName, "");
    // The text always follows a blank rather than going through AppendText, so the line's last
    // control word is always ended before it.
    line += " " + RtfEscape(text);

    Piece p;
    ShapeOpening(p, state, box.l, box.t, box.r, box.b);
    WriteTextBoxProps(p);
    if (vertical) p.Line("{\\sp{\\sn txflTextFlow}{\\sv 3}}");
    p.Line("{\\sp{\\sn fFilled}{\\sv 0}}");
    p.Line("{\\sp{\\sn fLine}{\\sv 0}}");
    // The paragraph is centred at \fs20, while the text itself takes its size from the line's own
    // size word.
    WriteShapeText(p, "", "\\qc\\widctlpar\\adjustright \\fs20\\cgrid", "", line);
    WriteHollowPlacement(p, box);
    f.Print(kRtfFile, p.text());
}

void WriteRtfTextWithBox(State& state, double x1, double y1, double x2, double y2, double size,
                         std::string_view colourName, std::string_view text, std::int16_t bold,
                         std::string_view fontName, bool vertical, std::int32_t fillColour, bool italic) {
    rt::Files& f = state.files;
    ShapeKey key("RTFTEXTWBOX");
    key << x1 << y1 << x2 << y2 << size << colourName << text << static_cast<std::int32_t>(bold) << fontName
        << static_cast<std::int32_t>(vertical) << fillColour << static_cast<std::int32_t>(italic);
    if (WriteKeptShape(state, key)) return;
    Box box = PageBox(x1, y1, x2, y2);
    std::string sizeWord = SizeWord(size);

    LogLine log(f, kLogFile, "RTFTEXTWBOX");
    log.Coord(x1)
        .Coord(y1)
        .Coord(x2)
        .Coord(y2)
        .Number(size)
        .Quoted(colourName)
        .Quoted(text)
        .Number(static_cast<std::int32_t>(bold))
        .Quoted(fontName)
        .Flag(vertical)
        .Number(fillColour)
        .Flag(italic)
        .End();

    // The fill colour is split into its parts for the fallback. For example, 65408 gives blue
    // Int(65408 / 65536) = 0, green Int(65408 / 256) = 255 and red 65408 - 65280 = 128.
    ColourParts fill = SplitColour(fillColour);
    std::string line = BoxedTextLine(colourName, text, bold, fontName, italic);

    Piece p;
    ShapeOpening(p, state, box.l, box.t, box.r, box.b);
    WriteTextBoxProps(p);
    p << "{\\sp{\\sn fillColor}{\\sv " << fillColour;
    p.Line("}}");
    WriteTextInsets(p);
    if (vertical) p.Line("{\\sp{\\sn txflTextFlow}{\\sv 3}}");
    p.Line("{\\sp{\\sn fFilled}{\\sv 1}}");
    const std::string paragraph = "\\widctlpar\\adjustright \\" + sizeWord + "\\cgrid";
    WriteShapeText(p, "\\qc", paragraph, " \\qc", line);
    BoxPlacement(p, box);
    p.Line("\\dpfillfgcr255\\dpfillfgcg255\\dpfillfgcb255");
    // The fallback keeps a white foreground and puts the fill colour in the background.
    p << "\\dpfillbgcr" << fill.red << "\\dpfillbgcg" << fill.green << "\\dpfillbgcb" << fill.blue;
    p.Line("\\dpfillpat1\\dplinehollow\\dplinew15\\dplinecor0\\dplinecog0\\dplinecob0}}}");
    p.Line();
    f.Print(kRtfFile, p.text());
    KeepShape(key, log.Written(), p);
}

void WriteRtfTintedTextBox(State& state, double x1, double y1, double x2, double y2, double size,
                           std::string_view colourName, std::string_view text, std::int16_t bold,
                           std::string_view fontName, bool vertical, std::int32_t fillColour, bool italic,
                           std::int32_t backFillColour) {
    rt::Files& f = state.files;
    ShapeKey key("TINTEDTTEXTBOX");
    key << x1 << y1 << x2 << y2 << size << colourName << text << static_cast<std::int32_t>(bold) << fontName
        << static_cast<std::int32_t>(vertical) << fillColour << static_cast<std::int32_t>(italic)
        << backFillColour;
    if (WriteKeptShape(state, key)) return;
    Box box = PageBox(x1, y1, x2, y2);
    std::string sizeWord = SizeWord(size);

    LogLine log(f, kLogFile, "TINTEDTTEXTBOX");
    // The log record holds only the four corners and the back fill colour, although the key holds
    // every argument.
    log.Coord(x1).Coord(y1).Coord(x2).Coord(y2).Number(backFillColour).End();

    ColourParts fill = SplitColour(fillColour);
    ColourParts back = SplitColour(backFillColour);
    std::string line = BoxedTextLine(colourName, text, bold, fontName, italic);

    Piece p;
    ShapeOpening(p, state, box.l, box.t, box.r, box.b);
    WriteTextBoxProps(p);
    p.Line("{\\sp{\\sn fillType}{\\sv 7}}");
    p << "{\\sp{\\sn fillColor}{\\sv " << fillColour;
    p.Line("}}");
    p << "{\\sp{\\sn fillBackColor}{\\sv " << backFillColour;
    p.Line("}}");
    WriteTextInsets(p);
    if (vertical) p.Line("{\\sp{\\sn txflTextFlow}{\\sv 3}}");
    p.Line("{\\sp{\\sn fFilled}{\\sv 1}}");
    p.Line("{\\sp{\\sn fillShape}{\\sv 1}}");
    const std::string paragraph = "\\widctlpar\\adjustright \\" + sizeWord + "\\cgrid";
    WriteShapeText(p, "\\qc", paragraph, " \\qc", line);
    BoxPlacement(p, box);
    // In the fallback, the back fill colour becomes the foreground and the fill colour the
    // background, each split into its red, green and blue parts.
    p << "\\dpfillfgcr" << back.red << "\\dpfillfgcg" << back.green << "\\dpfillfgcb" << back.blue
      << "\\dpfillbgcr" << fill.red << "\\dpfillbgcg" << fill.green << "\\dpfillbgcb" << fill.blue;
    p.Line("\\dpfillpat8\\dplinehollow\\dplinew15\\dplinecor0\\dplinecog0\\dplinecob0}}}");
    p.Line();
    f.Print(kRtfFile, p.text());
    KeepShape(key, log.Written(), p);
}

}  // namespace tmm::report
