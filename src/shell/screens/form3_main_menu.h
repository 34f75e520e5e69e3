#pragma once
// The main menu: the hub every other screen is opened from and returns to. It stays loaded for
// the whole run; closing it ends the program. Its flow diagram leads along the selection path
// (style, sizes, loads, search) or the part-number path (part number, data sheet, analyses); each
// button checks that the shared state holds what its screen needs before opening it. Which
// screen each button opens is kept in main_menu_screens.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/screens/bearing_types_menu.h"
#include "catalogue/screens/processor_screens.h"
#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/form.h"
#include "ui/mail.h"

namespace tmm::shell {

class Form3 : public ui::Form {
public:
    explicit Form3(ui::App& app);

    // The flow diagram.
    ui::CommandButton Command1{*this, "Command1"};   // "Introduction"
    ui::CommandButton Command2{*this, "Command2"};   // "Bearing Training"
    ui::CommandButton Command3{*this, "Command3"};   // "Application Form"
    ui::CommandButton Command18{*this, "Command18"};  // "Is Part Number Known ?"
    ui::CommandButton Command4{*this, "Command4"};   // "Set Style"
    ui::CommandButton Command5{*this, "Command5"};   // "Set Sizes"
    ui::CommandButton Command6{*this, "Command6"};   // "Load Input" (selection path)
    ui::CommandButton Command7{*this, "Command7"};   // "Search Results"
    ui::CommandButton Command8{*this, "Command8"};   // "Enter Model Number"
    ui::CommandButton Command9{*this, "Command9"};   // "Data Sheet"
    ui::CommandButton Command11{*this, "Command11"};  // "Axial Play"
    ui::CommandButton Command12{*this, "Command12"};  // "Deflection"
    ui::CommandButton Command13{*this, "Command13"};  // "Load Input" (part-number path)
    ui::CommandButton Command10{*this, "Command10"};  // "Preload Torque"
    ui::CommandButton Command14{*this, "Command14"};  // "Static + Dynamic Life"
    ui::CommandButton Command15{*this, "Command15"};  // "Quit"
    ui::CommandButton Command19{*this, "Command19"};  // "Temp Fits", shown by a feature switch
    ui::CommandButton Command17{*this, "Command17"};  // "Quorvel's Stuff", shown by a feature switch
    ui::CommandButton Command16{*this, "Command16"};  // "Fax Cover Page", shown by a feature switch
    ui::Label Label1{*this, "Label1"};             // "Yes"
    ui::Label Label2{*this, "Label2"};             // "No"
    ui::Label Label3{*this, "Label3"};             // the current part number
    ui::Line Line1{*this, "Line1"}, Line2{*this, "Line2"}, Line3{*this, "Line3"}, Line4{*this, "Line4"}, Line5{*this, "Line5"}, Line6{*this, "Line6"}, Line7{*this, "Line7"},
        Line8{*this, "Line8"}, Line9{*this, "Line9"}, Line10{*this, "Line10"}, Line11{*this, "Line11"}, Line12{*this, "Line12"}, Line13{*this, "Line13"}, Line14{*this, "Line14"},
        Line15{*this, "Line15"}, Line16{*this, "Line16"};

    ui::CommonDialog CommonDialog1{*this, "CommonDialog1"};  // the save dialog of Create BBG file

    // The menu bar.
    ui::Menu File{*this, "File", "&File"};
    ui::Menu New{File, "New", "New"};
    ui::Menu dash1{File, "dash1", "-"};
    ui::Menu Sendto{File, "Sendto", "Send To"};
    ui::Menu mail{Sendto, "mail", "Mail Recipient"};
    ui::Menu makebbg{File, "makebbg", "Create BBG file"};  // shown and enabled by a feature switch
    ui::Menu Exit{File, "Exit", "Exit"};
    ui::Menu options{*this, "options", "Options"};
    ui::Menu dimensions{options, "dimensions", "Dimensions"};
    ui::Menu settings{*this, "settings", "Settings"};
    ui::Menu userinfo{settings, "userinfo", "User Info"};
    ui::Menu Bearingtypes{*this, "Bearingtypes", "Bearing Types"};
    BearingTypesMenu bearingTypesItems{app(), Bearingtypes};  // one item per product page
    ui::Menu Additionalinformation{*this, "Additionalinformation", "Additional Information"};
    ui::Menu Catalog{Additionalinformation, "Catalog", "Download Catalog"};
    ui::Menu DistributorInformation{Additionalinformation, "DistributorInformation", "Distributor Information"};
    ui::Menu warranty{Additionalinformation, "warranty", "Warranty"};
    ui::Menu Help{*this, "Help", "&Help"};
    ui::Menu vmetrichelp{Help, "vmetrichelp", "Help"};
    ui::Menu About{Help, "About", "About"};

    // What the part-number processor shows through when a screen opened from here runs it.
    catalogue::ProcessorScreens processorScreens{app()};
    // The user's mail program, for File > Send To > Mail Recipient (tests put in a fake).
    std::unique_ptr<ui::MailService> mailService = std::make_unique<ui::DesktopMailService>(app());

    // Background colours: light blue for US units, light green otherwise.
    static constexpr ui::Color kUsColor = ui::RGB(128, 128, 255);
    static constexpr ui::Color kMetricColor = ui::RGB(192, 255, 192);
    static constexpr ui::Color kPartNumberColor = ui::RGB(192, 0, 0);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    // The flow buttons and their pictures' files.
    std::vector<std::pair<ui::CommandButton*, std::string>> flowPictures_;
    // Flow buttons.
    void Command1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void Command14_Click();
    void Command15_Click();
    void Command18_Click();
    void Command19_Click();
    // File menu.
    void New_Click();
    void Exit_Click();
    void DistributorInformation_Click();
    void warranty_Click();
    void About_Click();

    // Makes the chosen path's answer bold and the other regular.
    void ChoosePath(bool partNumberKnown);
    // The part-number path's first check: shows the part-number message when there is none.
    bool HasPartNumber();
    // The type message ("Bearing type X Not allowed") for the analysis buttons.
    bool StyleAllowedForAnalysis();
    // Deletes the data sheet's scratch files and ends the program.
    [[noreturn]] void EndDeletingScratchFiles();
};

}  // namespace tmm::shell
