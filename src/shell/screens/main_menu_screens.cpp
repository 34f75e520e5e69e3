/*
 * Maps each MenuScreen value to a table row that holds a form name, a description for the "not
 * available" message and an opener function. Most openers get a form from the app and show it.
 * Bearing training reuses the main menu's Command2 click handler. The BBG export drives the main
 * menu's common dialog as a save prompt. Mail goes through the main menu's mail service. The table
 * is indexed directly by the enum's value, so a compile-time check requires each row to sit at its
 * enum position; OpenMenuScreen looks up the row and either calls its opener or shows the "not
 * available" message.
 */
#include "shell/screens/main_menu_screens.h"

#include <array>

#include "shell/screens/file_menu_commands.h"
#include "shell/screens/form11_user_information.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form6_units_dialog.h"
#include "catalogue/screens/form9_part_number_entry.h"
#include "forms/screens/form10_application_form.h"
#include "forms/screens/form28_fax_cover.h"
#include "clearance/screens/form18_axial_clearance.h"
#include "clearance/screens/form31_modified_fitups.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "shell/screens/main_menu_information.h"
#include "preload/screens/form23_preload_torque.h"
#include "preload/screens/form24_deflection_constants.h"
#include "selection/screens/form12_size_envelope.h"
#include "selection/screens/form14_load_input.h"
#include "selection/screens/form15_search_results.h"
#include "selection/screens/form16_style_selection.h"
#include "ui/constants.h"

namespace tmm::shell {
namespace {

// Each plain opener loads its form through app.form<T>() and shows it; the table below refers to
// these openers only by address, so their signatures must match MenuScreenEntry::open.
void OpenPartNumberEntry(ui::App& app) {
    app.form<catalogue::Form9>().Show();
}

void OpenDeflection(ui::App& app) {
    app.form<preload::Form24>().Show();
}

void OpenStyleSelection(ui::App& app) {
    app.form<selection::Form16>().Show();
}

void OpenSizeEnvelope(ui::App& app) {
    app.form<selection::Form12>().Show();
}

void OpenLoadInput(ui::App& app) {
    app.form<selection::Form14>().Show();
}

void OpenSearchResults(ui::App& app) {
    app.form<selection::Form15>().Show();
}

void OpenApplicationForm(ui::App& app) {
    app.form<forms::Form10>().Show();
}

void OpenFaxCover(ui::App& app) {
    app.form<forms::Form28>().Show();
}

void OpenPreloadTorque(ui::App& app) {
    app.form<preload::Form23>().Show();
}

void OpenAxialClearance(ui::App& app) {
    app.form<clearance::Form18>().Show();
}

void OpenThermalFits(ui::App& app) {
    app.form<clearance::Form31>().Show();
}

void OpenUnitsDialog(ui::App& app) {
    app.form<Form6>().Show();
}

void OpenUserInformation(ui::App& app) {
    app.form<Form11>().Show();
}

// Runs the main menu's own Bearing Training click handler, passing Form3 and its Command2 button
// as the sender, so the show starts exactly as that button starts it.
void StartBearingTraining(ui::App& app) {
    Form3& menu = app.form<Form3>();
    BearingTraining_Click(app, menu, menu.Command2);
}

// Lends MakeBbgCommand a save prompt built on the main menu's CommonDialog1. Each call turns
// cancel-error on, sets the title and default extension it is given, clears the filter and file
// name left from earlier use, and returns the chosen name as a path.
void CreateBbgFile(ui::App& app) {
    ui::CommonDialog& dialog = app.form<Form3>().CommonDialog1;
    MakeBbgCommand(app, [&dialog](const std::string& title, const std::string& defaultExtension) {
        dialog.SetCancelError(true);
        dialog.SetDialogTitle(title);
        dialog.SetDefaultExt(defaultExtension);
        dialog.SetFilter("");
        dialog.SetFileName("");
        dialog.ShowSave();
        return std::filesystem::path(dialog.FileName());
    });
}

// Sends through the mail service held by the main menu form, which is dereferenced without a check
// here.
void SendToMailRecipient(ui::App& app) {
    MailCommand(app, *app.form<Form3>().mailService);
}

// In the order of MenuScreen. A screen joins the program by getting its opener here.
constexpr std::array kScreens{
    MenuScreenEntry{MenuScreen::StyleSelection, "Form16", "The style selection screen", &OpenStyleSelection},
    MenuScreenEntry{MenuScreen::SizeEnvelope, "Form12", "The size envelope screen", &OpenSizeEnvelope},
    MenuScreenEntry{MenuScreen::LoadInput, "Form14", "The load input screen", &OpenLoadInput},
    MenuScreenEntry{MenuScreen::SearchResults, "Form15", "The search results screen", &OpenSearchResults},
    MenuScreenEntry{MenuScreen::PartNumberEntry, "Form9", "The part number entry screen",
                    &OpenPartNumberEntry},
    MenuScreenEntry{MenuScreen::DataSheetViewer, "Form17", "The data sheet viewer", &report::ShowDataSheetViewer},
    MenuScreenEntry{MenuScreen::PreloadTorque, "Form23", "The preload torque screen", &OpenPreloadTorque},
    MenuScreenEntry{MenuScreen::AxialClearance, "Form18", "The axial play screen", &OpenAxialClearance},
    MenuScreenEntry{MenuScreen::Deflection, "Form24", "The deflection screen", &OpenDeflection},
    MenuScreenEntry{MenuScreen::LoadLifeResults, "Form19", "The static and dynamic life screen",
                    &loadlife::ShowLoadLifeResults},
    MenuScreenEntry{MenuScreen::ThermalFits, "Form31", "The temperature fits screen", &OpenThermalFits},
    MenuScreenEntry{MenuScreen::ApplicationForm, "Form10", "The application form", &OpenApplicationForm},
    MenuScreenEntry{MenuScreen::FaxCover, "Form28", "The fax cover page", &OpenFaxCover},
    MenuScreenEntry{MenuScreen::PictureGallery, "Form29", "The picture gallery", &ShowPictureGallery},
    MenuScreenEntry{MenuScreen::BearingTraining, "training show", "The bearing training show",
                    &StartBearingTraining},
    MenuScreenEntry{MenuScreen::UnitsDialog, "Form6", "The units dialog", &OpenUnitsDialog},
    MenuScreenEntry{MenuScreen::UserInformation, "Form11", "The user information screen",
                    &OpenUserInformation},
    MenuScreenEntry{MenuScreen::HelpIndex, "Form22", "The help index", &ShowHelpIndex},
    MenuScreenEntry{MenuScreen::MailRecipient, "mail", "Sending a report by mail", &SendToMailRecipient},
    MenuScreenEntry{MenuScreen::CreateBbgFile, "makebbg", "The BBG file export", &CreateBbgFile},
};

// Checks at compile time that row i holds screen value i; for example, kScreens[5].screen must be
// DataSheetViewer. MenuScreenOf indexes by the enum value, so a row out of place would otherwise
// open another screen.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kScreens.size(); ++i)
        if (static_cast<std::size_t>(kScreens[i].screen) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "the table follows the order of MenuScreen");

}  // namespace

// Indexes the table by the enum's underlying value, so the argument must be one of MenuScreen's
// enumerators.
const MenuScreenEntry& MenuScreenOf(MenuScreen screen) {
    return kScreens[static_cast<std::size_t>(screen)];
}

// For example, SearchResults gives "The search results screen is not available in this version
// yet."
std::string NotAvailablePrompt(MenuScreen screen) {
    return std::string(MenuScreenOf(screen).description) + " is not available in this version yet.";
}

bool OpenMenuScreen(ui::App& app, MenuScreen screen) {
    const MenuScreenEntry& entry = MenuScreenOf(screen);
    // No row of kScreens has a null opener, so this branch runs only once a row is given nullptr;
    // it then returns false without loading any form.
    if (entry.open == nullptr) {
        app.MsgBox(NotAvailablePrompt(screen), ui::OkOnly + ui::Information, kNotAvailableTitle);
        return false;
    }
    entry.open(app);
    return true;
}

}  // namespace tmm::shell
