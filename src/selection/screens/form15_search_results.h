#pragma once
// The search results screen: the envelope and loads searched with, the style's picture and the
// list of every fitting bearing. Its activation runs the catalogue search (or lists the table
// again after a sort); choosing a row makes that bearing the current part number.
#include <string>
#include <vector>

#include "shared/selection_records.h"
#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/form.h"

namespace tmm::selection {

class Form15 : public ui::Form {
public:
    explicit Form15(ui::App& app);

    ui::Frame Frame1{*this, "Frame1"};  // "SIZE REQUIREMENTS"
    ui::Label Label1{Frame1, "Label1"};
    ui::Label Label2{Frame1, "Label2"};
    ui::Label Label3{Frame1, "Label3"};
    ui::Label Label4{Frame1, "Label4"};
    ui::Frame Frame2{*this, "Frame2"};  // "LOADS"
    ui::Label Label5{Frame2, "Label5"};
    ui::Label Label6{Frame2, "Label6"};
    ui::Label Label7{Frame2, "Label7"};
    ui::Label Label8{Frame2, "Label8"};  // speed, hidden without one
    ui::Frame Frame4{*this, "Frame4"};  // the style title
    ui::Image Image1{Frame4, "Image1"};
    ui::Frame Frame3{*this, "Frame3"};  // "RESULTS OF SEARCH"
    ui::ComboBox Combo1{Frame3, "Combo1"};
    ui::Label Label9{*this, "Label9"};
    ui::Label Label10{*this, "Label10"};
    ui::Frame Frame5{*this, "Frame5"};  // "CHOSEN BEARING"
    ui::Label Label11{Frame5, "Label11"};
    ui::Label Label12{Frame5, "Label12"};
    ui::Label Label13{Frame5, "Label13"};
    ui::Label Label14{Frame5, "Label14"};  // the spacer note
    ui::CommandButton Command4{Frame5, "Command4"};  // "Short-cut to &Data Sheet"
    ui::CommandButton Command5{*this, "Command5"};  // "Sort &List"
    ui::CommandButton Command3{*this, "Command3"};  // "P&rint Results"
    ui::CommandButton Command6{*this, "Command6"};  // "&Save"
    ui::CommandButton Command2{*this, "Command2"};  // "<< &Previous"
    ui::CommandButton Command1{*this, "Command1"};  // "&Main Menu"
    ui::CommandButton Command7{*this, "Command7"};  // "S&top Search", shown while a search runs
    ui::CommonDialog CommonDialog1{*this, "CommonDialog1"};

    static constexpr int kMinWidth = 9405 - 120;
    static constexpr int kMinHeight = 6795 - 405;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;

private:
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void ShowHeader(const SearchConditions& searched);
    // The chosen-bearing panel stays only while its bearing is the current part number.
    void HidePanelOfAnotherBearing();
    void List(const std::vector<std::string>& rows);
    // The part number row `r` of the list is processed as.
    std::string PartNumberOfRow(int r) const;
    // The row of the bearing in force, where it was chosen from a list of this style and is listed
    // here; 0 otherwise.
    int RowInForce() const;
    // The chosen-bearing panel of row `r`, the bearing `partNumber`.
    void ShowChosen(int r, const std::string& partNumber);
    // Whether rows are listed; otherwise says there is nothing to `what` ("save", "print").
    bool HasRows(const std::string& what, const std::string& title);

    // The part number the chosen-bearing panel shows (empty while it shows none).
    std::string chosenPart_;
    bool searching_ = false;
    bool stopRequested_ = false;
};

}  // namespace tmm::selection
