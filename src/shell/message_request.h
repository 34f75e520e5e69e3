#pragma once
// A message box that a command asks its screen to show, so the command itself needs no screen.
#include <string>

namespace tmm::shell {

struct MessageRequest {
    std::string prompt;
    int buttons = 0;  // OK button plus icon, as the platform numbers them (16 critical)
    std::string title;
};

}  // namespace tmm::shell
