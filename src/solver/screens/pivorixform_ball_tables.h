#pragma once
// The individual ball tables `pivorixform` ("INDIVIDUAL BALL DATA"): deformation, normal load,
// contact angle, Hertz stresses and contact ellipses of every ball of the last solver run, one
// grid per row of contacts, always in English units.
#include <cstdint>

#include "shared/solver_records.h"
#include "ui/app.h"
#include "ui/controls.h"
#include "ui/flex_grid.h"
#include "ui/form.h"

namespace tmm {

class pivorixform : public ui::Form {
public:
    explicit pivorixform(ui::App& app);

    // Lays out both grids and writes every ball of the last run (row 2 only when the run had two
    // rows of contacts). While the tables are hidden, the run's ball values are kept and written
    // when the tables are next shown: most runs (every candidate of a catalogue search) are never
    // looked at here, and writing some thousand formatted cells took most of such a run's time.
    void FillIndividualBallTables();

    ui::Frame Frame4{*this, "Frame4"};
    ui::FlexGrid MSFlexGrid1{Frame4, "MSFlexGrid1"};
    ui::Frame Frame1{*this, "Frame1"};
    ui::FlexGrid MSFlexGrid3{Frame1, "MSFlexGrid3"};

protected:
    void Form_Activate() override;
    // The close box hides the tables, so that shown again they still hold the last run.
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    // What the tables show of one run, copied from the run's results.
    struct BallValues {
        std::int16_t balls = 0;
        std::int16_t contactRowCount = 0;
        std::int16_t perBallArraySize = 0;
        BallArray<double> ballDeformationsIn;
        BallArray<double> ballLoadsLbf;
        LazyBallTexts ballContactAngleTexts;
        BallArray<float> innerMaxStressesPsi;
        BallArray<float> outerMaxStressesPsi;
        BallArray<float> innerSemiMajorAxesIn;
        BallArray<float> innerSemiMinorAxesIn;
        BallArray<float> outerSemiMajorAxesIn;
        BallArray<float> outerSemiMinorAxesIn;
    };
    void WriteTables(const BallValues& v);
    // Writes the kept values of the last run, if the tables have not shown them yet.
    void WritePending();

    BallValues pending_;  // the values of a run made while the tables were hidden
    bool hasPending_ = false;
};

}  // namespace tmm
