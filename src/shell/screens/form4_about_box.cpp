/*
 * Lays out a fixed-size About box in the constructor, then on load centres it, writes the version
 * text into the title label and loads a drawing and a photograph from the installation folder. Ok,
 * Esc and the close box each only hide the box, so it stays loaded and is laid out just once.
 */
#include "shell/screens/form4_about_box.h"

#include "report/rtf_writer.h"
#include "shared/state.h"

namespace tmm::shell {

Form4::Form4(ui::App& app) : ui::Form(app, "Form4") {
    SetCaption("About Tarnova-MM\u2122  Software");
    SetBorderStyle(ui::BorderFixedDialog);
    SetMaxButton(false);
    SetMinButton(false);
    Move(0, 0, 6840, 4200);
    Image1.SetStretch(true);
    Image1.Move(240, 240, 2160, 1440);
    Image2.SetStretch(true);
    Image2.Move(240, 1860, 2160, 1620);
    Label1.Move(2640, 360, 3960, 375);
    Label1.SetFont({"MS Sans Serif", 12, true});
    Label2.SetCaption("");
    Label2.SetWordWrap(true);
    Label2.Move(2640, 960, 3960, 2040);
    Command1.SetCaption("Ok");
    Command1.SetToolTipText("Close");
    Command1.Move(5160, 3480, 1215, 495);
    Command1.OnClick = [this] { Command1_Click(); };
    Command1.OnKeyPress = [this](int& k) {
        // Esc pressed while the Ok button has focus hides the box here as well.
        if (k == ui::KeyEscape) Hide();
    };
}

void Form4::Form_Load() {
    CenterOnScreen();
    Label1.SetCaption(report::kVersionText);
    const rt::InstallFolder& install = app().state().install;
    Image1.LoadPicture(install.Resolve("\\bkground\\aboutdrawing.wmf"));
    Image2.LoadPicture(install.Resolve("\\bkground\\aboutphoto.jpg"));
}

void Form4::Form_KeyPress(int& keyAscii) {
    if (keyAscii == ui::KeyEscape) Hide();
}

void Form4::Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {
    Hide();
}

void Form4::Command1_Click() {
    Hide();
}

}  // namespace tmm::shell
