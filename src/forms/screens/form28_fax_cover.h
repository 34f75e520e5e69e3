#pragma once
// The fax cover sheet: the user types the addressee, subject (the part number at each activation
// until the user types a subject of their own), fax number, page count and a message, and prints
// a cover page with the logo, the banner, the sender's details and the message wrapped at a fixed
// margin. The window is only ever hidden, so what was typed is there when it is shown again.
#include <string>

#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/form.h"
#include "ui/picture_box.h"
#include "ui/printer.h"

namespace tmm::forms {

class Form28 : public ui::Form {
public:
    explicit Form28(ui::App& app);

    ui::Label Label1{*this, "Label1"};  // "To:"
    ui::TextBox Text1{*this, "Text1"};
    ui::Label Label2{*this, "Label2"};  // "Subject:"
    ui::TextBox Text2{*this, "Text2"};
    ui::Label Label3{*this, "Label3"};  // "Fax #:"
    ui::TextBox Text3{*this, "Text3"};
    ui::Label Label4{*this, "Label4"};  // "# pages"
    ui::TextBox Text4{*this, "Text4"};
    ui::Label Label6{*this, "Label6"};  // "(including cover page)"
    ui::Label Label5{*this, "Label5"};  // "Message:"
    ui::TextBox Text5{*this, "Text5"};
    ui::CommandButton Command1{*this, "Command1"};  // "Print"
    ui::CommandButton Command2{*this, "Command2"};  // "Return"
    ui::PictureBox Picture1{*this, "Picture1"};     // the bearing picture the print paints
    ui::CommonDialog CommonDialog1{*this, "CommonDialog1"};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void Command1_Click();
    void Command2_Click();
    void PrintCover(ui::Printer& printer);

    std::string presetSubject_;  // the part number last written as the subject
};

}  // namespace tmm::forms
