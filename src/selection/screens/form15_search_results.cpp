/*
 * Shows the catalogue search for the current style, sizes and loads, lists its rows and makes a
 * picked row the current bearing. Activation does one of three things: it relists after a request,
 * keeps a list that still matches the inputs in force, or clears the header and runs
 * RunCatalogueSearch. During the search, searching_ guards against reentry, Stop takes the input
 * and the search's messages are held until it returns. Picking a row sets bearing.partNumber,
 * fills the chosen-bearing panel and runs the catalogue processor. chosenPart_ records whose panel
 * is on show. Sort, print and save need listed rows that match the inputs in force.
 */
#include "selection/screens/form15_search_results.h"

#include "catalogue/screens/processor_screens.h"
#include "report/screens/document_save.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "runtime/errors.h"
#include "selection/catalogue_search.h"
#include "selection/search_report.h"
#include "selection/screens/search_printout.h"
#include "selection/screens/form12_size_envelope.h"
#include "selection/screens/form13_list_sort.h"
#include "selection/screens/form14_load_input.h"
#include "selection/wizard_styles.h"
#include "shared/state.h"
#include "shell/screens/form3_main_menu.h"

namespace tmm::selection {
namespace {

// The search's own messages (its summary, a stop, a refusal), held until the search has handed
// the windows back and shown then.
class HeldMessages final : public MessagePort {
public:
    // Records the message and answers OK at once, so the search never waits on a box while the
    // window is given over to it.
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
        held_.push_back({prompt, buttons, title});
        return msgbox::Ok;
    }
    // Replays the held messages in the order they came and empties the store, so a second call
    // shows nothing again.
    void ShowOn(MessagePort& port) {
        for (const Held& m : held_) port.MsgBox(m.prompt, m.buttons, m.title);
        held_.clear();
    }

private:
    struct Held {
        std::string prompt;
        int buttons;
        std::string title;
    };
    std::vector<Held> held_;
};

// Courier New is fixed-pitch, so the padded literals in ShowHeader line up their "=" signs.
void Line(ui::Label& l, int top) {
    l.Move(120, top, 3600, 255);
    l.SetFont({"Courier New", 8.25, true});
}

}  // namespace

Form15::Form15(ui::App& app) : ui::Form(app, "Form15") {
    SetCaption("Life Calculation Results");
    Move(0, 0, 9405, 6795);

    Frame1.SetCaption("SIZE REQUIREMENTS");
    Frame1.SetToolTipText("Sizes entered to limit search");
    Frame1.Move(120, 120, 3960, 1440);
    Line(Label1, 300);
    Line(Label2, 570);
    Line(Label3, 840);
    Line(Label4, 1110);
    Frame2.SetCaption("LOADS");
    Frame2.SetToolTipText("Loads entered for analysis");
    Frame2.Move(120, 1680, 3960, 1440);
    Line(Label5, 300);
    Line(Label6, 570);
    Line(Label7, 840);
    Line(Label8, 1110);
    Frame4.SetCaption("BEARING STYLE");
    Frame4.Move(4320, 120, 4920, 3000);
    Image1.SetToolTipText("Image of bearing style chosen for analysis");
    Image1.Move(120, 300, 4680, 2580);
    Image1.SetStretch(true);

    Frame3.SetCaption("RESULTS OF SEARCH");
    Frame3.Move(120, 3240, 9120, 735);
    Combo1.Move(120, 300, 8880, 315);
    // Serves as a column heading until List sets the text to a row.
    Combo1.SetText("BEARING         L10  LIFE              L10  LIFE");
    Label9.SetCaption("Select down arrow to display all bearings which met the selection criteria.");
    Label9.Move(120, 4020, 9120, 255);
    Label10.SetCaption("Selecting a bearing from the list will permit the creation of a Data Sheet.");
    Label10.Move(120, 4260, 9120, 255);

    Frame5.SetCaption("CHOSEN BEARING");
    Frame5.SetToolTipText("Envelope size of selected bearing");
    Frame5.Move(120, 4560, 6360, 1500);
    // Hidden until a row is chosen, and hidden again by each ShowHeader.
    Frame5.SetVisible(false);
    Label11.Move(120, 300, 2400, 255);
    Label12.Move(120, 570, 2400, 255);
    Label13.Move(120, 840, 2400, 255);
    Label14.SetForeColor(ui::vbRed);
    Label14.SetWordWrap(true);
    Label14.SetVisible(false);
    Label14.Move(2640, 240, 3600, 1140);
    // Each button its own access key; S is Save's, as on the load-life window and the viewers.
    Command4.SetCaption("Short-cut to &Data Sheet");
    Command4.SetToolTipText("Create data sheet for chosen bearing");
    Command4.Move(120, 1080, 2400, 375);

    Command5.SetCaption("Sort &List");
    Command5.SetToolTipText("Sort list of bearings");
    Command5.Move(6720, 4560, 1215, 495);
    Command3.SetCaption("P&rint Results");
    Command3.SetToolTipText("Print results from search");
    Command3.Move(8040, 4560, 1215, 495);
    Command6.SetCaption("&Save");
    Command6.SetToolTipText("Save Results to file");
    Command6.Move(8040, 5160, 1215, 495);
    Command2.SetCaption("<< &Previous");
    Command2.SetToolTipText("Go back to Load input");
    Command2.Move(6720, 5160, 1215, 495);
    Command1.SetCaption("&Main Menu");
    Command1.SetToolTipText("Return to Main Menu");
    Command1.Move(6720, 5760, 2535, 495);
    // In the chosen-bearing frame's place, which every search hides.
    Command7.SetCaption("S&top Search");
    Command7.SetToolTipText("Stop the search (Esc)");
    Command7.Move(120, 4560, 2400, 495);
    // As the cancel button, Stop is pressed by Esc too.
    Command7.SetCancel(true);
    Command7.SetVisible(false);

    Combo1.OnClick = [this] { Combo1_Click(); };
    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
    Command4.OnClick = [this] { Command4_Click(); };
    Command5.OnClick = [this] { Command5_Click(); };
    Command6.OnClick = [this] { Command6_Click(); };
    // Only sets the flag; the search's poll callback reads it between candidates.
    Command7.OnClick = [this] { stopRequested_ = true; };
}

void Form15::Form_Load() {
    CenterOnScreen();
}

void Form15::Form_Resize() {
    if (WindowState() != ui::WindowNormal) return;
    if (Width() < kMinWidth) SetWidth(kMinWidth);
    if (Height() < kMinHeight) SetHeight(kMinHeight);
}

// Rows are appended after whatever the list holds; callers clear it first.
void Form15::List(const std::vector<std::string>& rows) {
    for (const std::string& row : rows) Combo1.AddItem(row);
    if (rows.empty()) return;
    // The chosen line is the row of the bearing in force where it was chosen from this list (a
    // change of units or a sort lists it anew): the row and its panel as chosen, nothing processed
    // again. Otherwise the first row, and no bearing is chosen until the user picks one.
    const int inForce = RowInForce();
    // RowInForce counts result rows from 1, and rows is 0-based. Example: with three rows and row
    // 2 in force, the text becomes rows[1] and the panel shows result row 2.
    if (inForce < 1 || inForce > static_cast<int>(rows.size())) {
        Combo1.SetText(rows.front());
        return;
    }
    Combo1.SetText(rows[inForce - 1]);
    ShowChosen(inForce, app().state().bearing.partNumber);
    // The panel is shown for the part number already current, and the processor is not run again.
    chosenPart_ = app().state().bearing.partNumber;
}

std::string Form15::PartNumberOfRow(int r) const {
    const State& s = app().state();
    // Column 1 of a result row holds the part number, trimmed of blanks.
    std::string pn = rt::Trim(s.search.searchResults[r][1]);
    const std::string& title = s.search.conditions.styleTitle;
    // A set with spacers is processed as the set its first 9 characters and "A" name.
    if (title == "BACK-TO-BACK SET WITH SPACERS" || title == "FACE-TO-FACE SET WITH SPACERS")
        pn = rt::Left(pn, 9) + "A";
    return pn;
}

int Form15::RowInForce() const {
    const State& s = app().state();
    const SearchResultList::Choice& chosen = s.search.chosen;
    // 0 means no row: nothing chosen yet, another bearing made current since, or a search for
    // another style.
    if (chosen.partNumber.empty() || chosen.partNumber != s.bearing.partNumber ||
        chosen.styleTitle != s.search.conditions.styleTitle)
        return 0;
    // Result row 0 has no list line, so the scan starts at 1 and returns the first match.
    for (int r = 1; r < s.search.resultRowCount; ++r)
        if (PartNumberOfRow(r) == chosen.partNumber) return r;
    return 0;
}

void Form15::ShowChosen(int r, const std::string& partNumber) {
    const State& s = app().state();
    // Columns 5, 6 and 7 give bore, O.D. and height, shown with the length unit in force.
    const auto& row = s.search.searchResults[r];
    Frame5.SetVisible(true);
    Frame5.SetCaption(row[1]);
    const std::string& unit = s.units.unitLabelLength;
    Label11.SetCaption("Bore = " + row[5] + " " + unit);
    Label12.SetCaption("O.D. = " + row[6] + " " + unit);
    Label13.SetCaption("Height = " + row[7] + " " + unit);
    // The note is shown only for styles whose title ends in "SPACERS", and it names the processed
    // part number passed in.
    if (rt::Right(s.search.conditions.styleTitle, 7) != "SPACERS") {
        Label14.SetVisible(false);
    } else {
        Label14.SetVisible(true);
        Label14.SetCaption("   Data Sheet Available for                " + partNumber +
                           "                      without Spacers Only!");
    }
}

void Form15::Form_Activate() {
    // A search lets events run, and this window may become active again meanwhile.
    if (searching_) return;
    State& s = app().state();
    // The size screen is shown instead of searching, and nothing on this window changes.
    if (s.search.isNoBearingFound != 0) {
        app().form<Form12>().Show();
        return;
    }
    SetMousePointer(ui::PointerHourglass);
    // The flag is cleared after relisting, so the next activation does not relist again.
    if (s.search.isRelistRequested != 0) {
        Combo1.Clear();
        List(RelistSearchResults(s));
        s.search.isRelistRequested = 0;
        HidePanelOfAnotherBearing();
        SetMousePointer(ui::PointerDefault);
        return;
    }
    // The list on show, in the user's order, stays while it is the search of the inputs in force.
    if (Combo1.ListCount() > 0 && IsCurrent(s.search.basis, s, SearchEntries(s))) {
        HidePanelOfAnotherBearing();
        SetMousePointer(ui::PointerDefault);
        return;
    }
    // ShowHeader also clears the list, the panel and chosenPart_ before the search starts.
    ShowHeader(SearchConditionsOf(s));
    SearchOutcome out;
    HeldMessages messages;  // all of them OK-only boxes
    {
        // Between candidates the window is drawn and Stop (or Esc) is taken; nothing else is.
        struct Searching {
            Form15& f;
            explicit Searching(Form15& form) : f(form) {
                f.searching_ = true;
                f.stopRequested_ = false;
                f.Command7.SetVisible(true);
            }
            ~Searching() {
                f.searching_ = false;
                f.Command7.SetVisible(false);
            }
        } searching(*this);
        ui::InputOnlyTo onlyStop(Command7);
        // The callback lets queued events run, then returns true to end the search once Stop was
        // pressed.
        out = RunCatalogueSearch(s, messages, [this] {
            app().DoEvents();
            return stopRequested_;
        });
    }
    SetMousePointer(ui::PointerDefault);
    // The held messages appear only after the hourglass is gone and the input restriction has
    // ended with its block.
    messages.ShowOn(app().messages());
    // With nothing found, this window hides and the user is sent to change the sizes.
    if (out.status == SearchStatus::NothingFound) {
        Hide();
        app().form<Form12>().Show();
        return;
    }
    List(out.listRows);
}

void Form15::ShowHeader(const SearchConditions& c) {
    State& s = app().state();
    const UnitSettings& u = s.units;
    Frame5.SetVisible(false);
    chosenPart_.clear();
    Combo1.Clear();
    SetCaption("LIFE CALCULATION RESULTS FOR " + c.styleTitle);
    Frame4.SetCaption(c.styleTitle);
    auto line = [](const char* literal, float value, const std::string& unit) {
        return std::string(literal) + rt::PrintText(value) + " " + unit;
    };
    Label1.SetCaption(line("MINIMUM BORE   = ", c.sizeMinBore, u.unitLabelLength));
    Label2.SetCaption(line("MAXIMUM O.D.   = ", c.sizeMaxOd, u.unitLabelLength));
    Label3.SetCaption(line("MINIMUM HEIGHT = ", c.sizeMinHeight, u.unitLabelLength));
    Label4.SetCaption(line("MAXIMUM HEIGHT = ", c.sizeMaxHeight, u.unitLabelLength));
    Label5.SetCaption(line("RADIAL = ", c.radialLoad, u.unitLabelForce));
    // The loads the search does not use are not stated (as the speed is not without one).
    Label6.SetCaption(c.statesAxialAndMoment ? line("AXIAL =  ", c.axialLoad, u.unitLabelForce) : std::string());
    Label7.SetCaption(c.statesAxialAndMoment ? line("MOMENT = ", c.momentLoad, u.unitLabelMoment) : std::string());
    Label6.SetVisible(c.statesAxialAndMoment);
    Label7.SetVisible(c.statesAxialAndMoment);
    Label8.SetCaption("SPEED =  " + rt::PrintText(c.speedRpm) + " RPM");
    // A speed of 0 or less hides the speed line.
    Label8.SetVisible(c.speedRpm > 0);
    const std::string code = PictureCodeOf(c.styleTitle);
    if (!code.empty())
        Image1.SetPicture(app().ScreenPicture(s.install.Resolve("\\bkground\\T-" + code + ".BMP")));
    // A style whose title ends in "SPACERS" lists its rows in a smaller font.
    const bool spacers = rt::Right(c.styleTitle, 7) == "SPACERS";
    Combo1.SetFont(spacers ? ui::Font{"Small Fonts", 7} : ui::Font{"MS Sans Serif", 8});
}

void Form15::HidePanelOfAnotherBearing() {
    // The panel stays while no bearing was chosen here or the chosen one is still current.
    if (chosenPart_.empty() || chosenPart_ == app().state().bearing.partNumber) return;
    Frame5.SetVisible(false);
    chosenPart_.clear();
}

void Form15::Combo1_Click() {
    State& s = app().state();
    // List item i is result row i+1; with no item selected, ListIndex is -1 and r is 0. Example:
    // the first item gives r 1 and searchResults[1].
    const int r = Combo1.ListIndex() + 1;
    if (r != 0 && r < s.search.resultRowCount) {
        s.bearing.partNumber = PartNumberOfRow(r);
        ShowChosen(r, s.bearing.partNumber);
    }
    // Taken before processing, which can change the state the panel depends on.
    const bool chosen = Frame5.Visible() && r != 0 && r < s.search.resultRowCount;
    // Runs even when no row was picked, on whatever part number is current.
    catalogue::ProcessCurrentPartNumber(app());
    // The panel belongs to the part number the processor made of the row. A failed run leaves no
    // part number current (the entry screen asks for one): the panel of no bearing goes.
    if (app().state().bearing.partNumber.empty()) {
        Frame5.SetVisible(false);
        chosenPart_.clear();
    } else if (chosen) {
        chosenPart_ = app().state().bearing.partNumber;
        // Recording the style with the part number lets RowInForce find the row again after a
        // relist.
        s.search.chosen = {chosenPart_, s.search.conditions.styleTitle};
    }
}

void Form15::Command4_Click() {
    Hide();
    report::ShowDataSheetViewer(app());
}

void Form15::Command5_Click() {
    if (!HasRows("sort", "Sort Search Results")) return;
    app().form<Form13>().Show();
}

void Form15::Command2_Click() {
    // Clearing the list makes the next activation search again rather than keep this list.
    Combo1.Clear();
    Hide();
    app().form<Form14>().Show();
}

void Form15::Command1_Click() {
    // With no current part number the list is cleared so the next visit searches again; otherwise
    // that bearing is processed before the menu is shown.
    if (app().state().bearing.partNumber.empty())
        Combo1.Clear();
    else
        catalogue::ProcessCurrentPartNumber(app());
    Hide();
    app().form<shell::Form3>().Show();
}

bool Form15::HasRows(const std::string& what, const std::string& title) {
    const State& s = app().state();
    // A count of 1 or less means only result row 0, which has no list line.
    if (s.search.resultRowCount <= 1) {
        app().MsgBox("No bearings are listed: there is nothing to " + what + ".", ui::OkOnly | ui::Information,
                     title);
        return false;
    }
    // The rows are printed, saved or sorted only under the style, sizes, loads and units they were
    // searched for.
    const std::string why =
        NotCurrentText(s.search.basis, s, {"catalogue search", "please search again"}, SearchEntries(s));
    if (why.empty()) return true;
    app().MsgBox(why, ui::OkOnly | ui::Exclamation, title);
    return false;
}

void Form15::Command3_Click() {
    if (!HasRows("print", "Print Search Results")) return;
    // A cancelled printer dialog ends the action without a message.
    if (!CommonDialog1.AskPrinter()) return;
    ui::Printer printer(CommonDialog1.PrintDevice());
    printer.SetTextMetrics(app().backend().CanvasTextMetrics());
    try {
        PrintSearchResults(app(), printer);
    } catch (const std::exception& e) {
        printer.KillDoc();
        std::string why = e.what();
        if (auto* r = dynamic_cast<const rt::RuntimeError*>(&e))
            why = r->description() + " (error " + std::to_string(r->number()) + ")";
        app().MsgBox("The search results were not printed: " + why + ".", ui::OkOnly | ui::Exclamation,
                     "Print Search Results");
    }
}

void Form15::Command6_Click() {
    State& s = app().state();
    if (!HasRows("save", "Save Search Results")) return;
    // The write callback ignores its second argument and writes the report from the state to the
    // chosen path.
    report::SaveDocument(app(), CommonDialog1,
                         {.filter = "Rich Text Files (*.rtf)|*.rtf",
                          .fileName = "Search Results.rtf",
                          .notSaved = "The search results were not saved",
                          .messageTitle = "Save Search Results",
                          .busy = this,
                          .write = [&s](const std::filesystem::path& target, int) { WriteSearchReport(s, target); }});
}

}  // namespace tmm::selection
