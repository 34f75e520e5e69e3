#pragma once
// The deflection graph window: one curve of the deflection constants screen (radial, axial or
// moment) from the graph state, drawn at every activation with automatic axes or the user's from
// the adjustment dialog; prints, saves as RTF or bitmap, and opens the adjustment dialog. It
// stays loaded: Previous, Esc and the close box hide it.
#include <memory>

#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/form.h"
#include "ui/picture_box.h"
#include "ui/printer.h"

namespace tmm::preload {

class Form26 : public ui::Form {
public:
    explicit Form26(ui::App& app);

    ui::CommandButton Command1{*this, "Command1"};  // "P&rint"
    ui::CommandButton Command2{*this, "Command2"};  // "<< &Previous"
    ui::CommandButton Command3{*this, "Command3"};  // "&Change Graph Settings"
    ui::CommandButton Command4{*this, "Command4"};  // "&Save"
    ui::PictureBox Picture1{*this, "Picture1"};     // the graph, page inches, y up from 11
    ui::CommandButton Command5{*this, "Command5"};  // hidden: the RTF writer
    ui::CommonDialog CommonDialog1{*this, "CommonDialog1"};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void DrawGraph();
    // Print and Save: false, or true after saying why the curve is not of the bearing and units in
    // force.
    bool RefuseCurveNotCurrent();
    void PrintGraph(const std::shared_ptr<ui::PrintDevice>& device);

    // Whether the last drawing had a curve and axes to draw: Print and Save need one.
    bool hasGraph_ = false;
};

}  // namespace tmm::preload
