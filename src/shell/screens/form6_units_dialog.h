#pragma once
// The units dialog (Options > Dimensions on the main menu): switches the display units between
// U.S. and SI. OK converts what the user has already typed into the wizard's size and load boxes,
// switches the unit settings, processes the current part number again and saves the choice.
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::shell {

class Form6 : public ui::Form {
public:
    explicit Form6(ui::App& app);

    ui::Frame Frame1{*this, "Frame1"};            // "Units of Measurement"
    ui::OptionButton Option1{Frame1, "Option1"};   // U.S. units
    ui::OptionButton Option2{Frame1, "Option2"};   // SI units
    ui::CommandButton Command1{*this, "Command1"};  // "&OK"
    ui::CommandButton Command2{*this, "Command2"};  // "&Cancel"

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Command1_Click();
    void Command2_Click();
};

}  // namespace tmm::shell
