#pragma once
// The sort dialog of the search results: a key (bore, outer diameter, L10 life, availability) and
// a direction; OK sorts the result table and hands back to the results screen, which lists the
// rows again in the new order.
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::selection {

class Form13 : public ui::Form {
public:
    explicit Form13(ui::App& app);

    ui::Frame Frame1{*this, "Frame1"};            // "Sort By:"
    ui::OptionButton Option1{Frame1, "Option1"};  // "Bore Diameter": 5
    ui::OptionButton Option2{Frame1, "Option2"};  // "Outer Diameter": 6
    ui::OptionButton Option3{Frame1, "Option3"};  // "L10 Life": 3
    ui::OptionButton Option4{Frame1, "Option4"};  // "Availability": 8
    ui::Frame Frame2{*this, "Frame2"};            // "Sort Order"
    ui::OptionButton Option5{Frame2, "Option5"};  // "Ascending": UP
    ui::OptionButton Option6{Frame2, "Option6"};  // "Decending": DOWN
    ui::CommandButton Command1{*this, "Command1"};  // "Ok"

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Command1_Click();
    void Key_Click(ui::OptionButton& option, int column);
    void Direction_Click(ui::OptionButton& option, const char* direction);
};

}  // namespace tmm::selection
