// Line and circle shapes: a drawing-command record in the log, then the RTF shape with its
// Word-6 drawing-object fallback.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "report/rtf_shapes_internal.h"
#include "runtime/text.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm::report {

void ShapeOpening(Piece& p, State& state, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    p << "{\\shp{\\*\\shpinst\\shpleft" << l << "\\shptop" << t << "\\shpright" << r << "\\shpbottom" << b
      << "\\shpfhdr0\\shpbxpage";
    p.Line() << "\\shpbypage\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz";
    const size_t number = p.size();
    p << ++state.rtfShapeCount;
    p.MarkNumber(number, p.size());
    p << "\\shplid1027";
    p.Line();
}

namespace {

struct KeptShape {
    std::string log, before, after;  // the document text before and after the shape's number
};

constexpr size_t kKeptShapes = 2048;

std::unordered_map<std::string, KeptShape>& KeptShapes() {
    thread_local std::unordered_map<std::string, KeptShape> kept;
    return kept;
}

}  // namespace

bool WriteKeptShape(State& state, const ShapeKey& key) {
    const auto& kept = KeptShapes();
    const auto it = kept.find(key.text());
    if (it == kept.end()) return false;
    const KeptShape& shape = it->second;
    state.files.Print(kLogFile, shape.log);
    std::string rtf;
    rtf.reserve(shape.before.size() + shape.after.size() + 16);
    rtf += shape.before;
    char number[16];
    rtf.append(number, std::to_chars(number, number + sizeof number, ++state.rtfShapeCount).ptr);
    rtf += shape.after;
    state.files.Print(kRtfFile, rtf);
    return true;
}

void KeepShape(const ShapeKey& key, const std::string* logRecord, const Piece& rtf) {
    // Only what is the same bytes in the file as in the text is kept.
    if (!logRecord || rtf.numberBegin() == std::string::npos || !rt::IsAscii(rtf.text())) return;
    auto& kept = KeptShapes();
    if (kept.size() >= kKeptShapes) kept.clear();
    kept.insert_or_assign(key.text(), KeptShape{*logRecord, rtf.text().substr(0, rtf.numberBegin()),
                                                rtf.text().substr(rtf.numberEnd())});
}

namespace {

// WidthTwips as a number.
long long WidthTwipsValue(std::int32_t widthEmu) { return rt::CLng(widthEmu / 635.0); }

}  // namespace

std::string WidthTwips(std::int32_t widthEmu) {
    // Callers pass multiples of 635 EMU; anything else is rounded to the nearest twip.
    return Num(WidthTwipsValue(widthEmu));
}

namespace {

void WriteLine(State& state, const char* word, double x1, double y1, double x2, double y2,
               std::int32_t colour, std::int32_t width, const std::int16_t* dashStyle) {
    rt::Files& f = state.files;
    ShapeKey key(word);
    key << x1 << y1 << x2 << y2 << colour << width;
    if (dashStyle) key << static_cast<std::int32_t>(*dashStyle);
    if (WriteKeptShape(state, key)) return;
    // The page twips first, so that a point off any page raises its error before anything is written.
    std::int32_t l = PageTwipsX(x1), t = PageTwipsY(y1), r = PageTwipsX(x2), b = PageTwipsY(y2);

    LogLine log(f, kLogFile, word);
    log.Coord(x1).Coord(y1).Coord(x2).Coord(y2).Number(colour).Number(width);
    if (dashStyle) log.Number(static_cast<std::int32_t>(*dashStyle));
    log.End();

    ColourParts c = SplitColour(colour);
    // Run the line from its left end (a vertical one from its top end).
    bool swapped = false;
    if (r < l && b == t) {
        std::swap(l, r);
        swapped = true;
    }
    if (b < t && r == l) {
        std::swap(t, b);
        swapped = true;
    }
    // Only when neither test above has ordered the ends already: otherwise a nearly horizontal or
    // vertical line given backwards would be turned back again.
    if (!swapped && x2 < x1 && (y2 < y1 || y2 > y1)) {
        std::swap(l, r);
        std::swap(t, b);
    }
    bool rising = r > l && b < t;
    bool falling = r > l && b > t;

    Piece p;
    if (rising)
        ShapeOpening(p, state, l, b, r, t);
    else
        ShapeOpening(p, state, l, t, r, b);
    p << "{\\sp{\\sn shapeType}{\\sv 20}}";
    p.Line() << (rising ? "{\\sp{\\sn fFlipV}{\\sv 1}}" : "{\\sp{\\sn fFlipV}{\\sv 0}}");
    p.Line() << "{\\sp{\\sn fFlipH}{\\sv 0}}";
    p.Line() << "{\\sp{\\sn shapePath}{\\sv 4}}";
    p.Line() << "{\\sp{\\sn fFillOK}{\\sv 0}}";
    p.Line() << "{\\sp{\\sn fFilled}{\\sv 0}}";
    p.Line() << "{\\sp{\\sn fArrowheadsOK}{\\sv 1}}";
    p.Line();
    if (dashStyle && *dashStyle != 0) p << "{\\sp{\\sn lineDashing}{\\sv " << *dashStyle << "}}";
    if (dashStyle && *dashStyle != 0) p.Line();
    p << "{\\sp{\\sn lineColor}{\\sv " << colour << "}}";
    p.Line() << "{\\sp{\\sn fLine}{\\sv 1}}";
    p.Line() << "{\\sp{\\sn fLayoutInCell}{\\sv 1}}";
    p.Line() << "{\\sp{\\sn lineWidth}{\\sv " << width << "}}}";
    p.Line();

    // Fallback polyline, relative to (l, t). A line of no length passes the tests for both a
    // vertical and a horizontal line and writes the pieces of both.
    long long dx = static_cast<long long>(r) - l, dy = static_cast<long long>(b) - t;
    p << "{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dodhgt8193\\dpline\\";
    if (r == l) p << "dpptx0";
    if (b == t) p << "dpptx0";
    if (rising) p << "dpptx" << dx;
    if (falling) p << "dpptx0";
    p << "\\dppty0";
    if (r == l) p << "\\dpptx0";
    if (b == t) p << "\\dpptx" << dx;
    if (falling) p << "\\dpptx" << dx;
    if (rising) p << "\\dpptx0";
    if (r == l) p << "\\dppty" << dy << "\r\n";
    if (b == t) p << "\\dppty0\r\n";
    if (rising || falling) p << "\\dppty" << dy << "\r\n";
    p << "\\dpx" << l << "\\dpy" << t << "\\dpxsize" << dx << "\\dpysize" << dy << "\\dplinew"
      << WidthTwipsValue(width) << "\\dplinecor" << c.red << "\\dplinecog" << c.green << "\\dplinecob" << c.blue
      << "}}}\r\n\r\n\r\n";
    f.Print(kRtfFile, p.text());
    KeepShape(key, log.Written(), p);
}

}  // namespace

void WriteRtfLine(State& state, double x1, double y1, double x2, double y2, std::int32_t colour,
                  std::int32_t width) {
    WriteLine(state, "RTFLINE", x1, y1, x2, y2, colour, width, nullptr);
}

void WriteRtfDataSheetLine(State& state, double x1, double y1, double x2, double y2, std::int32_t colour,
                           std::int32_t width, std::int16_t dashStyle) {
    WriteLine(state, "RTFDATASHEETLINE", x1, y1, x2, y2, colour, width, &dashStyle);
}

void WriteRtfCircle(State& state, double x, double y, double radius, std::int32_t colour,
                    std::int32_t width) {
    rt::Files& f = state.files;
    long long cx = PageTwipsX(x), cy = PageTwipsY(y), rr = LengthTwips(radius);

    LogLine(f, kLogFile, "RTFCIRCLE").Coord(x).Coord(y).Coord(radius).Number(colour).Number(width).End();

    ColourParts c = SplitColour(colour);
    auto whole = [](long long v) {
        if (v < INT32_MIN || v > INT32_MAX) rt::Raise(rt::err::Overflow);
        return static_cast<std::int32_t>(v);
    };
    Piece p;
    ShapeOpening(p, state, whole(cx - rr), whole(cy - rr), whole(cx + rr), whole(cy + rr));
    p << "{\\sp{\\sn shapeType}{\\sv 3}}\r\n";
    p << "{\\sp{\\sn lineColor}{\\sv " << colour << "}}\r\n";
    p << "{\\sp{\\sn lineWidth}{\\sv " << width << "}}\r\n";
    p << "{\\sp{\\sn fLine}{\\sv 1}}}\r\n";
    p << "{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dodhgt8193\\dpellipse\\dpx" << cx - rr << "\\dpy" << cy - rr
      << "\\dpxsize" << 2 * rr << "\\dpysize" << 2 * rr << "\r\n";
    p << "\\dpfillfgcr255\\dpfillfgcg255\\dpfillfgcb255\r\n";
    p << "\\dpfillbgcr255\\dpfillbgcg255\\dpfillbgcb255\r\n";
    p << "\\dpfillpat0\\dplinew" << WidthTwipsValue(width) << "\\dplinecor" << c.red << "\\dplinecog" << c.green
      << "\\dplinecob" << c.blue << "}}}\r\n\r\n";
    f.Print(kRtfFile, p.text());
}

}  // namespace tmm::report
