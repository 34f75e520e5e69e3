#include "catalogue/screens/form9_part_number_entry.h"

#include <string>
#include <vector>

#include "catalogue/part_number_processor.h"
#include "runtime/text.h"
#include "shared/state.h"
#include "shell/screens/form2_document_viewer.h"
#include "shell/screens/form3_main_menu.h"
#include "catalogue/screens/processor_screens.h"

namespace tmm::catalogue {
namespace {

constexpr const char* kInstructions =
    "Please enter the exact part number.\r\n"
    "Example: K06013CP0 is a radial contact bearing of 60 mm bore and 13 mm cross section, "
    "precision class 0.\r\n"
    "The actual number of characters required is either 9 or 10.";

void Option(ui::OptionButton& o, const char* caption, int top) {
    o.SetCaption(caption);
    o.Move(240, top, 2400, 300);
}

}  // namespace

Form9::Form9(ui::App& app) : ui::Form(app, "Form9") {
    SetCaption("Part Number Processing");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    Move(0, 0, 8400, 5100);

    Label1.SetCaption("Enter full Metric part number:");
    Label1.Move(360, 480, 2640, 300);
    Text1.SetToolTipText("9 or 10 digit code");
    Text1.Move(3120, 420, 2160, 375);
    Text1.SetFont({"MS Sans Serif", 12, true});
    Text1.SetTabIndex(0);

    Text2.SetText(kInstructions);
    Text2.SetMultiLine(true);
    Text2.SetLocked(true);
    Text2.SetTabStop(false);
    Text2.SetBackColor(ui::RGB(192, 192, 192));
    Text2.SetFont({"MS Sans Serif", 12, true});
    Text2.Move(360, 1020, 4920, 2220);

    Label2.SetCaption("If the VELMAR Part Number is not understood, Click Here!");
    Label2.SetWordWrap(true);
    Label2.Move(360, 3480, 3000, 480);
    Command2.SetCaption("  Explain Part        Numbers");
    Command2.SetToolTipText("Show character by character explanation");
    Command2.Move(3480, 3360, 1800, 615);

    Command1.SetCaption("&Next >>");
    Command1.SetToolTipText("View Data Sheet");
    Command1.Move(5760, 4200, 1215, 495);
    Command3.SetCaption("&Main Menu");
    Command3.SetToolTipText("Return to Main Menu");
    Command3.Move(360, 4200, 1215, 495);

    Frame1.SetCaption("Z SEPARATOR OPTIONS");
    Frame1.Move(5520, 360, 2760, 1320);
    Frame1.SetVisible(false);
    Option(Option1, "PTFE TOROIDS", 300);
    Option(Option2, "VESPEL TOROIDS", 620);
    Option(Option3, "SPACER BALLS", 940);
    Frame2.SetCaption("Z SEPARATOR OPTIONS");
    Frame2.Move(5520, 360, 2760, 1000);
    Frame2.SetVisible(false);
    Option(Option5, "PTFE SLUGS", 300);
    Option(Option6, "SPACER BALLS", 620);

    Text1.OnChange = [this] { Text1_Change(); };
    Text1.OnKeyDown = [this](int& keyCode, int shift) { Text1_KeyDown(keyCode, shift); };
    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
    Option1.OnClick = [this] { Option_Click(Option1, "P"); };
    Option2.OnClick = [this] { Option_Click(Option2, "V"); };
    Option3.OnClick = [this] { Option_Click(Option3, "S"); };
    Option5.OnClick = [this] { Option_Click(Option5, "T"); };
    Option6.OnClick = [this] { Option_Click(Option6, "S"); };
}

void Form9::Form_Load() {
    CenterOnScreen();
}

void Form9::Form_Activate() {
    Frame1.SetVisible(false);
    Frame2.SetVisible(false);
    // Whatever button the screen was left with, typing goes into the box when it comes back, and
    // replaces the number shown there.
    Text1.SetFocus();
    Text1.SetSelStart(0);
    Text1.SetSelLength(static_cast<int>(rt::Characters(Text1.Text()).size()));
}

void Form9::Text1_Change() {
    State& s = app().state();
    s.bearing.partNumber = rt::UCase(WithoutSurroundingBlanks(Text1.Text()));
    // Positions count characters as typed, not bytes.
    const std::vector<std::string> chars = rt::Characters(s.bearing.partNumber);
    if (chars.size() >= 8 && chars[7] == "Z") {
        const bool radialOrFourPoint = chars[6] == "C" || chars[6] == "X";
        Frame1.SetVisible(!radialOrFourPoint);
        Frame2.SetVisible(radialOrFourPoint);
    } else {
        s.bearing.zSeparatorOption.clear();
        Frame1.SetVisible(false);
        Frame2.SetVisible(false);
    }
}

void Form9::Text1_KeyDown(int& keyCode, int /*shift*/) {
    if (keyCode == ui::KeyReturn) NextAction();
}

void Form9::Command1_Click() {
    NextAction();
}

void Form9::NextAction() {
    Hide();
    app().form<shell::Form3>().Show();
    State& s = app().state();
    s.bearing.partNumber = rt::UCase(WithoutSurroundingBlanks(Text1.Text()));
    // A part number of the user's own, even one a search listed: not a bearing chosen there.
    s.search.chosen = {};
    ProcessCurrentPartNumber(app());
}

void Form9::Command2_Click() {
    shell::ShowDocument(app(), "\\help\\Break Down.rtf", "Part Number Breakdown", "Exit Part Number Explanation");
}

void Form9::Form_QueryUnload(int& /*cancel*/, int unloadMode) {
    // The close box leaves the screen as Main Menu does.
    if (unloadMode == ui::FormControlMenu) RestoreProcessedPartNumber();
}

void Form9::Command3_Click() {
    RestoreProcessedPartNumber();
    Hide();
}

void Form9::RestoreProcessedPartNumber() {
    // The box may hold a number that was never processed, while the bearing record, the data sheet
    // and every analysis belong to the one processed last, which the main menu names (empty when
    // the last run failed or a new job began).
    State& s = app().state();
    const auto* mainMenu = app().loadedForm<shell::Form3>();
    s.bearing.partNumber = mainMenu ? mainMenu->Label3.Caption() : "";
    if (s.bearing.partNumber.empty()) return;
    // Typing may have dropped the Z separator option that number was processed with.
    const std::string& code = s.bearing.separatorCode;
    s.bearing.zSeparatorOption = code.size() > 1 && code[0] == 'Z' ? code.substr(1) : "";
}

void Form9::Option_Click(ui::OptionButton& option, const char* letter) {
    if (option.Value()) app().state().bearing.zSeparatorOption = letter;
}

}  // namespace tmm::catalogue
