/*
 * Shows a bearing's starting torque against preload. Each activation recomputes the torque curve
 * into the shared State, sets its axes, draws it on Picture1 and records in shown_ the bearing and
 * units the curve belongs to. Moving the mouse close to a curve point draws a cross, an arrow and
 * a label with that point's values. Print and Save first compare shown_ with the state in force
 * and refuse a curve that is no longer current. Save writes either a bitmap of the picture or an
 * RTF report through the hidden Command2; Print draws the graph and its notes on a printer page.
 */
#include "preload/screens/form23_preload_torque.h"

#include <cmath>
#include <span>
#include <string>

#include "preload/screens/torque_graph_drawing.h"
#include "preload/torque_curve.h"
#include "preload/torque_graph.h"
#include "report/report_files.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "report/screens/document_save.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "report/screens/printout_footer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "shared/state.h"
#include "shell/screens/form3_main_menu.h"
#include "ui/bitmap_file.h"

namespace tmm::preload {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCaption = "Preload Torque";

// A run-time error gives its own description and number; any other exception falls back to what().
std::string Describe(const std::exception& e) {
    if (auto* r = dynamic_cast<const rt::RuntimeError*>(&e))
        return r->description() + " (error " + std::to_string(r->number()) + ")";
    return e.what();
}

// The four buttons share one row and one size; only the left edge differs.
void Button(ui::CommandButton& b, const char* caption, const char* tip, int left) {
    b.SetCaption(caption);
    b.SetToolTipText(tip);
    b.Move(left, 6120, 1215, 495);
}

}  // namespace

Form23::Form23(ui::App& app) : ui::Form(app, "Form23") {
    SetCaption(kCaption);
    Move(0, 0, 9255, 6735);
    Picture1.SetBackColor(ui::vbWhite);
    Picture1.Move(120, 0, 9015, 6015);
    Label1.SetCaption("Label1");
    Label1.SetAutoSize(true);
    Label1.SetBackColor(ui::vbWhite);
    Label1.SetVisible(false);
    for (ui::Line* l : {&Line1, &Line2, &Line3, &Line4, &Line5, &Line6}) l->SetVisible(false);
    Button(Command5, "P&rint", "Print Results of calculations", 120);
    Button(Command2, "Rich-text file code", "", 2040);
    // Never clicked by the user: Save's RTF write reaches it through the callback that sets its
    // value.
    Command2.SetVisible(false);
    Button(Command1, "&Save", "Save Results to file", 3960);
    Button(Command3, "&Main Menu", "Return to Main Menu", 7920);

    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
    Command5.OnClick = [this] { Command5_Click(); };
    Picture1.OnMouseMove = [this](int b, int s, double x, double y) { Picture1_MouseMove(b, s, x, y); };
}

void Form23::Form_Load() {
    CenterOnScreen();
}

void Form23::Form_Activate() {
    State& s = app().state();
    ui::Canvas& c = Picture1.canvas();
    c.Cls();
    // The graph is drawn again, perhaps for another bearing or in other units: a read-out of the
    // curve drawn before would name a point the new curve does not have.
    HideReadout();
    try {
        ComputePreloadTorqueCurve(s);
        SetUpTorqueGraphAxes(s);
        shown_ = RecordBasis(s, basis::kBearing | basis::kUnits, true);
    } catch (const rt::RuntimeError& e) {
        // Recorded as not succeeded, so Print and Save refuse the curve of an earlier activation.
        shown_ = RecordBasis(s, basis::kBearing | basis::kUnits, false);
        // A bearing record the curve cannot be computed for: say so instead of drawing nonsense.
        app().MsgBox("The starting torque of " + s.bearing.partNumber +
                         " cannot be shown against preload: " + e.description() + ".",
                     ui::OkOnly | ui::Exclamation, kCaption);
        // Leaves for the Main Menu before anything is drawn, so the cleared picture is not shown.
        Hide();
        app().form<shell::Form3>().Show();
        return;
    }
    // Picture units run 0 to 8.5 across and 0 at the bottom to 5 at the top, so y grows upward.
    // The read-out's arithmetic below uses these same units.
    c.Scale(0, 5, 8.5, 0);
    DrawTorqueGraph(c, s, ScreenTorqueLayout(s.units));
    Picture1.Refresh();
}

void Form23::Form_Deactivate() {
    Hide();
}

void Form23::Form_QueryUnload(int& cancel, int unloadMode) {
    HideOnCloseBox(cancel, unloadMode);
}

void Form23::Command3_Click() {
    Hide();
    app().form<shell::Form3>().Show();
}

// --- Read-out ---

void Form23::HideReadout() {
    for (ui::Line* l : {&Line1, &Line2, &Line3, &Line4, &Line5, &Line6}) l->SetVisible(false);
    Label1.SetVisible(false);
}

void Form23::Picture1_MouseMove(int /*button*/, int /*shift*/, double x, double y) {
    const State& s = app().state();
    const GraphAxes& g = s.graphAxes;
    // graphScaleX is still 0 before any curve has been drawn.
    if (g.graphScaleX == 0) return;  // nothing drawn yet
    // Index 0 (the origin) and any index outside 1..50 of the 51 points get no read-out.
    int k = ReadoutPointIndex(x, g.graphScaleX);
    if (k <= 0 || k > 50) {
        HideReadout();
        return;
    }
    const auto& curve = s.graphSeries.torqueCurve;
    // The same transform the drawing uses: the origin sits at (0.75, 0.5), and torque is divided
    // by factorMoment into display units before scaling.
    double xk = 0.75 + g.graphScaleX * curve[k][0];
    double yk = 0.5 + g.graphScaleY * curve[k][1] / s.units.factorMoment;
    const double r = std::sqrt((xk - x) * (xk - x) + (yk - y) * (yk - y));
    // A read-out appears only within half a picture unit of the point. !(r < 0.5) also hides it
    // when r is NaN.
    if (!(r < 0.5)) {
        HideReadout();
        return;
    }
    Label1.SetVisible(true);
    // Points 1 to 42 get the callout above right. From point 43 it is mirrored below left, away
    // from the graph's right end where the last points lie.
    if (k < 43)
        PlaceTorqueCalloutAboveRight(xk, yk, k);
    else
        PlaceTorqueCalloutBelowLeft(xk, yk, k);
}

// Line controls take device coordinates, so each end is converted from picture units and rounded
// to a whole unit.
void Form23::SetLine(ui::Line& l, double x1, double y1, double x2, double y2) {
    const ui::Canvas& c = Picture1.canvas();
    auto px = [&](double v) { return static_cast<int>(std::lround(c.ToDeviceX(v))); };
    auto py = [&](double v) { return static_cast<int>(std::lround(c.ToDeviceY(v))); };
    l.SetPoints(px(x1), py(y1), px(x2), py(y2));
}

void Form23::PlaceTorqueCalloutAboveRight(double& x, double& y, int& k) {
    PlaceCallout(x, y, k, 1);
}

void Form23::PlaceTorqueCalloutBelowLeft(double& x, double& y, int& k) {
    PlaceCallout(x, y, k, -1);
}

// The two placements mirror each other about the point: `d` is 1 above right, -1 below left.
void Form23::PlaceCallout(double x, double y, int k, double d) {
    const State& s = app().state();
    SetLine(Line5, x - 0.1, y, x + 0.1, y);
    SetLine(Line6, x, y - 0.1, x, y + 0.1);
    // The arrow starts 0.1 out diagonally from the point. Line1 and Line2 are the sides of its
    // head, Line3 closes it, and Line4 runs the leader from 0.2 to 0.5 out.
    const double ax = x + d * 0.1, ay = y + d * 0.1;
    SetLine(Line1, ax, ay, ax + d * 0.127, ay + d * 0.073);
    SetLine(Line2, ax, ay, ax + d * 0.073, ay + d * 0.127);
    SetLine(Line3, ax + d * 0.073, ay + d * 0.127, ax + d * 0.127, ay + d * 0.073);
    SetLine(Line4, ax + d * 0.1, ay + d * 0.1, ax + d * 0.4, ay + d * 0.4);
    // Above right, the label's top-left corner sits 0.6 above the arrow start, since y grows
    // upward. Below left, the label starts 1 unit to the left and 0.4 down.
    const double left = d > 0 ? ax : ax - 1;
    const double top = d > 0 ? ay + 0.6 : ay - 0.4;
    const ui::Canvas& c = Picture1.canvas();
    Label1.Move(static_cast<int>(std::lround(c.ToDeviceX(left))), static_cast<int>(std::lround(c.ToDeviceY(top))),
                Label1.Width(), Label1.Height());
    Label1.SetCaption(ReadoutText(s.graphSeries.torqueCurve, k, s.units));
    for (ui::Line* l : {&Line1, &Line2, &Line3, &Line4, &Line5, &Line6}) l->SetVisible(true);
    Label1.SetVisible(true);
}

// --- Save ---

void Form23::Command1_Click() {
    // Refused before the file dialog opens when the curve shown is not of the bearing and units in
    // force.
    if (RefuseCurveNotCurrent()) return;
    State& s = app().state();
    report::SaveDocument(app(), CommonDialog1,
                         {.dialogTitle = "Save Torque Graph As",
                          .filter = "Rich Text File (*.rtf)|*.RTF|BitMap File(*.bmp)|*.BMP|",
                          .fileName = rt::UCase(rt::Trim(s.bearing.partNumber)) + "-Torque",
                          .notSaved = "The torque graph was not saved",
                          .messageTitle = "Save Torque Graph",
                          .write = [&](const fs::path& target, int type) {
                              // The type is the filter entry chosen: 2 is the bitmap, which saves
                              // the picture as drawn. Any other type writes the RTF report.
                              if (type == 2)
                                  ui::SavePicture(Picture1.canvas(), target, app().backend().Rasterizer());
                              else
                                  report::WriteRtfReportFile(s, target, [this] { Command2.SetValue(true); });
                          }});
}

// The RTF report, written to file 1 that Save has opened.
void Form23::Command2_Click() {
    // Expects report::kRtfFile to be already open. The drawing log stays open until the footer has
    // been written.
    State& s = app().state();
    rt::Files& f = s.files;
    const int out = report::kRtfFile;
    const bool metric = s.units.IsMetric();
    report::WriteRtfHeader(s);
    report::TemporaryDrawingLog log(s);

    const std::string xTitle = metric ? "PRELOAD IN MILLIMETERS" : "PRELOAD IN INCHES";
    const std::string yTitle = metric ? "TORQUE  IN  NEWTON  METERS" : "TORQUE  IN  INCH  POUNDS";
    // Metric charts run to 0.15 mm in steps of 0.015. US charts run to the curve's own preload
    // maximum in steps of 0.0005 in.
    const double xMax = metric ? 0.15 : s.graphAxes.curveXMaxIn;
    const double xStep = metric ? 0.015 : 0.0005;
    auto& curve = s.graphSeries.torqueCurve;
    // The Y maximum is derived from the last point's torque, converted to display units.
    const double yMax = TorqueChartYMax(curve[kTorquePoints][1] / s.units.factorMoment);
    const double yStep = yMax / 10;
    auto& points = s.graphSeries.chartPoints;
    // Points 1..kTorquePoints are filled in display units; element 0 is left out of the chart by
    // subspan(1).
    for (int i = 1; i <= kTorquePoints; ++i)
        points[i] = {s.units.factorLength * curve[i][0], curve[i][1] / s.units.factorMoment};
    // Stored in the shared axes first, and then handed to the chart call as the plot's width and
    // height.
    s.graphAxes.graphPlotWidthIn = 6.8f;
    s.graphAxes.graphPlotHeightIn = 4.0f;
    report::WriteRtfChart(s, s.bearing.partNumber, kTorqueGraphTitle, "", xTitle, yTitle, 4.5, 0.9,
                          s.graphAxes.graphPlotWidthIn, s.graphAxes.graphPlotHeightIn, xMax, yMax, xStep, yStep,
                          std::span(points).subspan(1), kTorquePoints);
    // Two rules 0.05 apart make the double line under the chart.
    report::WriteRtfLine(s, 0.25, 4, 7.75, 4, 0, 9525);
    report::WriteRtfLine(s, 0.25, 3.95, 7.75, 3.95, 0, 9525);

    f.PrintLine(out, "{\\f1\\par\\par}");
    f.PrintLine(out, "\\pard");
    // A total of 36 paragraph breaks (14, 12 and 10) move the notes down past the chart area.
    for (int n : {14, 12, 10}) {
        std::string pars;
        for (int i = 0; i < n; ++i) pars += "\\par";
        f.PrintLine(out, pars);
    }
    f.PrintLine(out, "{\\fs28\\cf1\\ul\\b Notes:}");
    f.PrintLine(out, "\\plain");
    f.PrintLine(out, "\\par\\par");
    f.PrintLine(out,
                "{\\fs24\\ 1.) \\ldblquote Starting torque\\rdblquote  is defined as the amount of torque to "
                "initiate rotation.}");
    f.PrintLine(out, "\\par\\par");
    f.PrintLine(out,
                "{\\fs24\\ 2.) Torque values shown are based on preload values only, and \\ul do not "
                "include\\plain  the following:}");
    f.PrintLine(out, "\\par");
    f.PrintLine(out, "{\\fs24\\tab\\ a. The effects of any interference fits with the shaft or housing.}");
    f.PrintLine(out, "\\par");
    f.PrintLine(out, "{\\fs24\\tab\\ b. The effects of viscous lubricant drag.}");
    f.PrintLine(out, "\\par");
    f.PrintLine(out, "{\\fs24\\tab\\ c. Any externally applied loads.}");
    f.PrintLine(out, "\\par");
    f.PrintLine(out, "{\\fs24\\tab\\ d. Environmental factors such as thermal gradiants within the bearing.}");
    f.PrintLine(out, "\\par\\par");
    // The note states the curve's preload maximum converted to display length units.
    const float shownMax = s.units.factorLength * s.graphAxes.curveXMaxIn;
    f.PrintLine(out, "{\\fs24\\ 3.) Although the graph shows a maximum preload value of " + rt::PrintText(shownMax) +
                         " " + s.units.unitLabelLength + ", this does not guarantee}");
    f.PrintLine(out, "\\par");
    // The part number is escaped because RTF treats backslashes and braces as markup.
    f.PrintLine(out, "{\\fs24\\       that the " + report::RtfEscape(s.bearing.partNumber) +
                         " bearing can be safely preloaded to that value, it is shown for reference only.}");
    f.PrintLine(out, "\\par\\par");
    f.PrintLine(out,
                "{\\fs24\\ 4.) Torque values shown are for reference only.  If there is a specific torque "
                "requirement,}");
    f.PrintLine(out, "\\par");
    f.PrintLine(out,
                "{\\fs24\\       Velmar should be contacted for assistance in establishing an acceptance limit.}");
    report::ReportFooter(s, report::ReportStatus::Printed);
    log.Close();
}

// --- Print ---

bool Form23::RefuseCurveNotCurrent() {
    // Empty when shown_ matches the bearing and units in force; otherwise it holds the message to
    // show.
    const std::string why =
        NotCurrentText(shown_, app().state(), {"preload torque curve", "please open Preload Torque again"});
    if (why.empty()) return false;
    app().MsgBox(why, ui::OkOnly | ui::Exclamation, kCaption);
    return true;
}

void Form23::Command5_Click() {
    if (RefuseCurveNotCurrent()) return;
    // A cancelled printer dialog prints nothing.
    if (!CommonDialog1.AskPrinter()) return;
    PrintGraph(CommonDialog1.PrintDevice());
}

void Form23::PrintGraph(const std::shared_ptr<ui::PrintDevice>& device) {
    State& s = app().state();
    ui::Printer p(device);
    p.SetTextMetrics(app().backend().CanvasTextMetrics());
    const ui::Picture& logo = app().form<report::Form17>().Picture3.picture();
    try {
        // The first scale places the logo on an 11550 by 15000 page.
        p.Scale(0, 0, 11550, 15000);
        p.Line(0, 0, 1, 1, ui::vbBlack);
        if (!logo.IsEmpty()) {
            // The logo sits further left in landscape orientation.
            const double logoX = p.Orientation() == ui::PrinterOrientation::Portrait ? 8400 : 7900;
            p.PaintPicture(logo, logoX, 575, 2863, 937);
        }
        p.Print("");
        p.Print("");
        // The second scale, 0..8.5 across and 0..11 up, serves the graph and the notes, with y
        // growing upward.
        p.Scale(0, 11, 8.5, 0);
        p.SetDrawWidth(2);
        DrawTorqueGraph(p, s, PrintedTorqueLayout(s.units));

        // A double rule separates the graph from the notes.
        p.Line(0.5, 4.375, 8, 4.375, ui::vbBlack);
        p.Line(0.5, 4.335, 8, 4.335, ui::vbBlack);
        p.Print("");
        p.Print("");
        auto at = [&p](double x, const std::string& text) {
            p.SetCurrentX(x);
            p.Print(text);
        };
        p.SetFontSize(14);
        p.SetFontBold(true);
        p.SetFontUnderline(true);
        at(0.75, "Notes:");
        p.SetFontBold(false);
        p.SetFontUnderline(false);
        p.SetFontSize(12);
        p.Print("");
        at(1.0, "1.) \"Starting torque\" is defined as the amount of torque to initiate rotation.");
        p.Print("");
        p.SetCurrentX(1.0);
        // Passing false keeps the line open, so the underlined words continue on the same line.
        p.Print("2.) Torque values shown are based on preload values only, and ", false);
        p.SetFontUnderline(true);
        p.Print("do not include", false);
        p.SetFontUnderline(false);
        p.Print(" the following:");
        at(1.25, "a. The effects of any interference fits with the shaft or housing.");
        at(1.25, "b. The effects of viscous lubricant drag.");
        at(1.25, "c. Any externally applied loads.");
        at(1.25, "d. Environmental factors such as thermal gradiants within the bearing.");
        p.Print("");
        const float shownMax = s.units.factorLength * s.graphAxes.curveXMaxIn;
        at(1.0, "3.) Although the graph shows a maximum preload value of " + rt::PrintText(shownMax) + " " +
                    s.units.unitLabelLength + ", this does not guarantee");
        // The part number is cut to eight characters here, whereas the RTF note shows it in full.
        at(1.0, "     that the " + rt::Left(s.bearing.partNumber, 8) +
                    " bearing can be safely preloaded to that value, it is shown for reference only.");
        p.Print("");
        at(1.0, "4.) Torque values shown are for reference only.  If there is a specific torque requirement,");
        at(1.0, "     Velmar should be contacted for assistance in establishing an acceptance limit.");

        report::PrintPageFooter(p, s, {.left = 0.3, .right = 6.7, .top = 0.35});
        p.EndDoc();
    } catch (const std::exception& e) {
        // Any failure abandons the print job and reports why; Describe adds the error number for
        // run-time errors.
        p.KillDoc();
        app().MsgBox("The torque graph was not printed: " + Describe(e) + ".", ui::OkOnly | ui::Exclamation,
                     "Print Torque Graph");
    }
}

}  // namespace tmm::preload
