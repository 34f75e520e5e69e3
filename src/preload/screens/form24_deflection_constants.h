#pragma once
// The deflection constants screen: the user picks a preload level and the graphing limits, and
// Calculate fills the linear and non-linear constants and draws the radial, axial and moment
// load-deflection curves as thumbnails; a click on a thumbnail hands its curve to the graph
// state in display units. Print prints the constants. The lower half (the constants) shows only
// with the "DEFLECTION" switch of the extras file.
#include <memory>
#include <optional>
#include <string>

#include "shared/converted_text.h"
#include "shared/result_basis.h"
#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/form.h"
#include "ui/picture_box.h"
#include "ui/printer.h"

namespace tmm::preload {

class Form24 : public ui::Form {
public:
    explicit Form24(ui::App& app);

    ui::Label Label1{*this, "Label1"};  // the part number set up for; "BEARING": not set up
    ui::Frame Frame3{*this, "Frame3"};  // "Graph Values"
    ui::Label Label14{Frame3, "Label14"};
    ui::ComboBox Combo2{Frame3, "Combo2"};  // the preload levels
    ui::Label Label34{Frame3, "Label34"};
    ui::Label Label39{Frame3, "Label39"};
    ui::Label Label15{Frame3, "Label15"};
    ui::TextBox Text14{Frame3, "Text14"};  // radial graph limit
    ui::Label Label35{Frame3, "Label35"};
    ui::Label Label16{Frame3, "Label16"};
    ui::TextBox Text15{Frame3, "Text15"};  // axial graph limit
    ui::Label Label36{Frame3, "Label36"};
    ui::Label Label17{Frame3, "Label17"};
    ui::TextBox Text16{Frame3, "Text16"};  // moment graph limit
    ui::Label Label37{Frame3, "Label37"};
    ui::Label Label18{*this, "Label18"};
    ui::Label Label19{*this, "Label19"};
    ui::Label Label20{*this, "Label20"};
    ui::PictureBox Picture1{*this, "Picture1"};  // radial thumbnail
    ui::PictureBox Picture2{*this, "Picture2"};  // axial thumbnail
    ui::PictureBox Picture3{*this, "Picture3"};  // moment thumbnail
    ui::Label Label21{*this, "Label21"};
    ui::Label Label22{*this, "Label22"};
    ui::Label Label23{*this, "Label23"};
    ui::Label Label24{*this, "Label24"};
    ui::Label Label25{*this, "Label25"};
    ui::Label Label26{*this, "Label26"};
    ui::CommandButton Command3{*this, "Command3"};  // "&Calculate"
    ui::CommandButton Command2{*this, "Command2"};  // "&Print"
    ui::Label Label38{*this, "Label38"};
    ui::CommandButton Command1{*this, "Command1"};  // "&Main Menu"
    ui::CommonDialog CommonDialog1{*this, "CommonDialog1"};
    ui::Frame Frame1{*this, "Frame1"};  // "Linear values"
    ui::Label Label2{Frame1, "Label2"};
    ui::TextBox Text8{Frame1, "Text8"};
    ui::Label Label3{Frame1, "Label3"};
    ui::TextBox Text9{Frame1, "Text9"};
    ui::Label Label4{Frame1, "Label4"};
    ui::TextBox Text10{Frame1, "Text10"};
    ui::Label Label5{Frame1, "Label5"};
    ui::TextBox Text11{Frame1, "Text11"};
    ui::Label Label6{Frame1, "Label6"};
    ui::TextBox Text12{Frame1, "Text12"};
    ui::Label Label7{Frame1, "Label7"};
    ui::TextBox Text13{Frame1, "Text13"};
    // The units of the linear values, which are always inch-pound values.
    ui::Label Label40{Frame1, "Label40"}, Label41{Frame1, "Label41"}, Label42{Frame1, "Label42"};
    ui::Label Label43{Frame1, "Label43"}, Label44{Frame1, "Label44"}, Label45{Frame1, "Label45"};
    ui::Frame Frame2{*this, "Frame2"};  // "Non-linear values"
    ui::Label Label8{Frame2, "Label8"};
    ui::TextBox Text2{Frame2, "Text2"};
    ui::Label Label9{Frame2, "Label9"};
    ui::ComboBox Combo1{Frame2, "Combo1"};  // the axial data points
    ui::Label Label10{Frame2, "Label10"};
    ui::TextBox Text4{Frame2, "Text4"};
    ui::Label Label11{Frame2, "Label11"};
    ui::TextBox Text5{Frame2, "Text5"};
    ui::Label Label12{Frame2, "Label12"};
    ui::TextBox Text6{Frame2, "Text6"};
    ui::Label Label13{Frame2, "Label13"};
    ui::TextBox Text7{Frame2, "Text7"};
    ui::Label Label33{*this, "Label33"};
    ui::TextBox Text3{*this, "Text3"};  // the preload level in display units

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

private:
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Thumbnail_Click(int which);
    void Thumbnail_MouseMove(int which);
    void Limit_KeyDown(int& keyCode, ui::Control& next);
    // A graph limit typed: the curves on show were drawn to the limits of their calculation, so
    // the thumbnails go until Calculate draws them to the typed one.
    void Limit_Change(ui::TextBox& box);

    void ClearThumbnails();
    void EnableThumbnails(bool enabled);
    void ShowResults();
    void DrawThumbnails();
    void LeaveScreen();
    void PrintConstants(const std::shared_ptr<ui::PrintDevice>& device);

    // The screen's entries the results belong to: the preload level in the box and in the list.
    std::string EntriesNow() const;
    // Why the results are not of the bearing, units and level in force (empty when they are).
    std::string WhyResultsNotCurrent() const;
    // Empties the result boxes, the data points and the thumbnails.
    void ClearResults();
    // Results that no longer belong to the level shown (another level picked or typed) go.
    void DropResultsNotCurrent();
    // The list shows the level the results were calculated at, also a typed one no item names.
    void ShowLevelOfResults();

    // The entries the user gave, kept for the bearing they were given for (in the program's state,
    // so that they outlive this window): the level box and the three limit boxes.
    ui::TextBox& EntryBox(int entry);
    const ui::TextBox& EntryBox(int entry) const;
    // Records the text of an entry box as the user's, in the units in force.
    void EntryGiven(int entry);
    // The text an entry box shows in the units in force: the text given there, that value
    // converted where it was given in the other units, with the digits its box shows; nothing
    // where no entry was given for the bearing in force (its default applies).
    std::optional<std::string> GivenText(int entry) const;
    // The same with the digits `room` shows (without a room, seven).
    std::optional<std::string> GivenText(int entry, const TextRoom& room) const;
    // The exact value (inches, pounds, inch-pounds) behind an entry box while it shows the text a
    // change of units wrote for a value given in the other units.
    std::optional<double> GivenValueBehind(int entry);
    // Writes the limits and the level of the set-up: those given, else the defaults.
    void ShowEntries();
    // The level as stated in a room: the level box's text, or where that box shows a level given in
    // the other units, that level with the digits `room` shows. The list states it in its text
    // area's room; the graph titles, the printout and the messages without a room, with seven digits.
    std::string LevelStated(const TextRoom& room = {});

    // The unit system the screen was set up in, and the preload level its results were calculated
    // at, as the titles and the printout state it (LevelStated): empty while no results are shown.
    std::string setUpUnitSystem_;
    std::string resultsLevel_;
    // What the last calculation was made from (bearing, units, level), and whether its results are
    // on the screen.
    ResultBasis results_;
    bool resultsShown_ = false;
    // Set while the screen writes the list's text itself.
    bool settingLevel_ = false;
    // The preload (inches) the results on show were calculated at, kept with them: the bearing
    // record's preload cell is working storage that the preload torque curve writes too.
    double resultsPreloadIn_ = 0;
    // Set while the screen writes the entry boxes itself: only a limit or level the user gives
    // clears the thumbnails and is kept as given.
    bool writingEntries_ = false;
    // Whether the boxes show entries the user gave: when those are no longer kept (File > New),
    // the screen is set up afresh with the defaults.
    bool showsGiven_ = false;
};

}  // namespace tmm::preload
