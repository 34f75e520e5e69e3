#pragma once
// The main menu's Bearing Types menu (one product page per Velmar product line) and its Bearing
// Training button. The main menu builds the menu with a BearingTypesMenu member and calls
// BearingTraining_Click from its Command2.
#include <memory>
#include <string>
#include <vector>

#include "ui/app.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace tmm::shell {

struct ProductLine {
    std::string menuCaption;  // the item's caption
    std::string seriesName;   // the page caption is "Other Velmar Bearings - " & seriesName
    std::string description;
    std::string pictureFile;        // in the "bearing pictures" folder
    bool linksSeriesSheet = false;  // the Wispal page: its series data sheet
};

// The twelve product lines in menu order; a separator follows the first three.
const std::vector<ProductLine>& BearingTypeProducts();
inline constexpr int BearingTypesFirstGroup = 3;

// The click of a Bearing Types item: fills the page and shows it; the Wispal item also links
// its series data sheet and keeps the More Information button only when that worked.
void BearingTypesItem_Click(ui::App& app, const ProductLine& product);

// The items of the Bearing Types menu, made under the main menu's `Bearingtypes` menu.
class BearingTypesMenu {
public:
    BearingTypesMenu(ui::App& app, ui::Menu& bearingTypes);
    // The product items in menu order (separator not included).
    const std::vector<std::unique_ptr<ui::Menu>>& items() const { return items_; }
    // The item with this caption, or nullptr.
    ui::Menu* Find(const std::string& caption) const;

private:
    std::vector<std::unique_ptr<ui::Menu>> items_;
    std::unique_ptr<ui::Menu> separator_;
};

// The main menu's Bearing Training button: starts the training show with the desktop's
// presentation program. `command2` is the button, `mainMenu` the window whose pointer shows the
// wait. Failures are reported in a message box; the button and the pointer are always restored.
void BearingTraining_Click(ui::App& app, ui::Form& mainMenu, ui::CommandButton& command2);

}  // namespace tmm::shell
