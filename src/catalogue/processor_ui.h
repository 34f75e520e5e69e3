#pragma once
// What the part-number processor needs of the screens besides message boxes: the part-number
// entry screen and the main menu's part-number label. The screens implement it; tests record calls.
#include <string>

#include "shared/message_port.h"

namespace tmm::catalogue {

struct ProcessorUi : MessagePort {
    // Shows the entry screen Form9 (loading it first if needed), empties its box Text1 and gives
    // the box the focus.
    virtual void ShowPartNumberEntry() = 0;
    // The caption of the main menu's part-number label (Form3.Label3).
    virtual void SetMainMenuPartNumber(const std::string& partNumber) = 0;
};

}  // namespace tmm::catalogue
