/*
 * Shows each ball's load from the last load-life run as a projected graph in Picture1, and prints
 * it. The constructor lays out the controls and wires their handlers. Form_Load centres the form
 * and sets the starting colours, and Form_Activate checks that the run result is current before
 * sizing the load-scale bar and drawing. Command2_Click is the one drawing path: every scroll bar,
 * colour choice and activation ends in it. The view is kept in `view`, and `isBallGraphLoading`
 * stops the load bar's Change handler from redrawing while activation sets up the bar.
 */
#include "loadlife/screens/pivorixballloads_ball_load_graph.h"

#include <cmath>
#include <cstddef>

#include "loadlife/load_life.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife/screens/ball_load_graph_printout.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "runtime/errors.h"
#include "shared/state.h"

namespace tmm::loadlife {
namespace {

// Places a swatch as a 255-unit square at left 200, with its caption at left 560 on the same top,
// so each swatch and its label stay level.
void ColourBox(ui::PictureBox& box, ui::Label& label, const char* caption, const char* tip, int top,
               int labelWidth) {
    box.Move(200, top, 255, 255);
    box.SetToolTipText(tip);
    label.SetCaption(caption);
    label.Move(560, top, labelWidth, 195);
}

}  // namespace

pivorixballloads::pivorixballloads(ui::App& app) : ui::Form(app, "pivorixballloads") {
    SetCaption("Graph of Ball Loads vs Angular Position Restricted Use");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    Move(0, 0, 7800, 6450);
    SetKeyPreview(true);  // Esc hides the window whichever control has the focus

    Frame1.SetCaption("Display Colors");
    Frame1.Move(120, 120, 1335, 2175);
    ColourBox(Picture2, Label1, "Row1", "Display color of ball loads for Row 1", 300, 420);
    ColourBox(Picture3, Label2, "Row2", "Display color for ball loads for row 2", 660, 420);
    Label2.SetToolTipText("Display color for ball loads of row 2");
    ColourBox(Picture4, Label3, "Base", "Display color of base Ellipse (0 load)", 1020, 420);
    ColourBox(Picture5, Label4, "Bkgnd", "Background display color", 1380, 465);
    ColourBox(Picture6, Label5, "Axis", "Display color for x-y-z axis", 1740, 420);
    Label6.SetCaption("Vertical Scale");
    Label6.SetToolTipText("Ball Load Scale Modification");
    Label6.Move(240, 2400, 1035, 195);
    VScroll2.Move(600, 2640, 255, 3015);
    VScroll2.SetSmallChange(1);
    VScroll2.SetLargeChange(1);
    VScroll1.Move(1560, 0, 255, 5895);
    VScroll1.SetMin(0);
    VScroll1.SetMax(90);
    VScroll1.SetSmallChange(1);
    VScroll1.SetLargeChange(10);
    Picture1.Move(1800, 0, 5895, 5895);
    Picture1.SetToolTipText("Graphical view of ball loads around bearing");
    HScroll1.Move(1800, 5880, 5895, 255);
    HScroll1.SetMin(-90);
    HScroll1.SetMax(90);
    HScroll1.SetSmallChange(1);
    HScroll1.SetLargeChange(10);
    Label7.SetCaption("Rotate \"3D\" graph around vertical axis");
    Label7.Move(3180, 6240, 2880, 195);
    Command1.SetCaption("&Return");
    Command1.SetToolTipText("Return to previous screen");
    Command1.Move(120, 5760, 1215, 255);
    Command3.SetCaption("&Print");
    Command3.SetToolTipText("Print the ball display");
    Command3.Move(120, 6120, 1215, 255);
    Command2.SetCaption("Refresh Graph");
    Command2.Move(120, 6480, 1215, 255);
    Command2.SetTabStop(false);  // just below the client area, out of sight: pressed by the other handlers

    Command1.OnClick = [this] { Hide(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
    // Change and Scroll share one handler, so the graph follows the bar while it is dragged as
    // well as when it is released.
    HScroll1.OnChange = HScroll1.OnScroll = [this] {
        view.rotationDeg = static_cast<float>(HScroll1.Value());
        Command2_Click();
    };
    VScroll1.OnChange = VScroll1.OnScroll = [this] {
        view.tiltDeg = static_cast<float>(VScroll1.Value());
        Command2_Click();
    };
    VScroll2.OnChange = [this] {
        // During activation the bar's Max, Min and Value are set one after another; skipping here
        // avoids a redraw for each, since Form_Activate draws once itself afterwards.
        if (isBallGraphLoading != 0) return;
        view.loadScale = static_cast<float>(VScroll2.Value());
        Command2_Click();
    };
    VScroll2.OnScroll = [this] {
        view.loadScale = static_cast<float>(VScroll2.Value());
        Command2_Click();
    };
    // A colour is chosen by clicking its swatch, or by Tab and Space.
    for (ui::PictureBox* swatch : {&Picture2, &Picture3, &Picture4, &Picture5, &Picture6}) {
        swatch->OnClick = [this, swatch] { ChooseColour(*swatch); };
        swatch->SetKeyboardClick(true);
    }
}

void pivorixballloads::Form_Load() {
    // Centres the form on the screen, keeping its size.
    Move((app().screen().Width() - Width()) / 2, (app().screen().Height() - Height()) / 2, Width(), Height());
    view.tiltDeg = 80;
    // The bars hold the view's starting values without redrawing (nothing is drawn yet).
    isBallGraphLoading = -1;
    VScroll1.SetValue(80);
    HScroll1.SetValue(static_cast<int>(view.rotationDeg));
    isBallGraphLoading = 0;
    Picture2.SetBackColor(ui::RGB(0, 0, 255));
    Picture3.SetBackColor(ui::RGB(255, 0, 0));
    Picture4.SetBackColor(ui::RGB(0, 255, 0));
    Picture5.SetBackColor(ui::RGB(0, 0, 0));
    Picture6.SetBackColor(ui::RGB(255, 0, 255));
}

void pivorixballloads::Form_Activate() {
    const State& s = app().state();
    // Left open while the bearing or the load case changed, or after a run that failed: the ball
    // loads are not those of the inputs in force.
    if (!WhyNoRunResult(s).empty()) {
        CloseAnalysesNotCurrent(app(), *this, "Ball Load Graph");
        return;
    }
    isBallGraphLoading = -1;
    // A style "C" bearing has one row, so the row-2 swatch and label are hidden and the view
    // leaves row 2 out.
    const bool radial = s.bearing.styleLetter == "C";
    Picture3.SetVisible(!radial);
    Label2.SetVisible(!radial);
    view.drawRow2 = !radial;
    // The bar's range and start follow the largest ball load; the start is kept so a failed draw
    // can return the bar to it.
    const ScaleBarRange bar = LoadScaleBar(s.solverOut.maxBallLoadLbf);
    view.loadScale = static_cast<float>(bar.value);
    startingLoadScale = bar.value;
    VScroll2.SetMax(bar.max);
    VScroll2.SetMin(bar.min);
    VScroll2.SetValue(bar.value);
    view.ballCount = s.solverOut.RunBallCount();
    // The angle between neighbouring balls, 2π over the count: 12 balls give about 0.5236 rad. A
    // count of zero gives 0 rather than a division by zero.
    view.pitchAngleRad = view.ballCount > 0 ? static_cast<float>(6.28318530718 / view.ballCount) : 0.0f;
    Command2_Click();
    isBallGraphLoading = 0;
}

void pivorixballloads::Command2_Click() {
    ui::Canvas& c = Picture1.canvas();
    try {
        const BallLoadGraph g = ProjectBallLoads(view, app().state().solverOut);
        // Indexed by each line's GraphColour cast to int, so this order must match that
        // enumeration's values.
        const ui::Color colours[] = {Picture6.BackColor(), Picture4.BackColor(), Picture2.BackColor(),
                                     Picture3.BackColor()};
        Picture1.SetBackColor(Picture5.BackColor());
        c.SetBackColor(Picture5.BackColor());
        c.Cls();
        const double s = g.scale;
        // User coordinates run from -1.3 to 1.3 times the graph's scale on both axes, leaving a
        // margin: a scale of 10 gives -13 to 13.
        c.Scale(-1.3 * s, -1.3 * s, 1.3 * s, 1.3 * s);
        auto drawLines = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) {
                const GraphLine& l = g.lines[i];
                c.SetDrawWidth(l.width);
                c.Line(l.x1, l.y1, l.x2, l.y2, colours[static_cast<int>(l.colour)]);
            }
        };
        // Lines before labelsAfter go under the angle labels, and the rest are drawn after them,
        // on top.
        drawLines(0, g.labelsAfter);
        c.SetForeColor(colours[static_cast<int>(GraphColour::Axes)]);
        for (const GraphLabel& label : g.labels) {
            c.SetCurrentX(label.x);
            c.SetCurrentY(label.y);
            c.Print(label.text, false);
        }
        drawLines(g.labelsAfter, g.lines.size());
        Picture1.Refresh();
    } catch (const rt::RuntimeError&) {
        // Back to the starting view, all three bars; each bar that moves redraws through its
        // Change handler.
        HScroll1.SetValue(0);
        // A bar already at its value does not fire Change. While activation is under way, the load
        // bar's reset does not redraw either.
        VScroll1.SetValue(80);
        VScroll2.SetValue(startingLoadScale);
    }
}

void pivorixballloads::ChooseColour(ui::PictureBox& box) {
    try {
        // Makes Cancel raise a run-time error, which is how a cancel is told apart from a choice.
        CommonDialog1.SetCancelError(true);
        CommonDialog1.ShowColor();
    } catch (const rt::RuntimeError&) {
        return;  // cancelled: nothing changes
    }
    // The new colour is drawn at once. The printout reads the swatches when it is printed, so it
    // picks up the colour too.
    box.SetBackColor(CommonDialog1.Color());
    Command2_Click();
}

void pivorixballloads::Command3_Click() {
    const State& s = app().state();
    // The printout states the load case in force: only that case's own ball loads go under it.
    if (const std::string why = WhyNoRunResult(s); !why.empty()) {
        app().MsgBox(why, ui::OkOnly | ui::Exclamation, "Print Ball Load Graph");
        return;
    }
    // Declining the printer dialog ends the print silently.
    if (!CommonDialog1.AskPrinter()) return;
    ui::Printer printer(CommonDialog1.PrintDevice());
    printer.SetTextMetrics(app().backend().CanvasTextMetrics());
    try {
        // Only the row, ring and axis colours go to paper; the background swatch is not passed.
        const BallLoadGraphColours colours{Picture2.BackColor(), Picture3.BackColor(), Picture4.BackColor(),
                                           Picture6.BackColor()};
        // The logo comes from the data-sheet viewer form's Picture3.
        PrintBallLoadGraph(app().state(), printer, view, colours, app().form<report::Form17>().Picture3.picture());
    } catch (const std::exception& e) {
        // The partly built document is discarded before the message. The message text is a
        // run-time error's description, or what() for any other exception.
        printer.KillDoc();
        const auto* r = dynamic_cast<const rt::RuntimeError*>(&e);
        app().MsgBox("The ball load graph was not printed: " + (r ? r->description() : std::string(e.what())) + ".",
                     ui::OkOnly | ui::Exclamation, "Print Ball Load Graph");
    }
}

void pivorixballloads::Form_KeyPress(int& keyAscii) {
    // 27 is Esc. KeyPreview lets the form see it whichever control has the focus.
    if (keyAscii == 27) Hide();
}

void pivorixballloads::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
    // Cancelling the unload and hiding instead keeps the form, with its view and colours, for the
    // next time it is shown.
    cancel = 1;
    Hide();
}

}  // namespace tmm::loadlife
