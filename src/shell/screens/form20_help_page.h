#pragma once
// The help page: the chosen topic's RTF file, docked at the screen's right edge.
#include <filesystem>
#include <string>

#include "ui/app.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace tmm::shell {

class Form20 : public ui::Form {
public:
    explicit Form20(ui::App& app);

    ui::RichTextBox RichTextBox1{*this, "RichTextBox1"};

    // The file of a help topic: installation folder & "\HELP\HELP" & n & ".RTF".
    static std::string HelpFileName(const std::string& installPath, int topic);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Resize() override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void ShowMissingPage(int topic, const std::string& fileName);
};

}  // namespace tmm::shell
