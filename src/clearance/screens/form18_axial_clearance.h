#pragma once
// The axial clearance screen: axial play and tilt of axis of the current bearing against its
// diametral clearance, as two graphs (one shown at a time) with the bearing's clearance range in
// grey and a mouse read-out; a demonstration of axial play; print and save (RTF or bitmap).
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "clearance/axial_play_readout.h"
#include "shared/result_basis.h"
#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/form.h"
#include "ui/picture_box.h"
#include "ui/printer.h"

namespace tmm::clearance {

class Form18 : public ui::Form {
public:
    explicit Form18(ui::App& app);

    ui::PictureBox Picture1{*this, "Picture1"};  // the axial play graph
    ui::Line Line1{Picture1, "Line1"};
    ui::Line Line2{Picture1, "Line2"};
    ui::Line Line3{Picture1, "Line3"};
    ui::Line Line4{Picture1, "Line4"};
    ui::Line Line5{Picture1, "Line5"};
    ui::Line Line6{Picture1, "Line6"};
    ui::Label Label1{Picture1, "Label1"};
    ui::PictureBox Picture2{*this, "Picture2"};  // the tilt graph
    ui::Line Line7{Picture2, "Line7"};
    ui::Line Line8{Picture2, "Line8"};
    ui::Line Line9{Picture2, "Line9"};
    ui::Line Line10{Picture2, "Line10"};
    ui::Line Line11{Picture2, "Line11"};
    ui::Line Line12{Picture2, "Line12"};
    ui::Label Label2{Picture2, "Label2"};
    ui::Frame Frame2{*this, "Frame2"};               // "Graph Options"
    ui::OptionButton Option1{Frame2, "Option1"};     // "Axial Movement"
    ui::OptionButton Option2{Frame2, "Option2"};     // "Tilt of Axis"
    ui::CommandButton Command3{*this, "Command3"};  // the demonstration
    ui::CommandButton Command4{*this, "Command4"};  // "P&rint"
    ui::CommandButton Command6{*this, "Command6"};  // "Show Comments"
    ui::CommandButton Command2{*this, "Command2"};  // "Save"
    ui::CommandButton Command1{*this, "Command1"};  // "&Main Menu"
    ui::CommandButton Command5{*this, "Command5"};  // the document writer, never visible
    ui::Frame Frame1{*this, "Frame1"};              // "Comments"
    ui::Label Label7{Frame1, "Label7"};
    ui::Label Label6{Frame1, "Label6"};
    ui::Frame Frame3{*this, "Frame3"};  // the demonstration's pictures
    ui::Image Image1{Frame3, "Image1"};
    ui::Image Image2{Frame3, "Image2"};
    ui::Image Image3{Frame3, "Image3"};
    ui::Image Image4{Frame3, "Image4"};
    ui::Image Image5{Frame3, "Image5"};
    ui::Image Image6{Frame3, "Image6"};
    ui::Image Image7{Frame3, "Image7"};
    ui::Image Image8{Frame3, "Image8"};
    ui::Image Image9{Frame3, "Image9"};
    ui::Image Image10{Frame3, "Image10"};
    ui::Image Image11{Frame3, "Image11"};
    ui::Image Image12{Frame3, "Image12"};
    ui::Image Image13{Frame3, "Image13"};
    ui::VScrollBar VScroll1{*this, "VScroll1"};
    ui::CommonDialog CommonDialog1{*this, "CommonDialog1"};

    // The demonstration's clock, in seconds on a clock that never goes back (tests put a fake
    // here). The frames of one pass, by image number.
    std::function<double()> demonstrationClock;
    static constexpr std::array<int, 25> kDemonstrationPass{1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5,
                                                            12, 13, 12, 5, 11, 10, 11, 5, 4, 3, 2, 1};
    bool DemonstrationRunning() const { return demonstrationRunning_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Option1_Click();
    void Option2_Click();
    void VScroll1_Change();
    void Picture_MouseMove(PlayGraph graph, double x, double y);

    void DrawClearanceGraph(PlayGraph graph);
    void PrintGraphs(const std::shared_ptr<ui::PrintDevice>& device);
    void Pause();
    std::array<ui::Image*, 13> Images();
    void ApplyCallout(PlayGraph graph, const std::optional<Callout>& callout);
    // Places the controls that scroll, at scroll value v.
    void PlaceScrolled(int v);

    bool computed_ = false;  // the last activation computed the results
    // What the results shown were computed from (the bearing in the units then in force); Print
    // and Save give only results of the bearing and units in force.
    ResultBasis shown_;
    bool RefuseResultsNotCurrent();
    bool demonstrationRunning_ = false;
    int frame1Top_ = 9240;  // the comments panel's top before scrolling
};

}  // namespace tmm::clearance
