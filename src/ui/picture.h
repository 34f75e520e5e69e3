#pragma once
// A picture as the program holds it: the bytes of its file and its natural size. Metafiles are
// drawn by our own player (ui/metafile.h); raster pictures (bitmaps, JPEG, PNG, icons) are decoded
// by the backend that paints them.
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace tmm::ui {

struct Picture {
    enum class Kind { None, Metafile, Raster };
    Kind kind = Kind::None;
    std::shared_ptr<const std::vector<unsigned char>> bytes;  // the file as read
    double widthTwips = 0;                                    // natural size
    double heightTwips = 0;

    bool Empty() const { return kind == Kind::None || !bytes; }
};

// A placeable metafile; its natural size comes from its bounding box and units per inch.
// Raises run-time error 481 (invalid picture) when the bytes are not one.
Picture MetafilePicture(std::span<const unsigned char> bytes);
// Reads a placeable metafile file: 53 when missing, 481 when it is not a metafile.
Picture LoadMetafilePicture(const std::filesystem::path& path);
// A raster picture whose pixel size the caller has read; one pixel is 15 twips.
Picture RasterPicture(std::vector<unsigned char> bytes, int widthPixels, int heightPixels);
// Any picture file the program ships: a placeable metafile, or a BMP, PNG, GIF, JPEG or icon whose
// pixel size is read from its header (the backend decodes the pixels when it paints). Raises 53
// when the file is missing and 481 when it is none of these.
Picture LoadPicture(const std::filesystem::path& path);
// The same for bytes already read.
Picture PictureFromBytes(std::vector<unsigned char> bytes);

}  // namespace tmm::ui
