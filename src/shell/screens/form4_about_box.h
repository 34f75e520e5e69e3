#pragma once
// The About box: the version text, a short statement and two pictures, closed with Ok.
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::shell {

class Form4 : public ui::Form {
public:
    explicit Form4(ui::App& app);

    ui::Image Image1{*this, "Image1"};  // a drawing
    ui::Image Image2{*this, "Image2"};  // a photograph
    ui::Label Label1{*this, "Label1"};  // the version text
    ui::Label Label2{*this, "Label2"};
    ui::CommandButton Command1{*this, "Command1"};  // "Ok"

protected:
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Command1_Click();
};

}  // namespace tmm::shell
