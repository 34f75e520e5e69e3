#pragma once
// The part-number entry: the user types a part number; Next (or Enter) hands it to the
// part-number processor with the main menu in front. For a "Z" separator it offers the option
// letters of the style's family. The processor shows it again, with an empty box, after a
// refused number.
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::catalogue {

class Form9 : public ui::Form {
public:
    explicit Form9(ui::App& app);

    ui::Label Label1{*this, "Label1"};            // "Enter full Metric part number:"
    ui::TextBox Text1{*this, "Text1"};           // the part number
    ui::TextBox Text2{*this, "Text2"};           // the instruction text
    ui::Label Label2{*this, "Label2"};            // points to Explain
    ui::CommandButton Command2{*this, "Command2"};  // Explain
    ui::CommandButton Command1{*this, "Command1"};  // "&Next >>"
    ui::CommandButton Command3{*this, "Command3"};  // "&Main Menu"
    ui::Frame Frame1{*this, "Frame1"};            // Z separator options of styles other than C and X
    ui::OptionButton Option1{Frame1, "Option1"};   // "PTFE TOROIDS": P
    ui::OptionButton Option2{Frame1, "Option2"};   // "VESPEL TOROIDS": V
    ui::OptionButton Option3{Frame1, "Option3"};   // "SPACER BALLS": S
    ui::Frame Frame2{*this, "Frame2"};            // Z separator options of styles C and X
    ui::OptionButton Option5{Frame2, "Option5"};   // "PTFE SLUGS": T
    ui::OptionButton Option6{Frame2, "Option6"};   // "SPACER BALLS": S

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Text1_Change();
    void Text1_KeyDown(int& keyCode, int shift);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Option_Click(ui::OptionButton& option, const char* letter);
    void NextAction();
    // Main Menu: the part number current again is the one processed last, not the box's text.
    void RestoreProcessedPartNumber();
};

}  // namespace tmm::catalogue
