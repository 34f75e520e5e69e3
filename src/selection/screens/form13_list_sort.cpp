/*
 * Runs the sort dialog over the search results. The four key options write a column number into
 * search.sortColumn, the two direction options write "UP" or "DOWN" into search.sortDirection, and
 * OK sorts through SortSearchResults and shows the results screen again. Each activation resets
 * both option groups and the state to bore ascending, so an earlier choice is not carried over.
 * Losing activation or the close box dismisses the dialog without sorting.
 */
#include "selection/screens/form13_list_sort.h"

#include "selection/catalogue_search.h"
#include "selection/screens/form15_search_results.h"
#include "shared/state.h"

namespace tmm::selection {
namespace {

void Option(ui::OptionButton& o, const char* caption, int top) {
    o.SetCaption(caption);
    o.Move(240, top, 2040, 300);
}

}  // namespace

Form13::Form13(ui::App& app) : ui::Form(app, "Form13") {
    SetCaption("List Sort Options");
    SetEscapeCloses(true);  // as the close box: the search results, nothing sorted
    SetBorderStyle(ui::BorderFixedDialog);
    SetMaxButton(false);
    SetMinButton(false);
    Move(0, 0, 5280, 2640);

    Frame1.SetCaption("Sort By:");
    Frame1.Move(120, 120, 2520, 1680);
    Option(Option1, "Bore Diameter", 300);
    Option(Option2, "Outer Diameter", 640);
    Option(Option3, "L10 Life", 980);
    Option(Option4, "Availability", 1320);
    Frame2.SetCaption("Sort Order");
    Frame2.Move(2760, 120, 2400, 1000);
    Option(Option5, "Ascending", 300);
    Option(Option6, "Decending", 640);
    Command1.SetCaption("Ok");
    Command1.SetToolTipText("Process");
    Command1.Move(3480, 1320, 1215, 495);

    // Columns 5 and 6 are the cells the results screen shows as bore and O.D. for a chosen row.
    Option1.OnClick = [this] { Key_Click(Option1, 5); };
    Option2.OnClick = [this] { Key_Click(Option2, 6); };
    Option3.OnClick = [this] { Key_Click(Option3, 3); };
    Option4.OnClick = [this] { Key_Click(Option4, 8); };
    Option5.OnClick = [this] { Direction_Click(Option5, "UP"); };
    Option6.OnClick = [this] { Direction_Click(Option6, "DOWN"); };
    Command1.OnClick = [this] { Command1_Click(); };
}

void Form13::Form_Load() {
    CenterOnScreen();
}

void Form13::Form_Activate() {
    // Setting the options here matches the state written just below, so OK without a click sorts
    // by bore, ascending.
    Option1.SetValue(true);
    Option5.SetValue(true);
    State& s = app().state();
    s.search.sortColumn = 5;
    s.search.sortDirection = "UP";
}

void Form13::Key_Click(ui::OptionButton& option, int column) {
    // Stores the key only when the clicked option is set.
    if (option.Value()) app().state().search.sortColumn = static_cast<std::int16_t>(column);
}

void Form13::Direction_Click(ui::OptionButton& option, const char* direction) {
    if (option.Value()) app().state().search.sortDirection = direction;
}

void Form13::Command1_Click() {
    // The hourglass shows for the duration of the sort, which finishes before the results screen
    // is shown.
    SetMousePointer(ui::PointerHourglass);
    SortSearchResults(app().state());
    SetMousePointer(ui::PointerDefault);
    Hide();
    app().form<Form15>().Show();
}

// Clicking away from the dialog dismisses it, and the sort state set so far stays unsorted.
void Form13::Form_Deactivate() {
    Hide();
}

void Form13::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode != ui::FormControlMenu) return;  // the program's end unloads it
    cancel = 1;
    Hide();
    app().form<Form15>().Show();
}

}  // namespace tmm::selection
