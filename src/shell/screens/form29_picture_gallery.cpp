/*
 * Shows the picture gallery. Form_Activate points the file list at the gallery folder, picks
 * "START.JPG" and shows it through Command2_Click; a missing folder sends the user straight back
 * to the main menu. A single click only records the file name in shared state. A double-click or
 * View shows that file through ShowFile. ShowFile fits the picture into a BoxWidth x BoxHeight
 * box, keeps the unrounded fitted size, and sizes the image to it rounded to whole twips.
 */
#include "shell/screens/form29_picture_gallery.h"

#include <cmath>

#include "runtime/errors.h"
#include "runtime/paths.h"
#include "shared/state.h"
#include "shell/screens/info_screens_common.h"
#include "shell/picture_fit.h"
#include "ui/picture.h"

namespace tmm::shell {

Form29::Form29(ui::App& app) : ui::Form(app, "Form29") {
    SetCaption("Custom Bearing Pictures and Drawings For Quorvel");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    Move(0, 0, 9255, 7020);

    // With stretching on, the picture scales to whatever size ShowFile gives the image.
    Image1.SetStretch(true);
    Image1.SetBorderStyle(1);
    // 9255 x 5895 at the top-left corner: the full width of the form, above the list and the
    // buttons.
    Image1.Move(0, 0, BoxWidth, BoxHeight);

    // Wide enough for the longest name of the folder beside its scroll bar; the buttons move
    // right by as much.
    File1.Move(3120, 6000, 2700, 870);
    File1.SetTabIndex(0);
    File1.OnClick = [this] { File1_Click(); };
    File1.OnDblClick = [this] { File1_DblClick(); };

    Label1.SetCaption("Select a Picture from the List");
    Label1.Move(120, 6120, 2415, 255);

    // The shaft runs along y 6217 from the label's end (x 2640) to the list (x 3060). Line2 and
    // Line3 slant 120 twips back from the tip, and Line4 is a short upright tail.
    Line1.SetPoints(2640, 6217, 3060, 6217);
    Line2.SetPoints(3060, 6217, 2940, 6130);
    Line3.SetPoints(3060, 6217, 2940, 6304);
    Line4.SetPoints(2640, 6150, 2640, 6284);
    for (ui::Line* line : {&Line1, &Line2, &Line3, &Line4}) line->SetBorderWidth(2);

    Command1.SetCaption("&Main Menu");
    Command1.SetToolTipText("Return to Main Menu");
    Command1.Move(7245, 6000, 1215, 495);
    Command1.SetTabIndex(1);
    Command1.OnClick = [this] { Command1_Click(); };

    Command2.SetCaption("&View");
    Command2.SetToolTipText("View Chosen picture");
    Command2.Move(5925, 6000, 1215, 495);
    Command2.SetTabIndex(2);
    Command2.OnClick = [this] { Command2_Click(); };
}

void Form29::Form_Load() {
    CenterOnScreen();
}

void Form29::Form_Activate() {
    State& s = app().state();
    try {
        // Each activation points the list at the folder again, so files added since the last visit
        // are listed.
        File1.SetPath(s.install.ResolveFull(s.install.Path() + Folder));
    } catch (const rt::RuntimeError& e) {
        // Only a missing folder is handled here; any other runtime error propagates.
        if (e.number() != rt::err::PathNotFound) throw;
        // Without its folder the gallery has nothing to show: back to the main menu, no message.
        Hide();
        ShowMainMenu(app());
        return;
    }
    // Each activation starts over on the start picture, whatever was chosen on the last visit.
    s.info.customPictureFile = "START.JPG";
    Command2_Click();
}

void Form29::ShowFile() {
    const std::string& name = app().state().info.customPictureFile;
    // The recorded name is matched against the folder's files regardless of case.
    ui::Picture picture = ui::LoadPicture(rt::FindIgnoringCase(File1.Path(), name));
    FittedSize fit = FitPictureInBox(picture.WidthTwips(), picture.HeightTwips(), BoxWidth, BoxHeight);
    fittedWidth_ = fit.width;
    fittedHeight_ = fit.height;
    // The old picture is taken out before the image is resized, and the new one goes in
    // afterwards.
    Image1.SetPicture({});
    // The size is rounded to whole twips for the control, while the fields above keep the
    // unrounded values.
    Image1.Move(0, 0, static_cast<int>(std::lround(fit.width)), static_cast<int>(std::lround(fit.height)));
    Image1.SetPicture(picture);
    // Checked after the picture is set, so an empty picture restores the full box size before the
    // message.
    if (picture.IsEmpty()) {
        // A missing file or one that is not a picture: the box stays empty and the user is told.
        Image1.Move(0, 0, BoxWidth, BoxHeight);
        app().MsgBox("The file " + name + " is missing or is not a picture that can be shown.", ui::OkOnly,
                     "Cannot Show Picture");
    }
}

void Form29::File1_Click() {
    // A single click only records the choice; View or a double-click shows it.
    app().state().info.customPictureFile = File1.FileName();
}

void Form29::File1_DblClick() {
    SetMousePointer(ui::PointerHourglass);
    app().state().info.customPictureFile = File1.FileName();
    ShowFile();
    SetMousePointer(ui::PointerDefault);
}

void Form29::Command2_Click() {
    SetMousePointer(ui::PointerHourglass);
    // With no file name recorded, the user is asked to choose one instead.
    if (!app().state().info.customPictureFile.empty())
        ShowFile();
    else
        app().MsgBox("Please select a drawing from the file list", ui::OkOnly, "No Drawing Chosen");
    SetMousePointer(ui::PointerDefault);
}

void Form29::Command1_Click() {
    Hide();
    ShowMainMenu(app());
}

}  // namespace tmm::shell
