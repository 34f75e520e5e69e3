#pragma once
// The document viewer: one RTF document from the installation folder with a Return button. It has
// no document of its own; each caller puts one in, names the window and the button's tip.
#include <string_view>

#include "ui/app.h"
#include "ui/form.h"

namespace tmm::shell {

class Form2 : public ui::Form {
public:
    explicit Form2(ui::App& app);

    ui::RichTextBox RichTextBox1{*this, "RichTextBox1"};
    ui::CommandButton Command1{*this, "Command1"};  // "Return"

    // Loads a document named under the installation folder ("\help\warranty.rtf"). A document
    // that is missing or cannot be read leaves the view empty and says so; it never ends the
    // program. Returns whether the document was loaded.
    bool LoadDocument(std::string_view name);

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Command1_Click();
    void Command1_KeyPress(int& keyAscii);
    void RichTextBox1_KeyPress(int& keyAscii);
};

// What every caller of the viewer does: load it, put the document in, set the caption and the
// Return button's tip, and show it modeless.
Form2& ShowDocument(ui::App& app, std::string_view name, std::string_view caption,
                    std::string_view returnTip);

}  // namespace tmm::shell
