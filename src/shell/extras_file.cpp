/*
 * Reads the extras file line by line and upper-cases each line. It first matches the line against
 * a table that pairs keywords with switches, then against three control keywords and a footer
 * prefix. Lines that match nothing are ignored. A read error ends the loop and makes the result
 * false, but the file number is closed either way.
 */
#include "shell/extras_file.h"

#include <cstdint>
#include <utility>

#include "runtime/errors.h"
#include "runtime/text.h"

namespace tmm::shell {

bool ReadExtrasSwitches(State& state, ExtrasControls& controls) {
    ExtrasSwitches& x = state.extras;
    const std::pair<const char*, std::int16_t*> flags[] = {
        {"DEFLECTION", &x.showDeflectionConstants},
        {"QUORVEL", &x.showCustomPictures},
        {"FAX COVER", &x.showFaxCover},
        {"DRAVONEK", &x.showInternalDetails},
        {"FENSTROP", &x.isStartAtPartEntry},
        {"SKIP INTRO", &x.isIntroSkipped},
        {"BALL SHOW", &x.showBallLoadPlot},
        {"LUBE FILM", &x.showLubeFilmCheck},
        {"PATH STRESS", &x.showContactStress},
    };
    const int file = state.files.FreeFile();
    bool complete = true;
    try {
        state.files.OpenInput(file, state.install.Resolve(kExtrasFileName));
        while (!state.files.Eof(file)) {
            const std::string line = state.files.LineInput(file);
            const std::string upper = rt::UCase(line);
            bool matched = false;
            for (const auto& [keyword, flag] : flags) {
                if (upper == keyword) {
                    *flag = -1;
                    matched = true;
                    break;
                }
            }
            // A table keyword skips the checks below, so one line never both sets a switch and
            // acts on a control.
            if (matched) continue;
            if (upper == "BBG") {
                controls.ShowCreateBbgItem();
            } else if (upper == "ALTQUIST") {
                controls.ShowSolverDataButton();
            } else if (upper == "TEMPFITS") {
                controls.ShowTempFitsButton();
            } else if (upper.compare(0, 6, "FOOTER") == 0) {
                x.footerText = line.substr(6);
            }
        }
    } catch (const rt::RuntimeError&) {
        complete = false;
    }
    state.files.Close(file);
    return complete;
}

}  // namespace tmm::shell
