#pragma once
// The part-number entry: the user types a part number; Next (or Enter) hands it to the
// part-number processor with the main menu in front. For a "Z" separator it offers the option
// letters of the style's family. The processor shows it again, with an empty box, after a
// refused number.
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::shell {

class Form9 : public ui::Form {
public:
    explicit Form9(ui::App& app);

    ui::Label Label1{*this};            // "Enter full Metric part number:"
    ui::TextBox Text1{*this};           // the part number
    ui::TextBox Text2{*this};           // the instruction text
    ui::Label Label2{*this};            // points to Explain
    ui::CommandButton Command2{*this};  // Explain
    ui::CommandButton Command1{*this};  // "&Next >>"
    ui::CommandButton Command3{*this};  // "&Main Menu"
    ui::Frame Frame1{*this};            // Z separator options of styles other than C and X
    ui::OptionButton Option1{Frame1};   // "PTFE TOROIDS": P
    ui::OptionButton Option2{Frame1};   // "VESPEL TOROIDS": V
    ui::OptionButton Option3{Frame1};   // "SPACER BALLS": S
    ui::Frame Frame2{*this};            // Z separator options of styles C and X
    ui::OptionButton Option5{Frame2};   // "PTFE SLUGS": T
    ui::OptionButton Option6{Frame2};   // "SPACER BALLS": S

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Text1_Change();
    void Text1_KeyDown(int& keyCode, int shift);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Option_Click(ui::OptionButton& option, const char* letter);
    void NextAction();
};

}  // namespace tmm::shell
