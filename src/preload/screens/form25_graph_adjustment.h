#pragma once
// The graph adjustment dialog: the user's maximum, major unit and tick-label format for each axis
// of the deflection graph, on the tabs "X Axis" and "Y Axis". OK stores the numbers and makes the
// axes the user's; Cancel returns them to automatic. Either hides the dialog and the graph window
// redraws. Maxima and major units of zero or below are refused with a message, and so is a major
// unit that would cut its axis into more than kMaxGraphDivisions steps.
#include "ui/app.h"
#include "ui/form.h"
#include "ui/tab_control.h"

namespace tmm::preload {

// The most steps a user's major unit may cut an axis into: beyond it the grid lines of the 7 by 4
// inch plot run together and the labels overlap.
inline constexpr int kMaxGraphDivisions = 100;

class Form25 : public ui::Form {
public:
    explicit Form25(ui::App& app);

    ui::TabControl SSTab1{*this, "SSTab1", 2};
    ui::Label Label1{SSTab1.Page(0), "Label1"};  // "Maximum:"
    ui::TextBox Text1{SSTab1.Page(0), "Text1"};  // X maximum
    ui::Label Label2{SSTab1.Page(0), "Label2"};  // "Major Unit:"
    ui::TextBox Text2{SSTab1.Page(0), "Text2"};  // X major unit
    ui::Label Label3{SSTab1.Page(0), "Label3"};  // "Numeric Format:"
    ui::ComboBox Combo1{SSTab1.Page(0), "Combo1"};
    ui::Label Label4{SSTab1.Page(1), "Label4"};
    ui::TextBox Text3{SSTab1.Page(1), "Text3"};  // Y maximum
    ui::Label Label5{SSTab1.Page(1), "Label5"};
    ui::TextBox Text4{SSTab1.Page(1), "Text4"};  // Y major unit
    ui::Label Label6{SSTab1.Page(1), "Label6"};
    ui::ComboBox Combo2{SSTab1.Page(1), "Combo2"};
    ui::CommandButton Command1{*this, "Command1"};  // "OK"
    ui::CommandButton Command2{*this, "Command2"};  // "Cancel"

protected:
    void Form_Load() override;

private:
    void Combo1_Click();
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();
};

}  // namespace tmm::preload
