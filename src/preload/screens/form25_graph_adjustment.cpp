/*
 * Lays out and runs the dialog that sets the deflection graph's axes. The constructor places a
 * label and an entry on each row of the two tab pages and wires the handlers. Form_Load positions
 * the dialog against the graph window and fills the two format lists. Every choice is stored in
 * the shared `app().state().deflectionGraph.axes`, and the graph window's DrawGraph reads it from
 * there. Picking a format stores it at once. OK checks all four numbers before it stores any of
 * them.
 */
#include "preload/screens/form25_graph_adjustment.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "preload/screens/form26_deflection_graph.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "shared/state.h"

namespace tmm::preload {

namespace {

// Places the label 40 units below the top of its entry so that the two texts line up, with the
// label at the left and the entry at 1800.
void Row(ui::Label& label, const char* caption, ui::Control& box, int top) {
    label.SetCaption(caption);
    label.Move(240, top + 40, 1455, 255);
    box.Move(1800, top, 1935, 315);
}

}  // namespace

Form25::Form25(ui::App& app) : ui::Form(app, "Form25") {
    SetCaption("Graph Adjustment");
    SetBorderStyle(ui::BorderFixedSingle);
    Move(0, 0, 4440, 3405);
    SSTab1.Move(120, 240, 4215, 2415);
    SSTab1.SetTabsPerRow(2);
    SSTab1.SetTabCaption(0, "X Axis");
    SSTab1.SetTabCaption(1, "Y Axis");
    // Each tab page holds its own controls, so both pages reuse the same row tops 600, 1080 and
    // 1560.
    Row(Label1, "Maximum:", Text1, 600);
    Row(Label2, "Major Unit:", Text2, 1080);
    Row(Label3, "Numeric Format:", Combo1, 1560);
    Row(Label4, "Maximum:", Text3, 600);
    Row(Label5, "Major Unit:", Text4, 1080);
    Row(Label6, "Numeric Format", Combo2, 1560);
    Command1.SetCaption("OK");
    Command1.SetToolTipText("Redraw Graphs");
    Command1.Move(240, 2760, 1215, 495);
    Command2.SetCaption("Cancel");
    Command2.SetToolTipText("Retain old settings");
    Command2.Move(3120, 2760, 1215, 495);

    Combo1.OnClick = [this] { Combo1_Click(); };
    Combo2.OnClick = [this] { Combo2_Click(); };
    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
}

void Form25::Form_Load() {
    const Form26& graph = app().form<Form26>();
    // Each coordinate is the sum of this dialog's size, the graph window's position and this
    // dialog's own position, halved. For example, a width of 4440, a graph Left of 1000 and a Left
    // of 0 give (4440 + 1000 + 0) / 2 = 2720.
    Move((Width() + graph.Left() + Left()) / 2, (Height() + graph.Top() + Top()) / 2, Width(), Height());
    // These list items must match the `formats` arrays in Combo1_Click and Combo2_Click position
    // by position, because those handlers store by ListIndex.
    for (const char* f : {"#,###", "#,###.0", "#.00E+##"}) Combo1.AddItem(f);
    Combo1.SetText("#,###");
    for (const char* f : {"0.00E-00", "0.####0"}) Combo2.AddItem(f);
    Combo2.SetText("0.00E-00");
}

void Form25::Combo1_Click() {
    static const char* formats[] = {"#,###", "#,###.0", "#.00E+##"};
    const int i = Combo1.ListIndex();
    // An index outside the list, such as -1 when nothing is picked, leaves the stored format as it
    // was.
    if (i >= 0 && i < 3) app().state().deflectionGraph.axes.formatGraphXAxis = formats[i];
}

void Form25::Combo2_Click() {
    static const char* formats[] = {"0.00E-00", "0.####0"};
    const int i = Combo2.ListIndex();
    if (i >= 0 && i < 2) app().state().deflectionGraph.axes.formatGraphYAxis = formats[i];
}

void Form25::Command1_Click() {
    // All four are read and checked before any is stored, so a refused entry changes nothing.
    double values[4] = {};
    ui::TextBox* boxes[4] = {&Text1, &Text2, &Text3, &Text4};
    for (int i = 0; i < 4; ++i) {
        try {
            // Boxes 0 and 1 are on the X tab and boxes 2 and 3 on the Y tab, so a refused entry
            // brings its own tab to the front before the message.
            values[i] = rt::CSng(boxes[i]->Text());
        } catch (const rt::RuntimeError&) {
            SSTab1.SetTab(i < 2 ? 0 : 1);
            app().MsgBox("data error", ui::OkOnly, "Invalid input");
            return;
        }
        // The negated comparison also refuses NaN, and isfinite refuses infinity. An even index is
        // a maximum and an odd index a major unit.
        if (!(values[i] > 0) || !std::isfinite(values[i])) {
            SSTab1.SetTab(i < 2 ? 0 : 1);
            app().MsgBox(std::string(i % 2 == 0 ? "The maximum" : "The major unit") + " of the " +
                             (i < 2 ? "X" : "Y") + " axis must be a number above 0.",
                         ui::OkOnly, "Invalid input");
            return;
        }
    }
    // A major unit so small against its maximum that the grid lines would merge into one block and
    // the labels pile up at the origin is refused. The steps are counted in single precision, as
    // the entries are held: 1 in steps of 0.01 is 100 steps, not the 100.0000022 their binary
    // forms divide into.
    for (int axis = 0; axis < 2; ++axis) {
        const double max = values[2 * axis], unit = values[2 * axis + 1];
        // The quotient is capped at FLT_MAX so that a tiny unit cannot overflow the float
        // conversion. For example, a maximum of 1 with a unit of 0.01 gives 100 steps and passes,
        // while a unit of 0.001 gives 1000 steps and is refused, with 1/100 = 0.01 offered as the
        // smallest unit.
        if (static_cast<float>(std::min(max / unit, double{FLT_MAX})) <= kMaxGraphDivisions) continue;
        SSTab1.SetTab(axis);
        const char* name = axis == 0 ? "X" : "Y";
        app().MsgBox(std::string("The major unit of the ") + name +
                         " axis gives more grid lines than the graph can show (at most " +
                         std::to_string(kMaxGraphDivisions) +
                         " steps up to the maximum). Please enter a major unit of at least " +
                         rt::GeneralText(static_cast<float>(max / kMaxGraphDivisions)) + ".",
                     ui::OkOnly, "Invalid input");
        return;
    }
    GraphAxes& g = app().state().deflectionGraph.axes;
    g.graphXAxisMax = values[0];
    g.graphXMajorUnit = values[1];
    g.graphYAxisMax = values[2];
    g.graphYMajorUnit = values[3];
    // DrawGraph treats "N" as automatic axes, so "Y" keeps these four numbers in force when the
    // graph is redrawn.
    g.hasCustomAxes = "Y";
    Hide();
}

void Form25::Command2_Click() {
    // The numbers stored earlier are left in place, but "N" makes DrawGraph compute its own axes
    // and write them back into the entries.
    app().state().deflectionGraph.axes.hasCustomAxes = "N";
    Hide();
}

}  // namespace tmm::preload
