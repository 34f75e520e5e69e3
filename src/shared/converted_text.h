#pragma once
// The one text a value converted into other units is written with, wherever a change of units
// writes one: the wizard's size and load boxes, the deflection screen's level and graph limits, the
// thermal fit-up entries and the application form's answers; and the text of a figure the solver
// data screen writes into a box too narrow for all its digits.
#include <functional>
#include <string>
#include <string_view>

namespace tmm {

// Whether the place a text is written in (a box at its width, in its font) shows `text` whole.
using TextRoom = std::function<bool(std::string_view text)>;

// `value` in the program's number style, no 0 before the point: the most significant digits, seven
// at most (what a single-precision value holds), whose text `room` shows whole; without a room,
// seven. From 1E-04 up to below 1E+07 the digits are plain (".0001129848" narrowed is ".000113",
// never cut to ".000112984"); beyond, d.ddddddE±nn with the exponent always whole ("3.937E-05",
// "2.2241E+07"). A whole number is written whole ("1000", "12345678") where the room shows it, and a
// value that is not 0 never reads "0". A room too narrow for one digit gets the one-digit text.
std::string ConvertedText(double value, const TextRoom& room = {});

// The room of an entry box: what it shows whole at its width, in its font (ui::TextBox::ShowsWhole;
// for a combo box, its text area beside the drop-down button, ui::ComboBox::ShowsWhole).
template <class Box>
TextRoom RoomOf(const Box& box) {
    return [&box](std::string_view text) { return box.ShowsWhole(text); };
}

}  // namespace tmm
