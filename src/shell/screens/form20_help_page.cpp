/*
 * Shows the help topic whose number the index left in shared state, read again on every
 * activation. Form_Load docks the window at the screen's right edge, level with the main menu's
 * top. A page that cannot be loaded is replaced by a page built here. Escape returns to the index,
 * and losing focus or the close box hides the window.
 */
#include "shell/screens/form20_help_page.h"

#include "runtime/errors.h"
#include "shared/state.h"
#include "shell/screens/form22_help_index.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/info_screens_common.h"

namespace tmm::shell {

Form20::Form20(ui::App& app) : ui::Form(app, "Form20") {
    SetCaption("Tarnova Help");
    Move(0, 0, 6000, 8400);
    // Key preview lets Form_KeyPress see Escape whichever control has the focus.
    SetKeyPreview(true);
    // The box is 420 twips shorter than the form; Form_Resize keeps that same margin.
    RichTextBox1.Move(60, 60, 5880, 8400 - 420);
    RichTextBox1.SetLocked(true);
}

std::string Form20::HelpFileName(const std::string& installPath, int topic) {
    // Example: install path "C:\T" and topic 7 give "C:\T\HELP\HELP7.RTF".
    return installPath + "\\HELP\\HELP" + std::to_string(topic) + ".RTF";
}

void Form20::Form_Load() {
    int top = 0;
    // The menu's top is used only when the menu is already loaded; otherwise the page sits at the
    // screen's top.
    if (const Form3* menu = app().loadedForm<Form3>()) top = menu->Top();
    Move(app().screen().Width() - Width(), top, Width(), Height());
}

void Form20::Form_Activate() {
    State& s = app().state();
    int topic = s.info.helpTopicNumber;
    std::string name = HelpFileName(s.install.Path(), topic);
    try {
        RichTextBox1.LoadFile(s.install.ResolveFull(name));
    } catch (const rt::RuntimeError&) {
        // A missing or unreadable page must not end the program: the page says what is missing.
        ShowMissingPage(topic, name);
    }
}

void Form20::ShowMissingPage(int topic, const std::string& fileName) {
    ui::RichTextDocument doc;
    ui::RichTextParagraph title;
    ui::RichTextRun head;
    head.text = "Help topic " + std::to_string(topic) + " is not available";
    head.fontName = "Arial";
    head.sizePoints = 14;
    head.bold = true;
    title.runs.push_back(head);
    doc.paragraphs.push_back(title);
    ui::RichTextParagraph body;
    ui::RichTextRun text;
    text.text = "The help file " + fileName +
                " is missing or cannot be read. Installing the program again restores it.";
    body.runs.push_back(text);
    doc.paragraphs.push_back(body);
    RichTextBox1.SetDocument(std::move(doc));
}

void Form20::Form_Resize() {
    int h = Height() - 420;
    // A form 420 twips tall or shorter would give a height of zero or less, so the box is left as
    // it is.
    if (h > 0) RichTextBox1.SetHeight(h);
}

void Form20::Form_Deactivate() {
    // The page hides as soon as another window becomes active.
    Hide();
}

void Form20::Form_KeyPress(int& keyAscii) {
    if (keyAscii != ui::KeyEscape) return;
    Hide();
    // Back to the index the page was chosen from.
    app().form<Form22>().Show();
}

void Form20::Form_QueryUnload(int& cancel, int unloadMode) {
    HideOnCloseBox(cancel, unloadMode);
}

}  // namespace tmm::shell
