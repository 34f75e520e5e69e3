#pragma once
// Pieces the shape and text-box writers share (not for callers).
#include <cstdint>
#include <string>

#include "runtime/files.h"

namespace tmm::report {

// The two opening lines of every shape group (shape number 1: z-order 1, shape id 1027).
void WriteShapeOpening(rt::Files& f, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
// A line width in EMU as whole twips for the drawing-object fallback.
std::string WidthTwips(std::int32_t widthEmu);

}  // namespace tmm::report
