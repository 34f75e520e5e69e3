#pragma once
// What the solver needs of the screens: a message box, the solver data screen `DataForm` as a
// display sink, and the boxes of the load input screen `Form14`. The UI layer implements it; a
// screen that is not loaded is loaded hidden on first use.
#include <string>
#include <string_view>

namespace tmm {

namespace msgbox {
inline constexpr int OkOnly = 0;
inline constexpr int YesNo = 4;
inline constexpr int Question = 32;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace msgbox

class SolverUi {
public:
    virtual ~SolverUi() = default;
    // A modal message box; returns the button pressed (msgbox::Yes, msgbox::No, 1 for OK).
    virtual int MsgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
    // `DataForm`: the text of a box ("Text1") and the visibility of a control ("Frame7").
    virtual void SetDataFormText(std::string_view control, const std::string& text) = 0;
    virtual void SetDataFormVisible(std::string_view control, bool visible) = 0;
    // `DataForm`: writes every result box from the solver state and shows the result frames.
    virtual void FillSolverResultBoxes() = 0;
    // `Form14`: the text of a load box ("Text1" radial, "Text2" axial, "Text3" moment).
    virtual void SetLoadInputText(std::string_view control, const std::string& text) = 0;
};

}  // namespace tmm
