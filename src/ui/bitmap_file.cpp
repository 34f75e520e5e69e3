/*
 * Turns a canvas into a 24-bit .bmp file. SavePicture gets pixels from the rasterizer, EncodeBmp
 * adds the 54-byte headers and padded bottom-up rows, and SaveBitmapFile passes the bytes to
 * WriteFileAtomically. ImageSizeOf sets the pixel size from the canvas's twips and rejects
 * oversize images with error 380. The headless rasterizer fills that size with the background
 * colour.
 */
#include "ui/bitmap_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"

namespace tmm::ui {

namespace {

constexpr int kInvalidPropertyValue = 380;
constexpr std::uint32_t kPixelsPerMeter = 3780;  // 96 dots per inch

// Writes the low byte first, as the little-endian .bmp header fields require.
void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// 0xBBGGRR to 0x00RRGGBB.
std::uint32_t ToRgb(Color colour) {
    const Color c = ResolveColor(colour);
    // Swaps the red and blue bytes: 0x0000FF, red in 0xBBGGRR, becomes 0xFF0000.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace

std::string EncodeBmp(const RasterImage& image) {
    const std::uint64_t w = image.width > 0 ? static_cast<std::uint64_t>(image.width) : 0;
    const std::uint64_t h = image.height > 0 ? static_cast<std::uint64_t>(image.height) : 0;
    // Each row is padded to a multiple of four bytes: a width of 5 gives 15 bytes of pixels and a
    // stride of 16.
    const std::uint64_t stride = (w * 3 + 3) / 4 * 4;
    const std::uint64_t dataSize = stride * h;
    // The 64-bit arithmetic keeps stride * h from wrapping before the check. The file size must
    // fit the signed 32-bit header field.
    if (w == 0 || h == 0 || image.pixels.size() != w * h ||
        dataSize + 54 > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        throw rt::RuntimeError(kInvalidPropertyValue, "Invalid property value");

    std::string out;
    out.reserve(static_cast<std::size_t>(54 + dataSize));
    out += "BM";
    Put32(out, static_cast<std::uint32_t>(54 + dataSize));
    Put32(out, 0);   // reserved
    Put32(out, 54);  // offset of the pixels
    Put32(out, 40);  // BITMAPINFOHEADER
    Put32(out, static_cast<std::uint32_t>(w));
    Put32(out, static_cast<std::uint32_t>(h));  // positive: bottom-up rows
    Put16(out, 1);                              // planes
    Put16(out, 24);                             // bits per pixel
    Put32(out, 0);                              // BI_RGB
    Put32(out, static_cast<std::uint32_t>(dataSize));
    Put32(out, kPixelsPerMeter);
    Put32(out, kPixelsPerMeter);
    Put32(out, 0);  // colours used
    Put32(out, 0);  // important colours
    // Goes from the last row to the first, since the positive height means bottom-up while
    // RasterImage keeps the top row first.
    for (std::uint64_t row = h; row-- > 0;) {
        const std::uint32_t* px = image.pixels.data() + row * w;
        for (std::uint64_t x = 0; x < w; ++x) {
            // The bytes go out as blue, green, red, starting from the low byte of 0x00RRGGBB.
            out += static_cast<char>(px[x] & 0xFF);
            out += static_cast<char>((px[x] >> 8) & 0xFF);
            out += static_cast<char>((px[x] >> 16) & 0xFF);
        }
        out.append(static_cast<std::size_t>(stride - w * 3), '\0');
    }
    return out;
}

void SaveBitmapFile(const std::filesystem::path& path, const RasterImage& image) {
    rt::WriteFileAtomically(path, EncodeBmp(image));
}

PixelSize ImageSizeOf(const Canvas& canvas) {
    // Twips divided by twips per pixel, rounded, and at least 1: 1500 twips at 15 twips per pixel
    // gives 100 pixels.
    const double w = std::max(1.0, std::round(canvas.DeviceWidth() / canvas.TwipsPerPixel()));
    const double h = std::max(1.0, std::round(canvas.DeviceHeight() / canvas.TwipsPerPixel()));
    // The negated comparisons also reject NaN sizes.
    if (!(w <= 32767) || !(h <= 32767) || w * h > double(1 << 28))
        throw rt::RuntimeError(kInvalidPropertyValue, "Invalid property value");
    return {static_cast<int>(w), static_cast<int>(h)};
}

RasterImage HeadlessRasterizer::Render(const Canvas& canvas) const {
    RasterImage image;
    const PixelSize size = ImageSizeOf(canvas);
    image.width = size.width;
    image.height = size.height;
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
                        ToRgb(canvas.BackColor()));
    return image;
}

void SavePicture(const Canvas& canvas, const std::filesystem::path& path,
                 const CanvasRasterizer& rasterizer) {
    SaveBitmapFile(path, rasterizer.Render(canvas));
}

}  // namespace tmm::ui
