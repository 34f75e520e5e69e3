#pragma once
// "Extras.txt": keyword lines in the installation folder that switch on features kept out of
// sight, and the text of every report footer.
#include "shared/state.h"

namespace tmm::shell {

inline constexpr const char* kExtrasFileName = "Extras.txt";

// The controls three keywords change at once, keeping no flag. Each call may load the screen that
// owns the control, so its Load handler runs at that moment.
struct ExtrasControls {
    virtual ~ExtrasControls() = default;
    virtual void ShowCreateBbgItem() = 0;     // "BBG": the main menu's File > Create BBG file
    virtual void ShowSolverDataButton() = 0;  // "ALTQUIST": the load-life screen's Command8
    virtual void ShowTempFitsButton() = 0;    // "TEMPFITS": the main menu's Temp Fits button
};

// Reads the keyword lines into `state.extras` (switches only ever turn on; the last footer line
// wins) and acts on the control keywords through `controls` in file order. A keyword line is the
// keyword alone in any letter case; a footer line starts with "FOOTER" in any case and keeps the
// rest as it stands. Returns true when the file was read to its end; a missing or unreadable file
// returns false silently, the lines read before keeping their effect.
bool ReadExtrasSwitches(State& state, ExtrasControls& controls);

}  // namespace tmm::shell
