#pragma once
// The size envelope screen, second step of the selection wizard: minimum bore, maximum outer
// diameter and the height range around a drawing of the chosen style. Next stores the envelope
// (display units and inches) and goes on to the loads.
#include <array>

#include "selection/screens/entered_boxes.h"
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::selection {

class Form12 : public ui::Form {
public:
    explicit Form12(ui::App& app);

    ui::TextBox Text1{*this, "Text1"};  // minimum bore
    ui::TextBox Text2{*this, "Text2"};  // maximum outer diameter
    ui::TextBox Text3{*this, "Text3"};  // maximum height
    ui::TextBox Text4{*this, "Text4"};  // minimum height
    ui::Label Label1{*this, "Label1"};  // "MINIMUM BORE (..)"
    ui::Label Label2{*this, "Label2"};  // "MAXIMUM OUTER DIAMETER (..)"
    ui::Label Label3{*this, "Label3"};  // "MAX. HEIGHT (..)"
    ui::Label Label4{*this, "Label4"};  // "MIN. HEIGHT (..)"
    ui::CommandButton Command1{*this, "Command1"};  // "<< &Previous"
    ui::CommandButton Command3{*this, "Command3"};  // "&Main Menu"
    ui::CommandButton Command2{*this, "Command2"};  // "&Next >>"

    // The boxes in their checking order.
    std::array<ui::TextBox*, 4> Boxes() { return {&Text1, &Text2, &Text3, &Text4}; }
    // What the boxes hold: their texts and the values behind them (the units dialog converts them).
    EnteredBoxes entered;

protected:
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text_KeyDown(int box, int& keyCode);
    bool AllBoxesFilled();
    // Reads the four boxes into the envelope, puts each pair in order and computes the inch
    // values. A box that does not hold a number is named in a message and gets the focus, and
    // nothing is stored: returns false.
    bool StoreEnvelope();
    void ShowMainMenu();
};

}  // namespace tmm::selection
