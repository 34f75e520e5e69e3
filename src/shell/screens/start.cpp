/*
 * Hands showing the start screen to the program's Dispatch as its first window.
 */
#include "shell/screens/start.h"

#include "shell/screens/form1_start_screen.h"

namespace tmm::shell {

void StartProgram(Program& program) {
    program.Dispatch([&program] { program.form<Form1>().Show(); });
}

}  // namespace tmm::shell
