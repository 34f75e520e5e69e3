#include "solver/screens/pivorixform_ball_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "loadlife/screens/form19_load_life_results.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "solver/screens/data_form_solver_data.h"
#include "shared/state.h"

namespace tmm {

namespace {

constexpr int kColumns = 10;
constexpr std::array<int, kColumns> kWidths = {400, 800, 800, 700, 950, 950, 850, 850, 850, 850};
constexpr std::array<const char*, kColumns> kHeader0 = {
    "Ball",         "Ball",  "Normal",       "Contact", "Max. Hertz",
    "Stress (PSI)", "Inner", "Ellipse (in)", "Outer",   "Ellipse (in)"};
constexpr std::array<const char*, kColumns> kHeader1 = {"No.",        "Defl. (in)", "Force (lb)", "Angle",
                                                        "Inner Race", "Outer Race", "Major Dia",  "Minor Dia",
                                                        "Major Dia",  "Minor Dia"};
// Header-row alignments of columns 4 to 9: each two-word heading reads across its pair.
constexpr std::array<int, 6> kHeaderAlign = {ui::flexAlignRightTop,    ui::flexAlignLeftCenter,
                                             ui::flexAlignRightTop,    ui::flexAlignLeftCenter,
                                             ui::flexAlignRightBottom, ui::flexAlignLeftCenter};

void Layout(ui::FlexGrid& g, int rows) {
    for (int c = 0; c < kColumns; ++c) g.SetColWidth(c, kWidths[static_cast<std::size_t>(c)]);
    for (int c = 1; c < kColumns; ++c) g.SetColAlignment(c, ui::flexAlignCenterCenter);
    g.SetRows(rows);
}

void Headers(ui::FlexGrid& g) {
    for (int c = 0; c < kColumns; ++c) {
        if (c >= 4) g.SetCellAlignment(0, c, kHeaderAlign[static_cast<std::size_t>(c - 4)]);
        g.SetTextMatrix(0, c, kHeader0[static_cast<std::size_t>(c)]);
    }
    for (int c = 0; c < kColumns; ++c) g.SetTextMatrix(1, c, kHeader1[static_cast<std::size_t>(c)]);
}

// A ball's normal load in the five characters of its column, rounded as the solver data screen
// rounds the heaviest ball (18.1468 is "18.15" in both), never cut ("18.14") or left with half an
// exponent ("1.2E-").
std::string LoadInFiveCharacters(double q) {
    const std::string text = rt::GeneralText(q);
    if (text.size() <= 5 || !(q >= 0)) return rt::Left(text, 5);
    if (q >= 9999.5) return rt::Format(q, "0");
    const int digits = q >= 1 ? static_cast<int>(std::floor(std::log10(q))) + 1 : 0;
    const int decimals = std::max(0, 4 - digits);
    // Rounding may carry into one more digit ("99.996" - "100.00"): the characters cut then are 0.
    return rt::Left(rt::Format(q, (digits == 0 ? "#." : "0.") + std::string(static_cast<std::size_t>(decimals), '0')), 5);
}

template <class Values>
void WriteBalls(ui::FlexGrid& g, const Values& out, int row, std::int16_t balls) {
    for (int i = 1; i <= balls; ++i) {
        const int r = i + 1;
        g.SetTextMatrix(r, 0, rt::GeneralText(static_cast<std::int16_t>(i)));
        g.SetTextMatrix(r, 1, rt::Format(out.ballDeformationsIn(row, i), "#.000000"));
        g.SetTextMatrix(r, 2, LoadInFiveCharacters(out.ballLoadsLbf(row, i)));
        g.SetTextMatrix(r, 3, out.ballContactAngleTexts(row, i));
        g.SetTextMatrix(r, 4, rt::Format(out.innerMaxStressesPsi(row, i), "#,###,###"));
        g.SetTextMatrix(r, 5, rt::Format(out.outerMaxStressesPsi(row, i), "#,###,###"));
        // Full axes from the semi-axes, doubled at 32-bit precision.
        g.SetTextMatrix(r, 6, rt::Format(2.0f * out.innerSemiMajorAxesIn(row, i), "0.0000"));
        g.SetTextMatrix(r, 7, rt::Format(2.0f * out.innerSemiMinorAxesIn(row, i), "0.0000"));
        g.SetTextMatrix(r, 8, rt::Format(2.0f * out.outerSemiMajorAxesIn(row, i), "0.0000"));
        g.SetTextMatrix(r, 9, rt::Format(2.0f * out.outerSemiMinorAxesIn(row, i), "0.0000"));
    }
}

}  // namespace

pivorixform::pivorixform(ui::App& app) : ui::Form(app, "pivorixform") {
    SetCaption("INDIVIDUAL BALL DATA");
    SetEscapeCloses(true);  // as the close box: hidden
    Move(0, 0, 8880, 7680);
    CenterOnScreen();
    Frame4.SetCaption(
        "Individual Ball Loads, Deflections, Contact Stress and Ellipse Size,  Row 1 - English Units");
    Frame4.Move(120, 120, 8640, 3600);
    MSFlexGrid1.Move(120, 300, 8400, 3180);
    Frame1.SetCaption(
        "Individual Ball Loads, Deflections, Contact Stress and Ellipse Size,  Row 2 - English Units");
    Frame1.Move(120, 3900, 8640, 3600);
    MSFlexGrid3.Move(120, 300, 8400, 3180);
    for (ui::FlexGrid* g : {&MSFlexGrid1, &MSFlexGrid3}) {
        g->SetCols(kColumns);
        g->SetRows(2);
        g->SetFixedRows(2);
        g->SetFixedCols(1);
    }
}

void pivorixform::FillIndividualBallTables() {
    const State& s = app().state();
    const SolverResults& out = s.solverOut;
    BallValues& v = pending_;
    v.balls = out.RunBallCount();
    v.contactRowCount = out.contactRowCount;
    v.perBallArraySize = out.perBallArraySize;
    v.ballDeformationsIn = out.ballDeformationsIn;
    v.ballLoadsLbf = out.ballLoadsLbf;
    v.ballContactAngleTexts = out.ballContactAngleTexts;
    v.innerMaxStressesPsi = out.innerMaxStressesPsi;
    v.outerMaxStressesPsi = out.outerMaxStressesPsi;
    v.innerSemiMajorAxesIn = out.innerSemiMajorAxesIn;
    v.innerSemiMinorAxesIn = out.innerSemiMinorAxesIn;
    v.outerSemiMajorAxesIn = out.outerSemiMajorAxesIn;
    v.outerSemiMinorAxesIn = out.outerSemiMinorAxesIn;
    hasPending_ = true;
    if (Visible()) WritePending();
}

void pivorixform::Form_QueryUnload(int& cancel, int unloadMode) {
    HideOnCloseBox(cancel, unloadMode);
}

void pivorixform::Form_Activate() {
    // Left open while the bearing or the load case changed (another part number, File > New), or
    // while a later run gave no result: the balls are not those of the last run of the inputs in
    // force, and the tables name neither. They close and say so.
    if (!WhyNoRunResult(app().state()).empty()) {
        // Every window of the run closes with them (the solver data screen, the ball-load graph,
        // the contact view), before any of them is brought forward to say it again: one message.
        loadlife::CloseAnalysesNotCurrent(app(), *this, "Individual Ball Data");
        return;
    }
    WritePending();
}

void pivorixform::WritePending() {
    if (!hasPending_) return;
    hasPending_ = false;
    WriteTables(pending_);
}

void pivorixform::WriteTables(const BallValues& out) {
    const std::int16_t balls = out.balls;
    // A 16-bit row count, as the tables have always been sized.
    const int rows = rt::CInt(static_cast<double>(balls) + 2);

    Layout(MSFlexGrid1, rows);
    Layout(MSFlexGrid3, rows);
    Headers(MSFlexGrid1);
    Headers(MSFlexGrid3);

    // Quantity columns of every ball are emptied; the ball numbers stay. A cell this fill writes
    // anyway is left to that write.
    const int written1 = balls + 1;
    const int written3 = out.contactRowCount == 1 ? 1 : balls + 1;
    for (int c = 1; c < kColumns; ++c) {
        for (int r = 2; r <= out.perBallArraySize + 1; ++r) {
            if (r > written1) MSFlexGrid1.SetTextMatrix(r, c, "");
            if (r > written3) MSFlexGrid3.SetTextMatrix(r, c, "");
        }
    }

    WriteBalls(MSFlexGrid1, out, 1, balls);
    if (out.contactRowCount == 1) return;
    WriteBalls(MSFlexGrid3, out, 2, balls);
}

}  // namespace tmm
