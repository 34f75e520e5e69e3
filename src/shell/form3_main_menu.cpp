/*
 * Builds the main menu window with a fixed size, four buttons laid out by one helper, and a Create
 * BBG item that starts hidden and disabled. On load it shows the picture and fax buttons when
 * their feature switches are on. On each activation it recolours itself for the unit system.
 * Closing it ends the program.
 */
#include "shell/form3_main_menu.h"

#include "shared/state.h"

namespace tmm::shell {
namespace {

void FlowButton(ui::CommandButton& b, const char* name, const char* caption, const char* tip, int left,
                int top) {
    b.SetName(name);
    b.SetCaption(caption);
    b.SetToolTipText(tip);
    // Every button made here gets the same 1335 x 975 size; only its position differs.
    b.Move(left, top, 1335, 975);
}

}  // namespace

Form3::Form3(ui::App& app) : ui::Form(app, "Form3") {
    SetCaption("Tarnova MM\u2122");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    Move(0, 0, 11910, 8340);
    FlowButton(Command8, "Command8", "Enter Model Number", "Enter 9 or 10 digit model number", 8760, 2880);
    FlowButton(Command19, "Command19", "Temp Fits", "Shaft and Housing Fits at High or Low Temperatures",
               7560, 120);
    FlowButton(Command17, "Command17", "Quorvel's Stuff", "Quorvel's Bearing Pictures", 9000, 120);
    FlowButton(Command16, "Command16", "Fax Cover Page", "Print out Fax Cover Page", 10440, 120);
    // The three buttons controlled by switches start hidden. Form_Load shows only Command17 and
    // Command16; Command19 is left to the Temp Fits keyword.
    for (ui::CommandButton* b : {&Command19, &Command17, &Command16}) {
        b->SetVisible(false);
        b->SetBackColor(ui::RGB(128, 255, 255));
    }
    File.SetName("File");
    makebbg.SetName("makebbg");
    makebbg.SetVisible(false);
    makebbg.SetEnabled(false);
}

void Form3::Form_Load() {
    const ExtrasSwitches& x = app().state().extras;
    if (x.showCustomPictures == -1) Command17.SetVisible(true);
    if (x.showFaxCover == -1) Command16.SetVisible(true);
    CenterOnScreen();
}

void Form3::Form_Activate() {
    // The colour is set on every activation, so a change of units shows the next time the menu
    // becomes active.
    SetBackColor(app().state().units.unitSystem == "US" ? kUsColor : kMetricColor);
}

void Form3::Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {
    // The main menu is the program: closing it ends the run.
    app().End();
}

}  // namespace tmm::shell
