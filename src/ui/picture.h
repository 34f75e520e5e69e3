#pragma once
// A picture loaded from a file: which file and its natural size. Decoding the pixels is the
// backend's business; the layer only needs the size (image controls, picture painting).
#include <filesystem>

namespace tmm::ui {

struct Picture {
    std::filesystem::path file;  // empty: no picture
    int widthPx = 0;
    int heightPx = 0;

    bool IsEmpty() const { return file.empty(); }
    int WidthTwips() const;
    int HeightTwips() const;
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Reads a BMP, JPEG, PNG, GIF, ICO or placeable metafile (WMF) file's size. A missing, unreadable
// or unknown file gives an empty picture: a missing decoration must never stop a screen.
Picture LoadPicture(const std::filesystem::path& file);

// Whether a picture file is there and whole. Damaged: it cannot be read, is no picture LoadPicture
// knows, or ends before its picture data does (a bitmap shorter than its rows, a PNG without its
// end chunk, a JPEG without its end marker, a GIF without its trailer, an icon or metafile shorter
// than its header says). Reads the whole file.
enum class PictureFileState { Whole, Missing, Damaged };
PictureFileState CheckPictureFile(const std::filesystem::path& file);

}  // namespace tmm::ui
