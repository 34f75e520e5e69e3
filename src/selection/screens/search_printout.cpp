#include "selection/screens/search_printout.h"

#include <string>

#include "report/rtf_writer.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "report/screens/printout_footer.h"
#include "runtime/clock.h"
#include "runtime/numbers.h"
#include "shared/state.h"
#include "shared/unit_settings.h"

namespace tmm::selection {
namespace {

constexpr ui::Color kDarkGreen = ui::RGB(0, 128, 0);
constexpr ui::Color kDarkBlue = ui::RGB(0, 0, 128);
constexpr int kLinesPerPage = 40;
constexpr int kHeaderLines = 14;

class Printout {
public:
    Printout(ui::App& app, ui::Printer& printer) : app_(app), s_(app.state()), p_(printer) {}

    void Run() {
        const int n = s_.search.resultRowCount - 1;
        pages_ = n / 26 + (26 * (n / 26) != n ? 1 : 0);
        Start();
        for (int r = 1; r <= n; ++r) {
            Row(r);
            if (++lines_ == kLinesPerPage && r < n) {
                Footer();
                p_.EndDoc();
                lines_ = 1;
                Start();
            }
        }
        Footer();
        p_.EndDoc();
    }

private:
    void At(double x, const std::string& text, bool lineEnd = false) {
        p_.SetCurrentX(x);
        p_.Print(text, lineEnd);
    }

    // The scale, the line to the corner, the logo and the header.
    void Start() {
        p_.Scale(0, 0, 11550, 15000);
        p_.Line(p_.CurrentX(), p_.CurrentY(), 1, 1, ui::vbBlack);
        // Letter portrait: the logo's left edge for a portrait page.
        const double x0 = p_.Orientation() == ui::PrinterOrientation::Portrait ? 8400 : 7900;
        const ui::Picture& logo = app_.form<report::Form17>().Picture3.picture();
        if (!logo.IsEmpty()) p_.PaintPicture(logo, x0, 575, 2863, 937);
        Header();
    }

    void Header() {
        ++page_;
        UnitSettings& u = s_.units;
        u.formatLength = "###0.0000";
        u.formatLoad = "#,##0";
        // The conditions the rows were searched for, as the search kept them.
        const SearchConditions& c = s_.search.conditions;
        p_.Line(p_.CurrentX(), p_.CurrentY(), 1, 1, ui::vbBlack);
        p_.SetFontName("TIMES NEW ROMAN");
        p_.SetFontBold(true);
        p_.SetForeColor(ui::vbBlack);
        p_.SetFontSize(14);
        p_.SetCurrentY(2500);
        At(400, "RESULTS OF BEARING SEARCH FOR : ");
        p_.SetFontUnderline(true);
        p_.Print(c.styleTitle);
        p_.SetFontUnderline(false);
        p_.SetFontBold(false);
        p_.SetFontSize(12);
        p_.Print("");
        auto length = [&](float v) { return LengthValue(u, v) + " " + u.unitLabelLength; };
        auto load = [&](float v, const std::string& unit) { return LoadValue(u, v) + " " + unit; };
        // Each line: a size, then a load or the speed where the search used one (a load it did
        // not use is left out, label and value, as the speed is without one).
        auto line = [&](const char* heading, const std::string& size, bool states, const char* label,
                        const std::string& value) {
            At(400, heading);
            At(2800, size, !states);
            if (!states) return;
            At(4900, label);
            At(7100, value, true);
        };
        const bool all = c.statesAxialAndMoment;
        line("Minimum Bore =  ", length(c.sizeMinBore), true, "Radial Load = ", load(c.radialLoad, u.unitLabelForce));
        line("Maximum O.D. =  ", length(c.sizeMaxOd), all, "Axial Load =  ", load(c.axialLoad, u.unitLabelForce));
        line("Minimum Height =", length(c.sizeMinHeight), all, "Moment Load = ", load(c.momentLoad, u.unitLabelMoment));
        line("Maximum Height =", length(c.sizeMaxHeight), c.speedRpm != 0, "Speed =       ",
             LoadValue(u, c.speedRpm) + " rpm");
        p_.Print("");
        if (s_.search.isResultListSorted == 1) {
            p_.SetFontSize(10);
            p_.SetForeColor(kDarkGreen);
            // The order the rows stand in, as the sort that made it kept it.
            const int key = s_.search.sortedColumn;
            const char* by = key == 5 ? "BORE SIZE" : key == 6 ? "O.D. SIZE" : key == 3 ? "L10 LIFE" : key == 8 ? "AVAILABILITY" : "";
            const std::string& dir = s_.search.sortedDirection;
            At(400, "BEARINGS SORTED IN ");
            p_.Print(dir == "UP" ? "ASCENDING " : dir == "DOWN" ? "DESCENDING " : "", false);
            p_.Print("ORDER BY ", false);
            p_.Print(by);
            p_.SetForeColor(ui::vbBlack);
            p_.SetFontSize(12);
            p_.Print("");
        }
        p_.SetForeColor(kDarkBlue);
        p_.SetFontBold(true);
        p_.SetFontSize(12);
        const bool speed = c.speedRpm != 0;
        At(400, "BEARING");
        LifeHeading(2800);
        if (speed) {
            LifeHeading(5000);
            At(7100, "Basic Bearing", true);
        } else {
            At(5200, "Basic Bearing", true);
        }
        At(400, "NUMBER");
        At(2600, " (revolutions) ");
        if (speed) {
            At(5000, " (hours)");
            At(6800, "Stock Availability", true);
        } else {
            At(4900, "Stock Availability", true);
        }
        p_.SetFontBold(false);
        p_.SetForeColor(ui::vbBlack);
        p_.Print("");
        lines_ = kHeaderLines;
    }

    // "L", a subscript "10" and " LIFE " at x.
    void LifeHeading(double x) {
        const double y = p_.CurrentY();
        At(x, "L");
        const double after = p_.CurrentX();
        p_.SetFontSize(8);
        p_.SetCurrentY(y + 70);
        p_.SetCurrentX(after);
        p_.Print("10", false);
        const double after10 = p_.CurrentX();
        p_.SetCurrentY(y);
        p_.SetCurrentX(after10);
        p_.SetFontSize(12);
        p_.Print(" LIFE ", false);
    }

    void Row(int r) {
        const auto& cells = s_.search.searchResults[r];
        auto sci = [](const std::string& cell) { return rt::Format(rt::Val(cell), "0.000E+00"); };
        PartNumber(cells[1]);
        At(2600, sci(cells[3]));
        const float speed = s_.search.conditions.speedRpm;
        if (speed != 0) {
            At(5100, sci(cells[4]));
            At(7390, cells[8]);
            if (rt::Val(cells[2]) < speed) {
                p_.SetForeColor(kDarkGreen);
                At(8300, "Over Speed!", true);
                p_.SetForeColor(ui::vbBlack);
            } else {
                At(8300, "", true);
            }
        } else {
            At(5490, cells[8], true);
        }
    }

    // The part number at x 400, in a smaller size where it would run into the life at x 2600 (a
    // set's spacer note does at 12 points).
    void PartNumber(const std::string& text) {
        constexpr double kColumnEnd = 2600 - 60;
        double size = 12;
        p_.SetFontSize(size);
        while (400 + p_.TextWidth(text) > kColumnEnd && size > 6) p_.SetFontSize(--size);
        At(400, text);
        p_.SetFontSize(12);
    }

    void Footer() {
        report::PrintPageFooter(p_, s_, {.left = 400, .right = 6000, .top = 14500});
        p_.SetFontSize(10);
        At(9800, "Page  " + std::to_string(page_) + "  of  " + std::to_string(pages_) + " ", true);
        p_.SetFontSize(12);
    }

    ui::App& app_;
    State& s_;
    ui::Printer& p_;
    int page_ = 0;
    int pages_ = 0;
    int lines_ = 0;
};

}  // namespace

void PrintSearchResults(ui::App& app, ui::Printer& printer) {
    // The page header sets the US length and load formats; the unit system's own come back when
    // the printout ends, also when it fails.
    UnitSettings& u = app.state().units;
    struct KeepFormats {
        UnitSettings& u;
        const std::string length = u.formatLength;
        const std::string load = u.formatLoad;
        ~KeepFormats() {
            u.formatLength = length;
            u.formatLoad = load;
        }
    } keep{u};
    Printout(app, printer).Run();
}

}  // namespace tmm::selection
