#pragma once
// What the solver needs of the screens besides message boxes: the solver data screen `DataForm` as a
// display sink, and the load boxes of the load input screen `Form14`. The screens implement it (a
// screen that is not loaded is loaded hidden on first use); tests record the calls.
#include <string>

#include "shared/message_port.h"

namespace tmm {

// The boxes of `DataForm` the solver writes, and the controls it shows or hides, by their names on
// the screen. The screen maps each to its member, so a name that does not exist fails to compile.
#define TMM_DATA_FORM_BOXES(X)                                                                              \
    X(Text1)                                                                                                \
    X(Text2) X(Text3) X(Text4) X(Text5) X(Text6) X(Text8) X(Text9) X(Text11) X(Text12) X(Text14) X(Text20)  \
        X(Text22) X(Text50) X(Text51)                                                                       \
        X(Text24) X(Text25) X(Text26) X(Text27) X(Text28) X(Text29) X(Text30) X(Text31) X(Text32) X(Text33) \
            X(Text34) X(Text35) X(Text36) X(Text37) X(Text38) X(Text39) X(Text40) X(Text41) X(Text42)       \
                X(Text43) X(Text48) X(Text49) X(Text55) X(Text56) X(Text57) X(Text58) X(Text59) X(Text60)   \
                    X(Text61) X(Text62)

#define TMM_DATA_FORM_SWITCHED_CONTROLS(X)                                                                  \
    X(Frame4)                                                                                               \
    X(Frame5) X(Frame6) X(Frame7) X(Text13) X(Text62) X(Text66) X(Label14) X(Label28) X(Label62) X(Label79) \
        X(Label80) X(Label82) X(Label83)

#define TMM_ENUMERATOR(name) name,
enum class DataFormBox { TMM_DATA_FORM_BOXES(TMM_ENUMERATOR) };
enum class DataFormControl { TMM_DATA_FORM_SWITCHED_CONTROLS(TMM_ENUMERATOR) };
#undef TMM_ENUMERATOR

// The load input screen's boxes: Text1 radial, Text2 axial, Text3 moment.
enum class LoadInputBox { Radial, Axial, Moment };

// The control's name on its screen ("Text57"), for records and diagnostics.
const char* NameOf(DataFormBox box);
const char* NameOf(DataFormControl control);
const char* NameOf(LoadInputBox box);

class SolverUi : public MessagePort {
public:
    // `DataForm`: the text of a box and the visibility of a control.
    virtual void SetDataFormText(DataFormBox box, const std::string& text) = 0;
    virtual void SetDataFormVisible(DataFormControl control, bool visible) = 0;
    // `DataForm`: writes every result box from the solver state and shows the result frames.
    virtual void FillSolverResultBoxes() = 0;
    // `Form14`: the text of a load box.
    virtual void SetLoadInputText(LoadInputBox box, const std::string& text) = 0;
};

}  // namespace tmm
