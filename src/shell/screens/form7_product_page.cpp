/*
 * Shows one product page of the Bearing Types menu. The constructor lays out a fixed picture box,
 * a locked scrolling description and a hidden More Information button that opens the series sheet.
 * Each activation calls Refresh, which reads the page's text and picture path from the shared
 * state and fits the picture into the box. It then centres the picture across the form when it is
 * narrower than the box. Esc and the close box hide the page.
 */
#include "shell/screens/form7_product_page.h"

#include <cmath>

#include "shared/state.h"
#include "shell/screens/form8_series_sheet.h"
#include "shell/picture_fit.h"
#include "ui/picture.h"

namespace tmm::shell {

Form7::Form7(ui::App& app) : ui::Form(app, "Form7") {
    SetCaption("Other Velmar Bearings");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    Move(0, 0, 9300, 7140);
    SetKeyPreview(true);

    Image1.SetStretch(true);
    Image1.Move(BoxLeft, BoxTop, BoxWidth, BoxHeight);

    Text1.SetMultiLine(true);
    Text1.SetLocked(true);
    Text1.SetScrollBars(2);
    Text1.SetBackColor(0xC0FFFF);
    Text1.SetForeColor(0xFF0000);
    Text1.Move(120, 5280, 9050, 1080);

    Command1.SetCaption("More Information");
    Command1.SetToolTipText("Load Excel files");
    Command1.Move(3600, 6480, 2055, 495);
    // The button starts hidden; nothing in this file shows it.
    Command1.SetVisible(false);
    Command1.OnClick = [this] { Command1_Click(); };
}

void Form7::Form_Load() {
    SetTop(600);
    SetLeft((app().screen().Width() - Width()) / 2);
}

void Form7::Form_Activate() {
    Refresh();
}

void Form7::Refresh() {
    State& s = app().state();
    SetMousePointer(ui::PointerHourglass);
    Text1.SetText(s.info.page.infoPageText);

    ui::Picture picture;
    try {
        picture = ui::LoadPicture(s.install.ResolveFull(s.info.page.infoPagePicturePath));
    } catch (const std::exception&) {
        picture = {};  // a path outside the installation folder shows no picture
    }
    FittedSize fit = FitPictureInBox(picture.WidthTwips(), picture.HeightTwips(), BoxWidth, BoxHeight);
    fittedWidth_ = fit.width;
    fittedHeight_ = fit.height;
    Image1.SetPicture({});
    int width = static_cast<int>(std::lround(fit.width));
    int height = static_cast<int>(std::lround(fit.height));
    int left = BoxLeft;
    // The small margin keeps a full-width fit from being centred by rounding error. The centre
    // uses the form's width, so a 6000-wide fit on a 9300-wide form gives left (9300 - 6000) / 2 =
    // 1650.
    if (fit.width < BoxWidth - 1e-6) left = static_cast<int>(std::lround((Width() - fit.width) / 2));
    Image1.Move(left, BoxTop, width, height);
    Image1.SetPicture(picture);
    if (picture.IsEmpty() && !s.info.page.infoPagePicturePath.empty()) {
        // The description still shows; the page says which picture is missing.
        Text1.SetText(s.info.page.infoPageText + "\r\n\r\n(The picture " + s.info.page.infoPagePicturePath +
                      " is missing or cannot be read.)");
    }
    SetMousePointer(ui::PointerDefault);
}

void Form7::Command1_Click() {
    app().form<Form8>().Show();
}

void Form7::Form_KeyPress(int& keyAscii) {
    if (keyAscii == ui::KeyEscape) Hide();
}

void Form7::Form_QueryUnload(int& cancel, int unloadMode) {
    HideOnCloseBox(cancel, unloadMode);
}

}  // namespace tmm::shell
