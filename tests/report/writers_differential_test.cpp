// The drawing-command log collected a record at a time and the plotter overlays read in memory
// (and written again from what an earlier drawing of the same text kept), against writing every
// value through the file and reading the overlay a character at a time through it (both kept here,
// unchanged, as the reference): the log, the document and any error must come out the same for
// every record and every overlay text, damaged ones included.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "report/report_fixture.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "support/run_time_errors.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {
namespace reference {

// --- The log record written value by value ---

struct Coord {
    double v;
};
struct Quoted {
    std::string text;
};
using Value = std::variant<Coord, double, std::int32_t, Quoted, bool>;

void WriteRecord(rt::Files& f, int number, const std::string& word, const std::vector<Value>& values) {
    f.PrintLine(number, word);
    bool first = true;
    for (const Value& value : values) {
        if (!first) f.NextZone(number);
        first = false;
        if (const auto* c = std::get_if<Coord>(&value)) f.Print(number, rt::PrintText(c->v));
        if (const auto* d = std::get_if<double>(&value)) f.Print(number, rt::PrintText(*d) + " ");
        if (const auto* i = std::get_if<std::int32_t>(&value)) f.Print(number, rt::PrintText(*i) + " ");
        if (const auto* q = std::get_if<Quoted>(&value)) f.Print(number, "\"" + LogText(q->text) + "\"");
        if (const auto* b = std::get_if<bool>(&value)) f.Print(number, *b ? "\"True\"" : "\"False\"");
    }
    f.EndLine(number);
}

// --- The overlay reader taking one character at a time through the file ---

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

Params ParseNumbers(const std::string& text) {
    Params p;
    std::string item;
    auto flush = [&] {
        if (!item.empty() && p.count < 4) p.n[static_cast<size_t>(p.count++)] = rt::Val(item);
        item.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == ',')
            flush();
        else
            item += c;
    }
    flush();
    return p;
}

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

void WriteOverlay(State& state, const std::string& fileName) {
    rt::Files& f = state.files;
    f.OpenInput(kOverlayFile, state.install.Resolve("\\overlays\\" + fileName));
    // Whatever ends the reading (the end of the file, or an error such as a file cut off inside a
    // command), the overlay file is closed.
    struct CloseOnExit {
        rt::Files& f;
        ~CloseOnExit() { f.Close(kOverlayFile); }
    } closer{f};

    Pen pen;
    std::string carried;  // the letter that ended the previous command's parameters
    while (!f.Eof(kOverlayFile)) {
        std::string first = carried;
        carried.clear();
        if (first.empty()) {
            first = f.Input(kOverlayFile, 1);
            if (first[0] == kEscape) {
                while (f.Input(kOverlayFile, 1) != "\n") {
                }
                continue;
            }
            if (first.size() != 1 || !IsUpper(first[0])) continue;
        }
        std::string command = first + f.Input(kOverlayFile, 1);
        if (command == "IN") continue;

        // The parameter text ends at ";", CR or end-of-text (consumed) or, but for a label, at
        // the next upper-case letter, which begins the next command.
        std::string text;
        for (;;) {
            std::string c = f.Input(kOverlayFile, 1);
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

}  // namespace reference

void WriteCollected(rt::Files& f, int number, const std::string& word,
                    const std::vector<reference::Value>& values) {
    LogLine line(f, number, word);
    for (const reference::Value& value : values) {
        if (const auto* c = std::get_if<reference::Coord>(&value)) line.Coord(c->v);
        if (const auto* d = std::get_if<double>(&value)) line.Number(*d);
        if (const auto* i = std::get_if<std::int32_t>(&value)) line.Number(*i);
        if (const auto* q = std::get_if<reference::Quoted>(&value)) line.Quoted(q->text);
        if (const auto* b = std::get_if<bool>(&value)) line.Flag(*b);
    }
    line.End();
}

using ReportDifferential = ReportTest;

// Texts of every kind a record quotes: plain, long, with quotes and line ends, letters beyond
// ASCII, code page 1252 bytes that are no UTF-8, and UTF-8 cut off at the end of the text.
const std::vector<std::string> kTexts = {"",
                                         "TNR",
                                         "K10013BP0L",
                                         "Drawing Scale 1.96:1, All Dimensions in mm.",
                                         "\xC3\x98 Shaft",
                                         "say \"hi\"\r\nnow",
                                         "caf\xC3\xA9 au lait and more",
                                         "ab\xC3",
                                         "\xC3",
                                         "\xC0\x8A",
                                         "\x80\x81",
                                         "\xE2\x82\xAC 5",
                                         "Tarnova-MM\xE2\x84\xA2",
                                         "1234567890123"};

TEST_F(ReportDifferential, LogRecordsMatchWritingEveryValueThroughTheFile) {
    std::mt19937_64 rng(0x106);
    const std::vector<double> numbers = {
        0, -0.5, 0.625, 4.45, 10.177, 1e-7, 123456789.0, -3.98326771653543, 1.0 / 3, 2.5e15};
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::pair<std::string, std::vector<reference::Value>>> records;
        for (int r = 0; r < 12; ++r) {
            std::vector<reference::Value> values;
            const int count = static_cast<int>(rng() % 13);
            for (int k = 0; k < count; ++k) {
                const double number = numbers[rng() % numbers.size()] * (rng() % 2 ? 1 : -1.5);
                switch (rng() % 5) {
                    case 0:
                        values.push_back(reference::Coord{number});
                        break;
                    case 1:
                        values.push_back(number);
                        break;
                    case 2:
                        values.push_back(static_cast<std::int32_t>(rng() % 40000000) - 20000000);
                        break;
                    case 3:
                        values.push_back(reference::Quoted{kTexts[rng() % kTexts.size()]});
                        break;
                    default:
                        values.push_back(rng() % 2 == 0);
                        break;
                }
            }
            records.emplace_back(r % 2 ? "RTFDATASHEETTEXT" : "RTFLINE", values);
        }
        OpenFiles();
        for (const auto& [word, values] : records) reference::WriteRecord(state.files, 4, word, values);
        const std::string want = Log();
        Rtf();
        OpenFiles();
        for (const auto& [word, values] : records) WriteCollected(state.files, 4, word, values);
        ASSERT_EQ(Log(), want);
        Rtf();
    }
}

// What drawing an overlay leaves: the log, the document and the error raised.
struct Drawn {
    std::string log, rtf;
    int error = 0;
    int shapes = 0;  // the document's shapes after it
};

TEST_F(ReportDifferential, OverlaysMatchReadingACharacterAtATimeThroughTheFile) {
    const std::vector<std::string> pieces = {"IN;",
                                             "SP2;",
                                             "SP13;",
                                             "SP99;",
                                             "PU100,200;",
                                             "PU1016,1016;",
                                             "PD300,400,500,600;",
                                             "PD2032 1016;",
                                             "PD ,2032,, 1016 ;",
                                             "PD100;",
                                             "PA;",
                                             "PA50,-50;",
                                             "LT3;",
                                             "LT-5;",
                                             "LT;",
                                             "PW0.35;",
                                             "PW0.05;",
                                             "AA1016,508,90;",
                                             "AA1016,508,360;",
                                             "AA0,0,45;",
                                             "AA1016,508,0;",
                                             "AA2032,2032,-120;",
                                             "LBA LABEL PD1,1\x03",
                                             "\x1b.(junk;PD\n",
                                             "PD{1},{2};",
                                             "pd5,5;",
                                             "\xC3\x98",
                                             "\x1a",
                                             "\r\n",
                                             "PU1e1,-1016;",
                                             "PD0,1016E0;",
                                             "CI100;",
                                             "XX1,2,3;",
                                             "PD3793,6284PU1,1;",
                                             "PD1e12,0;",
                                             "Q"};
    std::mt19937_64 rng(0x0e1);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::string text;
        const int count = 1 + static_cast<int>(rng() % 24);
        for (int k = 0; k < count; ++k) text += pieces[rng() % pieces.size()];
        // Some files end early, inside a command or a label.
        if (round % 3 == 0) text.resize(rng() % (text.size() + 1));
        WriteOverlay("t.ovl", text);
        // The document may have shapes before the overlay's: their numbers count on.
        auto draw = [&](auto writer, int shapesBefore) {
            OpenFiles();
            state.rtfShapeCount = shapesBefore;
            Drawn d;
            d.error = ErrorOf([&] { writer(state, std::string("t.ovl")); });
            d.shapes = state.rtfShapeCount;
            EXPECT_FALSE(state.files.IsOpen(3));
            d.log = Log();
            d.rtf = Rtf();
            return d;
        };
        // Drawn twice: the same text again is written from what the first drawing kept.
        for (int shapesBefore : {0, 0, static_cast<int>(rng() % 500)}) {
            const Drawn want = draw(
                [](State& s, const std::string& name) { reference::WriteOverlay(s, name); }, shapesBefore);
            const Drawn got =
                draw([](State& s, const std::string& name) { WriteHpglOverlay(s, name); }, shapesBefore);
            ASSERT_EQ(got.error, want.error) << text;
            ASSERT_EQ(got.shapes, want.shapes) << text;
            ASSERT_EQ(got.log, want.log) << text;
            ASSERT_EQ(got.rtf, want.rtf) << text;
        }
    }
}

// A shape written again with the same arguments (from what its first writing kept) against the
// same shape written afresh (on a thread of its own, which has kept nothing): the log, the
// document and any error must be the same, whatever shapes the document had before.
TEST_F(ReportDifferential, ShapesWrittenAgainMatchShapesWrittenAfresh) {
    std::mt19937_64 rng(0x5a9e);
    const std::vector<double> coords = {0.4, 1.7, 3.4, 1.08, 4.45, 7.85, 10.177, -0.5, 1e9};
    const std::vector<std::string> colours = {"BLACK", "BLUE", "red", "PURPLE", "NONE"};
    const std::vector<std::string> fonts = {"TNR", "Courier New", "ARIEL", "Wingdings"};
    using Writer = std::function<void(State&)>;
    std::vector<Writer> writers;
    for (int i = 0; i < 60; ++i) {
        auto pick = [&](const auto& pool) { return pool[rng() % pool.size()]; };
        const double x1 = pick(coords), y1 = pick(coords), x2 = pick(coords), y2 = pick(coords);
        const double size = (rng() % 2) ? 9 : 10.5;
        const std::string colour = pick(colours), text = pick(kTexts), font = pick(fonts);
        const auto bold = static_cast<std::int16_t>(rng() % 3);
        const bool vertical = rng() % 2, italic = rng() % 2;
        const auto fill = static_cast<std::int32_t>(rng() % 0x1000000);
        const auto dash = static_cast<std::int16_t>(rng() % 9);
        switch (rng() % 5) {
            case 0:
                writers.push_back([=](State& s) {
                    WriteRtfDataSheetText(s, x1, y1, x2, y2, size, colour, text, bold, font, vertical,
                                          italic);
                });
                break;
            case 1:
                writers.push_back([=](State& s) {
                    WriteRtfTextWithBox(s, x1, y1, x2, y2, size, colour, text, bold, font, vertical, fill,
                                        italic);
                });
                break;
            case 2:
                writers.push_back([=](State& s) {
                    WriteRtfTintedTextBox(s, x1, y1, x2, y2, size, colour, text, bold, font, vertical, fill,
                                          italic, fill ^ 0xFFFF);
                });
                break;
            case 3:
                writers.push_back([=](State& s) { WriteRtfLine(s, x1, y1, x2, y2, fill, 9525); });
                break;
            default:
                writers.push_back(
                    [=](State& s) { WriteRtfDataSheetLine(s, x1, y1, x2, y2, fill, 19050, dash); });
                break;
        }
    }
    auto write = [&](const Writer& writer, int shapesBefore, bool afresh) {
        OpenFiles();
        state.rtfShapeCount = shapesBefore;
        Drawn d;
        auto run = [&] { d.error = ErrorOf([&] { writer(state); }); };
        if (afresh) {
            std::thread fresh(run);
            fresh.join();
        } else {
            run();
        }
        d.shapes = state.rtfShapeCount;
        d.log = Log();
        d.rtf = Rtf();
        return d;
    };
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < writers.size(); ++i) {
            SCOPED_TRACE(i);
            const int shapesBefore = static_cast<int>(rng() % 300);
            const Drawn got = write(writers[i], shapesBefore, false);
            const Drawn want = write(writers[i], shapesBefore, true);
            ASSERT_EQ(got.error, want.error);
            ASSERT_EQ(got.shapes, want.shapes);
            ASSERT_EQ(got.log, want.log);
            ASSERT_EQ(got.rtf, want.rtf);
        }
    }
}

}  // namespace
}  // namespace tmm::testing
