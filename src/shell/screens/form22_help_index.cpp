/*
 * Builds the help index. Its 21 option buttons are created at run time in two columns from
 * TopicCaptions, where button N stands for topic N. A click stores the topic number in shared
 * state and shows the help page, which reads that number when it activates. Moving the mouse over
 * a topic turns it red, and moving over the form turns every topic blue again. Escape or the close
 * box only hides the index.
 */
#include "shell/screens/form22_help_index.h"

#include <string>

#include "shared/state.h"
#include "shell/screens/form20_help_page.h"

namespace tmm::shell {

namespace {
constexpr ui::Color LightYellow = 0xC0FFFF;
constexpr ui::Color TopicBlue = 0xFF0000;
constexpr ui::Color TopicRed = 0x0000FF;
}  // namespace

const std::array<const char*, Form22::TopicCount>& Form22::TopicCaptions() {
    // A function-local static, built once. Position n - 1 holds topic n's caption, and n is the
    // number the help page puts in its file name.
    static const std::array<const char*, TopicCount> captions = {
        "\"File \" -Menu",
        "Dimensions - Options",
        "User Information - Settings ",
        "Deflection",
        " Preload Torque",
        " Bearing Definitions and Terms",
        "About Velmar Corporation ",
        "Revision History",
        "Application Form",
        "Bearing Training",
        "Set Style",
        "Set Sizes",
        "Load Input",
        "Search Results",
        "Sort List of Bearings",
        "Enter Model  Number",
        "Data Sheet",
        "Static + Dynamic Life",
        "Axial Play",
        "How To Use this Program",
        "Trouble Shooting",
    };
    return captions;
}

Form22::Form22(ui::App& app) : ui::Form(app, "Form22") {
    SetCaption("Help Index");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    Move(0, 0, 8520, 5160);
    SetBackColor(LightYellow);
    SetKeyPreview(true);

    Label1.SetCaption("Choose a Topic for detailed Help");
    Label1.SetFont({"Arial", 13.5, true});
    Label1.SetBackColor(LightYellow);
    Label1.Move(2160, 180, 4500, 375);

    // Example: topic 14 goes in the right column, row 3, at top 600 + 3 * 400 = 1800, 4000 wide.
    // Topic 6 goes on the left, row 5, at top 2600, 3735 wide.
    for (int n = 1; n <= TopicCount; ++n) {
        auto option = std::make_unique<ui::OptionButton>(*this, "Option" + std::to_string(n));
        option->SetCaption(TopicCaptions()[static_cast<std::size_t>(n - 1)]);
        // Left column topics 1-10 and right column 11-21, one row every 400 twips.
        bool left = n <= 10;
        int row = left ? n - 1 : n - 11;
        int width = 3500;
        if (n == 6) width = 3735;
        if (n >= 14) width = 4000;
        option->Move(left ? 360 : 4200, 600 + row * 400, width, 350);
        option->SetBackColor(LightYellow);
        option->SetForeColor(TopicBlue);
        option->SetFont({"Arial", 9.75, true});
        // Tab order follows topic order, 0 to 20.
        option->SetTabIndex(n - 1);
        // n is captured by value, so each button's handlers keep their own topic number.
        option->OnClick = [this, n] { OptionN_Click(n); };
        option->OnMouseMove = [this, n](int, int, double, double) { OptionN_MouseMove(n); };
        options[static_cast<std::size_t>(n - 1)] = std::move(option);
    }
}

void Form22::Form_Load() {
    CenterOnScreen();
}

void Form22::Form_Activate() {
    // Cleared on every activation so that the topic chosen before can be chosen again.
    for (auto& option : options) option->SetValue(false);
}

void Form22::OptionN_Click(int topic) {
    // Topics run from 1 to 21, so the narrowing to int16 cannot overflow.
    app().state().info.helpTopicNumber = static_cast<std::int16_t>(topic);
    // The number is stored before Show because Form20 reads it in Form_Activate.
    app().form<Form20>().Show();
}

void Form22::OptionN_MouseMove(int topic) {
    // Exactly one topic is red, the one under the mouse; every other topic returns to blue.
    for (int n = 1; n <= TopicCount; ++n) Option(n).SetForeColor(n == topic ? TopicRed : TopicBlue);
}

void Form22::Form_MouseMove(int, int, double, double) {
    // The mouse is on the form and not on any topic, so none is highlighted.
    for (auto& option : options) option->SetForeColor(TopicBlue);
}

void Form22::Form_KeyPress(int& keyAscii) {
    // Escape only hides the index; the form stays loaded, and the next activation clears the
    // choice.
    if (keyAscii == ui::KeyEscape) Hide();
}

void Form22::Form_QueryUnload(int& cancel, int unloadMode) {
    HideOnCloseBox(cancel, unloadMode);
}

}  // namespace tmm::shell
