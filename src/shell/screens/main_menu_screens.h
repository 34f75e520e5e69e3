#pragma once
// The one place that says which screen each main-menu button and menu item opens. A screen that
// is not part of the program yet has no opener: its button still checks its preconditions, then
// says plainly that the screen is not available and changes nothing.
#include <string>

#include "ui/app.h"

namespace tmm::shell {

enum class MenuScreen {
    StyleSelection,   // Form16: Set Style, and after the style message
    SizeEnvelope,     // Form12: Set Sizes, and after the size message
    LoadInput,        // Form14: both Load Input buttons, and after the load message
    SearchResults,    // Form15: Search Results
    PartNumberEntry,  // Form9: Enter Model Number
    DataSheetViewer,  // Form17: Data Sheet
    PreloadTorque,    // Form23: Preload Torque
    AxialClearance,   // Form18: Axial Play
    Deflection,       // Form24: Deflection
    LoadLifeResults,  // Form19: Static + Dynamic Life
    ThermalFits,      // Form31: Temp Fits
    ApplicationForm,  // Form10: Application Form
    FaxCover,         // Form28: Fax Cover Page
    PictureGallery,   // Form29: Quorvel's Stuff
    BearingTraining,  // the training show: Bearing Training
    UnitsDialog,      // Form6: Options > Dimensions
    UserInformation,  // Form11: Settings > User Info
    HelpIndex,        // Form22: Help > Help
    MailRecipient,    // File > Send To > Mail Recipient
    CreateBbgFile,    // File > Create BBG file
};

struct MenuScreenEntry {
    MenuScreen screen;
    const char* form;         // the form the entry opens ("Form16"), or the command's name
    const char* description;  // for the "not available" message: "The style selection screen"
    // Loads and shows the screen; nullptr while the screen is not part of the program.
    void (*open)(ui::App& app);
};

const MenuScreenEntry& MenuScreenOf(MenuScreen screen);

// Opens the screen, or says that it is not available yet (prompt: the description followed by
// " is not available in this version yet.", title "Not available yet", OK with the information
// icon). Returns whether the screen was opened.
bool OpenMenuScreen(ui::App& app, MenuScreen screen);

// The prompt of the "not available" message of a screen.
std::string NotAvailablePrompt(MenuScreen screen);
inline constexpr const char* kNotAvailableTitle = "Not available yet";

}  // namespace tmm::shell
