#pragma once
// The application form: the engineer's request for a bearing proposal on twelve tabs, each with a
// light that tells how complete it is. The window restores its boxes and groups from the shared
// state each time it is activated and copies its boxes back when the user leaves it (Main Menu,
// the close box, or clicking another window), prints and saves.
#include <array>
#include <initializer_list>
#include <string>

#include "shared/application_form_data.h"
#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/form.h"
#include "ui/tab_control.h"

namespace tmm::forms {

class Form10 : public ui::Form {
public:
    explicit Form10(ui::App& app);

    ui::TabControl SSTab1{*this, "SSTab1", 12};

    // FROM
    ui::Label Label1{SSTab1.Page(0), "Label1"};  // "NAME"
    ui::TextBox Text1{SSTab1.Page(0), "Text1"};
    ui::Label Label2{SSTab1.Page(0), "Label2"};  // "COMPANY"
    ui::TextBox Text2{SSTab1.Page(0), "Text2"};
    ui::Label Label3{SSTab1.Page(0), "Label3"};  // "ADDRESS"
    ui::TextBox Text3{SSTab1.Page(0), "Text3"};
    ui::TextBox Text4{SSTab1.Page(0), "Text4"};
    ui::Label Label5{SSTab1.Page(0), "Label5"};  // "TITLE"
    ui::TextBox Text5{SSTab1.Page(0), "Text5"};
    ui::Label Label6{SSTab1.Page(0), "Label6"};  // "PHONE #"
    ui::TextBox Text6{SSTab1.Page(0), "Text6"};
    ui::Label Label7{SSTab1.Page(0), "Label7"};  // "FAX #"
    ui::TextBox Text7{SSTab1.Page(0), "Text7"};
    ui::Label Label8{SSTab1.Page(0), "Label8"};  // "APPLICATION"
    ui::TextBox Text8{SSTab1.Page(0), "Text8"};
    ui::Label Label9{SSTab1.Page(0), "Label9"};  // "PROJECT"
    ui::TextBox Text9{SSTab1.Page(0), "Text9"};
    ui::Label Label10{SSTab1.Page(0), "Label10"};  // "QUANTITY"
    ui::TextBox Text10{SSTab1.Page(0), "Text10"};
    ui::Frame Frame1{SSTab1.Page(0), "Frame1"};  // "TYPE"
    ui::OptionButton Option1{Frame1, "Option1"};
    ui::OptionButton Option2{Frame1, "Option2"};
    ui::OptionButton Option3{Frame1, "Option3"};
    ui::OptionButton Option4{Frame1, "Option4"};
    ui::OptionButton Option5{Frame1, "Option5"};
    ui::Frame Frame2{SSTab1.Page(0), "Frame2"};  // "USE"
    ui::OptionButton Option6{Frame2, "Option6"};
    ui::OptionButton Option7{Frame2, "Option7"};
    ui::OptionButton Option8{Frame2, "Option8"};
    ui::OptionButton Option9{Frame2, "Option9"};

    // LOADS
    ui::Frame Frame3{SSTab1.Page(1), "Frame3"};  // "Maximum Static Loads"
    ui::Label Label11{Frame3, "Label11"};
    ui::TextBox Text11{Frame3, "Text11"};
    ui::Label Label61{Frame3, "Label61"};
    ui::Label Label12{Frame3, "Label12"};
    ui::TextBox Text12{Frame3, "Text12"};
    ui::Label Label62{Frame3, "Label62"};
    ui::Label Label13{Frame3, "Label13"};
    ui::TextBox Text13{Frame3, "Text13"};
    ui::Label Label63{Frame3, "Label63"};
    ui::Frame Frame4{SSTab1.Page(1), "Frame4"};  // "Average Dynamic Loads"
    ui::Label Label14{Frame4, "Label14"};
    ui::TextBox Text14{Frame4, "Text14"};
    ui::Label Label64{Frame4, "Label64"};
    ui::Label Label15{Frame4, "Label15"};
    ui::TextBox Text15{Frame4, "Text15"};
    ui::Label Label65{Frame4, "Label65"};
    ui::Label Label16{Frame4, "Label16"};
    ui::TextBox Text16{Frame4, "Text16"};
    ui::Label Label66{Frame4, "Label66"};
    ui::CheckBox Check1{SSTab1.Page(1), "Check1"};  // "Vibration or Shock"
    ui::Label Label17{SSTab1.Page(1), "Label17"};   // "Describe"
    ui::TextBox Text17{SSTab1.Page(1), "Text17"};
    ui::Frame Frame5{SSTab1.Page(1), "Frame5"};  // "Safety Factors"
    ui::Label Label18{Frame5, "Label18"};        // "Factor of safety of:"
    ui::TextBox Text18{Frame5, "Text18"};
    ui::OptionButton Option10{Frame5, "Option10"};  // "IS"
    ui::OptionButton Option11{Frame5, "Option11"};  // "IS NOT"
    ui::Label Label84{Frame5, "Label84"};           // "included in loads above."

    // SPEED
    ui::Label Label19{SSTab1.Page(2), "Label19"};
    ui::TextBox Text19{SSTab1.Page(2), "Text19"};
    ui::Label Label20{SSTab1.Page(2), "Label20"};
    ui::TextBox Text20{SSTab1.Page(2), "Text20"};

    // OSCILLATION
    ui::Frame Frame6{SSTab1.Page(3), "Frame6"};  // "WILL THE BEARING OSCILLATE?"
    ui::OptionButton Option12{Frame6, "Option12"};  // "Yes"
    ui::OptionButton Option13{Frame6, "Option13"};  // "No"
    ui::Label Label21{Frame6, "Label21"};           // "Angle in Degrees"
    ui::TextBox Text21{Frame6, "Text21"};
    ui::Label Label22{Frame6, "Label22"};  // "Frequency"
    ui::TextBox Text22{Frame6, "Text22"};

    // ACCURACY
    ui::Frame Frame10{SSTab1.Page(4), "Frame10"};  // "VELMAR PRECISION CLASS"
    ui::OptionButton Option14{Frame10, "Option14"};
    ui::OptionButton Option15{Frame10, "Option15"};
    ui::OptionButton Option16{Frame10, "Option16"};
    ui::OptionButton Option17{Frame10, "Option17"};
    ui::OptionButton Option18{Frame10, "Option18"};
    ui::OptionButton Option19{Frame10, "Option19"};
    ui::OptionButton Option20{Frame10, "Option20"};
    ui::Frame Frame7{SSTab1.Page(4), "Frame7"};  // "PERMISSIBLE ECCENTRICITY"
    ui::Label Label23{Frame7, "Label23"};
    ui::TextBox Text23{Frame7, "Text23"};
    ui::Label Label67{Frame7, "Label67"};
    ui::Label Label24{Frame7, "Label24"};
    ui::TextBox Text24{Frame7, "Text24"};
    ui::Label Label68{Frame7, "Label68"};
    ui::Frame Frame8{SSTab1.Page(4), "Frame8"};  // "PERMISSIBLE FACE RUN-OUT"
    ui::Label Label25{Frame8, "Label25"};
    ui::TextBox Text25{Frame8, "Text25"};
    ui::Label Label69{Frame8, "Label69"};
    ui::Label Label26{Frame8, "Label26"};
    ui::TextBox Text26{Frame8, "Text26"};
    ui::Label Label70{Frame8, "Label70"};
    ui::Frame Frame9{SSTab1.Page(4), "Frame9"};  // "PERMISSIBLE LOOSENESS"
    ui::Label Label27{Frame9, "Label27"};
    ui::TextBox Text27{Frame9, "Text27"};
    ui::Label Label71{Frame9, "Label71"};
    ui::Label Label28{Frame9, "Label28"};
    ui::TextBox Text28{Frame9, "Text28"};
    ui::Label Label72{Frame9, "Label72"};

    // LIFE
    ui::Label Label29{SSTab1.Page(5), "Label29"};
    ui::TextBox Text29{SSTab1.Page(5), "Text29"};
    ui::Label Label30{SSTab1.Page(5), "Label30"};
    ui::TextBox Text30{SSTab1.Page(5), "Text30"};
    ui::Label Label31{SSTab1.Page(5), "Label31"};
    ui::TextBox Text31{SSTab1.Page(5), "Text31"};

    // TEMPERATURE
    ui::Label Label32{SSTab1.Page(6), "Label32"};
    ui::TextBox Text32{SSTab1.Page(6), "Text32"};
    ui::Label Label38{SSTab1.Page(6), "Label38"};
    ui::Label Label33{SSTab1.Page(6), "Label33"};
    ui::TextBox Text33{SSTab1.Page(6), "Text33"};
    ui::Label Label39{SSTab1.Page(6), "Label39"};
    ui::Label Label34{SSTab1.Page(6), "Label34"};
    ui::TextBox Text34{SSTab1.Page(6), "Text34"};
    ui::Label Label40{SSTab1.Page(6), "Label40"};
    ui::Label Label35{SSTab1.Page(6), "Label35"};
    ui::TextBox Text35{SSTab1.Page(6), "Text35"};
    ui::Label Label41{SSTab1.Page(6), "Label41"};

    // LUBRICATION
    ui::Label Label36{SSTab1.Page(7), "Label36"};
    ui::TextBox Text36{SSTab1.Page(7), "Text36"};
    ui::Label Label37{SSTab1.Page(7), "Label37"};
    ui::TextBox Text37{SSTab1.Page(7), "Text37"};

    // BEARING
    ui::Frame Frame13{SSTab1.Page(8), "Frame13"};  // "Prefered Size"
    ui::Label Label77{Frame13, "Label77"};         // "Bore"
    ui::TextBox Text38{Frame13, "Text38"};
    ui::Label Label48{Frame13, "Label48"};
    ui::Label Label78{Frame13, "Label78"};  // "O.D."
    ui::TextBox Text39{Frame13, "Text39"};
    ui::Label Label49{Frame13, "Label49"};
    ui::Label Label79{Frame13, "Label79"};  // "Width"
    ui::TextBox Text40{Frame13, "Text40"};
    ui::Label Label50{Frame13, "Label50"};
    ui::Frame Frame14{SSTab1.Page(8), "Frame14"};  // "Envelope Dimensions"
    ui::Label Label42{Frame14, "Label42"};         // "Min. Bore"
    ui::TextBox Text41{Frame14, "Text41"};
    ui::Label Label51{Frame14, "Label51"};
    ui::Label Label43{Frame14, "Label43"};  // "Max. O.D."
    ui::TextBox Text42{Frame14, "Text42"};
    ui::Label Label52{Frame14, "Label52"};
    ui::Label Label44{Frame14, "Label44"};  // "Max. Width"
    ui::TextBox Text43{Frame14, "Text43"};
    ui::Label Label53{Frame14, "Label53"};
    ui::Label Label80{SSTab1.Page(8), "Label80"};  // "Preferred Type"
    ui::TextBox Text44{SSTab1.Page(8), "Text44"};
    ui::Frame Frame11{SSTab1.Page(8), "Frame11"};  // "ORIENTATION"
    ui::OptionButton Option21{Frame11, "Option21"};
    ui::OptionButton Option22{Frame11, "Option22"};
    ui::Frame Frame12{SSTab1.Page(8), "Frame12"};  // "ROTATING RACE RELATIVE TO LOAD"
    ui::OptionButton Option23{Frame12, "Option23"};
    ui::OptionButton Option24{Frame12, "Option24"};

    // MATERIALS
    ui::Label Label45{SSTab1.Page(9), "Label45"};
    ui::TextBox Text45{SSTab1.Page(9), "Text45"};
    ui::Label Label46{SSTab1.Page(9), "Label46"};
    ui::TextBox Text46{SSTab1.Page(9), "Text46"};
    ui::Label Label76{SSTab1.Page(9), "Label76"};  // the hint on radial thicknesses

    // SPECIAL REQ.
    ui::Label Label47{SSTab1.Page(10), "Label47"};
    ui::TextBox Text47{SSTab1.Page(10), "Text47"};
    ui::Label Label81{SSTab1.Page(10), "Label81"};  // "Sealing"
    ui::TextBox Text48{SSTab1.Page(10), "Text48"};
    ui::Label Label82{SSTab1.Page(10), "Label82"};  // "Protective Coating"
    ui::TextBox Text49{SSTab1.Page(10), "Text49"};
    ui::Label Label83{SSTab1.Page(10), "Label83"};  // "Other"
    ui::TextBox Text50{SSTab1.Page(10), "Text50"};

    // REMARKS
    ui::TextBox Text51{SSTab1.Page(11), "Text51"};

    // Below the tabs.
    ui::Label Label73{*this, "Label73"};
    ui::Label Label74{*this, "Label74"};
    ui::Label Label75{*this, "Label75"};
    ui::CommandButton Command3{*this, "Command3"};  // "&Save"
    ui::CommandButton Command2{*this, "Command2"};  // "P&rint"
    ui::CommandButton Command1{*this, "Command1"};  // "&Main Menu"
    ui::CommonDialog CommonDialog1{*this, "CommonDialog1"};

    // Text box n (1 .. 51).
    ui::TextBox& TextBoxN(int n) const { return *boxes_[static_cast<std::size_t>(n)]; }
    // Sets the twelve tab lights from the filled flags.
    void RefreshTabLights();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void DesignFrom();
    void DesignLoads();
    void DesignOtherTabs();
    void DesignAccuracy();
    void DesignBearing();
    void Wire();

    void TextN_Change(int n);
    // The unit label beside box `n` (if it has one): the unit in force, or none while the answer
    // names its own ("100 to 200 pounds").
    void RefreshUnitLabel(int n);
    void TextN_GotFocus(int n);
    void TextN_LostFocus(int n);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Frame1_Click();
    void Check1_Click();
    void SSTab1_MouseMove();
    void Keyword_Click(ui::OptionButton& option, std::string ApplicationFormData::*field, const char* keyword,
                       int flag);
    void Oscillation_Click(ui::OptionButton& option, bool oscillates);
    void PrecisionClass_Click(ui::OptionButton& option, const char* code);

    void Restore();
    void CopyBack();
    void LeaveToMainMenu();
    // Selects the option whose keyword the field holds; an empty field clears the group without
    // running a handler.
    void RestoreGroup(const std::string& field, std::initializer_list<ui::OptionButton*> options,
                      std::initializer_list<const char*> keywords);

    std::array<ui::TextBox*, 52> boxes_{};
    bool quiet_ = false;  // true while the restore clears a control: its handler does nothing
    // The boxes the user changed since the restore, and whether the restore is writing them.
    std::array<bool, 52> retyped_{};
    bool restoring_ = false;
};

}  // namespace tmm::forms
