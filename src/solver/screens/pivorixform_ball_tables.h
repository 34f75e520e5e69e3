#pragma once
// The individual ball tables `pivorixform` ("INDIVIDUAL BALL DATA"): deformation, normal load,
// contact angle, Hertz stresses and contact ellipses of every ball of the last solver run, one
// grid per row of contacts, always in English units.
#include "ui/app.h"
#include "ui/controls.h"
#include "ui/flex_grid.h"
#include "ui/form.h"

namespace tmm {

class pivorixform : public ui::Form {
public:
    explicit pivorixform(ui::App& app);

    // Lays out both grids and writes every ball of the last run (row 2 only when the run had two
    // rows of contacts).
    void FillIndividualBallTables();

    ui::Frame Frame4{*this, "Frame4"};
    ui::FlexGrid MSFlexGrid1{Frame4, "MSFlexGrid1"};
    ui::Frame Frame1{*this, "Frame1"};
    ui::FlexGrid MSFlexGrid3{Frame1, "MSFlexGrid3"};
};

}  // namespace tmm
