#pragma once
// The solver data screen `DataForm` ("Pivorix stripped down"): the inputs and results of the last
// ball-load solver run, written on every run whether the screen is shown or not. Its input boxes
// store edits back into the solver's inputs when they lose the focus (field editing); nothing on
// it runs the solver.
#include <map>
#include <string>
#include <string_view>

#include "solver/solver_ui.h"
#include "ui/app.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace tmm {

class DataForm : public ui::Form {
public:
    explicit DataForm(ui::App& app);

    // Writes every result box from the solver's last results, shows the result frames in English
    // units and fills the individual ball tables.
    void FillSolverResultBoxes();

    // The box or control the solver addresses.
    ui::TextBox& Box(DataFormBox box);

    // Every text this screen shows in a box is written here. A figure the box cannot show whole
    // is shown in fewer digits, whole (shared/converted_text.h), with the text written kept behind
    // it: what the box stands for, read by WholeText.
    void WriteFigure(ui::TextBox& box, const std::string& text);
    // The text `box` stands for: the figure as written where the box shows it in fewer digits (and
    // nothing has changed its text since), otherwise its text.
    const std::string& WholeText(const ui::TextBox& box) const;
    ui::Control& Switched(DataFormControl control);

    // Frame "Bearing Data".
    ui::Frame Frame1{*this, "Frame1"};
    ui::Label Label16{Frame1, "Label16"};
    ui::Label Label1{Frame1, "Label1"}, Label18{Frame1, "Label18"};
    ui::TextBox Text1{Frame1, "Text1"};  // ball diameter (in.)
    ui::Label Label2{Frame1, "Label2"}, Label19{Frame1, "Label19"};
    ui::TextBox Text2{Frame1, "Text2"};  // pitch diameter (in.)
    ui::Label Label3{Frame1, "Label3"};
    ui::TextBox Text3{Frame1, "Text3"};  // number of balls (row 1)
    ui::Label Label58{Frame1, "Label58"}, Label59{Frame1, "Label59"};
    ui::TextBox Text43{Frame1, "Text43"};  // diametral clearance (+) or preload (-) (in.)
    ui::Label Label4{Frame1, "Label4"}, Label20{Frame1, "Label20"};
    ui::TextBox Text4{Frame1, "Text4"};  // free contact angle (deg.)
    ui::Label Label5{Frame1, "Label5"}, Label6{Frame1, "Label6"}, Label21{Frame1, "Label21"};
    ui::TextBox Text5{Frame1, "Text5"};  // inner race conformity (%)
    ui::Label Label7{Frame1, "Label7"}, Label23{Frame1, "Label23"};
    ui::TextBox Text6{Frame1, "Text6"};  // outer race conformity (%)
    ui::Label Label8{Frame1, "Label8"}, Label26{Frame1, "Label26"};
    ui::TextBox Text7{Frame1, "Text7"};  // race material name
    ui::Label Label9{Frame1, "Label9"}, Label24{Frame1, "Label24"};
    ui::TextBox Text8{Frame1, "Text8"};  // race elastic modulus (MPsi)
    ui::Label Label10{Frame1, "Label10"};
    ui::TextBox Text9{Frame1, "Text9"};  // race Poisson's ratio
    ui::Label Label11{Frame1, "Label11"}, Label27{Frame1, "Label27"};
    ui::TextBox Text10{Frame1, "Text10"};  // ball material name
    ui::Label Label12{Frame1, "Label12"}, Label25{Frame1, "Label25"};
    ui::TextBox Text11{Frame1, "Text11"};  // ball elastic modulus (MPsi)
    ui::Label Label13{Frame1, "Label13"};
    ui::TextBox Text12{Frame1, "Text12"};  // ball Poisson's ratio
    ui::Label Label14{Frame1, "Label14"}, Label62{Frame1, "Label62"}, Label28{Frame1, "Label28"};
    ui::TextBox Text13{Frame1, "Text13"};  // axial gap of a duplex pair (in.)
    ui::Label Label82{Frame1, "Label82"}, Label83{Frame1, "Label83"};
    ui::TextBox Text66{Frame1, "Text66"};  // centreline spacing of a duplex pair (in.)
    ui::Label Label85{Frame1, "Label85"}, Label86{Frame1, "Label86"};
    ui::TextBox Text63{Frame1, "Text63"};  // starting friction coefficient
    ui::Label Label87{Frame1, "Label87"};
    ui::TextBox Text64{Frame1, "Text64"};  // running friction coefficient
    ui::Label Label22{Frame1, "Label22"};

    // Frame "Customer Data".
    ui::Frame Frame3{*this, "Frame3"};
    ui::Label Label37{Frame3, "Label37"};
    ui::TextBox Text22{Frame3, "Text22"};  // part number
    ui::Label Label39{Frame3, "Label39"};
    ui::TextBox Text24{Frame3, "Text24"};  // date of the run

    // Frame "Applied Loads": English box, unit, metric box, unit.
    ui::Frame Frame8{*this, "Frame8"};
    ui::Label Label15{Frame8, "Label15"}, Label29{Frame8, "Label29"}, Label35{Frame8, "Label35"};
    ui::TextBox Text14{Frame8, "Text14"};  // applied radial load (lbs.)
    ui::TextBox Text20{Frame8, "Text20"};  // applied radial load (N)
    ui::Label Label66{Frame8, "Label66"}, Label68{Frame8, "Label68"}, Label69{Frame8, "Label69"};
    ui::TextBox Text48{Frame8, "Text48"};  // applied axial load (lbs.)
    ui::TextBox Text50{Frame8, "Text50"};  // applied axial load (N)
    ui::Label Label67{Frame8, "Label67"}, Label70{Frame8, "Label70"}, Label71{Frame8, "Label71"};
    ui::TextBox Text49{Frame8, "Text49"};  // applied moment (in-lbs.)
    ui::TextBox Text51{Frame8, "Text51"};  // applied moment (N-m)

    ui::CommandButton Command1{*this, "Command1"};  // "More"
    ui::CommandButton Command3{*this, "Command3"};  // "CLose"

    // Frame "Deflections".
    ui::Frame Frame4{*this, "Frame4"};
    ui::Label Label72{Frame4, "Label72"}, Label73{Frame4, "Label73"}, Label74{Frame4, "Label74"};
    ui::TextBox Text52{Frame4, "Text52"};  // deflection (no run writes it)
    ui::TextBox Text53{Frame4, "Text53"};  // deflection (no run writes it)
    ui::TextBox Text54{Frame4, "Text54"};  // deflection (no run writes it)

    // Frame "Calculated L10 Fatigue Life: (Revs)".
    ui::Frame Frame5{*this, "Frame5"};
    ui::Label Label41[2]{ui::Label{Frame5, "Label41(0)"}, ui::Label{Frame5, "Label41(1)"}};
    ui::Label Label42{Frame5, "Label42"}, Label43{Frame5, "Label43"}, Label75{Frame5, "Label75"};
    ui::Label Label44{Frame5, "Label44"};  // lies under Text55
    ui::TextBox Text25{Frame5, "Text25"};  // L10 life, inner race rotation, row 1
    ui::TextBox Text55{Frame5, "Text55"};  // L10 life, inner race rotation, row 2
    ui::TextBox Text26{Frame5, "Text26"};  // L10 life, outer race rotation, row 1
    ui::TextBox Text56{Frame5, "Text56"};  // L10 life, outer race rotation, row 2
    ui::TextBox Text27{Frame5, "Text27"};  // RMC load, row 1 (lbs.)
    ui::TextBox Text28{Frame5, "Text28"};  // RMC load, row 2 (lbs.)

    // Frame "Static Analysis".
    ui::Frame Frame6{*this, "Frame6"};
    ui::Label Label47{Frame6, "Label47"}, Label48{Frame6, "Label48"};
    ui::Label Label46{Frame6, "Label46"}, Label49{Frame6, "Label49"}, Label50{Frame6, "Label50"},
        Label51{Frame6, "Label51"}, Label52{Frame6, "Label52"};
    ui::Label Label53{Frame6, "Label53"}, Label54{Frame6, "Label54"}, Label55{Frame6, "Label55"},
        Label56{Frame6, "Label56"}, Label57{Frame6, "Label57"};
    ui::TextBox Text29{Frame6, "Text29"};         // maximum ball load, inner (lbs.)
    ui::TextBox Text30{Frame6, "Text30"};         // maximum ball load, outer (lbs.)
    ui::TextBox Text31{Frame6, "Text31"};         // capacity, inner
    ui::TextBox Text32{Frame6, "Text32"};         // capacity, outer
    ui::TextBox Text33{Frame6, "Text33"};         // safety factor, inner
    ui::TextBox Text34{Frame6, "Text34"};         // safety factor, outer
    ui::TextBox Text35{Frame6, "Text35"};         // maximum Hertz stress, inner (PSI)
    ui::TextBox Text36{Frame6, "Text36"};         // maximum Hertz stress, outer (PSI)
    ui::TextBox Text37{Frame6, "Text37"};         // mean Hertz stress, inner (PSI)
    ui::TextBox Text38{Frame6, "Text38"};         // mean Hertz stress, outer (PSI)
    ui::TextBox Text39{Frame6, "Text39"};         // contact ellipse major diameter, inner (in.)
    ui::TextBox Text40{Frame6, "Text40"};         // contact ellipse major diameter, outer (in.)
    ui::TextBox Text41{Frame6, "Text41"};         // contact ellipse minor diameter, inner (in.)
    ui::TextBox Text42{Frame6, "Text42"};         // contact ellipse minor diameter, outer (in.)
    ui::OptionButton Option1{Frame6, "Option1"};  // "English "
    ui::OptionButton Option2{Frame6, "Option2"};  // "Metric "

    // Frame "Checks".
    ui::Frame Frame7{*this, "Frame7"};
    ui::Label Label79{Frame7, "Label79"}, Label80{Frame7, "Label80"}, Label40{Frame7, "Label40"},
        Label45{Frame7, "Label45"};
    ui::Label Label76{Frame7, "Label76"}, Label78{Frame7, "Label78"}, Label77{Frame7, "Label77"};
    ui::TextBox Text62{Frame7, "Text62"};  // iterations to convergence
    ui::TextBox Text57{Frame7, "Text57"};  // check: radial force sum Fr
    ui::TextBox Text58{Frame7, "Text58"};  // check: axial force sum Fa
    ui::TextBox Text59{Frame7, "Text59"};  // check: moment sum
    ui::TextBox Text61{Frame7, "Text61"};  // check: CiCo
    ui::TextBox Text60{Frame7, "Text60"};  // load-deflection constant Kn

    // Handlers.
    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void Command3_Click();

protected:
    // Brought forward when the last run is not that of the inputs in force, or gave no result: the
    // screen closes with every other window of the run, and one message says why
    // (shared/life_results.h).
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Design();
    void KeepWholeTexts();
    void ConnectFieldEditing();
    void SetEnglishCaptions();
    void WriteEnglishResults();
    void WriteMetricResults();
    void SetResultBackColor(ui::Color c);

    // Field editing (leaving a box stores its value).
    void Text3_LostFocus();
    void Text43_LostFocus();
    void Text4_LostFocus();
    void Text5_LostFocus();
    void Text6_LostFocus();
    void Text7_LostFocus();
    void Text8_LostFocus();
    void Text9_LostFocus();
    void Text10_LostFocus();
    void Text11_LostFocus();
    void Text12_LostFocus();
    void Text63_LostFocus();
    void Text64_LostFocus();
    void Text66_LostFocus();
    void Text24_LostFocus();
    void Text14_LostFocus();
    void Text48_LostFocus();
    void Text49_LostFocus();
    void Text20_LostFocus();
    void Text50_LostFocus();
    void Text51_LostFocus();

    // The boxes showing a figure in fewer digits: the text shown and the text written.
    struct Narrowed {
        std::string shown;
        std::string whole;
    };
    std::map<const ui::TextBox*, Narrowed> narrowed_;
    bool writingFigure_ = false;
};

// The number pattern of an L10 life (revolutions) on the data screen: engineering notation from
// 10^4 to 10^12, "####" below 10^4.
std::string_view LifeDisplayPattern(float lifeRevs);

// The free contact angle (radians) of a diametral clearance in a bearing whose groove centre
// distance is `a` (inches): the arc cosine of (a - clearance / 2) / a. False when the geometry
// has no such angle (a not above 0, or a clearance above 4a).
bool FreeContactAngleOfClearance(float a, float clearanceIn, double& angleRad);

}  // namespace tmm
