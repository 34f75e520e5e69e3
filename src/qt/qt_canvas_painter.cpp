/*
 * Turns a canvas's display list into Qt painting calls. PaintCanvas fills the background and hands
 * the items to PaintDisplayList, which scales the painter once by pixels per twip and gives each
 * item variant its pen, brush and drawing call, with helpers for ellipses, text and images.
 * Coordinates pass through Clamp, so non-finite or huge values stay bounded. CanvasFont sizes
 * fonts in twips, so QtTextMetrics measures with the same fonts that drawing uses. Images come
 * through DecodedImage, a process-wide cache keyed by file and variant. RenderCanvasImage and
 * QtCanvasRasterizer paint into an RGB32 image and copy out its pixels without the top byte.
 */
#include "qt/qt_canvas_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <system_error>
#include <unordered_map>

#include "qt/qt_support.h"

namespace tmm::qt {

namespace {

// Solid and InsideSolid both leave the switch, as does any value it does not name, and give a
// solid line.
Qt::PenStyle ToQt(ui::DrawStyle s) {
    switch (s) {
        case ui::DrawStyle::Dash:
            return Qt::DashLine;
        case ui::DrawStyle::Dot:
            return Qt::DotLine;
        case ui::DrawStyle::DashDot:
            return Qt::DashDotLine;
        case ui::DrawStyle::DashDotDot:
            return Qt::DashDotDotLine;
        case ui::DrawStyle::Transparent:
            return Qt::NoPen;
        case ui::DrawStyle::Solid:
        case ui::DrawStyle::InsideSolid:
            break;
    }
    return Qt::SolidLine;
}

// Solid and any value the switch does not name give a solid pattern; Transparent gives no brush at
// all.
Qt::BrushStyle ToQt(ui::FillStyle s) {
    switch (s) {
        case ui::FillStyle::Transparent:
            return Qt::NoBrush;
        case ui::FillStyle::HorizontalLine:
            return Qt::HorPattern;
        case ui::FillStyle::VerticalLine:
            return Qt::VerPattern;
        case ui::FillStyle::UpwardDiagonal:
            return Qt::BDiagPattern;
        case ui::FillStyle::DownwardDiagonal:
            return Qt::FDiagPattern;
        case ui::FillStyle::Cross:
            return Qt::CrossPattern;
        case ui::FillStyle::DiagonalCross:
            return Qt::DiagCrossPattern;
        case ui::FillStyle::Solid:
            break;
    }
    return Qt::SolidPattern;
}

// An absent pen means no outline (Qt::NoPen), so a shape with only a fill draws no border.
QPen ToQPen(const std::optional<ui::Pen>& pen) {
    if (!pen) return QPen(Qt::NoPen);
    QPen p(ToQColor(pen->color));
    p.setWidthF(pen->width);
    p.setStyle(ToQt(pen->style));
    // Dashes keep their look at any width; solid lines end round as the platform's pens do.
    p.setCapStyle(pen->style == ui::DrawStyle::Solid ? Qt::RoundCap : Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

// An absent fill leaves the shape unfilled; otherwise the fill's style picks a hatch pattern drawn
// in its colour.
QBrush ToQBrush(const std::optional<ui::Fill>& fill) {
    if (!fill) return QBrush(Qt::NoBrush);
    return QBrush(ToQColor(fill->color), ToQt(fill->style));
}

// Far outside any page; coordinates beyond it are clamped so a runaway value cannot stall the
// rasteriser.
constexpr double kLimit = 1e8;
// NaN and infinities become 0, since they have no side to clamp to: 3e9 becomes 1e8, but -inf
// becomes 0.
double Clamp(double v) {
    return std::isfinite(v) ? std::clamp(v, -kLimit, kLimit) : 0.0;
}
QPointF Safe(ui::PointF p) {
    return {Clamp(p.x), Clamp(p.y)};
}

QString Utf8(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

constexpr double kSixteenthsPerRadian = 180.0 * 16.0 / std::numbers::pi;

// The box is built from the centre and the radii, and each coordinate and size is clamped on its
// own.
void PaintEllipse(QPainter& p, const ui::EllipseItem& e) {
    const QRectF box(Clamp(e.center.x - e.radiusX), Clamp(e.center.y - e.radiusY), Clamp(2 * e.radiusX),
                     Clamp(2 * e.radiusY));
    p.setPen(ToQPen(e.outline));
    p.setBrush(ToQBrush(e.fill));
    // Without an arc start, the whole ellipse is outlined and filled.
    if (!e.arcStart) {
        p.drawEllipse(box);
        return;
    }
    // A missing arc end counts as angle 0.
    double start = *e.arcStart, end = e.arcEnd.value_or(0);
    double span = end - start;
    while (span <= 0) span += 2 * std::numbers::pi;
    const double startDeg = start * 180 / std::numbers::pi, spanDeg = span * 180 / std::numbers::pi;
    // With neither radius line, drawArc strokes only the curve with the pen set above; the brush
    // is not used.
    if (!e.pieStart && !e.pieEnd) {
        p.drawArc(box, int(std::lround(start * kSixteenthsPerRadian)),
                  int(std::lround(span * kSixteenthsPerRadian)));
        return;
    }
    // With a radius line the shape is built as a path. pieStart begins the path at the centre, so
    // the first radius is drawn; otherwise the path begins on the arc itself.
    QPainterPath path;
    if (e.pieStart) {
        path.moveTo(box.center());
        path.arcTo(box, startDeg, spanDeg);
    } else {
        path.arcMoveTo(box, startDeg);
        path.arcTo(box, startDeg, spanDeg);
    }
    // pieEnd draws the closing radius back to the centre. The path is filled only when a fill is
    // given, then stroked with the outline pen.
    if (e.pieEnd) path.lineTo(box.center());
    if (e.fill) p.fillPath(path, ToQBrush(e.fill));
    p.strokePath(path, ToQPen(e.outline));
}

// `at` is the text's top-left corner. The baseline lies one ascent below it, and the optional
// background covers the text's advance width and one line height from that corner.
void PaintText(QPainter& p, const ui::TextItem& t) {
    const QFont font = CanvasFont(t.font);
    const QFontMetricsF fm(font);
    const QString text = Utf8(t.text);
    const QPointF at = Safe(t.at);
    if (t.background)
        p.fillRect(QRectF(at, QSizeF(fm.horizontalAdvance(text), fm.height())), ToQColor(*t.background));
    p.setFont(font);
    p.setPen(ToQColor(t.color));
    p.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
}

void PaintImage(QPainter& p, const ui::ImageItem& item) {
    if (item.picture.IsEmpty()) return;
    const std::filesystem::path& file = item.picture.file;
    // The image is decoded through the shared cache under the variant "file", so repaints of an
    // unchanged file skip decoding.
    const QImage image = DecodedImage(file, "file", [&file] { return QImage(QString::fromStdString(file.string())); });
    if (image.isNull()) return;  // a file gone or not decodable since it was loaded shows nothing
    // The image is scaled into the item's clamped width and height, whatever its own pixel size.
    p.drawImage(QRectF(Safe(item.topLeft), QSizeF(Clamp(item.width), Clamp(item.height))), image);
}

}  // namespace

// Names are matched case-insensitively by substring. The mono test comes first, and "serif" counts
// only without "sans", so "MS Sans Serif" maps to Liberation Sans.
QString FontFamilyFor(const std::string& name) {
    const QString n = Utf8(name).toLower();
    if (n.contains("courier") || n.contains("mono")) return QStringLiteral("Liberation Mono");
    if (n.contains("times") || n.contains("roman") || n.contains("antiqua") ||
        (n.contains("serif") && !n.contains("sans")))
        return QStringLiteral("Liberation Serif");
    return QStringLiteral("Liberation Sans");
}

QFont CanvasFont(const ui::FontSpec& spec) {
    QFont f(FontFamilyFor(spec.name));
    // Pixel size is points × 20, at least 1. A 10-point font gets pixel size 200, which the
    // painter's twip scale then maps to device pixels.
    f.setPixelSize(std::max(1, int(std::lround(spec.size * 20))));
    // A name containing "black" is drawn bold even when the spec is not bold.
    f.setBold(spec.bold || Utf8(spec.name).contains("black", Qt::CaseInsensitive));
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setStrikeOut(spec.strikethrough);
    // Glyph outlines as designed: measuring and drawing then agree at every scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Kerning is off too, so a width does not depend on neighbouring letter pairs.
    f.setKerning(false);
    return f;
}

// Items are painted in list order, so later ones cover earlier ones. save/restore keeps the scale
// and render hints from reaching the caller's painter.
void PaintDisplayList(QPainter& p, const ui::DisplayList& items, double pixelsPerTwip) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // One scale across and down maps twips to device pixels: at 1/15, a 1440-twip line becomes 96
    // pixels.
    p.scale(pixelsPerTwip, pixelsPerTwip);
    for (const ui::DrawItem& item : items) {
        if (auto* l = std::get_if<ui::LineItem>(&item)) {
            p.setPen(ToQPen(l->pen));
            p.drawLine(Safe(l->from), Safe(l->to));
        } else if (auto* r = std::get_if<ui::RectItem>(&item)) {
            p.setPen(ToQPen(r->outline));
            p.setBrush(ToQBrush(r->fill));
            // normalized() lets the two corners be given in either order.
            p.drawRect(QRectF(Safe(r->corner1), Safe(r->corner2)).normalized());
        } else if (auto* e = std::get_if<ui::EllipseItem>(&item)) {
            PaintEllipse(p, *e);
        } else if (auto* poly = std::get_if<ui::PolygonItem>(&item)) {
            QPolygonF points;
            points.reserve(qsizetype(poly->points.size()));
            for (ui::PointF q : poly->points) points << Safe(q);
            p.setPen(ToQPen(poly->outline));
            p.setBrush(ToQBrush(poly->fill));
            // windingFill decides whether the overlapping parts of a self-crossing polygon stay
            // filled (winding) or alternate (odd-even).
            p.drawPolygon(points, poly->windingFill ? Qt::WindingFill : Qt::OddEvenFill);
        } else if (auto* pt = std::get_if<ui::PointItem>(&item)) {
            // A point is a filled square of its size, at least 1 twip across, centred on `at`.
            // Size 0 gives a square from at - 0.5 to at + 0.5.
            const double half = std::max(pt->size, 1.0) / 2;
            p.fillRect(QRectF(Clamp(pt->at.x - half), Clamp(pt->at.y - half), 2 * half, 2 * half),
                       ToQColor(pt->color));
        } else if (auto* t = std::get_if<ui::TextItem>(&item)) {
            PaintText(p, *t);
        } else if (auto* img = std::get_if<ui::ImageItem>(&item)) {
            PaintImage(p, *img);
        }
    }
    p.restore();
}

void PaintCanvas(QPainter& p, const ui::Canvas& canvas, double pixelsPerTwip) {
    // The background is filled before PaintDisplayList applies its scale, so the device size in
    // twips is multiplied by pixelsPerTwip here.
    p.fillRect(QRectF(0, 0, canvas.DeviceWidth() * pixelsPerTwip, canvas.DeviceHeight() * pixelsPerTwip),
               ToQColor(canvas.BackColor()));
    PaintDisplayList(p, canvas.Items(), pixelsPerTwip);
}

// The cache is shared by the whole process. The key joins the path and the variant, so one file
// decoded two ways is kept twice, and a hit needs the current size and change time to equal the
// stored ones.
QImage DecodedImage(const std::filesystem::path& file, const std::string& variant,
                    const std::function<QImage()>& decode) {
    struct Kept {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type changed;
        QImage image;
    };
    // The screens show a few dozen pictures; a bound keeps a long session from holding every
    // picture it ever showed.
    static std::unordered_map<std::string, Kept> kept;
    constexpr std::size_t kMostKept = 256;

    std::error_code sizeError, timeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    const auto changed = std::filesystem::last_write_time(file, timeError);
    // A file that cannot be looked at is decoded as it stands (and gives what it gives).
    if (sizeError || timeError) return decode();
    const std::string key = file.string() + '\n' + variant;
    // A stale entry is not removed here; the assignment below overwrites it.
    if (auto it = kept.find(key); it != kept.end() && it->second.size == size && it->second.changed == changed)
        return it->second.image;
    // At 256 entries the whole cache is emptied rather than one entry evicted, and it fills again
    // as pictures are painted.
    if (kept.size() >= kMostKept) kept.clear();
    QImage image = decode();
    // A null result is kept too, so a file that fails to decode is not tried again until its size
    // or time changes.
    kept[key] = Kept{size, changed, image};
    return image;
}

QImage RenderCanvasImage(const ui::Canvas& canvas) {
    const ui::PixelSize size = ui::ImageSizeOf(canvas);
    // RGB32 has no alpha, and PaintCanvas covers every pixel with the background before any item
    // is drawn.
    QImage image(size.width, size.height, QImage::Format_RGB32);
    // 3780 dots per metre is about 96 dots per inch.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter p(&image);
    // The factor is the reciprocal of twips per pixel: 15 twips per pixel gives 1/15.
    PaintCanvas(p, canvas, 1.0 / canvas.TwipsPerPixel());
    p.end();
    return image;
}

// This uses the same CanvasFont as painting, so its widths and heights come out in twips.
double QtTextMetrics::Width(const ui::FontSpec& font, std::string_view utf8) const {
    return QFontMetricsF(CanvasFont(font))
        .horizontalAdvance(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

double QtTextMetrics::LineHeight(const ui::FontSpec& font) const {
    return QFontMetricsF(CanvasFont(font)).height();
}

// Each scan line is read through its own pointer. The mask drops the top byte and leaves 0xRRGGBB
// in each pixel, row by row.
ui::RasterImage QtCanvasRasterizer::Render(const ui::Canvas& canvas) const {
    const QImage image = RenderCanvasImage(canvas);
    ui::RasterImage out;
    out.width = image.width();
    out.height = image.height();
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < out.width; ++x)
            out.pixels[size_t(y) * size_t(out.width) + size_t(x)] = row[x] & 0xFFFFFF;
    }
    return out;
}

}  // namespace tmm::qt
