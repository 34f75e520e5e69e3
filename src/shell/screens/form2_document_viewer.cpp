/*
 * Provides the shared document viewer. ShowDocument loads it, puts in a document through
 * LoadDocument, sets the caption and the Return tip, and shows it. LoadDocument turns a runtime
 * error from loading into an empty view and a message box. Return, Escape on the button, and
 * Escape or Enter in the text all hide the viewer without unloading it.
 */
#include "shell/screens/form2_document_viewer.h"

#include <string>

#include "runtime/errors.h"
#include "shared/state.h"

namespace tmm::shell {

Form2::Form2(ui::App& app) : ui::Form(app, "Form2") {
    SetBorderStyle(ui::BorderSizable);
    Move(0, 0, 9600, 7200);
    RichTextBox1.Move(120, 120, 9360, 6240);
    // Return has tab index 0, so it gets the focus ahead of the text.
    RichTextBox1.SetTabIndex(1);
    RichTextBox1.OnKeyPress = [this](int& k) { RichTextBox1_KeyPress(k); };
    Command1.SetCaption("Return");
    Command1.Move(4080, 6540, 1440, 495);
    Command1.SetTabIndex(0);
    Command1.OnClick = [this] { Command1_Click(); };
    Command1.OnKeyPress = [this](int& k) { Command1_KeyPress(k); };
}

void Form2::Form_Load() {
    CenterOnScreen();
}

void Form2::Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {
    // Hidden first; the close goes ahead, so the next caller gets a fresh viewer.
    Hide();
}

void Form2::Command1_Click() {
    Hide();
}

void Form2::Command1_KeyPress(int& keyAscii) {
    if (keyAscii == ui::KeyEscape) Hide();
}

void Form2::RichTextBox1_KeyPress(int& keyAscii) {
    // Within the text, Enter hides the viewer just as Escape does.
    if (keyAscii == ui::KeyEscape || keyAscii == ui::KeyReturn) Hide();
}

bool Form2::LoadDocument(std::string_view name) {
    try {
        // The name is resolved under the installation folder before it is loaded.
        RichTextBox1.LoadFile(app().state().install.Resolve(name));
        return true;
    } catch (const rt::RuntimeError& e) {
        // Never the previous caller's text under this caller's caption.
        RichTextBox1.SetDocument({});
        // The runtime error's own description is shown in brackets after the document's name.
        app().MsgBox("The document " + std::string(name) + " could not be opened (" + e.description() + ").",
                     ui::OkOnly + ui::Exclamation, "Document not found");
        return false;
    }
}

Form2& ShowDocument(ui::App& app, std::string_view name, std::string_view caption,
                    std::string_view returnTip) {
    Form2& viewer = app.form<Form2>();
    // The result is not checked: a failed load shows the viewer empty, after its message box.
    viewer.LoadDocument(name);
    viewer.SetCaption(caption);
    viewer.Command1.SetToolTipText(returnTip);
    viewer.Show();
    return viewer;
}

}  // namespace tmm::shell
