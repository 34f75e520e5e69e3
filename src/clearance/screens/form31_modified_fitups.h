#pragma once
// The thermal fit-up calculator ("Modified Fitups"): the user enters two temperature extremes and
// the shaft and housing materials; Calculate sizes the shaft and housing at room temperature so
// that the current bearing keeps its clearance at both extremes, shows the sizes, a comment and a
// graph of the part sizes against temperature. Print and Save report the last results.
#include <memory>
#include <string>

#include "clearance/thermal_fit_report.h"
#include "selection/screens/entered_boxes.h"
#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/form.h"
#include "ui/picture_box.h"
#include "ui/printer.h"

namespace tmm::clearance {

class Form31 : public ui::Form {
public:
    explicit Form31(ui::App& app);

    ui::Frame Frame2{*this, "Frame2"};  // "Shaft Data"
    ui::Label Label5{Frame2, "Label5"};  // "Material"
    ui::ComboBox Combo1{Frame2, "Combo1"};
    ui::TextBox Text3{Frame2, "Text3"};  // shaft coefficient
    ui::Label Label6{Frame2, "Label6"};  // its unit
    ui::Frame Frame3{*this, "Frame3"};  // "Housing Data"
    ui::Label Label8{Frame3, "Label8"};
    ui::ComboBox Combo2{Frame3, "Combo2"};
    ui::TextBox Text4{Frame3, "Text4"};  // housing coefficient
    ui::Label Label9{Frame3, "Label9"};
    ui::Frame Frame1{*this, "Frame1"};  // "Temperature Extremes"
    ui::Label Label1{Frame1, "Label1"};
    ui::TextBox Text1{Frame1, "Text1"};  // high temperature
    ui::Label Label2{Frame1, "Label2"};
    ui::Label Label3{Frame1, "Label3"};
    ui::TextBox Text2{Frame1, "Text2"};  // low temperature
    ui::Label Label4{Frame1, "Label4"};
    ui::Frame Frame4{*this, "Frame4"};    // the suggested sizes
    ui::Label Label10{Frame4, "Label10"};  // shaft
    ui::Label Label11{Frame4, "Label11"};  // housing
    ui::PictureBox Picture1{*this, "Picture1"};  // the graph
    ui::PictureBox Picture2{*this, "Picture2"};  // "Size", written upward
    ui::Label Label20{*this, "Label20"};
    ui::Frame Frame6{*this, "Frame6"};  // "Legend"
    ui::Line Line1{Frame6, "Line1"};
    ui::Label Label13{Frame6, "Label13"};
    ui::Line Line2{Frame6, "Line2"};
    ui::Label Label14{Frame6, "Label14"};
    ui::Line Line3{Frame6, "Line3"};
    ui::Label Label15{Frame6, "Label15"};
    ui::Line Line4{Frame6, "Line4"};
    ui::Label Label16{Frame6, "Label16"};
    ui::Line Line5{Frame6, "Line5"};
    ui::Label Label17{Frame6, "Label17"};
    ui::Line Line6{Frame6, "Line6"};
    ui::Label Label18{Frame6, "Label18"};
    ui::Line Line7{Frame6, "Line7"};
    ui::Label Label19{Frame6, "Label19"};
    ui::Frame Frame5{*this, "Frame5"};     // "Comments"
    ui::Label Label12{Frame5, "Label12"};  // the comment
    ui::CommandButton Command1{*this, "Command1"};  // "Calculate"
    ui::CommandButton Command3{*this, "Command3"};  // "Print"
    ui::CommandButton Command4{*this, "Command4"};  // "Save"
    ui::CommandButton Command2{*this, "Command2"};  // "&Main Menu"
    ui::CommonDialog CommonDialog1{*this, "CommonDialog1"};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Combo1_Click();
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    // The entries as the boxes hold them now, with the window's unit labels.
    ThermalFitEntries BoxEntries() const;
    void ClearResults();
    // The entries in the boxes now, as the sizes' basis records them.
    std::string EntriesNow() const;
    // Sizes shown beside entries other than those they were calculated from go (a typed entry,
    // another material picked).
    void DropSizesOfOtherEntries();
    // Why no sizes of the bearing and entries in force are there to print or save (empty when
    // they are).
    std::string WhySizesNotCurrent() const;
    // Print and Save: false, or true after saying why there are no sizes of the bearing and the
    // entries shown.
    bool RefuseSizesOfOtherEntries();
    // Puts the entries this bearing's sizes were calculated from back into the boxes and lists,
    // in the units now in force.
    void ShowEntriesOfResults();
    void PrintResults(const std::shared_ptr<ui::PrintDevice>& device);

    // What the four entry boxes hold: a text a change of units wrote keeps the exact value behind
    // it, a material from a list its own coefficient.
    selection::EnteredBoxes entered_;
    // Set while the screen writes its own entries (set-up, the sizes' own entries, a swap).
    bool settingEntries_ = false;
    // Set while the window stands open since its last activation (Main Menu hides it): brought
    // forward, it says whose sizes it drops; opened afresh, it just sets up.
    bool leftOpen_ = false;
};

}  // namespace tmm::clearance
