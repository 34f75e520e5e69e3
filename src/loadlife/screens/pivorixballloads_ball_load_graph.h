#pragma once
// The ball-load graph: every ball's load of the last load-life run as a bar on the ring of ball
// positions (row 1 up, row 2 down), turned, tilted and rescaled with three scroll bars, in colours
// the user picks from five colour boxes. Return, Esc and the close box hide it.
#include "loadlife/ball_load_graph.h"
#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/form.h"
#include "ui/picture_box.h"

namespace tmm::loadlife {

class pivorixballloads : public ui::Form {
public:
    explicit pivorixballloads(ui::App& app);

    ui::Frame Frame1{*this, "Frame1"};  // "Display Colors"
    ui::PictureBox Picture2{Frame1, "Picture2"};  // row 1
    ui::Label Label1{Frame1, "Label1"};
    ui::PictureBox Picture3{Frame1, "Picture3"};  // row 2
    ui::Label Label2{Frame1, "Label2"};
    ui::PictureBox Picture4{Frame1, "Picture4"};  // ring
    ui::Label Label3{Frame1, "Label3"};
    ui::PictureBox Picture5{Frame1, "Picture5"};  // background
    ui::Label Label4{Frame1, "Label4"};
    ui::PictureBox Picture6{Frame1, "Picture6"};  // axes and angle labels
    ui::Label Label5{Frame1, "Label5"};
    ui::Label Label6{*this, "Label6"};  // "Vertical Scale"
    ui::VScrollBar VScroll2{*this, "VScroll2"};  // load scale
    ui::VScrollBar VScroll1{*this, "VScroll1"};  // tilt
    ui::PictureBox Picture1{*this, "Picture1"};  // the graph
    ui::HScrollBar HScroll1{*this, "HScroll1"};  // rotation
    ui::Label Label7{*this, "Label7"};
    ui::CommandButton Command1{*this, "Command1"};  // "&Return"
    ui::CommandButton Command3{*this, "Command3"};  // "&Print"
    ui::CommandButton Command2{*this, "Command2"};  // "Refresh Graph"
    ui::CommonDialog CommonDialog1{*this, "CommonDialog1"};

    // The graph's view, shared with its printout.
    std::int16_t isBallGraphLoading = 0;
    BallLoadGraphView view;
    // The scale bar's starting value at the last activation (the largest ball load's whole pounds).
    int startingLoadScale = 0;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Command2_Click();
    void Command3_Click();
    void ChooseColour(ui::PictureBox& box);
};

}  // namespace tmm::loadlife
