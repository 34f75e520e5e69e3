/*
 * Builds the Bearing Types menu from a fixed product table. Each item's click writes the product's
 * text and picture path into state, then shows the one product page, refreshing it if it was
 * already active. The item with linksSeriesSheet also links the series data sheet into its own
 * screen and hides the page's More Information button when that fails. The training button
 * switches itself and the window pointer to a wait state, links and opens the show, and restores
 * both before showing the show or any message.
 */
#include "shell/screens/bearing_types_menu.h"

#include "runtime/errors.h"
#include "shared/state.h"
#include "shell/screens/form5_training_show.h"
#include "shell/screens/form7_product_page.h"
#include "shell/screens/form8_series_sheet.h"
#include "ui/picture.h"

namespace tmm::shell {

const std::vector<ProductLine>& BearingTypeProducts() {
    // The table is a function-local static built on the first call, so the references and element
    // pointers handed out (see the menu constructor) stay valid for the rest of the run. Only the
    // third entry sets linksSeriesSheet.
    static const std::vector<ProductLine> products = {
        {"Lathmere MM", "Lathmere MM Metric Series",
         "Metric thin-section ball bearings in cross sections of 8, 13 and 20 mm, bores from 20 mm "
         "upwards: radial contact, 4-point contact and angular contact bearings and duplex pairs, "
         "in 52100 or 440C steel and five precision classes. This program calculates them.",
         "lathmere.jpg"},
        {"Lathmere Inch", "Lathmere Inch Series",
         "The thin-section bearings of the Lathmere line in inch sizes: constant cross sections "
         "from 3/16 to 1 inch for bores from 1 to 40 inches, in the same styles, separators and "
         "precision classes as the metric series.",
         "lathmereinch.jpg"},
        {"Wispal", "Wispal Series",
         "Wispal ultra-thin bearings: cross sections of 4 and 5 mm for instruments, optics and "
         "medical devices where every gram and millimetre counts. Radial contact, with snap-in "
         "nylon separators, bores from 20 to 160 mm. Press More Information for the series data "
         "tables.",
         "manywispals.JPG", true},
        {"Stainless Steel", "Stainless Steel Series",
         "Thin-section bearings with rings and balls of 440C stainless steel for wash-down, "
         "vacuum and humid environments, with phenolic or PTFE separators and dry-film or food-"
         "grade lubrication on request.",
         "stainless.jpg"},
        {"Hybrid Ceramic", "Hybrid Ceramic Series",
         "Steel rings with silicon nitride balls: lighter, stiffer and electrically insulating, "
         "for higher speeds, longer grease life and applications where current must not pass "
         "through the bearing.",
         "hybrid.jpg"},
        {"Crossed Roller", "Crossed Roller Series",
         "Thin-section crossed roller bearings: cylindrical rollers at right angles to one another "
         "carry radial, axial and moment loads in one row with high stiffness, for rotary tables "
         "and robot joints.",
         "crossroller.jpg"},
        {"Gear Rings", "Gear Ring Series",
         "Thin-section bearings with spur gear teeth cut into the outer ring, so the bearing is "
         "also the drive: fewer parts and a shorter stack in turntables and pan-and-tilt heads.",
         "gearring.jpg"},
        {"Slewing Rings", "Slewing Ring Series",
         "Heavy-section 4-point contact slewing rings with mounting holes in both rings for large "
         "moment loads at low speeds: cranes, positioners, antennas and solar trackers.",
         "slewing.jpg"},
        {"Sealed Bearings", "Sealed Series",
         "Thin-section bearings with contact seals on both sides, greased for life: ready to "
         "mount where the bearing cannot be relubricated or must be kept clean.",
         "sealed.jpg"},
        {"Duplex Pairs", "Duplex Pair Series",
         "Matched pairs of angular contact bearings, ground for back-to-back, face-to-face or "
         "tandem mounting with a set preload, for stiff and precise spindles and rotary axes.",
         "duplex.jpg"},
        {"Four-Point Contact", "Four-Point Contact Series",
         "Gothic-arch raceways let a single bearing carry radial, axial and moment loads: one "
         "bearing in place of a pair, saving width and weight.",
         "fourpoint.jpg"},
        {"Angular Contact", "Angular Contact Series",
         "Thin-section angular contact bearings with a 30 degree contact angle for combined loads "
         "with a large axial part, to be mounted in pairs or against another bearing.",
         "angular.jpg"},
    };
    return products;
}

namespace {

// The sheet of the Wispal page and the texts of its failure, as the menu item links it.
constexpr const char* WispalSheet = "\\training\\Wispal Bearings.xls";

// Loads the sheet screen and links its OLE control to the sheet under the install path. On a
// run-time error, a link failure gets a fixed text and any other error gets its own description,
// both under kSeriesSheetFailureTitle. Either way the page's Command1 is hidden again, undoing the
// visibility the click gave it.
void LinkSeriesSheet(ui::App& app, Form7& page) {
    State& s = app.state();
    try {
        Form8& sheet = app.form<Form8>();
        sheet.OLE1.CreateLink(s.install.ResolveFull(s.install.Path() + WispalSheet));
        sheet.SetCaption("Wispal Series data Tables");
    } catch (const rt::RuntimeError& e) {
        if (e.number() == rt::err::LinkFailure)
            app.MsgBox("Cannot link to Microsoft Excell", ui::OkOnly, kSeriesSheetFailureTitle);
        else
            app.MsgBox(e.description(), ui::OkOnly, kSeriesSheetFailureTitle);
        page.Command1.SetVisible(false);
    }
}

}  // namespace

void BearingTypesItem_Click(ui::App& app, const ProductLine& product) {
    State& s = app.state();
    // The page's text and picture path are placed in state before the page is shown or refreshed.
    s.info.page.infoPageText = product.description;
    // For example, pictureFile "hybrid.jpg" gives the install path followed by \bearing
    // pictures\hybrid.jpg.
    s.info.page.infoPagePicturePath = s.install.Path() + "\\bearing pictures\\" + product.pictureFile;
    Form7& page = app.form<Form7>();
    page.SetCaption("Other Velmar Bearings - " + product.seriesName);
    // One page instance serves every product, so the button's visibility is set again on each
    // click; a Wispal failure that hid it is undone here on the next Wispal click.
    page.Command1.SetVisible(product.linksSeriesSheet);
    // Showing the page that is already the active window does not activate it again, so it is
    // refreshed here; otherwise its activation does it.
    bool wasActive = page.IsActive();
    page.Show();
    if (wasActive) page.Refresh();
    // The link is tried only once the page is on screen, so a failure message and the hidden
    // button apply to the visible page.
    if (product.linksSeriesSheet) LinkSeriesSheet(app, page);
}

// Makes one item per product and puts a single separator, named "dash", just before index 3. The
// Wispal item is named "Wispal"; every other item is named "BearingTypes" plus its 1-based
// position, so the fifth entry becomes "BearingTypes5".
BearingTypesMenu::BearingTypesMenu(ui::App& app, ui::Menu& bearingTypes) {
    const auto& products = BearingTypeProducts();
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (i == BearingTypesFirstGroup) separator_ = std::make_unique<ui::Menu>(bearingTypes, "dash", "-");
        auto item = std::make_unique<ui::Menu>(
            bearingTypes, products[i].linksSeriesSheet ? "Wispal" : "BearingTypes" + std::to_string(i + 1),
            products[i].menuCaption);
        const ProductLine* product = &products[i];
        // The handler keeps a reference to app and a pointer into the static table, so app must
        // outlive the menu items.
        item->OnClick = [&app, product] { BearingTypesItem_Click(app, *product); };
        items_.push_back(std::move(item));
    }
}

// Searches linearly and returns the first item whose caption matches. The separator is not in
// items_, so "-" gives nullptr.
ui::Menu* BearingTypesMenu::Find(const std::string& caption) const {
    for (const auto& item : items_)
        if (item->Caption() == caption) return item.get();
    return nullptr;
}

void BearingTraining_Click(ui::App& app, ui::Form& mainMenu, ui::CommandButton& command2) {
    State& s = app.state();
    // Loads an icon from the install folder onto the training button; it is used both for the wait
    // state and for the restore.
    auto buttonPicture = [&](const char* icon) {
        command2.SetPicture(ui::LoadPicture(s.install.ResolveFull(s.install.Path() + icon)));
    };
    // The wait state goes up before the link, which may take a while.
    buttonPicture("\\icons\\onmoniter.ico");
    command2.SetCaption("Loading...");
    mainMenu.SetMousePointer(ui::PointerHourglass);
    // Puts back the normal pointer, icon and caption. It runs once on success and once in the
    // error handler, in both cases before anything else is shown.
    auto restore = [&] {
        mainMenu.SetMousePointer(ui::PointerDefault);
        buttonPicture("\\icons\\offmoniter.ico");
        command2.SetCaption("Training");
    };
    // showFile is captured by value in noProgram, so the callback keeps its own path even if
    // DoVerb calls it after this function has returned.
    const std::filesystem::path showFile = s.install.ResolveFull(s.install.Path() + "\\training\\velmar.pps");
    // No program for the show, found at once or only when the opener answers (the opener may
    // answer only when a viewer ends): the message names the file.
    auto noProgram = [&app, showFile] {
        app.MsgBox("Error linking to MS PowerPoint: no program could open the training show " + showFile.string() +
                       ".",
                   ui::OkOnly, "Unable to open .ppt file");
    };
    try {
        form5& show = app.form<form5>();
        show.OLE1.CreateLink(showFile);
        show.OLE1.DoVerb(noProgram);
        // The button is restored before the show window appears.
        restore();
        show.Show();
    } catch (const rt::RuntimeError& e) {
        restore();
        // A link failure gets a fixed text that includes the install path. A component that cannot
        // be created gets the same message as noProgram. Any other run-time error shows its own
        // description.
        switch (e.number()) {
            case rt::err::LinkFailure:
                app.MsgBox(
                    "Cannot link to Microsoft PowerPoint, please run outside of Gyrodeck, file location "
                    "is: " +
                        s.install.Path() + "bla bla",
                    ui::OkOnly, "Error Attempting to Run Training Module");
                break;
            case rt::err::CannotCreateComponent:
                noProgram();
                break;
            default:
                app.MsgBox(e.description(), ui::OkOnly, "Error Attempting to Run Training Module");
        }
    }
}

}  // namespace tmm::shell
