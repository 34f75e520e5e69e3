#pragma once
// The load input screen: radial, axial and moment load and the speed. In the selection wizard
// its Next leads to the catalogue search; on the part-number road (load-life mode) to the
// load-life results. It stores the load case in display units and in pounds and inch-pounds.
#include <array>
#include <optional>
#include <string>

#include "selection/screens/entered_boxes.h"
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::selection {

class Form14 : public ui::Form {
public:
    explicit Form14(ui::App& app);

    ui::Label Label3{*this, "Label3"};  // "MOMENT (..)"
    ui::TextBox Text3{*this, "Text3"};  // moment load
    ui::Label Label2{*this, "Label2"};  // "AXIAL (..)"
    ui::TextBox Text2{*this, "Text2"};  // axial load
    ui::Label Label1{*this, "Label1"};  // "RADIAL (..)"
    ui::TextBox Text1{*this, "Text1"};  // radial load
    ui::TextBox Text4{*this, "Text4"};  // speed, rpm
    ui::Label Label4{*this, "Label4"};  // "SPEED (RPM)"
    ui::CommandButton Command2{*this, "Command2"};  // "<< &Previous"
    ui::CommandButton Command3{*this, "Command3"};  // "&Main Menu"
    ui::CommandButton Command1{*this, "Command1"};  // "&Next >>"

    // The boxes in reading order: radial, axial, moment, speed.
    std::array<ui::TextBox*, 4> Boxes() { return {&Text1, &Text2, &Text3, &Text4}; }
    // What the boxes hold: their texts and the values behind them (the units dialog converts them).
    EnteredBoxes entered;

    // The window's outer size never goes below 9405 by 6795 twips; our forms measure their
    // client area, which is that less the frame (120) and the frame and title bar (405).
    static constexpr int kMinWidth = 9405 - 120;
    static constexpr int kMinHeight = 6795 - 405;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text_KeyDown(int box, int& keyCode);
    // Switches the speed box off (a full-complement bearing takes no speed) or on again.
    void SwitchSpeedBox(bool on);
    // Zero-fills the empty boxes that take input (shown and on) and reads them into the load case,
    // each load stored with its pound value as soon as it is read. A box that is no number stops
    // the reading with its message, the focus on it and hasLoadCase cleared: returns false. With
    // `nameOutOfRange`, a number (or pound value) beyond range is named too; otherwise it raises.
    bool ReadBoxes(bool nameOutOfRange);
    void OutOfRange(int box);

    // The speed box's text as the user left it, while the box is off and shows none.
    std::optional<std::string> speedTextWhileOff_;
};

}  // namespace tmm::selection
