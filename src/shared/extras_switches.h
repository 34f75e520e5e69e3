#pragma once
#include <cstdint>
#include <string>

namespace tmm {

// Feature switches read from "Extras.txt". Flags are 0 (off) or -1 (on) and only ever turn on.
struct ExtrasSwitches {
    std::int16_t showDeflectionConstants = 0;  // "DEFLECTION"
    std::int16_t showCustomPictures = 0;       // "QUORVEL"
    std::int16_t showFaxCover = 0;             // "FAX COVER"
    std::int16_t showInternalDetails = 0;      // "DRAVONEK"
    std::int16_t isStartAtPartEntry = 0;       // "FENSTROP"
    std::int16_t isIntroSkipped = 0;           // "SKIP INTRO"
    std::int16_t showBallLoadPlot = 0;         // "BALL SHOW"
    std::int16_t showLubeFilmCheck = 0;        // "LUBE FILM"
    std::int16_t showContactStress = 0;        // "PATH STRESS"
    std::int16_t showSolverResults = 0;        // "ALTQUIST": the load-life screen's solver-data button
    std::string footerText;                    // a line beginning with "FOOTER", less those six characters
};

}  // namespace tmm
