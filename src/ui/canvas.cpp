/*
 * Turns each drawing call, given in user units, into a display-list item in device twips, and
 * keeps the drawing state those items are made from. The scale (left, top, width, height) is
 * either worked out from the device size and the mode's unit by ApplyModeExtent, or set directly,
 * which switches the mode to User. Every To/From conversion divides by that scale or by the device
 * size. Text is measured through the shared TextMetrics (headless until replaced), and TextWidth,
 * Print and Tab all use the same metrics and tab layout, so drawn runs land where they were
 * measured. The current position is kept in device twips and moved by prints and shapes.
 */
#include "ui/canvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "runtime/errors.h"
#include "ui/metafile.h"

namespace tmm::ui {

namespace {

// Run-time error numbers: 380 for a value a property cannot take, 481 for a picture with nothing
// in it.
constexpr int kInvalidPropertyValue = 380;
constexpr int kInvalidPicture = 481;

[[noreturn]] void InvalidProperty() {
    throw rt::RuntimeError(kInvalidPropertyValue, "Invalid property value");
}

// Only the headless metrics use this: a name containing "courier" or "mono" in any letter case
// counts as fixed pitch.
bool IsFixedPitch(const std::string& name) {
    std::string lower;
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("courier") != std::string::npos || lower.find("mono") != std::string::npos;
}

// Fraction of an em for one character; UTF-8 continuation bytes count nothing.
double CharEm(unsigned char c) {
    if ((c & 0xC0) == 0x80) return 0;
    if (c == ' ') return 0.25;
    if (c >= '0' && c <= '9') return 0.5;
    if (c >= 'A' && c <= 'Z') return (c == 'I') ? 0.3 : (c == 'M' || c == 'W') ? 0.85 : 0.65;
    if (c >= 'a' && c <= 'z')
        return (c == 'i' || c == 'l' || c == 'j') ? 0.25 : (c == 'm' || c == 'w') ? 0.75 : 0.48;
    // A lead byte of a multi-byte character stands for the whole character, so any non-ASCII
    // character is 0.5 em.
    if (c >= 0x80) return 0.5;
    // Punctuation, symbols and control characters.
    return 0.33;
}

}  // namespace

// --- Headless metrics ---

double HeadlessTextMetrics::Width(const FontSpec& font, std::string_view utf8) const {
    // There are 20 twips to a point, so a 12-point em is 240 twips. Example: "Hi" in a
    // proportional 12-point font is 0.65 + 0.25 = 0.9 em, or 216 twips; in bold it is 226.8 twips.
    const double em = font.size * 20;
    double sum = 0;
    bool fixed = IsFixedPitch(font.name);
    for (unsigned char c : utf8) {
        // Continuation bytes are skipped here too, so a multi-byte character counts once in a
        // fixed-pitch font.
        if ((c & 0xC0) == 0x80) continue;
        sum += fixed ? 0.6 : CharEm(c);
    }
    return sum * em * (font.bold && !fixed ? 1.05 : 1.0);
}

double HeadlessTextMetrics::LineHeight(const FontSpec& font) const {
    // Example: a 12-point font's line is 240 × 1.15 = 276 twips.
    return font.size * 20 * 1.15;
}

double TextMetrics::AverageCharWidth(const FontSpec& font) const {
    // Occurrences per thousand characters of English text: a to z, then the blank.
    static constexpr int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6,  35, 20, 56,
                                         56, 17, 4,  49, 56,  71, 31, 10, 18, 3,  18, 2,  166};
    // The 27 weights add up to exactly 1000, so dividing by 1000 gives a weighted mean. Each
    // character is measured alone through the virtual Width, so the metrics in use decide the
    // result: for a fixed-pitch headless font it is exactly 0.6 em.
    double sum = 0;
    for (int i = 0; i < 27; ++i) {
        // Index 26 is the blank.
        const char c = i < 26 ? static_cast<char>('a' + i) : ' ';
        sum += kWeights[i] * Width(font, std::string_view(&c, 1));
    }
    return sum / 1000;
}

// --- Canvas ---

Canvas::Canvas(double widthTwips, double heightTwips, double twipsPerPixel)
    : deviceWidth_(widthTwips),
      deviceHeight_(heightTwips),
      twipsPerPixel_(twipsPerPixel > 0 ? twipsPerPixel : 15),
      metrics_(std::make_shared<HeadlessTextMetrics>()) {
    // The mode starts as Twips, so the scale starts at 0,0 and spans the device size in twips.
    ApplyModeExtent();
}

void Canvas::SetDeviceSize(double widthTwips, double heightTwips) {
    // A negative size is stored as 0; ApplyModeExtent and the From conversions handle 0 without
    // dividing by it.
    deviceWidth_ = std::max(0.0, widthTwips);
    deviceHeight_ = std::max(0.0, heightTwips);
    // A User scale keeps its numbers, so the same coordinates stretch onto the new size.
    if (scaleMode_ != ScaleMode::User) ApplyModeExtent();
}

void Canvas::SetTwipsPerPixel(double twips) {
    // The negated test also rejects NaN, which fails every comparison.
    if (!(twips > 0)) InvalidProperty();
    twipsPerPixel_ = twips;
    // Pixels is the only mode whose unit depends on this value.
    if (scaleMode_ == ScaleMode::Pixels) ApplyModeExtent();
}

void Canvas::SetTextMetrics(std::shared_ptr<const TextMetrics> metrics) {
    // A null pointer is ignored and the previous metrics stay.
    if (metrics) metrics_ = std::move(metrics);
}

// Twips for one unit of the mode; for example, Millimeters gives 1440 / 25.4 ≈ 56.69.
double Canvas::UnitTwips(ScaleMode mode) const {
    switch (mode) {
        case ScaleMode::Points:
            return 20;
        case ScaleMode::Pixels:
            return twipsPerPixel_;
        case ScaleMode::Inches:
            return 1440;
        case ScaleMode::Millimeters:
            return 1440 / 25.4;
        case ScaleMode::Centimeters:
            return 1440 / 2.54;
        case ScaleMode::Twips:
        case ScaleMode::User:
            break;
    }
    return 1;
}

void Canvas::ApplyModeExtent() {
    const double unit = UnitTwips(scaleMode_);
    // Example: a 9000 × 6000 twip device in Inches gets a scale 6.25 wide and about 4.17 high.
    scaleLeft_ = scaleTop_ = 0;
    // A drawable area of no size still gets a usable scale, so nothing divides by zero.
    scaleWidth_ = (deviceWidth_ > 0 ? deviceWidth_ : 1) / unit;
    scaleHeight_ = (deviceHeight_ > 0 ? deviceHeight_ : 1) / unit;
}

void Canvas::Scale(double x1, double y1, double x2, double y2) {
    // A zero or non-finite extent is rejected. A negative one is allowed and flips that axis:
    // Scale(0, 11, 8.5, 0) gives a height of −11.
    if (x2 == x1 || y2 == y1 || !std::isfinite(x2 - x1) || !std::isfinite(y2 - y1)) InvalidProperty();
    scaleMode_ = ScaleMode::User;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
}

void Canvas::Scale() {
    SetScaleMode(ScaleMode::Twips);
}

void Canvas::SetScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    // Switching to User keeps the scale values as they are.
    if (mode != ScaleMode::User) ApplyModeExtent();
}

void Canvas::SetScaleLeft(double v) {
    if (!std::isfinite(v)) InvalidProperty();
    scaleLeft_ = v;
    // Only this edge changes; the other three scale values stay, and nothing is recomputed from
    // the device size.
    scaleMode_ = ScaleMode::User;
}

void Canvas::SetScaleTop(double v) {
    if (!std::isfinite(v)) InvalidProperty();
    scaleTop_ = v;
    scaleMode_ = ScaleMode::User;
}

void Canvas::SetScaleWidth(double v) {
    // A negative width is accepted and makes x grow to the left.
    if (v == 0 || !std::isfinite(v)) InvalidProperty();
    scaleWidth_ = v;
    scaleMode_ = ScaleMode::User;
}

void Canvas::SetScaleHeight(double v) {
    if (v == 0 || !std::isfinite(v)) InvalidProperty();
    scaleHeight_ = v;
    scaleMode_ = ScaleMode::User;
}

double Canvas::ToDeviceX(double x) const {
    // No zero check is needed, because the setters reject a zero extent and ApplyModeExtent uses
    // at least one twip. Example: with Scale(0, 11, 8.5, 0) on a 15840-twip-high device,
    // ToDeviceY(10) = (10 − 11) × 15840 / −11 = 1440.
    return (x - scaleLeft_) * deviceWidth_ / scaleWidth_;
}
double Canvas::ToDeviceY(double y) const {
    return (y - scaleTop_) * deviceHeight_ / scaleHeight_;
}
PointF Canvas::ToDevice(double x, double y) const {
    return {ToDeviceX(x), ToDeviceY(y)};
}

double Canvas::FromDeviceX(double twips) const {
    // A device of no width maps every twip to scaleLeft_ instead of dividing by zero.
    return deviceWidth_ > 0 ? scaleLeft_ + twips * scaleWidth_ / deviceWidth_ : scaleLeft_;
}
double Canvas::FromDeviceY(double twips) const {
    return deviceHeight_ > 0 ? scaleTop_ + twips * scaleHeight_ / deviceHeight_ : scaleTop_;
}

double Canvas::LengthXToDevice(double length) const {
    // The magnitude is taken because a flipped scale has a negative extent.
    return std::abs(length * deviceWidth_ / scaleWidth_);
}
double Canvas::LengthYToDevice(double length) const {
    return std::abs(length * deviceHeight_ / scaleHeight_);
}
double Canvas::LengthXFromDevice(double twips) const {
    return deviceWidth_ > 0 ? std::abs(twips * scaleWidth_ / deviceWidth_) : 0;
}
double Canvas::LengthYFromDevice(double twips) const {
    return deviceHeight_ > 0 ? std::abs(twips * scaleHeight_ / deviceHeight_) : 0;
}

// Widths and sizes computed from data (a log's line width divided down, a zoomed font size) may
// come out below what a device can draw; they draw at the smallest size instead of failing.
void Canvas::SetDrawWidth(int pixels) {
    // Values of 0 or below draw 1 pixel wide, and the width is capped at 32767.
    drawWidth_ = std::clamp(pixels, 1, 32767);
}

void Canvas::SetFontSize(double points) {
    // NaN is rejected explicitly because std::clamp would pass it through. Infinities clamp to 1
    // or 2160.
    if (std::isnan(points)) InvalidProperty();
    font_.size = std::clamp(points, 1.0, 2160.0);
}

Pen Canvas::CurrentPen(std::optional<Color> color) const {
    // Example: DrawWidth 2 at 15 twips per pixel gives a 30-twip pen.
    return Pen{color.value_or(foreColor_), drawWidth_ * twipsPerPixel_, drawStyle_};
}

std::optional<Fill> Canvas::CurrentFill() const {
    // A Transparent fill style gives no fill, so shapes are only outlined.
    if (fillStyle_ == FillStyle::Transparent) return std::nullopt;
    return Fill{fillColor_, fillStyle_};
}

// --- Text ---

namespace {

// A tab moves on to the next stop, every half inch from where the text began, as the documents'
// own tabs do; the painter never sees one.
constexpr double kTabStopTwips = 720;

double NextTabStop(double offset) {
    // The 1e-9 makes an offset on a stop, or a rounding hair below it, move on to the following
    // stop: 0 and 700 go to 720, and 720 goes to 1440.
    return (std::floor(offset / kTabStopTwips + 1e-9) + 1) * kTabStopTwips;
}

// Calls `piece(text, offset)` for each run of `line` between tabs, with its offset from the line's
// start; returns the width of the whole line.
template <class Piece>
double LayOutTabs(const TextMetrics& metrics, const FontSpec& font, std::string_view line, Piece piece) {
    double offset = 0;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        const std::string_view run = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        // An empty run (a leading tab or two tabs in a row) draws nothing but still advances to
        // the next stop.
        if (!run.empty()) {
            piece(run, offset);
            offset += metrics.Width(font, run);
        }
        // The width includes the advance of a trailing tab: "a\t" measures out to the 720-twip
        // stop.
        if (tab == std::string_view::npos) return offset;
        offset = NextTabStop(offset);
        start = tab + 1;
    }
}

}  // namespace

double Canvas::TextWidth(std::string_view text) const {
    double widest = 0;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string line(
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        // '\r' is dropped as Print drops it, so CRLF text measures the same as LF text.
        std::erase(line, '\r');
        // The piece callback does nothing here; only the line's width is needed.
        widest = std::max(widest, LayOutTabs(*metrics_, font_, line, [](std::string_view, double) {}));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return LengthXFromDevice(widest);
}

double Canvas::TextHeight(std::string_view text) const {
    // The line count is the number of newlines plus one, so "" is one line high and a trailing
    // '\n' adds a line.
    const double lines = 1 + static_cast<double>(std::count(text.begin(), text.end(), '\n'));
    return LengthYFromDevice(lines * metrics_->LineHeight(font_));
}

void Canvas::PrintLine(std::string_view line) {
    std::string text(line);
    std::erase(text, '\r');
    // A line that is empty once '\r' is dropped draws nothing and leaves the position where it
    // was.
    if (text.empty()) return;
    // The starting x is captured so that tab stops count from where this text began, not from the
    // canvas's left edge.
    const double left = currentX_;
    // The position ends after the whole line, including the advance of a trailing tab.
    currentX_ += LayOutTabs(*metrics_, font_, text, [&](std::string_view run, double offset) {
        TextItem item{{left + offset, currentY_}, std::string(run), font_, foreColor_, std::nullopt};
        // FontTransparent starts true, so by default no background is painted.
        if (!fontTransparent_) item.background = backColor_;
        items_.push_back(std::move(item));
    });
}

void Canvas::NewLine() {
    // This is device x 0, the drawable area's left edge, whatever the user scale's left is.
    currentX_ = 0;
    currentY_ += metrics_->LineHeight(font_);
}

void Canvas::Print(std::string_view text, bool lineEnd) {
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) break;
        PrintLine(text.substr(start, nl - start));
        NewLine();
        start = nl + 1;
    }
    // The last segment may be empty; with lineEnd set, Print("a\n") ends two lines down.
    PrintLine(text.substr(start));
    if (lineEnd) NewLine();
}

void Canvas::Tab(int column) {
    // The target is in device twips from the left edge. Column 1, and any column below it, is 0;
    // column 11 with a 120-twip average character is 1200.
    const double target = std::max(0, column - 1) * metrics_->AverageCharWidth(font_);
    // The small tolerance keeps a position already at the target from starting a new line.
    if (currentX_ > target + 1e-9) NewLine();
    currentX_ = target;
}

// --- Shapes ---

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<Color> color, LineShape shape) {
    const PointF a = ToDevice(x1, y1);
    const PointF b = ToDevice(x2, y2);
    const Pen pen = CurrentPen(color);
    switch (shape) {
        case LineShape::Line:
            // A Transparent draw style draws nothing for a plain line, but the position still
            // moves.
            if (pen.style != DrawStyle::Transparent) items_.push_back(LineItem{a, b, pen});
            break;
        case LineShape::Box: {
            RectItem r{a, b, std::nullopt, CurrentFill()};
            if (pen.style != DrawStyle::Transparent) r.outline = pen;
            items_.push_back(std::move(r));
            break;
        }
        case LineShape::FilledBox: {
            // FilledBox ignores FillStyle and FillColor. Its outline is solid in the line's colour
            // whatever the draw style, except Transparent, which leaves it out.
            RectItem r{a, b, std::nullopt, Fill{pen.color, FillStyle::Solid}};
            if (pen.style != DrawStyle::Transparent) r.outline = Pen{pen.color, pen.width, DrawStyle::Solid};
            items_.push_back(std::move(r));
            break;
        }
    }
    // b is already in device twips, which is what the current position holds.
    currentX_ = b.x;
    currentY_ = b.y;
}

void Canvas::LineTo(double x2, double y2, std::optional<Color> color, LineShape shape) {
    // The current position is converted to user units and back again inside Line.
    Line(CurrentX(), CurrentY(), x2, y2, color, shape);
}

void Canvas::Circle(double x, double y, double radius, std::optional<Color> color,
                    std::optional<double> start, std::optional<double> end, double aspect) {
    // The aspect must be positive and finite. A negative radius is allowed because only its
    // magnitude is used.
    if (!(aspect > 0) || !std::isfinite(aspect) || !std::isfinite(radius)) InvalidProperty();
    EllipseItem e;
    e.center = ToDevice(x, y);
    // The radius is measured along the longer axis, in that axis' user units.
    if (aspect <= 1) {
        e.radiusX = LengthXToDevice(radius);
        e.radiusY = e.radiusX * aspect;
    } else {
        e.radiusY = LengthYToDevice(radius);
        e.radiusX = e.radiusY / aspect;
    }
    // The shape becomes an arc as soon as one angle is given; the missing one reads as 0. The sign
    // goes into the pie flags: start −0.5 gives arcStart 0.5 with a pie side.
    if (start || end) {
        const double s = start.value_or(0), t = end.value_or(0);
        e.pieStart = s < 0;
        e.pieEnd = t < 0;
        e.arcStart = std::abs(s);
        e.arcEnd = std::abs(t);
    }
    const Pen pen = CurrentPen(color);
    if (pen.style != DrawStyle::Transparent) e.outline = pen;
    // A full ellipse or a pie is filled; a plain arc never is.
    if (!e.arcStart || e.pieStart || e.pieEnd) e.fill = CurrentFill();
    items_.push_back(std::move(e));
    currentX_ = ToDeviceX(x);
    currentY_ = ToDeviceY(y);
}

void Canvas::PSet(double x, double y, std::optional<Color> color) {
    const PointF p = ToDevice(x, y);
    items_.push_back(PointItem{p, color.value_or(foreColor_), drawWidth_ * twipsPerPixel_});
    currentX_ = p.x;
    currentY_ = p.y;
}

void Canvas::Cls() {
    items_.clear();
    // This is the user origin, which is not always the top-left: with Scale(0, 11, 8.5, 0), user y
    // 0 maps to the bottom edge.
    currentX_ = ToDeviceX(0);
    currentY_ = ToDeviceY(0);
}

void Canvas::PaintPicture(const Picture& picture, double x, double y, std::optional<double> width,
                          std::optional<double> height) {
    if (picture.IsEmpty()) throw rt::RuntimeError(kInvalidPicture, "Invalid picture");
    const std::optional<std::vector<unsigned char>> metafile = ReadPlaceableMetafile(picture.file);
    // The picture's own size is the default; a metafile replaces it with its own natural size when
    // it reports one.
    double naturalWidth = picture.WidthTwips(), naturalHeight = picture.HeightTwips();
    if (metafile) {
        if (auto size = MetafileNaturalSize(*metafile)) naturalWidth = size->x, naturalHeight = size->y;
    }
    const PointF at = ToDevice(x, y);
    // A given length is a user length taken as a magnitude; a missing one is the natural size,
    // already in twips.
    const double w = width ? LengthXToDevice(*width) : naturalWidth;
    const double h = height ? LengthYToDevice(*height) : naturalHeight;
    // The check comes after conversion, so coordinates that overflow to infinity also raise 380.
    if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(at.x) || !std::isfinite(at.y))
        InvalidProperty();
    if (metafile) {
        // The metafile and this canvas go to PlayMetafile, so no item is appended here.
        // PaintPicture leaves the current position unchanged on both paths.
        PlayMetafile(*metafile, *this, at, w, h);
    } else {
        items_.push_back(ImageItem{at, w, h, picture});
    }
}

}  // namespace tmm::ui
