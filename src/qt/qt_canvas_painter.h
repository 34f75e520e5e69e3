#pragma once
// Painting a canvas's display list with Qt: onto a widget, an image, a printer page or a PDF.
// Items are in twips; the painter maps them to device pixels with one factor across and down.
// The fonts the program names are drawn with the metric-compatible Liberation fonts.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>

#include "ui/bitmap_file.h"
#include "ui/canvas.h"

namespace tmm::qt {

// The Qt font for a font of the program, sized in twips (pixel size = points x 20), so that
// measuring and drawing agree on every device once the painter maps twips to its pixels.
QFont CanvasFont(const ui::FontSpec& spec);
// The family that stands in for a font name: "Times New Roman" and other serif faces ->
// Liberation Serif, "Courier New" -> Liberation Mono, everything else -> Liberation Sans.
QString FontFamilyFor(const std::string& name);

// Paints items whose twips origin is the painter's current origin; device pixels per twip as
// given (1/15 for a screen, resolution/1440 for a printer). The painter's state is restored.
void PaintDisplayList(QPainter& painter, const ui::DisplayList& items, double pixelsPerTwip);
// The canvas's background (its BackColor over its area) and then its display list.
void PaintCanvas(QPainter& painter, const ui::Canvas& canvas, double pixelsPerTwip);

// The canvas drawn into an image of its pixel size (ui::ImageSizeOf).
QImage RenderCanvasImage(const ui::Canvas& canvas);

// The decoded pixels of `file` as `decode` gives them, kept under the file's name and `variant`
// and decoded again only when the file's size or time of change differs from the kept one's (a
// file rewritten while the program runs shows its new pixels).
QImage DecodedImage(const std::filesystem::path& file, const std::string& variant,
                    const std::function<QImage()>& decode);

// Text measurement with the fonts painting uses.
class QtTextMetrics final : public ui::TextMetrics {
public:
    double Width(const ui::FontSpec& font, std::string_view utf8) const override;
    double LineHeight(const ui::FontSpec& font) const override;
};

// SavePicture's renderer on the Qt backend.
class QtCanvasRasterizer final : public ui::CanvasRasterizer {
public:
    ui::RasterImage Render(const ui::Canvas& canvas) const override;
};

}  // namespace tmm::qt
