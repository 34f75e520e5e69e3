#pragma once
// The preload torque screen: the unmounted starting torque of the current bearing against
// preload, recomputed and drawn at every activation, with the recommended preload band of its
// fit-up code and a read-out that follows the mouse over the curve. Prints the graph with notes
// and saves it as an RTF report or a bitmap. It stays loaded for the run: switching to another
// window, its close box and Main Menu hide it.
#include <filesystem>
#include <memory>

#include "shared/result_basis.h"
#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/form.h"
#include "ui/picture_box.h"
#include "ui/printer.h"

namespace tmm::preload {

class Form23 : public ui::Form {
public:
    explicit Form23(ui::App& app);

    ui::PictureBox Picture1{*this, "Picture1"};  // the graph, scaled 0..8.5 across, 0..5 up
    ui::Label Label1{Picture1, "Label1"};        // the read-out's preload and torque
    ui::Line Line1{Picture1, "Line1"};           // Line1 to Line3: the arrow head
    ui::Line Line2{Picture1, "Line2"};
    ui::Line Line3{Picture1, "Line3"};
    ui::Line Line4{Picture1, "Line4"};  // the leader
    ui::Line Line5{Picture1, "Line5"};  // Line5 and Line6: the cross on the point
    ui::Line Line6{Picture1, "Line6"};
    ui::CommandButton Command5{*this, "Command5"};  // "P&rint"
    ui::CommandButton Command2{*this, "Command2"};  // "Rich-text file code", hidden: the RTF writer
    ui::CommandButton Command1{*this, "Command1"};  // "&Save"
    ui::CommandButton Command3{*this, "Command3"};  // "&Main Menu"
    ui::CommonDialog CommonDialog1{*this, "CommonDialog1"};

    // Positions the read-out for curve point k drawn at (x, y), picture units.
    void PlaceTorqueCalloutAboveRight(double& x, double& y, int& k);
    void PlaceTorqueCalloutBelowLeft(double& x, double& y, int& k);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    // What the curve shown was computed from (the bearing in the units then in force); Print and
    // Save give only a curve of the bearing and units in force.
    ResultBasis shown_;
    bool RefuseCurveNotCurrent();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Picture1_MouseMove(int button, int shift, double x, double y);

    void HideReadout();
    void PlaceCallout(double x, double y, int k, double direction);
    void SetLine(ui::Line& l, double x1, double y1, double x2, double y2);
    void PrintGraph(const std::shared_ptr<ui::PrintDevice>& device);
};

}  // namespace tmm::preload
