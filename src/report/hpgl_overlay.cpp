// Reader of the plotter-language overlay files (a small subset of HP-GL/2) that draw the fixed
// outlines of the data sheet: the bearing's cross section and its separator.
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::report {

namespace {

constexpr double kPi = 3.14159265359;
constexpr double kUnitsPerInch = 1016;
constexpr char kEscape = 27;
constexpr char kEndOfText = 3;

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

struct Point {
    double x = 0, y = 0;
};

// A plotter point in page inches: the plotter origin lies 0.25 in from the left and 0.625 in
// from the bottom of the page.
Point PagePoint(double px, double py) {
    return {px / kUnitsPerInch + 0.25, py / kUnitsPerInch + 0.625};
}

struct Params {
    std::array<double, 4> n{};
    int count = 0;  // how many of the four slots hold an item
};

// The numbers of a parameter text: items between blanks and commas, read as leading numbers;
// only the first four count.
Params ParseNumbers(std::string_view text) {
    Params p;
    size_t start = 0;
    auto item = [&](size_t end) {
        if (end > start && p.count < 4) p.n[static_cast<size_t>(p.count++)] = rt::Val(text.substr(start, end - start));
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' || text[i] == ',') {
            item(i);
            start = i + 1;
        }
    }
    item(text.size());
    return p;
}

// The plotter file's text taken a character at a time as Input(1, #n) takes it: a UTF-8
// character is one, the end is reached when nothing but end-of-file marks (Ctrl-Z) is left, and
// reading past it is run-time error 62.
class PlotterText {
public:
    explicit PlotterText(std::string text) : text_(std::move(text)) {}
    bool AtEnd() const {
        size_t p = pos_;
        while (p < text_.size() && text_[p] == '\x1a') ++p;
        return p >= text_.size();
    }
    std::string_view Next() {
        if (AtEnd()) rt::Raise(rt::err::InputPastEnd);
        const size_t start = pos_++;
        while (pos_ < text_.size() && (static_cast<unsigned char>(text_[pos_]) & 0xC0) == 0x80) ++pos_;
        return std::string_view(text_).substr(start, pos_ - start);
    }

private:
    std::string text_;
    size_t pos_ = 0;
};

struct Pen {
    Point at;                    // the page's bottom-left corner until the file moves it
    std::int32_t colour = 0;     // black
    std::int32_t width = 19050;  // 1.5 pt
    std::int16_t dash = 0;       // solid
};

void Arc(State& state, const Pen& pen, const Params& p) {
    Point c = PagePoint(p.n[0], p.n[1]);
    double sweep = p.n[2];
    double r = std::hypot(pen.at.x - c.x, pen.at.y - c.y);
    // A pen on the centre gives no radius and no start angle, and a sweep of 0 no extent: no arc.
    if (r == 0) return;
    if (sweep >= 359) {
        WriteRtfCircle(state, c.x, c.y, r, pen.colour, pen.width);
        return;
    }
    if (sweep == 0) return;
    double a0;
    double dx = pen.at.x - c.x, dy = pen.at.y - c.y;
    if (std::fabs(dx) <= 0.009 && dy < 0)
        a0 = 4.7123889803850005;
    else if (std::fabs(dx) <= 0.009 && dy > 0)
        a0 = kPi / 2;
    else if (std::fabs(dy) <= 0.009 && dx > 0)
        a0 = 0;
    else if (std::fabs(dy) <= 0.009 && dx < 0)
        a0 = kPi;
    else
        a0 = std::atan(dy / dx) + (pen.at.x < c.x ? kPi : 0);
    double a1 = a0 + sweep * kPi / 180;
    int segments = r <= 0.03 ? 6 : r <= 0.05 ? 10 : r <= 0.25 ? 20 : r <= 1 ? 30 : 50;
    double s = (a1 - a0) / segments;
    for (int k = 0; k < segments; ++k) {
        double t = a0 + k * s;
        WriteRtfDataSheetLine(state, c.x + r * std::cos(t), c.y + r * std::sin(t), c.x + r * std::cos(t + s),
                              c.y + r * std::sin(t + s), pen.colour, pen.width, pen.dash);
    }
}

void SetPenWidth(Pen& pen, double w) {
    struct Row {
        double w;
        std::int32_t colour;
    };
    static constexpr Row rows[] = {{0.05, 255}, {0.15, 0}, {0.35, 3394611}, {0.45, 16711680}};
    for (const Row& row : rows)
        if (w == row.w) {
            pen.colour = row.colour;
            pen.width = 9525;
        }
}

void SelectPen(Pen& pen, double n) {
    struct Row {
        double pen;
        std::int32_t colour;
    };
    static constexpr Row rows[] = {{1, 255}, {2, 0},      {3, 16711680},  {4, 16711680},
                                   {6, 255}, {10, 49344}, {13, 16711935}, {15, 0}};
    for (const Row& row : rows)
        if (n == row.pen) {
            pen.colour = row.colour;
            pen.width = 9525;
        }
}

}  // namespace

void WriteHpglOverlay(State& state, const std::string& fileName) {
    rt::Files& f = state.files;
    f.Open(kOverlayFile, state.install.Resolve("\\overlays\\" + fileName), rt::OpenMode::Input);
    // Whatever ends the reading (the end of the file, or an error such as a file cut off inside a
    // command), the overlay file is closed.
    struct CloseOnExit {
        rt::Files& f;
        ~CloseOnExit() { f.Close(kOverlayFile); }
    } closer{f};

    PlotterText in(f.InputRest(kOverlayFile));

    Pen pen;
    std::string_view carried;  // the letter that ended the previous command's parameters
    std::string command, text;
    while (!in.AtEnd()) {
        std::string_view first = carried;
        carried = {};
        if (first.empty()) {
            first = in.Next();
            if (first[0] == kEscape) {
                while (in.Next() != "\n") {
                }
                continue;
            }
            if (first.size() != 1 || !IsUpper(first[0])) continue;
        }
        command.assign(first);
        command += in.Next();
        if (command == "IN") continue;

        // The parameter text ends at ";", CR or end-of-text (consumed) or, but for a label, at
        // the next upper-case letter, which begins the next command.
        text.clear();
        for (;;) {
            std::string_view c = in.Next();
            if (c == ";" || c == "\r" || c[0] == kEndOfText) break;
            if (command != "LB" && c.size() == 1 && IsUpper(c[0])) {
                carried = c;
                break;
            }
            if (c == "{") c = "(";
            if (c == "}") c = ")";
            text += c;
        }
        Params p = ParseNumbers(text);

        if (command == "LA") {
        } else if (command == "PU") {
            if (p.count >= 2) pen.at = PagePoint(p.n[0], p.n[1]);
        } else if (command == "PD") {
            if (p.count >= 2) {
                Point to = PagePoint(p.n[0], p.n[1]);
                WriteRtfDataSheetLine(state, pen.at.x, pen.at.y, to.x, to.y, pen.colour, pen.width, pen.dash);
                pen.at = to;
                if (p.count >= 4) {
                    to = PagePoint(p.n[2], p.n[3]);
                    WriteRtfDataSheetLine(state, pen.at.x, pen.at.y, to.x, to.y, pen.colour, pen.width,
                                          pen.dash);
                    pen.at = to;
                }
            }
        } else if (command == "PA") {
            pen.at = PagePoint(p.n[0], p.n[1]);
        } else if (command == "LT") {
            if (p.n[0] == 0)
                pen.dash = 0;
            else if (p.n[0] == 3 || p.n[0] == -3)
                pen.dash = 6;
            else if (p.n[0] == 5 || p.n[0] == -5)
                pen.dash = 8;
        } else if (command == "PW") {
            SetPenWidth(pen, p.n[0]);
        } else if (command == "SP") {
            SelectPen(pen, p.n[0]);
        } else if (command == "AA") {
            Arc(state, pen, p);
        }
        // Labels and every other command are read and skipped: nothing in them can be drawn.
    }
}

}  // namespace tmm::report
