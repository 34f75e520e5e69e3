#pragma once
// The main menu: the hub every other screen is opened from and returns to. It stays loaded for
// the whole run; closing it ends the program. Here it holds the window and the controls the
// start screen and the feature switches act on; its buttons' screens join it as they are built.
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::shell {

class Form3 : public ui::Form {
public:
    explicit Form3(ui::App& app);

    ui::CommandButton Command8{*this};   // "Enter Model Number"
    ui::CommandButton Command19{*this};  // "Temp Fits", shown by a feature switch
    ui::CommandButton Command17{*this};  // "Quorvel's Stuff", shown by a feature switch
    ui::CommandButton Command16{*this};  // "Fax Cover Page", shown by a feature switch
    ui::Menu File{*this, "&File"};
    ui::Menu makebbg{File, "Create BBG file"};  // shown and enabled by a feature switch

    // Background colours: light blue for US units, light green otherwise.
    static constexpr ui::Color kUsColor = ui::RGB(128, 128, 255);
    static constexpr ui::Color kMetricColor = ui::RGB(192, 255, 192);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
};

}  // namespace tmm::shell
