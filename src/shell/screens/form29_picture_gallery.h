#pragma once
// The picture gallery: the pictures of one folder under the installation folder, chosen from a
// file list and fitted into a fixed box; it opens on "START.JPG".
#include <string>

#include "ui/app.h"
#include "ui/controls.h"
#include "ui/file_list_box.h"
#include "ui/form.h"

namespace tmm::shell {

class Form29 : public ui::Form {
public:
    static constexpr int BoxWidth = 9255;
    static constexpr int BoxHeight = 5895;
    // The gallery's folder under the installation folder.
    static constexpr const char* Folder = "\\quorvels Pictures";

    explicit Form29(ui::App& app);

    ui::Image Image1{*this, "Image1"};
    ui::FileListBox File1{*this, "File1"};
    ui::Label Label1{*this, "Label1"};
    ui::CommandButton Command2{*this, "Command2"};  // "&View"
    ui::CommandButton Command1{*this, "Command1"};  // "&Main Menu"
    // An arrow from the label to the list: shaft, two head strokes and a tail.
    ui::Line Line1{*this, "Line1"};
    ui::Line Line2{*this, "Line2"};
    ui::Line Line3{*this, "Line3"};
    ui::Line Line4{*this, "Line4"};

    // The shown picture's fitted size before rounding to whole twips.
    double FittedWidth() const { return fittedWidth_; }
    double FittedHeight() const { return fittedHeight_; }

    void File1_Click();
    void File1_DblClick();
    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void ShowFile();
    double fittedWidth_ = 0;
    double fittedHeight_ = 0;
};

}  // namespace tmm::shell
