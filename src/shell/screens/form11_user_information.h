#pragma once
// The user information screen (Settings > User Info on the main menu): the user's details that
// documents carry and the subject suffix of mailed documents. OK stores and saves them.
#include <array>

#include "ui/app.h"
#include "ui/form.h"

namespace tmm::shell {

class Form11 : public ui::Form {
public:
    explicit Form11(ui::App& app);

    ui::TextBox Text1{*this, "Text1"};  // name
    ui::TextBox Text2{*this, "Text2"};  // company
    ui::TextBox Text3{*this, "Text3"};  // address line 1
    ui::TextBox Text4{*this, "Text4"};  // address line 2
    ui::TextBox Text5{*this, "Text5"};  // job title
    ui::TextBox Text6{*this, "Text6"};  // phone
    ui::TextBox Text7{*this, "Text7"};  // fax
    ui::TextBox Text8{*this, "Text8"};  // e-mail subject suffix
    ui::Label Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"}, Label4{*this, "Label4"};
    ui::Label Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"}, Label8{*this, "Label8"};
    ui::CommandButton Command1{*this, "Command1"};  // "&OK"

    // Background of a box while it has the focus (light yellow).
    static constexpr ui::Color kFocusColor = 0xC0FFFF;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    std::array<ui::TextBox*, 8> Boxes();
    void CopyBoxesIn();
    void Command1_Click();
    void Text1_KeyPress(int& keyAscii);
};

}  // namespace tmm::shell
