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

}  // namespace tmm::ui
