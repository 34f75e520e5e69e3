#pragma once
// The selection wizard's shared records: style, size envelope, load case and search results.
// Flags are 16-bit, 0 or -1 (isResultListSorted alone holds 1 or 0). The style letter is not here:
// the wizard and the part-number processor share BearingRecord::styleLetter.
#include <array>
#include <cstdint>
#include <string>

#include "shared/result_basis.h"

namespace tmm {

struct StyleSelection {
    std::string styleTitle;   // "RADIAL CONTACT", "4-POINT CONTACT", ...; empty = no style picked
    std::string styleFamily;  // "A", "C" or "X"
    std::int16_t isStyleChosen = 0;
};

// Display values in the display length unit; the inch copies are what the search compares.
struct SizeEnvelope {
    float sizeMinBore = 0;
    float sizeMaxOd = 0;
    float sizeMinHeight = 0;
    float sizeMaxHeight = 0;
    float sizeMinBoreIn = 0;
    float sizeMaxOdIn = 0;
    float sizeMinHeightIn = 0;
    float sizeMaxHeightIn = 0;
    std::int16_t isSizeEntered = 0;
    // Set while the size screen has refused Next for an empty box: the screen then stays shown
    // when another window becomes active. Only the size screen uses it.
    std::int16_t isSizeMessageShown = 0;
    // The display values as exact numbers, in their order (minimum bore, maximum outer diameter,
    // minimum height, maximum height): written with them and their inch copies by StoreSizes
    // (shared/entered_values.h), converted by a change of units without rounding, so that a
    // change of units and back gives back the sizes entered.
    std::array<double, 4> exact{};
};

// Loads as entered (display units, signed) and in pounds and inch-pounds for the solver.
struct LoadCase {
    float radialLoad = 0;
    float axialLoad = 0;
    float momentLoad = 0;
    float radialLoadLbf = 0;
    float axialLoadLbf = 0;
    float momentLoadInLbf = 0;
    float speedRpm = 0;
    std::int16_t hasLoadCase = 0;
    std::int16_t isLoadLifeMode = 0;
    // The radial, axial and moment display values as exact numbers: written with them and their
    // pound values by StoreLoad (shared/entered_values.h), converted by a change of units without
    // rounding.
    std::array<double, 3> exact{};
    // The speed as entered (its size), written with speedRpm by StoreSpeed: a speed above 0 that
    // single precision holds as 0 is told apart from no speed.
    double exactSpeed = 0;
};

// What a search list states beside its rows, taken by the search that wrote them: the style, the
// envelope, and the loads and speed it used, in display units. The screen, the printout and the
// saved report read these, so the list never states what another window wrote since.
struct SearchConditions {
    std::string styleTitle;
    std::string styleFamily;
    float sizeMinBore = 0;
    float sizeMaxOd = 0;
    float sizeMinHeight = 0;
    float sizeMaxHeight = 0;
    float radialLoad = 0;
    float axialLoad = 0;
    float momentLoad = 0;
    float speedRpm = 0;
    // A radial-contact search solves for the radial load alone: it states no axial or moment load.
    bool statesAxialAndMoment = true;
};

struct SearchResultList {
    static constexpr int kRows = 300;
    static constexpr int kColumns = 8;
    // Rows 1 to 300 by columns 1 to 8; index 0 of each is unused so the code reads as numbered.
    std::array<std::array<std::string, kColumns + 1>, kRows + 1> searchResults{};
    // Next free row. Only the search writes it (and File > New, which empties the list): rows 1 to
    // resultRowCount - 1 are the list's, however many points another window's graph has.
    std::int16_t resultRowCount = 0;
    std::int16_t sortColumn = 0;      // 5 bore, 6 outer diameter, 3 L10 life, 8 availability
    std::string sortDirection;        // "UP" or "DOWN"
    // 1 while the rows stand in the order of a sort, with the key and direction that sort used (the
    // dialog's choices above are reset each time it is shown); written by the sort and the search.
    std::int16_t isResultListSorted = 0;
    std::int16_t sortedColumn = 0;
    std::string sortedDirection;
    std::int16_t isRelistRequested = 0;
    std::int16_t isNoBearingFound = 0;
    // The search's speed coefficients by speed-table size index 1 to 4 (index 0 unused): families
    // C and A, and family X under a purely axial load and under any other load.
    std::array<float, 5> searchSpeedCoefs{};
    std::array<float, 5> searchSpeedCoefsXAxial{};
    std::array<float, 5> searchSpeedCoefsXCombined{};
    // What the rows were searched for (the load case, the units of their sizes, and the style and
    // sizes as the search's own entries) and whether any were listed.
    ResultBasis basis;
    SearchConditions conditions;
    // The bearing last chosen from the list, by the part number the processor took, and the style
    // the list was searched for: the current bearing came from the search while its part number is
    // this one. A part number the user enters empties it.
    struct Choice {
        std::string partNumber;
        std::string styleTitle;
    } chosen;
};

}  // namespace tmm
