/*
 * Scans plotter command text one character at a time, turning two-letter commands into straight
 * segments in page inches. Each construct it cannot draw as intended is recorded as a problem with
 * its character offset. The pen position carries across commands: PU and PA move it, PD draws from
 * it, and AA sweeps an arc from it around a centre. Plotter numbers pass through PageX and PageY,
 * and ArcSegments sets how many chords an arc gets from its radius in inches.
 */
#include "catalogue_content/overlay_trace.h"

#include <cmath>
#include <sstream>

#include "runtime/numbers.h"

namespace tmm::testing {
namespace {

constexpr double kPi = 3.14159265359;

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

double PageX(double px) {
    return px / 1016.0 + 0.25;
}
double PageY(double py) {
    return py / 1016.0 + 0.625;
}

// Radius in page inches to chord count: for example r 0.2 gives 20, r 1.0 gives 30, r 1.5 gives
// 50. Arcs of 359 degrees or more ignore this and use 64.
int ArcSegments(double r) {
    if (r <= 0.03) return 6;
    if (r <= 0.05) return 10;
    if (r <= 0.25) return 20;
    if (r <= 1.0) return 30;
    return 50;
}

}  // namespace

OverlayTrace TraceOverlay(const std::string& text) {
    OverlayTrace out;
    size_t pos = 0;
    double penX = 0, penY = 0;
    // Set when a parameter scan meets an uppercase letter. That letter becomes the next command's
    // first letter without passing the escape and non-letter checks again.
    bool carried = false;
    char first = 0;
    auto problem = [&](const std::string& what) {
        std::ostringstream s;
        s << "at offset " << pos << ": " << what;
        out.problems.push_back(s.str());
    };
    while (pos < text.size() || carried) {
        if (!carried) {
            char c = text[pos++];
            // ESC starts a sequence that is skipped up to and including the next newline, or to
            // the end of the text.
            if (c == 27) {
                while (pos < text.size() && text[pos] != '\n') ++pos;
                if (pos < text.size()) ++pos;
                continue;
            }
            // Anything between commands that is not an uppercase letter, such as terminators,
            // spaces or digits, is passed over without a problem.
            if (!IsUpper(c)) continue;
            first = c;
        }
        carried = false;
        if (pos >= text.size()) {
            problem(std::string("file ends inside command ") + first);
            break;
        }
        std::string cmd{first, text[pos++]};
        // IN reads no parameters. Its terminator is skipped as a non-letter on the next pass.
        if (cmd == "IN") continue;
        std::string params;
        bool terminated = false;
        while (pos < text.size()) {
            char c = text[pos];
            // Semicolon, CR and ETX (3) each end a command's parameters. Within LB, uppercase
            // letters are label text, so only these three end it.
            if (c == ';' || c == '\r' || c == 3) {
                ++pos;
                terminated = true;
                break;
            }
            // Outside LB, an uppercase letter starts the next command and the current one counts
            // as unterminated. For example, "PU1,2PD3,4;" gives one problem and still draws the PD
            // segment.
            if (cmd != "LB" && IsUpper(c)) {
                carried = true;
                first = c;
                ++pos;
                break;
            }
            params += c == '{' ? '(' : c == '}' ? ')' : c;
            ++pos;
        }
        if (!terminated) problem("command " + cmd + " is not ended by a semicolon");
        // Number slots: commas count as blanks, at most four slots.
        for (char& c : params)
            if (c == ',') c = ' ';
        std::istringstream in(params);
        std::vector<std::string> slots;
        std::string item;
        while (in >> item && slots.size() < 4) slots.push_back(item);
        double n[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < slots.size(); ++i) n[i] = rt::Val(slots[i]);
        const size_t count = slots.size();
        if (cmd == "PU") {
            if (count >= 2)
                penX = PageX(n[0]), penY = PageY(n[1]);
            else
                problem("PU with fewer than two numbers");
        } else if (cmd == "PD") {
            if (count < 2) {
                problem("PD with fewer than two numbers draws nothing");
                continue;
            }
            double x = PageX(n[0]), y = PageY(n[1]);
            out.segments.push_back({penX, penY, x, y});
            penX = x, penY = y;
            if (count >= 4) {
                double x2 = PageX(n[2]), y2 = PageY(n[3]);
                out.segments.push_back({penX, penY, x2, y2});
                penX = x2, penY = y2;
            }
        } else if (cmd == "PA") {
            penX = PageX(n[0]), penY = PageY(n[1]);
        } else if (cmd == "LT" || cmd == "PW" || cmd == "SP") {
            // Pen and line-type changes draw nothing.
        } else if (cmd == "AA") {
            double cx = PageX(n[0]), cy = PageY(n[1]), sweep = n[2];
            double r = std::hypot(penX - cx, penY - cy);
            if (sweep == 0 || count < 3) {
                problem("arc without a sweep");
                continue;
            }
            if (r == 0) {
                problem("arc centred on the pen");
                continue;
            }
            // A near-full sweep draws a whole 64-chord circle starting at angle 0, not at the pen.
            if (sweep >= 359) {
                int m = 64;
                for (int k = 0; k < m; ++k) {
                    double t = 2 * kPi * k / m, t2 = 2 * kPi * (k + 1) / m;
                    out.segments.push_back({cx + r * std::cos(t), cy + r * std::sin(t), cx + r * std::cos(t2),
                                            cy + r * std::sin(t2)});
                }
                continue;
            }
            double a0 = std::atan2(penY - cy, penX - cx);
            // The sweep is split evenly from the pen's angle about the centre. For example, 90
            // degrees at r 1 gives 30 steps of 3 degrees.
            double s = sweep * kPi / 180 / ArcSegments(r);
            for (int k = 0; k < ArcSegments(r); ++k) {
                double t = a0 + k * s;
                out.segments.push_back({cx + r * std::cos(t), cy + r * std::sin(t), cx + r * std::cos(t + s),
                                        cy + r * std::sin(t + s)});
            }
        } else {
            problem("command " + cmd + " is not one the overlay reader draws as intended");
        }
    }
    return out;
}

}  // namespace tmm::testing
