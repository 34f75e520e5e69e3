/*
 * Turns the solver's screen enumerators back into the control names on their screens.
 */
#include "solver/solver_ui.h"

namespace tmm {

// Each list entry becomes a case that returns its own name, so the names stay in step with the
// enumerators.
#define TMM_NAME_CASE(name) \
    case E::name:           \
        return #name;

const char* NameOf(DataFormBox box) {
    using E = DataFormBox;
    switch (box) { TMM_DATA_FORM_BOXES(TMM_NAME_CASE) }
    // Reached only for a value outside the enumerators.
    return "";
}

const char* NameOf(DataFormControl control) {
    using E = DataFormControl;
    switch (control) { TMM_DATA_FORM_SWITCHED_CONTROLS(TMM_NAME_CASE) }
    return "";
}

#undef TMM_NAME_CASE

const char* NameOf(LoadInputBox box) {
    switch (box) {
        case LoadInputBox::Radial:
            return "Text1";
        case LoadInputBox::Axial:
            return "Text2";
        case LoadInputBox::Moment:
            return "Text3";
    }
    return "";
}

}  // namespace tmm
