/*
 * Runs the axial clearance window. On each activation it computes the axial play and tilt results
 * and draws them as two stacked graphs, of which the option buttons show one. As the pointer
 * moves, a callout marks the nearest point. The window also plays an image demonstration, prints
 * both graphs on one page, and saves either the shown graph as a bitmap or the whole document as
 * RTF. Form_Activate sets computed_ and shown_: the read-out needs computed_, and print and save
 * first check shown_ against the current state. On a short screen a scroll bar moves the graphs
 * and frames, while the buttons stay fixed.
 */
#include "clearance/screens/form18_axial_clearance.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "clearance/axial_play.h"
#include "clearance/axial_play_report.h"
#include "report/report_files.h"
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
#include "ui/picture.h"

namespace tmm::clearance {
namespace fs = std::filesystem;

namespace {

// Shown in the Comments frame; the printed page and the RTF document carry their own wording of
// these notes.
constexpr const char* kNote =
    "The values shown above are for Engineering Reference only!  If specific target values for axial play or "
    "tilt of axis are required, Velmar's Engineering department must be consulted.";
constexpr const char* kExplanation =
    "The internal clearance shown above is the total diametral clearance.  It is the sum of the radial clearance "
    "contained on both sides of the bearing.  The 'OFFSET' values shown in the animation are equal to 1/2 of the "
    "'AXIAL PLAY' values shown above.  The clearance in the bearing is assumed to be equally distributed around "
    "the bearing so that the races can translate along the rotational axis evenly.  ";
// The one font used for every text drawn on the graphs and on the printout.
constexpr const char* kFont = "TIMES NEW ROMAN";
// The window's client height and the part of the screen a window may take (a task bar's 400
// twips less), and the height of its title bar.
constexpr int kClientHeight = 7875;
constexpr int kTitleBarHeight = 425;

// Runtime errors report their description and number; any other exception reports its what() text.
std::string Describe(const std::exception& e) {
    if (auto* r = dynamic_cast<const rt::RuntimeError*>(&e))
        return r->description() + " (error " + std::to_string(r->number()) + ")";
    return e.what();
}

// Halves to the even neighbour, as the scroll bar's whole-number properties take a value.
int RoundEven(double v) {
    // nearbyint follows the default round-to-nearest-even mode, so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

// The per-graph screen text and layout; column chooses which result column is plotted.
struct GraphRow {
    const char* title;
    const char* yTitleUs;
    const char* yTitleMetric;
    double yTitleTop;
    int column;
    ui::Color curve;
    double yLabelLeft;
    const char* yLabelFormat;
};

// Any value other than AxialPlay gets the tilt row; both rows are built once and returned by
// reference.
const GraphRow& RowOf(PlayGraph graph) {
    static const GraphRow play{"AXIAL PLAY DUE TO DIAMETRAL CLEARANCE", "AXIAL MOVEMENT IN INCHES",
                               "  AXIAL MOVEMENT IN MM", 4.625, 2, ui::RGB(255, 0, 0), 0.3, "0.000"};
    static const GraphRow tilt{"TILT OF AXIS DUE TO DIAMETRAL CLEARANCE", "TILT IN RADIANS", "TILT IN RADIANS",
                               3.937, 3, ui::RGB(0, 128, 128), 0.22, "0.0000"};
    return graph == PlayGraph::AxialPlay ? play : tilt;
}

// With a range code, only its first character is quoted: a code starting with C gives "C"
// CLEARANCE RANGE IN GREY.
std::string Legend(const std::string& fitupCode) {
    if (HasFitupClearanceRange(fitupCode)) return "\"" + fitupCode.substr(0, 1) + "\" CLEARANCE RANGE IN GREY";
    return "STANDARD CLEARANCE RANGE IN GREY";
}

}  // namespace

// Lays the window out in twips. Every callout line and label starts hidden, and each control's
// event is routed to its handler. Picture2 starts away from Picture1; Form_Activate moves it over
// Picture1.
Form18::Form18(ui::App& app) : ui::Form(app, "Form18") {
    SetCaption("Axial Clearance");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    SetKeyPreview(true);
    Move(0, 0, 9150, kClientHeight);

    for (ui::PictureBox* p : {&Picture1, &Picture2}) p->SetBackColor(ui::vbWhite);
    Picture1.Move(0, 240, 9015, 6015);
    Picture2.Move(6840, 8280, 2295, 855);
    // Six lines per graph form a callout: Line1 to Line6 for axial play, Line7 to Line12 for tilt.
    for (ui::Line* l : {&Line1, &Line2, &Line3, &Line4, &Line5, &Line6, &Line7, &Line8, &Line9, &Line10, &Line11,
                        &Line12})
        l->SetVisible(false);
    for (ui::Label* l : {&Label1, &Label2}) {
        l->Move(0, 0, 1695, 255);  // room for the longest caption, "0.0000 , 0.00000"
        l->SetBorderStyle(1);
        l->SetBackColor(ui::RGB(255, 255, 225));
        l->SetVisible(false);
    }
    Frame2.SetCaption("Graph Options");
    Frame2.Move(5880, 6360, 3135, 735);
    Option1.SetCaption("Axial Movement");
    Option1.SetToolTipText("Switch to Axial Movement");
    Option1.Move(100, 240, 1575, 255);
    Option1.SetValue(true);
    Option2.SetCaption("Tilt of Axis");
    Option2.SetToolTipText("Switch to Tilt of Axis");
    Option2.Move(1680, 240, 1215, 255);
    Command3.SetCaption("CLICK HERE\nto see visual demonstration of\nAxial Play vs. Diametral Clearance");
    Command3.SetToolTipText("View Demonstration");
    Command3.Move(120, 6360, 3255, 855);
    Command4.SetCaption("P&rint");
    Command4.SetToolTipText("Print results of calculations");
    Command4.Move(120, 7320, 1215, 495);
    // Within the window, beside Print, where it can be reached.
    Command6.SetCaption("Show Comments");
    Command6.Move(1560, 7320, 1455, 495);
    Command2.SetCaption("Save");
    Command2.SetToolTipText("Save Results to file");
    Command2.Move(4027, 7320, 1215, 495);
    Command1.SetCaption("&Main Menu");
    Command1.SetToolTipText("Return to Main Menu");
    Command1.Move(7800, 7320, 1215, 495);
    Command5.SetCaption("RICHTEXTFILE CODE");
    Command5.Move(1800, 8280, 735, 495);
    Command5.SetVisible(false);
    Frame1.SetCaption("Comments");
    Frame1.Move(0, 9240, 9135, 1800);
    Frame1.SetVisible(false);
    Label7.SetCaption(kNote);
    Label7.SetWordWrap(true);
    // Two lines with their descenders: the desktop's font needs a pixel more than 360 twips give.
    Label7.Move(360, 225, 8415, 420);
    Label6.SetCaption(kExplanation);
    Label6.SetWordWrap(true);
    Label6.Move(360, 720, 8415, 810);
    Frame3.Move(2760, 8280, 3780, 3780);
    Frame3.SetVisible(false);
    // The demonstration images stay hidden until Command3_Click plays them.
    for (ui::Image* image : Images()) image->SetVisible(false);
    VScroll1.Move(9000, 120, 255, 6015);
    // Form_Activate shows the scroll bar only when the screen is too short.
    VScroll1.SetVisible(false);

    // Returns seconds from a steady clock; Pause measures its 0.1 s against this function.
    demonstrationClock = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };

    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
    Command4.OnClick = [this] { Command4_Click(); };
    Command5.OnClick = [this] { Command5_Click(); };
    Command6.OnClick = [this] { Command6_Click(); };
    Option1.OnClick = [this] { Option1_Click(); };
    Option2.OnClick = [this] { Option2_Click(); };
    VScroll1.OnChange = [this] { VScroll1_Change(); };
    // Scrolling calls the same handler as a change, so the content follows the thumb while it is
    // dragged.
    VScroll1.OnScroll = [this] { VScroll1_Change(); };
    // The handlers take the scaled coordinates, which DrawClearanceGraph sets to plot units; the
    // button and shift arguments are ignored.
    Picture1.OnMouseMove = [this](int, int, double x, double y) { Picture_MouseMove(PlayGraph::AxialPlay, x, y); };
    Picture2.OnMouseMove = [this](int, int, double x, double y) { Picture_MouseMove(PlayGraph::Tilt, x, y); };
}

// Image k + 1 sits at index k; it pairs with file C(k+1).BMP and with the 1-based numbers in
// kDemonstrationPass.
std::array<ui::Image*, 13> Form18::Images() {
    return {&Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7,
            &Image8, &Image9, &Image10, &Image11, &Image12, &Image13};
}

void Form18::Form_Load() {
    // Centres the window across the screen and puts it at the top.
    Move((app().screen().Width() - Width()) / 2, 0, Width(), Height());
}

// Runs on every activation, in this order: place the controls for the screen height, clear both
// graphs and their callouts, compute the results, then draw. A failed computation stops before any
// drawing.
void Form18::Form_Activate() {
    State& s = app().state();
    // 1. A scroll bar where the screen is too short for the window.
    const int H = app().screen().Height();
    int buttonsTop = 7320;
    // For example, with H = 7200 the 6800 twips left are 1500 short of 8300, so M = 1500, the
    // small change is 150 and the large change is 300. The buttons then sit at min(7320, 7200 -
    // 400 - 425 - 495 - 60) = 5820.
    if (H - 400 < 8300) {
        const int M = RoundEven(8300.0 - (H - 400));
        // Max is capped at 32767 however short the screen is.
        VScroll1.SetMax(std::min(M, 32767));
        VScroll1.SetValue(0);
        VScroll1.SetVisible(true);
        // The max(1, ...) keeps a step when M is small: with M = 4, RoundEven(0.4) = 0, so the
        // step becomes 1.
        VScroll1.SetSmallChange(std::max(1, RoundEven(M / 10.0)));
        VScroll1.SetLargeChange(std::max(1, RoundEven(M / 5.0)));
        // The buttons stay where the screen shows them, at every scroll position.
        buttonsTop = std::min(7320, H - 400 - kTitleBarHeight - 495 - 60);
    } else {
        VScroll1.SetVisible(false);
    }
    // (Made after the graphs and the frames that scroll, the buttons lie above them.)
    for (ui::CommandButton* b : {&Command4, &Command6, &Command2, &Command1}) b->SetTop(std::max(0, buttonsTop));
    // Puts the scrolled controls at the scroll position, which is 0 after SetValue(0).
    PlaceScrolled(VScroll1.Visible() ? VScroll1.Value() : 0);

    // 2. Both graphs cleared; the axial play graph in front, the tilt graph in its place. The
    // read-outs go with the graphs: they name points of the graphs drawn before.
    Picture1.canvas().Cls();
    Picture2.canvas().Cls();
    ApplyCallout(PlayGraph::AxialPlay, std::nullopt);
    ApplyCallout(PlayGraph::Tilt, std::nullopt);
    Picture1.SetVisible(true);
    Picture2.SetVisible(false);
    Option1.SetValue(true);
    // Picture2 lies exactly over Picture1, so the option buttons only need to swap which one is
    // visible.
    Picture2.Move(Picture1.Left(), Picture1.Top(), Picture1.Width(), Picture1.Height());

    // 3. The results; 4. the graphs.
    if (auto why = ComputeAxialPlay(s.bearing, s.units.factorLength, s.axialPlay)) {
        // computed_ = false keeps the read-out off the cleared graphs. shown_ records the basis
        // flagged as not computed, and print and save check against it.
        computed_ = false;
        shown_ = RecordBasis(s, basis::kBearing | basis::kUnits, false);
        Picture1.Refresh();
        Picture2.Refresh();
        app().MsgBox("The axial play of this bearing cannot be shown: " + *why + ".", ui::OkOnly + ui::Exclamation,
                     "Axial Clearance");
        return;
    }
    computed_ = true;
    // Records the bearing and units the graphs were drawn from, so print and save can refuse once
    // either changes.
    shown_ = RecordBasis(s, basis::kBearing | basis::kUnits, true);
    DrawClearanceGraph(PlayGraph::AxialPlay);
    DrawClearanceGraph(PlayGraph::Tilt);
}

void Form18::Form_Deactivate() {
    // The window hides whenever it loses activation.
    Hide();
}

void Form18::Form_KeyPress(int& keyAscii) {
    // Escape (27) hides the window without opening the main menu, unlike Command1.
    if (keyAscii == 27) Hide();
}

void Form18::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
    // Cancels the unload so the form stays loaded; it is hidden and the main menu is shown
    // instead.
    cancel = 1;
    Hide();
    app().form<shell::Form3>().Show();
}

void Form18::Command1_Click() {
    Hide();
    app().form<shell::Form3>().Show();
}

void Form18::Option1_Click() {
    Picture1.SetVisible(Option1.Value());
    Picture2.SetVisible(!Option1.Value());
}

void Form18::Option2_Click() {
    Picture2.SetVisible(Option2.Value());
    Picture1.SetVisible(!Option2.Value());
}

void Form18::Command6_Click() {
    // Comments always open at 3000 twips, over the graph area, offset by the current scroll
    // position.
    frame1Top_ = 3000;
    PlaceScrolled(VScroll1.Visible() ? VScroll1.Value() : 0);
    if (!Frame1.Visible()) {
        Frame1.SetVisible(true);
        Command6.SetCaption("Hide Comments");
    } else {
        Frame1.SetVisible(false);
        Command6.SetCaption("Show Comments");
    }
}

void Form18::VScroll1_Change() {
    PlaceScrolled(VScroll1.Value());
}

// Moves only the controls that scroll, from their base tops; the buttons keep the place
// Form_Activate gave them.
void Form18::PlaceScrolled(int v) {
    Picture1.SetTop(240 - v);
    Picture2.SetTop(240 - v);
    Frame1.SetTop(frame1Top_ - v);
    Frame2.SetTop(6360 - v);
    Command3.SetTop(6360 - v);
}

// --- The graphs ---

void Form18::DrawClearanceGraph(PlayGraph graph) {
    // Draws in plot units with y up (8.5 across, 5 high), framed from 0.75 to 8.0 across and from
    // 0.5 to 4.5 up. It uses the same graphScaleX and y scales as ReadOut, so callouts fall on
    // drawn points.
    const State& s = app().state();
    const AxialPlayResults& r = s.axialPlay;
    const GraphRow& row = RowOf(graph);
    const bool metric = s.units.unitSystem == "METRIC";
    const float f = s.units.factorLength;
    ui::PictureBox& picture = graph == PlayGraph::AxialPlay ? Picture1 : Picture2;
    // Leaves room for the scroll bar at the window's right edge.
    picture.SetWidth(Width() - VScroll1.Width());
    ui::Canvas& c = picture.canvas();
    c.Scale(0, 5, 8.5, 0);
    c.SetFontTransparent(true);
    c.SetFontBold(false);
    // Resets the font, size and colour on every call, so each label is independent of the drawing
    // before it.
    auto text = [&c](double x, double y, double size, ui::Color colour, const std::string& t) {
        c.SetFontName(kFont);
        c.SetFontSize(size);
        c.SetForeColor(colour);
        c.SetCurrentX(x);
        c.SetCurrentY(y);
        c.Print(t);
    };
    const double yScale = graph == PlayGraph::AxialPlay ? r.graphScaleY : r.tiltGraphScaleY;
    const auto col = static_cast<std::size_t>(row.column);
    // The last computed row sets the ranges of the x and y ticks.
    const auto& last = r.axialPlayPoints[static_cast<std::size_t>(r.axialPlayPointCount)];

    // Only the first 9 characters of the part number are shown.
    text(3.43, 5.0, 16, ui::RGB(128, 0, 0), rt::Left(s.bearing.partNumber, 9));
    text(1.5, 4.78, 14, ui::RGB(0, 0, 128), row.title);  // clear of the plot's top line
    // The legend starts at 5.0 where it fits and ends at the picture's edge where it is longer; the
    // x title keeps its place at 2.75 unless it would then run into the legend, and moves left to
    // end a blank's width before it.
    c.SetFontName(kFont);
    c.SetFontSize(10);
    const std::string legend = Legend(s.bearing.fitupCode);
    const std::string xTitle = metric ? "CLEARANCE IN mm" : "CLEARANCE IN INCHES";
    const double legendLeft = std::min(5.0, 8.45 - c.TextWidth(legend));
    const double xTitleLeft = std::max(0.05, std::min(2.75, legendLeft - c.TextWidth(xTitle + " ")));
    text(xTitleLeft, 0.2, 10, ui::RGB(0, 0, 128), xTitle);
    c.SetFontName(kFont);
    c.SetFontSize(10);
    c.SetForeColor(ui::RGB(0, 0, 128));
    c.SetCurrentX(0.05);
    c.SetCurrentY(row.yTitleTop);
    // Prints the y title vertically, one character per line, with each one placed back at x 0.05.
    for (const char ch : std::string(metric ? row.yTitleMetric : row.yTitleUs)) {
        c.Print(std::string(1, ch));
        c.SetCurrentX(0.05);
    }

    // The clearance band: the range's clearances and the values it allows.
    const double vMin = graph == PlayGraph::AxialPlay ? r.axialPlayAtMinClearance : r.tiltAtMinClearance;
    const double vMax = graph == PlayGraph::AxialPlay ? r.axialPlayAtMaxClearance : r.tiltAtMaxClearance;
    // The range ends are in inches and are converted by factorLength into the display units of the
    // points.
    const double xa = 0.75 + static_cast<double>(r.graphScaleX) * f * r.clearanceRangeMinIn;
    const double xb = 0.75 + static_cast<double>(r.graphScaleX) * f * r.clearanceRangeMaxIn;
    const double ya = 0.5 + yScale * vMin, yb = 0.5 + yScale * vMax;
    const ui::Color band = ui::RGB(224, 224, 224);
    c.Line(xa, 0.5, xb, yb, band, ui::LineShape::FilledBox);
    c.Line(0.75, ya, xa, yb, band, ui::LineShape::FilledBox);

    text(legendLeft, 0.2, 10, ui::RGB(128, 128, 128), legend);

    c.SetDrawWidth(2);
    c.Line(0.75, 0.5, 8.0, 0.5, ui::vbBlack);
    c.Line(0.75, 4.5, 8.0, 4.5, ui::vbBlack);
    c.Line(0.75, 0.5, 0.75, 4.5, ui::vbBlack);
    c.Line(8.0, 0.5, 8.0, 4.5, ui::vbBlack);
    // The curve starts at the origin, so the first segment rises from zero clearance to row 1.
    double penX = 0.75, penY = 0.5;
    for (int i = 1; i <= r.axialPlayPointCount; ++i) {
        const auto& p = r.axialPlayPoints[static_cast<std::size_t>(i)];
        const double x = 0.75 + static_cast<double>(r.graphScaleX) * p[1], y = 0.5 + yScale * p[col];
        c.Line(penX, penY, x, y, row.curve);
        penX = x;
        penY = y;
    }

    // Grid and tick labels.
    c.SetDrawWidth(1);
    const ui::Color grey = ui::RGB(128, 128, 128);
    // Grid lines fall at twelfths of the curve range. The 0.0004-inch margin past the last point
    // lets a tick just beyond it still be drawn, and the loop stops at 1000 in any case.
    const float xStep = f * r.curveXMaxIn / 12;
    const double xLimit = static_cast<double>(last[1]) + 0.0004 * f;
    for (int k = 0; k <= 1000; ++k) {
        const double t = k * static_cast<double>(xStep);
        if (t > xLimit) break;
        const double x = 0.75 + static_cast<double>(r.graphScaleX) * t;
        c.Line(x, 0.45, x, 4.5, grey);
        if (k == 0)
            text(0.7, 0.4, 8, ui::vbBlack, " 0");
        else
            text(x - 0.2, 0.4, 8, ui::vbBlack, rt::Format(t, "0.###0"));
    }
    // The y step is the power of ten at or below the last value: 0.0123 gives floor(-1.91) = -2,
    // so the lines fall at 0 and 0.01.
    const double yN = last[col];
    const double u = std::pow(10.0, std::floor(std::log10(yN)));
    for (int k = 0; k <= 1000; ++k) {
        const double v = k * u;
        if (v > yN) break;
        const double y = 0.5 + yScale * v;
        c.Line(0.7, y, 8.0, y, grey);
        text(row.yLabelLeft, y + 0.06, 8, ui::vbBlack, k == 0 ? std::string(" 0") : rt::Format(v, row.yLabelFormat));
    }
    picture.Refresh();
}

// --- The read-out ---

void Form18::Picture_MouseMove(PlayGraph graph, double x, double y) {
    const State& s = app().state();
    // Without computed results the read-out stays hidden, whatever the pointer does.
    ApplyCallout(graph, computed_ ? ReadOut(s.axialPlay, graph, s.units.factorLength, x, y) : std::nullopt);
}

// With no callout, hides that graph's six lines and label. Otherwise it converts each segment and
// the label's corner from plot units into the picture's device units, then shows them. The order
// of the lines matches Callout::segments.
void Form18::ApplyCallout(PlayGraph graph, const std::optional<Callout>& callout) {
    const bool play = graph == PlayGraph::AxialPlay;
    ui::PictureBox& picture = play ? Picture1 : Picture2;
    ui::Label& label = play ? Label1 : Label2;
    const std::array<ui::Line*, 6> lines = play ? std::array<ui::Line*, 6>{&Line5, &Line6, &Line1, &Line2, &Line3, &Line4}
                                                : std::array<ui::Line*, 6>{&Line7, &Line8, &Line9, &Line10, &Line11,
                                                                           &Line12};
    if (!callout) {
        for (ui::Line* l : lines) l->SetVisible(false);
        label.SetVisible(false);
        return;
    }
    const ui::Canvas& c = picture.canvas();
    // Device positions are rounded to whole units, since line end points and control positions are
    // set in whole numbers.
    auto tx = [&c](double v) { return static_cast<int>(std::lround(c.ToDeviceX(static_cast<float>(v)))); };
    auto ty = [&c](double v) { return static_cast<int>(std::lround(c.ToDeviceY(static_cast<float>(v)))); };
    for (std::size_t i = 0; i < 6; ++i) {
        const Segment& g = callout->segments[i];
        lines[i]->SetPoints(tx(g.x1), ty(g.y1), tx(g.x2), ty(g.y2));
    }
    label.SetCaption(callout->caption);
    label.Move(tx(callout->labelLeft), ty(callout->labelTop), label.Width(), label.Height());
    label.SetVisible(true);
    for (ui::Line* l : lines) l->SetVisible(true);
}

// --- The demonstration ---

void Form18::Pause() {
    // Busy-waits 0.1 s while handling events, so the window keeps painting. It is also why a click
    // can arrive during the demonstration.
    const double start = demonstrationClock();
    while (demonstrationClock() < start + 0.1) app().DoEvents();
}

void Form18::Command3_Click() {
    // A press while the demonstration runs is ignored: it would start a second run inside it.
    if (demonstrationRunning_) return;
    SetMousePointer(ui::PointerHourglass);  // from the start: loading the pictures takes a moment
    const std::array<ui::Image*, 13> images = Images();
    for (ui::Image* image : images) image->SetVisible(false);
    bool missing = false;
    std::filesystem::path damaged;
    // Each of the 13 files is checked. Any missing file sets missing, and only the first damaged
    // file is remembered. Only whole files are loaded; the others get an empty picture.
    for (std::size_t k = 0; k < images.size(); ++k) {
        const std::filesystem::path file =
            app().state().install.Resolve("\\bkground\\C" + std::to_string(k + 1) + ".BMP");
        const ui::PictureFileState state = ui::CheckPictureFile(file);
        missing = missing || state == ui::PictureFileState::Missing;
        if (state == ui::PictureFileState::Damaged && damaged.empty()) damaged = file;
        images[k]->SetPicture(state == ui::PictureFileState::Whole ? ui::LoadPicture(file) : ui::Picture{});
    }
    // When files are both missing and damaged, the message names the missing ones.
    if (missing || !damaged.empty()) {
        SetMousePointer(ui::PointerDefault);
        app().MsgBox(
            missing ? "The demonstration cannot be shown: its pictures (\\bkground\\C1.BMP to C13.BMP) are "
                      "missing from the installation folder."
                    : "The demonstration cannot be shown: its picture file " + damaged.string() +
                          " is damaged. Installing the program again restores it.",
            ui::OkOnly + ui::Exclamation, "Axial Clearance");
        return;
    }
    // The guard is set only once the pictures are known to be whole, and it is cleared at the end
    // of the run.
    demonstrationRunning_ = true;
    for (ui::Image* image : images) {
        // All images are stacked at the frame's corner, so each one shown covers the place of the
        // one hidden.
        image->Move(0, 0, image->Width(), image->Height());
        image->SetBorderStyle(1);
    }
    Frame3.SetTop(1417);
    Frame3.SetVisible(true);
    Image1.SetVisible(true);
    // Three passes, each stepping through kDemonstrationPass: hide the previous image, show the
    // next, then pause 0.1 s.
    for (int pass = 0; pass < 3; ++pass) {
        Pause();
        for (std::size_t e = 1; e < kDemonstrationPass.size(); ++e) {
            images[static_cast<std::size_t>(kDemonstrationPass[e - 1] - 1)]->SetVisible(false);
            images[static_cast<std::size_t>(kDemonstrationPass[e] - 1)]->SetVisible(true);
            Pause();
        }
    }
    Image1.SetVisible(false);
    SetMousePointer(ui::PointerDefault);
    Frame3.SetVisible(false);
    demonstrationRunning_ = false;
}

// --- Print ---

bool Form18::RefuseResultsNotCurrent() {
    // An empty text means the shown results still match the state; otherwise the text explains why
    // they do not.
    const std::string why = NotCurrentText(shown_, app().state(),
                                           {"axial clearance calculation", "please open Axial Play again"});
    if (why.empty()) return false;
    app().MsgBox(why, ui::OkOnly + ui::Exclamation, "Axial Clearance");
    return true;
}

void Form18::Command4_Click() {
    if (RefuseResultsNotCurrent()) return;
    if (!CommonDialog1.AskPrinter()) return;
    PrintGraphs(CommonDialog1.PrintDevice());
}

// Prints both graphs on one page. The logo is placed in a 11550 by 15000 space; the rest is drawn
// in inches with y up on an 8.5 by 11 page. The scales fit the whole curve range into 7.25 inches
// and the last point's value into 3 inches. For example, a range of 0.012 inch gives 604.17 per
// inch, and a last play of 0.03 gives 100, so it plots 3 inches above the base. Any exception
// discards the job.
void Form18::PrintGraphs(const std::shared_ptr<ui::PrintDevice>& device) {
    const State& s = app().state();
    const AxialPlayResults& r = s.axialPlay;
    const bool metric = s.units.unitSystem == "METRIC";
    const float f = s.units.factorLength;
    ui::Printer p(device);
    p.SetTextMetrics(app().backend().CanvasTextMetrics());
    try {
        p.Scale(0, 0, 11550, 15000);
        p.Line(0, 0, 1, 1);
        const ui::Picture& logo = app().form<report::Form17>().Picture3.picture();
        // The logo's left edge depends on the page orientation, and the logo is skipped when
        // Form17 holds no picture.
        const double logoLeft = p.Orientation() == ui::PrinterOrientation::Portrait ? 8200 : 7900;
        if (!logo.IsEmpty()) p.PaintPicture(logo, logoLeft, 575, 2863, 937);
        p.Scale(0, 11, 8.5, 0);
        p.SetFontTransparent(true);
        p.SetDrawWidth(4);
        const auto n = static_cast<std::size_t>(r.axialPlayPointCount);
        const double xScale = 7.25 / (static_cast<double>(r.curveXMaxIn) * f);
        const double playScale = 3.0 / r.axialPlayPoints[n][2];
        const double tiltScale = 3.0 / r.axialPlayPoints[n][3];
        const double xLow = 0.75 + static_cast<double>(r.clearanceRangeMinIn) * f * xScale;
        const double xHigh = 0.75 + static_cast<double>(r.clearanceRangeMaxIn) * f * xScale;
        auto at = [&p](double x, double y, double size, ui::Color colour, const std::string& t, bool end = true) {
            p.SetFontName(kFont);
            p.SetFontSize(size);
            p.SetForeColor(colour);
            p.SetCurrentX(x);
            p.SetCurrentY(y);
            p.Print(t, end);
        };
        // Where each printed graph sits on the page: base, top, title and tick positions, its
        // column and scale, the band values, and the double rule under it.
        struct PrintedGraph {
            double yB, yT;
            const char* title;
            double titleY, xTitleY;
            std::string yTitle;
            double yTitleY;
            std::size_t column;
            double scale, vMin, vMax;
            double tickBottom, labelY;
            const char* format;
            double rule1, rule2;
        };
        const PrintedGraph graphs[] = {
            {6.5, 9.5, "AXIAL PLAY DUE TO DIAMETRAL CLEARANCE", 9.75, 6.2,
             metric ? "AXIAL MOVEMENT IN mm" : "AXIAL MOVEMENT IN INCHES", 9.5, 2, playScale,
             r.axialPlayAtMinClearance, r.axialPlayAtMaxClearance, 6.45, 6.4, "0.000", 5.94, 5.9},
            {2.5, 5.5, "TILT OF AXIS DUE TO DIAMETRAL CLEARANCE", 5.75, 2.2, "TILT IN RADIANS", 5.1, 3, tiltScale,
             r.tiltAtMinClearance, r.tiltAtMaxClearance, 2.45, 2.4, "0.0000", 2.0, 1.96},
        };
        const ui::Color navy = ui::RGB(0, 0, 128), grey = ui::RGB(128, 128, 128);
        for (const PrintedGraph& g : graphs) {
            // The part number is printed once, at the top of the page, above the axial play graph.
            if (g.column == 2) at(3.43, 10.25, 24, ui::RGB(128, 0, 0), rt::Left(s.bearing.partNumber, 9));
            at(1.9, g.titleY, 14, navy, g.title);
            at(2.75, g.xTitleY, 10, navy, metric ? "CLEARANCE IN mm" : "CLEARANCE IN INCHES");
            p.SetFontName(kFont);
            p.SetFontSize(8);
            p.SetForeColor(navy);
            p.SetCurrentX(0.05);
            p.SetCurrentY(g.yTitleY);
            for (const char ch : g.yTitle) {
                p.Print(std::string(1, ch));
                p.SetCurrentX(0.05);
            }
            p.Line(0.75, g.yB, 8.0, g.yB, ui::vbBlack);
            p.Line(0.75, g.yT, 8.0, g.yT, ui::vbBlack);
            p.Line(0.75, g.yB, 0.75, g.yT, ui::vbBlack);
            p.Line(8.0, g.yB, 8.0, g.yT, ui::vbBlack);
            const ui::Color band = ui::RGB(224, 224, 224);
            p.Line(xLow, g.yB, xHigh, g.yB + g.vMax * g.scale, band, ui::LineShape::FilledBox);
            p.Line(0.75, g.yB + g.vMin * g.scale, xLow, g.yB + g.vMax * g.scale, band, ui::LineShape::FilledBox);
            at(5.0, g.xTitleY, 10, grey, Legend(s.bearing.fitupCode));
            double penX = 0.75, penY = g.yB;
            for (std::size_t i = 1; i <= n; ++i) {
                const auto& row = r.axialPlayPoints[i];
                const double x = 0.75 + row[1] * xScale, y = g.yB + row[g.column] * g.scale;
                // Both printed curves are red, unlike the teal tilt curve on screen.
                p.Line(penX, penY, x, y, ui::RGB(255, 0, 0));
                penX = x;
                penY = y;
            }
            // Printed grid lines fall at tenths of the curve range, with a 0.0005-inch margin past
            // the last point.
            const double xStep = static_cast<double>(r.curveXMaxIn) * f / 10;
            const double xLimit = r.axialPlayPoints[n][1] + 0.0005 * f;
            for (int k = 0; k <= 1000 && k * xStep <= xLimit; ++k) {
                const double x = k * xStep;
                p.Line(0.75 + x * xScale, g.tickBottom, 0.75 + x * xScale, g.yT, grey);
                if (k == 0)
                    at(0.7, g.labelY, 8, ui::vbBlack, rt::PrintText(std::int16_t{0}));
                else
                    at(0.55 + x * xScale, g.labelY, 8, ui::vbBlack, rt::Format(x, "0.0000"));
            }
            const double vN = r.axialPlayPoints[n][g.column];
            const double u = std::pow(10.0, std::floor(std::log10(vN)));
            for (int k = 0; k <= 1000 && k * u <= vN; ++k) {
                const double y = k * u;
                p.Line(0.7, g.yB + y * g.scale, 8.0, g.yB + y * g.scale, grey);
                at(0.3, g.yB + 0.06 + y * g.scale, 8, ui::vbBlack,
                   k == 0 ? rt::PrintText(std::int16_t{0}) : rt::Format(y, g.format));
            }
            // A double rule, 0.04 apart, under each graph.
            p.Line(0.5, g.rule1, 8.0, g.rule1, ui::vbBlack);
            p.Line(0.5, g.rule2, 8.0, g.rule2, ui::vbBlack);
        }
        p.SetFontBold(true);
        p.SetFontUnderline(true);
        // The only call that passes false as its last argument.
        at(0.5, 1.9, 14, ui::vbBlack, "Notes:", false);
        p.SetFontBold(false);
        p.SetFontUnderline(false);
        p.SetFontSize(11);
        auto note = [&p](const char* t) {
            p.SetCurrentX(1.25);
            p.Print(t);
        };
        note("The values shown above are for Engineering Reference only!  If specific target values for");
        note("axial play or tilt of axis are required, Velmar's Engineering department must be consulted.");
        // Because y points up, lowering CurrentY by 0.1 leaves a gap between the two notes.
        p.SetCurrentY(p.CurrentY() - 0.1);
        note("The internal clearance shown above is the total diametral clearance.  It is the sum of the");
        note("radial clearance contained on both sides of the bearing.  The clearance in the bearing is");
        note("assumed to be equally distributed around the bearing so that the races can translate along");
        note("the rotational axis evenly.");
        report::PrintPageFooter(p, s, {.left = 0.25, .right = 6.5, .top = 0.6});
        p.SetFontSize(12);
        p.EndDoc();
    } catch (const std::exception& e) {
        p.KillDoc();
        app().MsgBox("The axial play graphs were not printed: " + Describe(e) + ".", ui::OkOnly + ui::Exclamation,
                     "Print Axial Play");
    }
}

// --- Save ---

void Form18::Command2_Click() {
    State& s = app().state();
    if (RefuseResultsNotCurrent()) return;
    // The visible graph chooses the dialog title, the file name and, for a bitmap, which canvas is
    // saved.
    const bool play = Option1.Value();
    // The dialog opens on the file type chosen at the previous save from this window.
    report::SaveDocument(app(), CommonDialog1,
                         {.dialogTitle = play ? "Save Axial Play Graph As" : "Save Tilt of Axis Graph As",
                          .filter = "Rich Text File (*.rtf)|*.rtf|Bitmap File (*.bmp)|*.bmp|",
                          .filterIndex = 0,
                          .fileName = rt::UCase(rt::Trim(s.bearing.partNumber)) + (play ? " axialplay" : " tilt"),
                          .notSaved = "The axial play graphs were not saved",
                          .messageTitle = "Save Axial Play",
                          .write = [&](const fs::path& target, int type) {
                              // Type 2, the second filter entry, saves the shown graph as a
                              // bitmap. Any other type writes the RTF file, whose callback sets
                              // Command5's value; Command5_Click is the handler that writes this
                              // window's document.
                              if (type == 2)
                                  ui::SavePicture((play ? Picture1 : Picture2).canvas(), target,
                                                  app().backend().Rasterizer());
                              else
                                  report::WriteRtfReportFile(s, target, [this] { Command5.SetValue(true); });
                          }});
}

void Form18::Command5_Click() {
    // Writes the full two-chart document, whichever graph is on screen.
    WriteAxialPlayDocument(app().state());
}

}  // namespace tmm::clearance
