#pragma once
// Saving a drawing as a Windows bitmap (.bmp, 24 bits per pixel, BITMAPINFOHEADER), the form of
// SavePicture. The backend turns a canvas into pixels (CanvasRasterizer); the encoding and the
// writing are ours.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/canvas.h"

namespace tmm::ui {

// Pixels top row first, each 0x00RRGGBB.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The .bmp bytes of an image: file header, info header (96 dots per inch), bottom-up rows of
// blue, green, red padded to four bytes. Raises run-time error 380 for an image without pixels
// or one too large for the format.
std::string EncodeBmp(const RasterImage& image);

// Writes the image to `path` through a temporary file renamed into place, so a failed save never
// leaves half a file. Failures are run-time errors (75 path/file access, 76 path not found).
void SaveBitmapFile(const std::filesystem::path& path, const RasterImage& image);

// The pixel size of a canvas's image, one pixel per TwipsPerPixel() twips (at least 1 by 1).
// Raises run-time error 380 when it exceeds 32767 pixels a side or 2^28 pixels in all.
struct PixelSize {
    int width = 0, height = 0;
};
PixelSize ImageSizeOf(const Canvas& canvas);

// Renders a canvas's drawing area (its background and display list) into pixels, one pixel per
// TwipsPerPixel() twips.
class CanvasRasterizer {
public:
    virtual ~CanvasRasterizer() = default;
    virtual RasterImage Render(const Canvas& canvas) const = 0;
};

// Headless: the background colour only, at the canvas's pixel size (tests check sizes and files).
class HeadlessRasterizer final : public CanvasRasterizer {
public:
    RasterImage Render(const Canvas& canvas) const override;
};

// SavePicture: the canvas's image written as a bitmap file.
void SavePicture(const Canvas& canvas, const std::filesystem::path& path, const CanvasRasterizer& rasterizer);

}  // namespace tmm::ui
