#pragma once
// Pieces the shape and text-box writers share (not for callers).
#include <cstdint>
#include <string>

#include "runtime/files.h"
#include "shared/state.h"

namespace tmm::report {

// The two opening lines of every shape group (shape number 1: shape id 1027). The z-order counts
// the document's shapes: with one z-order for all, LibreOffice stacks earlier shapes on top and
// the data sheet's panels hide the texts written onto them.
void WriteShapeOpening(State& state, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
// A line width in EMU as whole twips for the drawing-object fallback.
std::string WidthTwips(std::int32_t widthEmu);

}  // namespace tmm::report
