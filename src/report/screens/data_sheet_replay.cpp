/*
 * Replays a data-sheet drawing log onto a canvas, record by record, choosing the drawing by each
 * record's command word. Values 0 to 3 of every record are the box corners or line ends. Text
 * records set colour, pen and font and then print through PrintAt. Line and circle records take
 * the style's pen width, or else one worked out from the logged EMU width. Fore colour, font and
 * draw width carry from one record to the next, so a text record with an unknown colour name keeps
 * the previous colour.
 */
#include "report/screens/data_sheet_replay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tmm::report {
namespace {

// Widths in the log are EMU; 9525 EMU is one pixel on screen. Halves round to even.
int PenPixels(double emu) {
    // Worked example: 12700 EMU (one point) is 1.33 pixels and rounds to 1. 4762.5 EMU is exactly
    // half a pixel and rounds to 0.
    double px = std::nearbyint(emu / 9525.0);
    return static_cast<int>(std::clamp(px, 0.0, 32767.0));
}

ui::Color ColourNumber(double v) {
    // The negated test also sends NaN to black, along with negatives and anything above 0xFFFFFF.
    if (!(v >= 0) || v > 0xFFFFFF) return ui::vbBlack;
    return static_cast<ui::Color>(v);
}

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

void SetTextFont(ui::Canvas& c, const report::DrawingLogRecord& r, const SheetReplayStyle& st) {
    const std::string& font = r.Text(8);
    c.SetFontName(font == "TNR" ? "Times New Roman" : font);
    c.SetFontSize(r.Number(4) * st.fontScale + st.fontSizeDelta);
    // The italic flag is read from the record's last value, whatever the record's length.
    c.SetFontItalic(r.Text(r.values.size() - 1) == "True");
    c.SetFontBold(r.Number(7) == 1);
}

void PrintAt(ui::Canvas& c, double x, double y, const std::string& text) {
    c.SetFontTransparent(true);
    c.SetCurrentX(x);
    c.SetCurrentY(y);
    c.Print(text);
}

}  // namespace

std::optional<ui::Color> SheetColourByName(const std::string& name) {
    if (name == "BLACK") return ui::Color{0x0};
    if (name == "BLUE") return ui::Color{0xFF0000};
    if (name == "PURPLE") return ui::Color{0xFF00FF};
    if (name == "GREEN") return ui::Color{0xFF00};
    if (name == "RED") return ui::Color{0xFF};
    return std::nullopt;
}

void ReplayDrawingLog(const report::DrawingLog& log, ui::Canvas& c, const SheetReplayStyle& st) {
    auto textPen = [&] { c.SetDrawWidth(st.penWidth > 0 ? st.penWidth : 1); };
    auto shapePen = [&](double emu) { c.SetDrawWidth(st.penWidth > 0 ? st.penWidth : PenPixels(emu)); };
    for (const auto& r : log.records) {
        const double x1 = r.Number(0), y1 = r.Number(1), x2 = r.Number(2), y2 = r.Number(3);
        if (r.word == "RTFDATASHEETTEXT") {
            if (auto colour = SheetColourByName(r.Text(5))) c.SetForeColor(*colour);
            textPen();
            SetTextFont(c, r, st);
            const std::string& text = r.Text(6);
            if (r.Text(9) == "True") {
                // Upright characters down the box, the last one's top at y2.
                auto chars = Characters(text);
                const double n = static_cast<double>(chars.size());
                for (std::size_t i = 0; i < chars.size(); ++i)
                    PrintAt(c, x1 + 0.05, y1 - (y1 - y2) * static_cast<double>(i + 1) / n, chars[i]);
            } else {
                PrintAt(c, x1, y1, text);
            }
        } else if (r.word == "RTFTEXTWBOX") {
            if (auto colour = SheetColourByName(r.Text(5))) c.SetForeColor(*colour);
            textPen();
            // The fill is drawn first and the border second, in the fore colour just set or
            // carried over, so the outline stays on top.
            c.Line(x1, y1, x2, y2, ColourNumber(r.Number(10)), ui::LineShape::FilledBox);
            c.Line(x1, y1, x2, y2, c.ForeColor(), ui::LineShape::Box);
            SetTextFont(c, r, st);
            const std::string& text = r.Text(6);
            const double w = c.TextWidth(text), h = c.TextHeight(text);
            // With y up, y1 is the top. Worked example: a box from x 1 to 3 holding text 1 wide
            // starts the text at x = 1.5.
            PrintAt(c, x1 + ((x2 - x1) - w) / 2, y1 - ((y1 - y2) - h) / 2, text);
        } else if (r.word == "TINTEDTTEXTBOX") {
            // Only the fill colour is logged for this record, so no text is drawn.
            c.Line(x1, y1, x2, y2, ColourNumber(r.Number(4)), ui::LineShape::FilledBox);
            c.Line(x1, y1, x2, y2, ui::vbBlack, ui::LineShape::Box);
        } else if (r.word == "RTFLINE") {
            shapePen(r.Number(5));
            c.Line(x1, y1, x2, y2, ColourNumber(r.Number(4)));
        } else if (r.word == "RTFDATASHEETLINE") {
            const double dash = r.Number(6);
            c.SetDrawStyle(dash == 6   ? ui::DrawStyle::Dash
                           : dash == 8 ? ui::DrawStyle::DashDot
                                       : ui::DrawStyle::Solid);
            shapePen(r.Number(5));
            c.Line(x1, y1, x2, y2, ColourNumber(r.Number(4)));
            // Solid is restored so that later lines and boxes are not drawn dashed.
            c.SetDrawStyle(ui::DrawStyle::Solid);
        } else if (r.word == "RTFCIRCLE") {
            shapePen(r.Number(4));
            c.Circle(x1, y1, x2, ColourNumber(r.Number(3)));
        }
    }
}

}  // namespace tmm::report
