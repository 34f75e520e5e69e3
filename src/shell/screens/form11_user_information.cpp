#include "shell/screens/form11_user_information.h"

#include "shared/state.h"
#include "shell/settings_file.h"

namespace tmm::shell {

namespace {

// The user field behind each box, Text1 to Text8.
std::array<std::string*, 8> Fields(UserInfo& u) {
    return {&u.userName,     &u.userCompanyName, &u.userAddressLine1, &u.userAddressLine2,
            &u.userJobTitle, &u.userPhone,       &u.userFax,          &u.userEmailSubjectSuffix};
}

}  // namespace

Form11::Form11(ui::App& app) : ui::Form(app, "Form11") {
    SetCaption("User Information");
    SetBorderStyle(ui::BorderFixedDialog);
    SetMaxButton(false);
    SetMinButton(false);
    Move(0, 0, 7815, 4215);

    struct Layout {
        ui::TextBox& box;
        ui::Label& label;
        const char* caption;
        const char* tip;
        int left, top, width;
        int tabIndex;
    };
    // Left column: name, company, two address lines, then the suffix across the window; right
    // column: title, phone, fax. Tab order follows the lines of the settings file.
    const int row = 660;
    for (const Layout& l : {
             Layout{Text1, Label1, "Name", "Your Name", 120, 120, 4095, 0},
             Layout{Text2, Label2, "Company", "Company Name", 120, 120 + row, 4095, 2},
             Layout{Text3, Label3, "Address line 1", "Company Address", 120, 120 + 2 * row, 4095, 3},
             Layout{Text4, Label4, "Address line 2", "Company Address", 120, 120 + 3 * row, 4095, 4},
             Layout{Text5, Label5, "Title", "Job Title", 4440, 120, 3255, 1},
             Layout{Text6, Label6, "Phone #", "Phone Number with Country Code", 4440, 120 + row, 3255, 5},
             Layout{Text7, Label7, "Fax #", "Fax number with Country Code", 4440, 120 + 2 * row, 3255, 6},
             Layout{Text8, Label8, "Email Subject suffix",
                    "Automatically created Email Subject Line for \"Send to\" option", 120, 120 + 4 * row,
                    7575, 7},
         }) {
        l.label.SetCaption(l.caption);
        l.label.Move(l.left, l.top, l.width, 255);
        l.box.Move(l.left, l.top + 255, l.width, 315);
        l.box.SetToolTipText(l.tip);
        l.box.SetTabIndex(l.tabIndex);
    }
    Command1.SetCaption("&OK");
    Command1.SetToolTipText("Save Data and Exit");
    Command1.Move(6480, 120 + 5 * row, 1215, 495);
    Command1.SetTabIndex(8);
    Command1.OnClick = [this] { Command1_Click(); };

    // Every box but the suffix shows where the typing goes.
    for (ui::TextBox* box : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7}) {
        box->OnGotFocus = [box] { box->SetBackColor(kFocusColor); };
        box->OnLostFocus = [box] { box->SetBackColor(ui::SysWindowBackground); };
    }
    Text1.OnKeyPress = [this](int& keyAscii) { Text1_KeyPress(keyAscii); };
}

std::array<ui::TextBox*, 8> Form11::Boxes() {
    return {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8};
}

void Form11::Form_Load() {
    CenterOnScreen();
    Move(Left() + 1000, Top() + 1000, Width(), Height());
}

void Form11::Form_Activate() {
    // What was typed and not stored gives way to the stored details.
    auto fields = Fields(app().state().user);
    auto boxes = Boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->SetText(*fields[i]);
    Text1.SetFocus();
}

void Form11::Form_Deactivate() {
    Hide();
}

void Form11::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box keeps the edits for this run without saving them.
    if (unloadMode == ui::FormControlMenu) {
        CopyBoxesIn();
        cancel = 1;
        Hide();
    }
}

void Form11::CopyBoxesIn() {
    auto fields = Fields(app().state().user);
    auto boxes = Boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) *fields[i] = boxes[i]->Text();
}

void Form11::Command1_Click() {
    CopyBoxesIn();
    SaveSettingsFile(app().state(), app().messages());
    Hide();
}

void Form11::Text1_KeyPress(int& keyAscii) {
    // Esc in the name box leaves without keeping the edits.
    if (keyAscii == ui::KeyEscape) Hide();
}

}  // namespace tmm::shell
