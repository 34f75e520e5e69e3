// Reader of the plotter-language overlay files (a small subset of HP-GL/2) that draw the fixed
// outlines of the data sheet: the bearing's cross section and its separator.
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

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
        if (end > start && p.count < 4)
            p.n[static_cast<size_t>(p.count++)] = rt::Val(text.substr(start, end - start));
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
    explicit PlotterText(std::string_view text) : text_(text) {}
    bool AtEnd() const {
        size_t p = pos_;
        while (p < text_.size() && text_[p] == '\x1a') ++p;
        return p >= text_.size();
    }
    std::string_view Next() {
        if (AtEnd()) rt::Raise(rt::err::InputPastEnd);
        const size_t start = pos_++;
        while (pos_ < text_.size() && (static_cast<unsigned char>(text_[pos_]) & 0xC0) == 0x80) ++pos_;
        return text_.substr(start, pos_ - start);
    }

private:
    std::string_view text_;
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

// Draws the plotter text through the shape writers.
void Draw(State& state, std::string_view source) {
    PlotterText in(source);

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

// What drawing a plotter text writes, kept so that the same text is drawn again without being
// taken apart and formatted anew: the log as it stands, and the document in pieces between its
// shape numbers, which count on from the shapes the document already has.
struct Drawing {
    std::string source;
    std::string log;
    std::vector<std::string> rtf;  // one piece more than shapes: shape k's number follows piece k
};

constexpr size_t kKeptDrawings = 8;

struct KeptDrawings {
    std::vector<Drawing> drawings;
    size_t next = 0;  // the slot the next drawing replaces once all are in use
};

KeptDrawings& Kept() {
    thread_local KeptDrawings kept;
    return kept;
}

// The document cut at its shape numbers, which must run first + 1, first + 2, ... last.
bool CutAtShapeNumbers(const std::string& rtf, int first, int last, std::vector<std::string>& pieces) {
    static constexpr std::string_view kWord = "\\shpz";
    size_t from = 0;
    int expected = first;
    for (size_t at = rtf.find(kWord); at != std::string::npos; at = rtf.find(kWord, from)) {
        const size_t digits = at + kWord.size();
        int value = 0;
        const auto [end, ec] = std::from_chars(rtf.data() + digits, rtf.data() + rtf.size(), value);
        if (ec != std::errc{} || value != ++expected) return false;
        pieces.emplace_back(rtf, from, digits - from);
        from = static_cast<size_t>(end - rtf.data());
    }
    pieces.emplace_back(rtf, from);
    return expected == last;
}

void WriteKept(State& state, const Drawing& d) {
    if (!d.log.empty()) state.files.Print(kLogFile, d.log);
    // The document a block at a time: a buffer of the whole would be fresh memory every time.
    constexpr size_t kBlock = 32 * 1024;
    std::string rtf;
    rtf.reserve(kBlock + 4096);
    for (size_t k = 0; k < d.rtf.size(); ++k) {
        if (k > 0) {
            char number[16];
            rtf.append(number, std::to_chars(number, number + sizeof number, ++state.rtfShapeCount).ptr);
        }
        rtf += d.rtf[k];
        if (rtf.size() >= kBlock) {
            state.files.Print(kRtfFile, rtf);
            rtf.clear();
        }
    }
    if (!rtf.empty()) state.files.Print(kRtfFile, rtf);
}

}  // namespace

void WriteHpglOverlay(State& state, const std::string& fileName) {
    rt::Files& f = state.files;
    const std::filesystem::path path = state.install.Resolve("\\overlays\\" + fileName);
    // A folder of the overlay's name is no missing overlay (which the processor takes for a part
    // number it cannot draw): it is named for what it is.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        rt::Raise(rt::err::PathFileAccess,
                  rt::ErrorDescription(rt::err::PathFileAccess) + " (a folder, not a file: " + path.string() + ")");
    f.OpenInput(kOverlayFile, path);
    // Whatever ends the reading (the end of the file, or an error such as a file cut off inside a
    // command), the overlay file is closed.
    struct CloseOnExit {
        rt::Files& f;
        ~CloseOnExit() { f.Close(kOverlayFile); }
    } closer{f};

    const std::string source = f.InputRest(kOverlayFile);
    // Kept drawings are for the usual case, both files open for output; they hold what the
    // writers would write, byte for byte.
    if (!f.IsOutput(kLogFile) || !f.IsOutput(kRtfFile)) {
        Draw(state, source);
        return;
    }
    KeptDrawings& kept = Kept();
    for (const Drawing& d : kept.drawings) {
        if (d.source == source) {
            WriteKept(state, d);
            return;
        }
    }
    Drawing d;
    d.source = source;
    std::string rtf;
    const int firstShape = state.rtfShapeCount;
    // The writers' output is copied as it goes to the files, until the drawing ends or fails.
    struct StopCopying {
        rt::Files& f;
        ~StopCopying() {
            for (int number : {kLogFile, kRtfFile})
                if (f.IsOutput(number)) f.CopyOutput(number, nullptr);
        }
    };
    {
        StopCopying stop{f};
        f.CopyOutput(kLogFile, &d.log);
        f.CopyOutput(kRtfFile, &rtf);
        Draw(state, source);
    }
    // Only a drawing whose text and shape numbers are plain and in order is kept.
    if (!rt::IsAscii(d.log) || !rt::IsAscii(rtf) || !CutAtShapeNumbers(rtf, firstShape, state.rtfShapeCount, d.rtf))
        return;
    if (kept.drawings.size() < kKeptDrawings) {
        kept.drawings.push_back(std::move(d));
    } else {
        kept.drawings[kept.next] = std::move(d);
        kept.next = (kept.next + 1) % kKeptDrawings;
    }
}

}  // namespace tmm::report
