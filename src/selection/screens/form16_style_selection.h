#pragma once
// The style screen, first step of the selection wizard: six drawings of bearing styles on the
// form's picture, with click areas laid over them. A click picks the style (its title, family and
// letter), hovering describes a style until one is picked, a click on the background forgets the
// pick. The keyboard reaches the six areas as one Tab stop and chooses with the arrow keys and
// Space. Next goes on to the size envelope; entering the screen forgets the current part number.
#include <array>

#include "ui/app.h"
#include "ui/form.h"

namespace tmm::selection {

class Form16 : public ui::Form {
public:
    explicit Form16(ui::App& app);

    ui::Image Image1{*this, "Image1"};  // back-to-back pair
    ui::Image Image2{*this, "Image2"};  // four-point contact
    ui::Image Image3{*this, "Image3"};  // face-to-face pair
    ui::Image Image4{*this, "Image4"};  // back-to-back pair with spacers
    ui::Image Image5{*this, "Image5"};  // radial contact
    ui::Image Image6{*this, "Image6"};  // face-to-face pair with spacers
    ui::Label Label2{*this, "Label2"};  // "BACK-TO-BACK"
    ui::Label Label3{*this, "Label3"};  // "4-POINT CONTACT"
    ui::Label Label4{*this, "Label4"};  // "FACE-TO-FACE"
    ui::Label Label5{*this, "Label5"};  // "BACK-TO-BACK W/ SPACERS"
    ui::Label Label6{*this, "Label6"};  // "RADIAL CONTACT"
    ui::Label Label7{*this, "Label7"};  // "FACE-TO FACE W/ SPACERS"
    ui::Label Label1{*this, "Label1"};  // the description of the hovered or picked style
    ui::CommandButton Command2{*this, "Command2"};  // "&Main Menu"
    ui::CommandButton Command1{*this, "Command1"};  // "&Next >>"

    // The click areas in the order of the styles (Image1 to Image6).
    std::array<ui::Image*, 6> Areas() { return {&Image1, &Image2, &Image3, &Image4, &Image5, &Image6}; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Click() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

private:
    void Image_Click(int area);
    void Image_MouseMove(int area);
    void Label1_MouseMove();
    void Deselect();
    void Command1_Click();
    void Command2_Click();
    // What Next and Main Menu do with a style picked: the flag, and no part number any more.
    void ConfirmStyle();
};

}  // namespace tmm::selection
