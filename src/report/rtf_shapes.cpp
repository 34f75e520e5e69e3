// Line and circle shapes: a drawing-command record in the log, then the RTF shape with its
// Word-6 drawing-object fallback.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "report/rtf_shapes_internal.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm::report {

void WriteShapeOpening(State& state, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    rt::Files& f = state.files;
    f.PrintLine(kRtfFile, "{\\shp{\\*\\shpinst\\shpleft" + Num(l) + "\\shptop" + Num(t) + "\\shpright" +
                              Num(r) + "\\shpbottom" + Num(b) + "\\shpfhdr0\\shpbxpage");
    f.PrintLine(kRtfFile, "\\shpbypage\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz" + Num(++state.rtfShapeCount) +
                              "\\shplid1027");
}

std::string WidthTwips(std::int32_t widthEmu) {
    // Callers pass multiples of 635 EMU; anything else is rounded to the nearest twip.
    return Num(rt::CLng(widthEmu / 635.0));
}

namespace {

void WriteLine(State& state, const char* word, double x1, double y1, double x2, double y2,
               std::int32_t colour, std::int32_t width, const std::int16_t* dashStyle) {
    rt::Files& f = state.files;
    // The page twips first, so that a point off any page raises its error before anything is written.
    std::int32_t l = PageTwipsX(x1), t = PageTwipsY(y1), r = PageTwipsX(x2), b = PageTwipsY(y2);

    f.PrintLine(kLogFile, word);
    LogLine log(f, kLogFile);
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

    if (rising)
        WriteShapeOpening(state, l, b, r, t);
    else
        WriteShapeOpening(state, l, t, r, b);
    f.PrintLine(kRtfFile, "{\\sp{\\sn shapeType}{\\sv 20}}");
    f.PrintLine(kRtfFile, rising ? "{\\sp{\\sn fFlipV}{\\sv 1}}" : "{\\sp{\\sn fFlipV}{\\sv 0}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn fFlipH}{\\sv 0}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn shapePath}{\\sv 4}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn fFillOK}{\\sv 0}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn fFilled}{\\sv 0}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn fArrowheadsOK}{\\sv 1}}");
    if (dashStyle && *dashStyle != 0)
        f.PrintLine(kRtfFile, "{\\sp{\\sn lineDashing}{\\sv " + Num(*dashStyle) + "}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn lineColor}{\\sv " + Num(colour) + "}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn fLine}{\\sv 1}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn fLayoutInCell}{\\sv 1}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn lineWidth}{\\sv " + Num(width) + "}}}");

    // Fallback polyline, relative to (l, t). A line of no length passes the tests for both a
    // vertical and a horizontal line and writes the pieces of both.
    long long dx = static_cast<long long>(r) - l, dy = static_cast<long long>(b) - t;
    f.Print(kRtfFile, "{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dodhgt8193\\dpline\\");
    if (r == l) f.Print(kRtfFile, "dpptx0");
    if (b == t) f.Print(kRtfFile, "dpptx0");
    if (rising) f.Print(kRtfFile, "dpptx" + Num(dx));
    if (falling) f.Print(kRtfFile, "dpptx0");
    f.Print(kRtfFile, "\\dppty0");
    if (r == l) f.Print(kRtfFile, "\\dpptx0");
    if (b == t) f.Print(kRtfFile, "\\dpptx" + Num(dx));
    if (falling) f.Print(kRtfFile, "\\dpptx" + Num(dx));
    if (rising) f.Print(kRtfFile, "\\dpptx0");
    if (r == l) f.PrintLine(kRtfFile, "\\dppty" + Num(dy));
    if (b == t) f.PrintLine(kRtfFile, "\\dppty0");
    if (rising || falling) f.PrintLine(kRtfFile, "\\dppty" + Num(dy));
    f.PrintLine(kRtfFile, "\\dpx" + Num(l) + "\\dpy" + Num(t) + "\\dpxsize" + Num(dx) + "\\dpysize" +
                              Num(dy) + "\\dplinew" + WidthTwips(width) + "\\dplinecor" + Num(c.red) +
                              "\\dplinecog" + Num(c.green) + "\\dplinecob" + Num(c.blue) + "}}}");
    f.PrintLine(kRtfFile, "");
    f.PrintLine(kRtfFile, "");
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

    f.PrintLine(kLogFile, "RTFCIRCLE");
    LogLine(f, kLogFile).Coord(x).Coord(y).Coord(radius).Number(colour).Number(width).End();

    ColourParts c = SplitColour(colour);
    auto whole = [](long long v) {
        if (v < INT32_MIN || v > INT32_MAX) rt::Raise(rt::err::Overflow);
        return static_cast<std::int32_t>(v);
    };
    WriteShapeOpening(state, whole(cx - rr), whole(cy - rr), whole(cx + rr), whole(cy + rr));
    f.PrintLine(kRtfFile, "{\\sp{\\sn shapeType}{\\sv 3}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn lineColor}{\\sv " + Num(colour) + "}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn lineWidth}{\\sv " + Num(width) + "}}");
    f.PrintLine(kRtfFile, "{\\sp{\\sn fLine}{\\sv 1}}}");
    f.PrintLine(kRtfFile, "{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dodhgt8193\\dpellipse\\dpx" +
                              Num(cx - rr) + "\\dpy" + Num(cy - rr) + "\\dpxsize" + Num(2 * rr) +
                              "\\dpysize" + Num(2 * rr));
    f.PrintLine(kRtfFile, "\\dpfillfgcr255\\dpfillfgcg255\\dpfillfgcb255");
    f.PrintLine(kRtfFile, "\\dpfillbgcr255\\dpfillbgcg255\\dpfillbgcb255");
    f.PrintLine(kRtfFile, "\\dpfillpat0\\dplinew" + WidthTwips(width) + "\\dplinecor" + Num(c.red) +
                              "\\dplinecog" + Num(c.green) + "\\dplinecob" + Num(c.blue) + "}}}");
    f.PrintLine(kRtfFile, "");
}

}  // namespace tmm::report
