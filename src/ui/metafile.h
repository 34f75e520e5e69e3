#pragma once
// A small player of Windows metafiles: enough for the maker's logo (tools/make_logo.py lists the
// records it writes) and tolerant of anything else. Unknown records are skipped by their size; a
// record that runs past the end, or a size that cannot be right, ends the play with what was drawn
// so far. Nothing in the bytes can make the player read outside them.
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "ui/canvas.h"

namespace tmm::ui {

struct MetafilePlayResult {
    bool complete = false;  // the end record was reached with every record well formed
    int shapesDrawn = 0;
};

// Plays a placeable metafile (with or without its 22-byte placeable header) so that its window
// (the logical extent its records set, else the placeable bounding box) fills the rectangle whose
// top-left corner is `topLeft` and whose size is width by height, all in device twips.
MetafilePlayResult PlayMetafile(std::span<const unsigned char> bytes, Canvas& canvas, PointF topLeft,
                                double width, double height);

// The bytes of a file when it is a placeable metafile; nothing when it is not, or cannot be read.
std::optional<std::vector<unsigned char>> ReadPlaceableMetafile(const std::filesystem::path& file);

// A placeable metafile's natural size in twips (x across, y down) from its bounding box and units
// per inch; nothing when the header is not one.
std::optional<PointF> MetafileNaturalSize(std::span<const unsigned char> bytes);

}  // namespace tmm::ui
