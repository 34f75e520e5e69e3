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

int U16be(std::span<const unsigned char> b, std::size_t at) {
    return b[at] << 8 | b[at + 1];
}
std::uint32_t U32le(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16) |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint32_t U32be(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 |
           static_cast<std::uint32_t>(b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]);
}

struct Size {
    long width = 0, height = 0;
};

// The pixel size from a raster file's header; 0 by 0 when the format is not known.
Size RasterSize(std::span<const unsigned char> b) {
    const std::size_t n = b.size();
    if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
        return {static_cast<std::int32_t>(U32le(b, 18)), std::abs(static_cast<std::int32_t>(U32le(b, 22)))};
    }
    if (n >= 24 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') {
        return {static_cast<long>(U32be(b, 16)), static_cast<long>(U32be(b, 20))};
    }
    if (n >= 10 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F') {
        return {b[6] | b[7] << 8, b[8] | b[9] << 8};
    }
    if (n >= 22 && b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == 0 && (b[4] | b[5] << 8) > 0) {
        return {b[6] ? b[6] : 256, b[7] ? b[7] : 256};  // icon: its first image
    }
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        std::size_t at = 2;
        while (at + 4 <= n) {
            if (b[at] != 0xFF) return {};
            const unsigned char marker = b[at + 1];
            if (marker == 0xFF) {
                ++at;  // fill byte
                continue;
            }
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
                at += 2;
                continue;
            }
            const std::size_t length = static_cast<std::size_t>(U16be(b, at + 2));
            const bool frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (at + 9 > n) return {};
                return {U16be(b, at + 7), U16be(b, at + 5)};
            }
            if (length < 2) return {};
            at += 2 + length;
        }
    }
    return {};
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

namespace tmm::ui {

Picture PictureFromBytes(std::vector<unsigned char> bytes) {
    if (bytes.size() >= 4 && bytes[0] == 0xD7 && bytes[1] == 0xCD && bytes[2] == 0xC6 && bytes[3] == 0x9A)
        return MetafilePicture(bytes);
    const Size size = RasterSize(bytes);
    if (size.width <= 0 || size.height <= 0 || size.width > 65535 || size.height > 65535) InvalidPicture();
    return RasterPicture(std::move(bytes), static_cast<int>(size.width), static_cast<int>(size.height));
}

Picture LoadPicture(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) rt::Raise(rt::err::FileNotFound);
    return PictureFromBytes(
        std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

}  // namespace tmm::ui
