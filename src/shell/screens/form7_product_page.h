#pragma once
// The product page of the Bearing Types menu: a picture fitted into a fixed box and a description;
// the Wispal page also opens its series data sheet.
#include "ui/app.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace tmm::shell {

class Form7 : public ui::Form {
public:
    static constexpr int BoxLeft = 120;
    static constexpr int BoxTop = 120;
    static constexpr int BoxWidth = 9050;
    static constexpr int BoxHeight = 5175;

    explicit Form7(ui::App& app);

    ui::Image Image1{*this, "Image1"};
    ui::TextBox Text1{*this, "Text1"};
    ui::CommandButton Command1{*this, "Command1"};  // "More Information"

    // The picture's fitted size before rounding to whole twips (what the box shows).
    double FittedWidth() const { return fittedWidth_; }
    double FittedHeight() const { return fittedHeight_; }

    void Command1_Click();
    // Shows the page's text and picture from the shared page data (what activation does).
    void Refresh();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    double fittedWidth_ = 0;
    double fittedHeight_ = 0;
};

}  // namespace tmm::shell
