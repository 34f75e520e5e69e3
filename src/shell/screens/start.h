#pragma once
// Starting the program: the start screen is the first window.
#include "ui/program.h"

namespace tmm::shell {

void StartProgram(Program& program);

}  // namespace tmm::shell

namespace tmm {
using shell::StartProgram;
}
