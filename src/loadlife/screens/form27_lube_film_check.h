#pragma once
// The lubricant film check: for a chosen lubricant (specific gravity) and viscosity, the minimum
// film at the inner contact of the most heavily loaded ball of the last load-life run, the
// film-to-finish ratio, its life factor, a comment and the minimum viscosity for lambda 3.
// Opened from the load-life results; Return hides it.
#include <string>

#include "shared/result_basis.h"
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::loadlife {

class Form27 : public ui::Form {
public:
    explicit Form27(ui::App& app);

    ui::Frame Frame1{*this, "Frame1"};  // "Geometry Parameters"
    ui::Label Label1{Frame1, "Label1"}, Label2{Frame1, "Label2"}, Label3{Frame1, "Label3"};
    ui::Label Label4{Frame1, "Label4"}, Label5{Frame1, "Label5"}, Label6{Frame1, "Label6"};
    ui::Frame Frame2{*this, "Frame2"};  // "Loading Parameters"
    ui::Label Label7{Frame2, "Label7"}, Label8{Frame2, "Label8"}, Label9{Frame2, "Label9"};
    ui::Frame Frame3{*this, "Frame3"};  // "Lubricant Viscosity"
    ui::OptionButton Option1{Frame3, "Option1"};  // "SSU"
    ui::OptionButton Option2{Frame3, "Option2"};  // "centistokes"
    ui::Label Label11{Frame3, "Label11"};
    ui::TextBox Text2{Frame3, "Text2"};  // viscosity
    ui::Label Label16{Frame3, "Label16"};
    ui::Frame Frame5{*this, "Frame5"};  // "Lubricant Density"
    ui::OptionButton Option3{Frame5, "Option3"};  // "Mineral Oil"
    ui::OptionButton Option4{Frame5, "Option4"};  // "Synthetic Hydrocarbon"
    ui::OptionButton Option5{Frame5, "Option5"};  // "PFPE"
    ui::OptionButton Option6{Frame5, "Option6"};  // "MAC"
    ui::Label Label10{Frame5, "Label10"};
    ui::TextBox Text1{Frame5, "Text1"};  // specific gravity
    ui::Label Label15{Frame5, "Label15"};
    ui::Frame Frame4{*this, "Frame4"};  // "Results"
    ui::Label Label12{Frame4, "Label12"};  // film thickness
    ui::Label Label13{Frame4, "Label13"};  // lambda
    ui::Label Label14{Frame4, "Label14"};  // life factor
    ui::Label Label17{Frame4, "Label17"};  // comment
    ui::Label Label18{Frame4, "Label18"};  // minimum viscosity
    ui::CommandButton Command2{*this, "Command2"};  // "Calculate"
    ui::CommandButton Command1{*this, "Command1"};  // "Return"

    // The L10 life factor of the last calculation.
    float lubeLifeFactor = 0;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Command1_Click();
    void Command2_Click();
    void Option_Click(ui::OptionButton& option, const char* gravity);
    void ShowLoading();
    void HideResults();
    // The entries the results depend on (gravity, viscosity and its unit), as one text.
    std::string Entries() const;
    void EntryChanged();

    // What the results on show were calculated from.
    ResultBasis shown_;
};

}  // namespace tmm::loadlife
