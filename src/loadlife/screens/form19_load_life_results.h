#pragma once
// The load-life results: on each activation it runs the ball-load solver once for the current
// bearing and load case and shows L10 life in revolutions and hours, static safety factor,
// estimated starting torque and the speed check; it prints and saves them. Optional buttons (by
// the feature switches) open the analyses of the run and the solver data screen. Closing it hides
// it and shows the main menu.
#include <string>

#include "shared/result_basis.h"
#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/form.h"
#include "ui/picture_box.h"

namespace tmm::loadlife {

class Form19 : public ui::Form {
public:
    explicit Form19(ui::App& app);

    ui::Frame Frame1{*this, "Frame1"};  // "SIZE"
    ui::Label Label1{Frame1, "Label1"};  // bore
    ui::Label Label2{Frame1, "Label2"};  // outer diameter
    ui::Label Label3{Frame1, "Label3"};  // height
    ui::Frame Frame2{*this, "Frame2"};  // "LOADS"
    ui::Label Label4{Frame2, "Label4"};  // radial
    ui::Label Label5{Frame2, "Label5"};  // axial
    ui::Label Label6{Frame2, "Label6"};  // moment
    ui::Label Label7{Frame2, "Label7"};  // speed
    ui::Frame Frame3{*this, "Frame3"};  // the style's name
    ui::Image Image1{Frame3, "Image1"};  // the style picture
    ui::Frame Frame4{*this, "Frame4"};  // "LOAD AND LIFE RESULTS"
    ui::Label Label8{Frame4, "Label8"};    // life in revolutions
    ui::Label Label9{Frame4, "Label9"};    // life in hours
    ui::Label Label10{Frame4, "Label10"};  // static safety factor
    ui::Label Label13{Frame4, "Label13"};  // starting torque
    ui::Frame Frame5{*this, "Frame5"};  // "COMMENTS"
    ui::Label Label11{Frame5, "Label11"};  // the speed message
    ui::Label Label12{Frame5, "Label12"};  // safety factor note
    ui::Label Label14{Frame5, "Label14"};  // torque note
    ui::PictureBox Picture1{*this, "Picture1"};  // the load diagram for the printout (off the window)
    ui::CommandButton Command1{*this, "Command1"};  // "&Previous"
    ui::CommandButton Command4{*this, "Command4"};  // "&Save"
    ui::CommandButton Command3{*this, "Command3"};  // "P&rint"
    ui::CommandButton Command2{*this, "Command2"};  // "&Main Menu"
    ui::CommandButton Command5{*this, "Command5"};  // ball-load graph
    ui::CommandButton Command6{*this, "Command6"};  // lubricant film check
    ui::CommandButton Command7{*this, "Command7"};  // contact ellipse view
    ui::CommandButton Command8{*this, "Command8"};  // solver data screen
    ui::CommonDialog CommonDialog1{*this, "CommonDialog1"};

    // Whether the results on show are those of a run that was solved on the last recalculation.
    bool HasResult() const { return hasResult_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();

    void Recalculate();
    void ShowStylePicture();
    void ShowResults();
    void ShowNoResult(const std::string& why);
    // Print and Save: true, after one message saying why, when the last run is not that of the
    // bearing and load case in force.
    bool RefuseResultNotCurrent(const char* title);
    // Print, Save and the analyses follow whether there is a result.
    void EnableResultButtons();

    bool hasResult_ = false;
    // What the window shows was computed from: the bearing, the load case and (its texts are in
    // display units) the units.
    static constexpr unsigned kShownInputs = basis::kBearing | basis::kLoads | basis::kUnits;
    ResultBasis shown_;
};

// Static + Dynamic Life, and the load input's Next in load-life mode: the results screen shown
// to recompute for the current loads.
void ShowLoadLifeResults(ui::App& app);

// A window of the last load-life run (the ball-load graph, the contact view, the solver data screen
// or its ball tables) brought to the front when that run is not that of the bearing and load case
// in force (another part number, another load case, File > New, a run that gave no result): all
// four close, then one message says why.
void CloseAnalysesNotCurrent(ui::App& app, ui::Form& brought, const std::string& title);

}  // namespace tmm::loadlife
