#include "ui/picture.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "runtime/errors.h"

namespace tmm::ui {

namespace {

constexpr int kInvalidPicture = 481;

[[noreturn]] void InvalidPicture() {
    throw rt::RuntimeError(kInvalidPicture, "Invalid picture");
}

int S16(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)));
}

}  // namespace

Picture MetafilePicture(std::span<const unsigned char> bytes) {
    // Placeable header: key, handle, bounding box (left, top, right, bottom), units per inch.
    if (bytes.size() < 22 + 18 || bytes[0] != 0xD7 || bytes[1] != 0xCD || bytes[2] != 0xC6 ||
        bytes[3] != 0x9A)
        InvalidPicture();
    const int width = S16(bytes, 10) - S16(bytes, 6);
    const int height = S16(bytes, 12) - S16(bytes, 8);
    const int inch = static_cast<std::uint16_t>(bytes[14] | (bytes[15] << 8));
    if (width == 0 || height == 0 || inch == 0) InvalidPicture();
    Picture p;
    p.kind = Picture::Kind::Metafile;
    p.bytes = std::make_shared<const std::vector<unsigned char>>(bytes.begin(), bytes.end());
    p.widthTwips = std::abs(width) * 1440.0 / inch;
    p.heightTwips = std::abs(height) * 1440.0 / inch;
    return p;
}

Picture LoadMetafilePicture(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) rt::Raise(rt::err::FileNotFound);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return MetafilePicture(bytes);
}

Picture RasterPicture(std::vector<unsigned char> bytes, int widthPixels, int heightPixels) {
    if (bytes.empty() || widthPixels <= 0 || heightPixels <= 0) InvalidPicture();
    Picture p;
    p.kind = Picture::Kind::Raster;
    p.bytes = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
    p.widthTwips = widthPixels * 15.0;
    p.heightTwips = heightPixels * 15.0;
    return p;
}

}  // namespace tmm::ui
