/*
 * Draws the deflection curve held in `state().deflectionGraph`, 51 points with the axis settings,
 * into Picture1 with its grid, titles and labels, and sets `hasGraph_` when that succeeds. The
 * same curve can be printed on a letter page with notes, a logo and a footer, or saved. A save
 * writes either a bitmap of the on-screen picture or an RTF file. For the RTF file, the hidden
 * Command5 writes the graph body when the report writer's callback sets its value. Activation,
 * Print and Save each first check that the curve still belongs to the bearing and units in force.
 * The axis dialog Form25 shares the axis record and, under automatic axes, gets the computed
 * numbers written back into its entries.
 */
#include "preload/screens/form26_deflection_graph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "preload/deflection_graph.h"
#include "preload/screens/form25_graph_adjustment.h"
#include "report/report_files.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "report/screens/document_save.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "report/screens/printout_footer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "shared/maker_contact.h"
#include "shared/result_basis.h"
#include "shared/state.h"
#include "ui/bitmap_file.h"

namespace tmm::preload {
namespace fs = std::filesystem;

namespace {

// These ui::Color values serve the screen and the printer, while the two plain integers below
// serve the RTF writer.
constexpr ui::Color kBlack = ui::RGB(0, 0, 0);
constexpr ui::Color kBlue = ui::RGB(0, 0, 128);
constexpr ui::Color kGreen = ui::RGB(0, 128, 0);
constexpr ui::Color kRed = ui::RGB(128, 0, 0);
constexpr ui::Color kCurveRed = ui::RGB(255, 0, 0);
constexpr std::int32_t kRtfGrey = 0xC0C0C0;
constexpr std::int32_t kRtfBlue = 0xFF0000;
// However the steps are set, no axis gets more lines than this.
constexpr int kMaxGridLines = 1000;

// For runtime errors, gives the description followed by the error number; for other exceptions,
// gives what().
std::string Describe(const std::exception& e) {
    if (auto* r = dynamic_cast<const rt::RuntimeError*>(&e))
        return r->description() + " (error " + std::to_string(r->number()) + ")";
    return e.what();
}

// Coordinates are in the canvas's current Scale units, which are inches with y upward in both
// DrawGraph and PrintGraph.
void Text(ui::Canvas& c, const char* font, double size, ui::Color colour, double x, double y, const std::string& t) {
    c.SetFontName(font);
    c.SetFontSize(size);
    c.SetForeColor(colour);
    c.SetCurrentX(x);
    c.SetCurrentY(y);
    c.Print(t);
}

// Each Print moves down one line, so CurrentX is reset before every character and the letters
// stack in one column at x.
void VerticalText(ui::Canvas& c, double x, double y, const std::string& t) {
    c.SetCurrentX(x);
    c.SetCurrentY(y);
    for (char ch : t) {
        c.SetCurrentX(x);
        c.Print(std::string(1, ch));
    }
}

std::string NoteThree() {
    return "3.) For mounted deflection values, contact " + std::string(kMakerName) + " Engineering at " +
           std::string(kMakerTelephone) + ".";
}

constexpr const char* kMessageTitle = "Deflection Graph";

// Why the curve handed over is not of the bearing and units in force (empty when it is).
std::string WhyNotCurrentCurve(const State& s) {
    // The text names what is out of date and what the user should do, and it is used as the
    // message body by the callers below.
    return NotCurrentText(s.deflectionGraph.basis, s,
                          {"deflection graph", "please calculate the deflection constants and click a curve again"});
}

// The curve turns from its first colour once a point's whole part reaches the relief load's.
bool PastRelief(double x, float relief) {
    // Only whole parts are compared. For example, with a relief of 12.7 and x of 12.3, both give
    // 12, so the colour changes already at x = 12.3.
    return rt::Int(relief) <= rt::Int(x);
}

}  // namespace

Form26::Form26(ui::App& app) : ui::Form(app, "Form26") {
    SetCaption("Deflection Graph");
    Move(0, 0, 8985, 6405);
    // Key preview lets Esc reach Form_KeyPress even while a button has focus.
    SetKeyPreview(true);
    Picture1.SetBackColor(ui::vbWhite);
    Picture1.Move(0, 0, 8895, 5835);
    struct B {
        ui::CommandButton& b;
        const char* caption;
        const char* tip;
        int left;
    };
    for (const B& b : {B{Command2, "<< &Previous", "Return to Deflection Settings", 120},
                       B{Command1, "P&rint", "Print Graphs", 2160}, B{Command4, "&Save", "Save graphs to file", 4320},
                       B{Command3, "&Change Graph Settings", "Change X and Y axis markers", 6480},
                       B{Command5, "Command5", "Rich-text file code", 7680}}) {
        b.b.SetCaption(b.caption);
        b.b.SetToolTipText(b.tip);
        // The buttons sit at 5880, just below the picture's bottom at 5835.
        b.b.Move(b.left, 5880, 1215, 495);
    }
    // Command5 is never clicked by the user. The RTF write callback in Command4_Click sets its
    // value to run Command5_Click.
    Command5.SetVisible(false);
    Command1.SetTabIndex(0);
    Command2.SetTabIndex(1);
    Command3.SetTabIndex(2);
    Command4.SetTabIndex(3);

    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
    Command4.OnClick = [this] { Command4_Click(); };
    Command5.OnClick = [this] { Command5_Click(); };
}

void Form26::Form_Load() {
    CenterOnScreen();
}

void Form26::Form_Activate() {
    // Left open while another part number was processed or the units changed: the curve is not
    // of the bearing in force. The window closes and says whose curve it showed.
    const std::string why = WhyNotCurrentCurve(app().state());
    if (!why.empty()) {
        // Clearing the flag and the canvas leaves nothing stale to print or show if the window is
        // opened again.
        hasGraph_ = false;
        Picture1.canvas().Cls();
        Picture1.Refresh();
        Hide();
        app().MsgBox(why, ui::OkOnly | ui::Exclamation, kMessageTitle);
        return;
    }
    DrawGraph();
}

// Returns true after it has shown the message, and callers then stop.
bool Form26::RefuseCurveNotCurrent() {
    const std::string why = WhyNotCurrentCurve(app().state());
    if (why.empty()) return false;
    app().MsgBox(why, ui::OkOnly | ui::Exclamation, kMessageTitle);
    return true;
}

void Form26::Form_QueryUnload(int& cancel, int unloadMode) {
    HideOnCloseBox(cancel, unloadMode);
}

void Form26::Form_KeyPress(int& keyAscii) {
    // 27 is the Esc key code.
    if (keyAscii == 27) Hide();
}

void Form26::Command2_Click() {
    Hide();
}

void Form26::Command3_Click() {
    app().form<Form25>().Show();
}

void Form26::DrawGraph() {
    State& s = app().state();
    DeflectionGraphRecord& graph = s.deflectionGraph;
    GraphAxes& g = graph.axes;
    const auto& pts = graph.points;
    ui::Canvas& c = Picture1.canvas();
    c.Cls();
    // Maps the 8895 by 5835 picture to about 8.95 by 6.06 inches, with y running from 11 at the
    // top down to about 4.94. The plot box 1..8 by 5.75..9.75 therefore measures 7 by 4 inches,
    // which matches the margins recorded just below (11 - 9.75 = 1.25 from the top).
    c.Scale(0, 11, 8895 / 993.478, 11 - 5835 / 962.5);
    g.graphLeftMarginIn = 1.0f;
    g.graphTopMarginIn = 1.25f;
    g.graphPlotWidthIn = 7.0f;
    g.graphPlotHeightIn = 4.0f;
    const double l = 1.0, r = 8.0, t = 9.75, b = 5.75;
    c.SetFontName("ms sans serif");
    c.SetFontSize(8);
    c.SetDrawWidth(2);
    c.Line(l, t, r, b, kBlack, ui::LineShape::Box);
    c.SetDrawWidth(1);
    // Only the first nine characters of the part number are shown.
    Text(c, "TIMES NEW ROMAN", 16, kRed, 3.43, 11.0, rt::Left(s.bearing.partNumber, 9));
    Text(c, "TIMES NEW ROMAN", 14, kBlue, 1.25, 10.55, g.graphTitle);
    Text(c, "TIMES NEW ROMAN", 14, kBlue, 2.45, 10.3, g.graphSubtitle);
    Text(c, "TIMES NEW ROMAN", 10, kBlue, 3.0, 5.25, g.graphXAxisTitle);
    c.SetFontName("courier new");
    c.SetFontSize(9);
    c.SetForeColor(kBlue);
    VerticalText(c, 0.15, 11.0, g.graphYAxisTitle);
    c.SetFontSize(10);
    c.SetFontName("MS SANS SERIF");

    const bool automatic = g.hasCustomAxes == "N";
    // In automatic mode the computed axes are written into the dialog's entries, so Form25 opens
    // showing the values actually drawn.
    const bool drawable = SetUpDeflectionGraphAxes(g, graph.yDecade);
    hasGraph_ = drawable;
    if (automatic && drawable) {
        Form25& dialog = app().form<Form25>();
        dialog.Text1.SetText(rt::GeneralText(static_cast<float>(g.graphXAxisMax)));
        dialog.Text2.SetText(rt::GeneralText(static_cast<float>(g.graphXMajorUnit)));
        dialog.Text3.SetText(rt::GeneralText(static_cast<float>(g.graphYAxisMax)));
        dialog.Text4.SetText(rt::GeneralText(static_cast<float>(g.graphYMajorUnit)));
    }
    if (!drawable) {
        // A curve without values (or axes without size) leaves the plot empty and says why.
        Text(c, "MS SANS SERIF", 10, kBlack, 3.0, 8.0, "No curve to show: calculate one first.");
        Picture1.Refresh();
        return;
    }
    // Inches per data unit. For example, an X maximum of 1000 gives 0.007 in per unit.
    const double sx = 7.0 / g.graphXAxisMax, sy = 4.0 / g.graphYAxisMax;

    c.SetDrawWidth(2);
    // A preloaded curve starts red and turns green once PastRelief holds; any other curve is green
    // throughout. The 50 segments join points 0 to 50. A segment is drawn only when its end point
    // lies within both maxima, while the colour test runs on every point.
    ui::Color colour = graph.preloaded ? kCurveRed : kGreen;
    for (int i = 0; i < 50; ++i) {
        if (PastRelief(pts[i][0], g.graphReliefX)) colour = kGreen;
        if (pts[i + 1][0] <= g.graphXAxisMax && pts[i + 1][1] <= g.graphYAxisMax)
            c.Line(l + sx * pts[i][0], b + sy * pts[i][1], l + sx * pts[i + 1][0], b + sy * pts[i + 1][1], colour);
    }

    c.SetForeColor(kBlack);
    c.SetDrawWidth(1);
    // Each x label is centred under its tick; where the ticks stand closer than the widest label
    // needs, only every second (third, ...) tick is labelled, its grid line drawn all the same.
    const auto ticks = static_cast<int>(std::min<double>(kMaxGridLines, std::floor(g.graphXAxisMax / g.graphXMajorUnit) + 1));
    double widest = 0;
    for (int k = 0; k < ticks; ++k) widest = std::max(widest, c.TextWidth(rt::Format(k * g.graphXMajorUnit, g.formatGraphXAxis)));
    const int stride = std::max(1, static_cast<int>(std::ceil((widest + 0.1) / (sx * g.graphXMajorUnit))));
    int lines = 0;
    for (double x = 0; x <= g.graphXAxisMax && lines < kMaxGridLines; x += g.graphXMajorUnit, ++lines) {
        const double px = l + sx * x;
        // Each grid line runs 0.05 below the axis as a tick mark.
        c.Line(px, t, px, b - 0.05, kBlack);
        if (lines % stride != 0) continue;
        const std::string label = rt::Format(x, g.formatGraphXAxis);
        c.SetCurrentX(px - c.TextWidth(label) / 2);
        c.SetCurrentY(b - 0.125);
        c.Print(label);
    }
    // The y labels end just left of the axis, clear of the axis title at the window's edge.
    c.SetFontName("SMALL FONTS");
    c.SetFontSize(6);
    // Each line starts 0.05 left of the axis and runs to the right edge, and its label is
    // right-aligned 0.08 left of the axis.
    auto yTick = [&](double y) {
        const double py = b + sy * y;
        c.Line(l - 0.05, py, r, py, kBlack);
        const std::string label = rt::Format(y, g.formatGraphYAxis);
        c.SetCurrentX(l - 0.08 - c.TextWidth(label));
        c.SetCurrentY(py + 0.1);
        c.Print(label);
    };
    lines = 0;
    for (double y = 0; y <= g.graphYAxisMax && lines < kMaxGridLines; y += g.graphYMajorUnit, ++lines) yTick(y);
    // The maximum always gets a line and a label even when it is not a whole number of major
    // units.
    yTick(g.graphYAxisMax);
    Picture1.Refresh();
}

// --- Print ---

void Form26::Command1_Click() {
    if (RefuseCurveNotCurrent()) return;
    // Cancelling the printer choice prints nothing.
    if (!CommonDialog1.AskPrinter()) return;
    PrintGraph(CommonDialog1.PrintDevice());
    Command2.SetFocus();
}

void Form26::PrintGraph(const std::shared_ptr<ui::PrintDevice>& device) {
    State& s = app().state();
    GraphAxes& g = s.deflectionGraph.axes;
    const auto& pts = s.deflectionGraph.points;
    ui::Printer p(device);
    p.SetTextMetrics(app().backend().CanvasTextMetrics());
    // The logo comes from the data sheet viewer and is painted only when that picture is not
    // empty.
    const ui::Picture& logo = app().form<report::Form17>().Picture3.picture();
    try {
        // Raising here routes a missing curve through the catch below, which abandons the job and
        // tells the user.
        if (!hasGraph_) rt::Raise(rt::err::InvalidCall, "there is no curve to show");
        // Page inches of the letter sheet whose printable area begins 0.26 in from the left edge
        // and 0.2 in below the top edge, y upward.
        p.Scale(0.26, 10.8, 0.26 + 7.95, 10.8 - 10.64);
        p.SetDrawWidth(5);
        p.SetForeColor(kBlue);
        if (!logo.IsEmpty()) p.PaintPicture(logo, 6.0, 10.4, 2.0, 0.65666);
        g.graphLeftMarginIn = 1.0f;
        g.graphTopMarginIn = 1.75f;
        g.graphPlotWidthIn = 6.75f;
        g.graphPlotHeightIn = 4.0f;
        // The plot measures 6.75 by 4 inches, matching the width and height recorded above.
        const double l = 1.0, r = 7.75, t = 8.55, b = 4.55;
        p.SetDrawWidth(2);
        p.Line(l, t, r, b, kBlack, ui::LineShape::Box);
        p.SetDrawWidth(1);
        Text(p, "TIMES NEW ROMAN", 24, kRed, 3.43, 9.75, s.bearing.partNumber);
        Text(p, "TIMES NEW ROMAN", 14, kBlue, 1.8, 9.35, g.graphTitle);
        Text(p, "TIMES NEW ROMAN", 14, kBlue, 3.494, 9.0, g.graphSubtitle);
        Text(p, "TIMES NEW ROMAN", 12, kBlue, 3.2, 4.2, g.graphXAxisTitle);
        // Two close blue rules separate the graph from the notes.
        p.Line(0.5, 3.75, 8.0, 3.75, kBlue);
        p.Line(0.5, 3.71, 8.0, 3.71, kBlue);
        p.SetForeColor(kBlack);
        p.SetFontSize(14);
        p.SetFontBold(true);
        p.SetFontUnderline(true);
        p.SetCurrentX(1.0);
        p.SetCurrentY(3.3);
        p.Print("Notes:");
        p.SetFontBold(false);
        p.SetFontUnderline(false);
        p.SetFontSize(12);
        // An empty Print leaves a blank line between notes.
        p.Print("");
        p.SetCurrentX(1.25);
        p.Print("1.) The curve shown is based on nominal bearing tolerances.");
        p.Print("");
        p.SetCurrentX(1.25);
        p.Print("2.) The \"Free Race\" title implies that the races are unrestrained by the shaft or housing.");
        p.Print("");
        p.SetCurrentX(1.25);
        p.Print(NoteThree());
        p.SetForeColor(kBlue);
        // One letter a line from the plot's top: a title longer than the plot is high
        // ("DEFLECTION IN MILLIMETERS") is set smaller, so that it ends above the plot's bottom
        // and stays clear of the x title and the double rule.
        const double titleTop = 8.625;
        const auto letters = static_cast<double>(g.graphYAxisTitle.size());
        while (p.Font().size > 6 && letters * p.TextHeight("D") > titleTop - b) p.SetFontSize(p.Font().size - 0.5);
        VerticalText(p, 0.3, titleTop, g.graphYAxisTitle);
        p.SetFontName("MS SANS SERIF");
        const double sx = 6.75 / g.graphXAxisMax, sy = 4.0 / g.graphYAxisMax;
        p.SetDrawWidth(6);
        ui::Color colour = kCurveRed;
        // On paper the curve always starts red and turns blue past relief, and every segment is
        // drawn with no check against the axis maxima.
        for (int i = 0; i < 50; ++i) {
            if (PastRelief(pts[i][0], g.graphReliefX)) colour = ui::RGB(0, 0, 255);
            p.Line(l + sx * pts[i][0], b + sy * pts[i][1], l + sx * pts[i + 1][0], b + sy * pts[i + 1][1], colour);
        }
        p.SetForeColor(kBlack);
        p.SetDrawWidth(1);
        p.SetFontSize(6);
        int lines = 0;
        for (double x = 0; x <= g.graphXAxisMax && lines < kMaxGridLines; x += g.graphXMajorUnit, ++lines) {
            const double px = l + sx * x;
            p.Line(px, t, px, b - 0.05, kBlack);
            const std::string label = rt::PrintText(x) + " ";
            // The label is shifted left by 0.025 in per character, which centres it when
            // characters are about 0.05 in wide.
            p.SetCurrentX(px - 0.025 * static_cast<double>(rt::PrintText(x).size()));
            p.SetCurrentY(b - 0.125);
            p.Print(label);
        }
        p.SetFontName("small fonts");
        p.SetFontSize(6);
        auto yTick = [&](double y) {
            const double py = b + sy * y;
            p.Line(l - 0.05, py, r, py, kBlack);
            // The y labels use the fixed format here rather than the user's choice, and are
            // right-aligned by an estimate of 0.06 in per character.
            const std::string label = rt::Format(y, "0.00E-00");
            p.SetCurrentX(l - 0.06 * static_cast<double>(label.size()));
            p.SetCurrentY(py + 0.05);
            p.Print(label);
        };
        lines = 0;
        for (double y = 0; y <= g.graphYAxisMax && lines < kMaxGridLines; y += g.graphYMajorUnit, ++lines) yTick(y);
        yTick(g.graphYAxisMax);
        report::PrintPageFooter(p, s, {.left = 0.55, .right = 6.0, .top = 0.5});
        p.EndDoc();
    } catch (const std::exception& e) {
        // KillDoc abandons the partial job, so nothing half-drawn reaches the printer.
        p.KillDoc();
        app().MsgBox("The deflection graph was not printed: " + Describe(e) + ".", ui::OkOnly | ui::Exclamation,
                     "Print Deflection Graph");
    }
}

// --- Save ---

void Form26::Command4_Click() {
    if (RefuseCurveNotCurrent()) return;
    State& s = app().state();
    const std::string& title = s.deflectionGraph.axes.graphTitle;
    // The first letter of the graph title picks the file name: "R" gives radial, "A" gives axial,
    // and anything else gives moment. For example, "ABC" plus " radial def".
    const char* kind = rt::Left(title, 1) == "R" ? " radial def" : rt::Left(title, 1) == "A" ? " axial def" : " moment def";
    report::SaveDocument(app(), CommonDialog1,
                         {.dialogTitle = "Save Deflection Graph As",
                          .filter = "Rich Text File (*.rtf)|*.rtf|BitMap File(*.bmp)|*.bmp|",
                          .fileName = rt::UCase(rt::Trim(s.bearing.partNumber)) + kind,
                          .notSaved = "The deflection graph was not saved",
                          .messageTitle = "Save Deflection Graph",
                          .write = [&](const fs::path& target, int type) {
                              // Type 2 is the second filter entry, the bitmap, which saves the
                              // on-screen canvas. Type 1, RTF, hands the report writer a callback
                              // that sets Command5's value.
                              if (type == 2)
                                  ui::SavePicture(Picture1.canvas(), target, app().backend().Rasterizer());
                              else
                                  report::WriteRtfReportFile(s, target, [this] { Command5.SetValue(true); });
                          }});
}

void Form26::Command5_Click() {
    State& s = app().state();
    GraphAxes& g = s.deflectionGraph.axes;
    const auto& pts = s.deflectionGraph.points;
    rt::Files& f = s.files;
    const int out = report::kRtfFile;
    // The raised error goes back to whatever set Command5's value, so no RTF body is written
    // without a curve.
    if (!hasGraph_) rt::Raise(rt::err::InvalidCall, "there is no curve to show");
    report::WriteRtfHeader(s);
    report::TemporaryDrawingLog log(s);
    // The RTF plot spans 0.9..7.7 by 4.625..8.625, which is 6.8 by 4 inches.
    g.graphScaleX = static_cast<float>(6.8 / g.graphXAxisMax);
    g.graphScaleY = static_cast<float>(4.0 / g.graphYAxisMax);
    auto box = [&](double x1, double y1, double x2, double y2, double size, const char* colour, const std::string& t) {
        report::WriteRtfCenteredText(s, x1, y1, x2, y2, size, colour, t, 0, "TNR", g.isVerticalText != 0);
    };
    box(2, 10.05, 6.5, 9.6, 24, "red", rt::Left(s.bearing.partNumber, 9));  // above the title, clear of it
    box(1, 9.6, 7.5, 9, 14, "blue", g.graphTitle);
    box(1.312, 9, 7.312, 8.65, 14, "blue", "FREE RACE ANALYSIS");
    box(1, 4.425, 7.5, 4.125, 12, "blue", g.graphXAxisTitle);
    // The flag is set only around the y title, so every other box is written horizontally.
    g.isVerticalText = -1;
    box(0.1, 8.6, 0.5, 5, 10, "blue", g.graphYAxisTitle);
    g.isVerticalText = 0;

    int lines = 0;
    // The small tolerance keeps a final tick whose summed position lands just above the maximum.
    // Grid lines run from 4.575, below the axis, to the top. Ticks at 0 and at exactly the maximum
    // stop at the axis as stubs, since the border below draws those edges.
    for (double x = 0; x <= g.graphXAxisMax + 0.0001 && lines < kMaxGridLines; x += g.graphXMajorUnit, ++lines) {
        const double px = 0.9 + g.graphScaleX * x;
        report::WriteRtfLine(s, px, 4.575, px, (x == 0 || x == g.graphXAxisMax) ? 4.625 : 8.6259, kRtfGrey, 9525);
        // The zero label is " 0" in a fixed box. Other x labels are centred on their line and
        // rounded to whole numbers.
        if (x == 0)
            report::WriteRtfCenteredText(s, 0.74, 4.625, 1.04, 4.325, 8, "black", " 0", 0, "TNR", false);
        else
            report::WriteRtfCenteredText(s, 0.55 + g.graphScaleX * x, 4.625, 1.3 + g.graphScaleX * x, 4.325, 8, "black",
                                         rt::Format(x, "0"), 0, "TNR", false);
    }
    lines = 0;
    // The tolerance here is 1% of the major unit, for the same reason as on the x axis.
    for (double y = 0; y <= g.graphYAxisMax + 0.01 * g.graphYMajorUnit && lines < kMaxGridLines;
         y += g.graphYMajorUnit, ++lines) {
        const double py = 4.625 + g.graphScaleY * y;
        report::WriteRtfLine(s, 0.85, py, (y == 0 || y == g.graphYAxisMax) ? 0.9 : 7.7, py, kRtfGrey, 9525);
        report::WriteRtfCenteredText(s, 0.3, py + 0.11, 0.95, py - 0.19, 7, "black",
                                     y == 0 ? std::string(" 0") : rt::Format(y, "0.00E-00"), 0, "TNR", false);
    }
    // These four heavier lines form the plot border.
    report::WriteRtfLine(s, 0.9, 4.625, 7.7, 4.625, 0, 19050);
    report::WriteRtfLine(s, 0.9, 8.625, 7.7, 8.625, 0, 19050);
    report::WriteRtfLine(s, 0.9, 4.625, 0.9, 8.625, 0, 19050);
    report::WriteRtfLine(s, 7.7, 4.625, 7.7, 8.625, 0, 19050);
    // The curve starts at the plot origin, so its first line runs from there to point 0. Points
    // beyond the X maximum are skipped, and the next drawn point joins the last one drawn.
    double px = 0.9, py = 4.625;
    std::int32_t colour = 255;
    for (int i = 0; i <= 50; ++i) {
        if (pts[i][0] <= g.graphXAxisMax) {
            const double x = 0.9 + g.graphScaleX * pts[i][0], y = 4.625 + g.graphScaleY * pts[i][1];
            report::WriteRtfLine(s, px, py, x, y, colour, 19050);
            px = x;
            py = y;
        }
        // The colour test comes after the line ending at point i, so the line reaching the first
        // point past relief keeps colour 255.
        if (PastRelief(pts[i][0], g.graphReliefX)) colour = kRtfBlue;
    }
    // These two close rules separate the drawing from the notes, as on paper.
    report::WriteRtfLine(s, 0.25, 4.125, 7.75, 4.125, 0, 9525);
    report::WriteRtfLine(s, 0.25, 4.075, 7.75, 4.075, 0, 9525);

    f.PrintLine(out, "{\\f1\\par\\par}");
    f.PrintLine(out, "\\pard");
    // A total of 36 paragraph marks, added to the two above, push the notes below the drawn graph
    // in the document flow.
    for (int n : {14, 12, 10}) {
        std::string pars;
        for (int i = 0; i < n; ++i) pars += "\\par";
        f.PrintLine(out, pars);
    }
    f.PrintLine(out, "{\\fs28\\cf1\\ul\\b Notes:}");
    f.PrintLine(out, "\\plain");
    f.PrintLine(out, "\\par\\par");
    f.PrintLine(out, "{\\fs24\\ 1.) The curve shown is based on nominal bearing tolerances.}");
    f.PrintLine(out, "\\par\\par");
    f.PrintLine(out,
                "{\\fs24\\ 2.) The \\ldblquote Free Race\\rdblquote  title implies that the races are unrestrained "
                "by the shaft or housing.}");
    f.PrintLine(out, "\\par\\par");
    f.PrintLine(out, "{\\fs24\\ 3.) For mounted deflection values, contact " + std::string(kMakerName) +
                         " Engineering at +1 " + std::string(kMakerTelephone) + ".}");
    // The footer is written before the drawing log is closed.
    report::ReportFooter(s, report::ReportStatus::Printed);
    log.Close();
}

}  // namespace tmm::preload
