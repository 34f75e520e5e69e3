#pragma once
// The drawing surface that picture boxes and the printer share.
//
// A Canvas keeps the drawing state the program sets (user scale, current position, pen, fill,
// font, colours) and records every drawing operation as an item of a display list, in device
// units: twips from the top-left corner of the drawable area, y growing downwards. The Qt backend
// replays the list onto a widget, a printer page, a PDF or a bitmap (src/qt/qt_canvas_painter.h);
// tests read it directly.
//
// Coordinates the program passes are in the user scale:
//   Scale(x1, y1, x2, y2)      x1,y1 is the top-left corner, x2,y2 the bottom-right corner; a
//                              scale with y1 > y2 makes y grow upwards (page inches: 0,11 - 8.5,0)
//   ScaleLeft/Top/Width/Height the same as four properties; setting one makes the mode User
//   ScaleMode                  Twips (default), Points, Pixels, Inches, Millimeters, Centimeters:
//                              origin at the top-left, width and height the drawable area's size
// Lengths (TextWidth/TextHeight, PaintPicture's width and height) are magnitudes in user units.
//
// Typical use (a screen drawing a graph in page inches):
//   canvas.Cls();
//   canvas.Scale(0, 11, 8.5, 0);
//   canvas.SetDrawWidth(2);
//   canvas.Line(1, 9.75, 8, 5.75, std::nullopt, ui::LineShape::Box);
//   canvas.SetFontName("Times New Roman"); canvas.SetFontSize(14);
//   canvas.SetCurrentX(1.25); canvas.SetCurrentY(10.55);
//   canvas.Print("title");                 // top-left of the text at the current position
//
// Backends: a canvas measures text with HeadlessTextMetrics until it is given the Qt backend's
// metrics (qt::QtTextMetrics); a widget paints it with qt::PaintCanvas(painter, canvas, 1 / 15.0);
// SavePicture (ui/bitmap_file.h) takes qt::QtCanvasRasterizer; the printer (ui/printer.h) takes
// qt::QtPrintDevice for a real printer or a PDF file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/constants.h"
#include "ui/font.h"
#include "ui/picture.h"

namespace tmm::ui {

enum class ScaleMode {
    User = 0,
    Twips = 1,
    Points = 2,
    Pixels = 3,
    Inches = 5,
    Millimeters = 6,
    Centimeters = 7
};

// Pen styles by the platform's numbers (DrawStyle).
enum class DrawStyle {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Transparent = 5,
    InsideSolid = 6
};

// Fill styles by the platform's numbers (FillStyle); Transparent is the default.
enum class FillStyle {
    Solid = 0,
    Transparent = 1,
    HorizontalLine = 2,
    VerticalLine = 3,
    UpwardDiagonal = 4,
    DownwardDiagonal = 5,
    Cross = 6,
    DiagonalCross = 7
};

enum class LineShape { Line, Box, FilledBox };  // Line, Line ... B, Line ... BF

// The canvas's own name for the font: Canvas has a Font() property of its own.
using FontSpec = Font;

// Text measurement in twips. The headless one approximates; the Qt one measures with the fonts
// the screen and the printer use.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual double Width(const FontSpec& font, std::string_view utf8) const = 0;
    virtual double LineHeight(const FontSpec& font) const = 0;
    // The width of an average character, which print columns are measured in: as the fonts the
    // printouts were laid out with define it, the widths of the blank and the lower-case letters
    // weighted by how often each occurs in English text (a font's own stored average may be
    // computed over all its glyphs and come out far wider).
    double AverageCharWidth(const FontSpec& font) const;
};

// Deterministic approximation from character classes, good enough for layout decisions in tests:
// a line is 1.15 em high; widths are fixed fractions of an em per character class (all 0.6 em
// for the fixed-pitch fonts).
class HeadlessTextMetrics final : public TextMetrics {
public:
    double Width(const FontSpec& font, std::string_view utf8) const override;
    double LineHeight(const FontSpec& font) const override;
};

// --- Display list items (device twips, y down) ---

struct PointF {
    double x = 0, y = 0;
    bool operator==(const PointF&) const = default;
};

struct Pen {
    Color color = vbBlack;
    double width = 15;  // twips (DrawWidth pixels times the device's twips per pixel)
    DrawStyle style = DrawStyle::Solid;
    bool operator==(const Pen&) const = default;
};

struct Fill {
    Color color = vbBlack;
    FillStyle style = FillStyle::Solid;
    bool operator==(const Fill&) const = default;
};

struct LineItem {
    PointF from, to;
    Pen pen;
};

// A rectangle from one corner to the opposite one (either order).
struct RectItem {
    PointF corner1, corner2;
    std::optional<Pen> outline;
    std::optional<Fill> fill;
};

// An ellipse or an arc: centre, radii; with an arc, the angles are in radians counter-clockwise
// from the x axis as the viewer sees it, and pie sides are drawn where asked.
struct EllipseItem {
    PointF center;
    double radiusX = 0, radiusY = 0;
    std::optional<double> arcStart, arcEnd;
    bool pieStart = false, pieEnd = false;
    std::optional<Pen> outline;
    std::optional<Fill> fill;
};

struct PolygonItem {
    std::vector<PointF> points;
    std::optional<Pen> outline;
    std::optional<Fill> fill;
    bool windingFill = false;  // false: alternate (even-odd)
};

struct PointItem {
    PointF at;
    Color color = vbBlack;
    double size = 15;  // twips
};

// Text with its top-left corner at `at`.
struct TextItem {
    PointF at;
    std::string text;  // UTF-8
    FontSpec font;
    Color color = vbBlack;
    std::optional<Color> background;  // painted behind the text when the font is not transparent
};

// A raster picture file stretched into a rectangle (metafiles are played into the list instead);
// the backend decodes the file when it paints.
struct ImageItem {
    PointF topLeft;
    double width = 0, height = 0;
    Picture picture;
};

using DrawItem = std::variant<LineItem, RectItem, EllipseItem, PolygonItem, PointItem, TextItem, ImageItem>;
using DisplayList = std::vector<DrawItem>;

class Canvas {
public:
    // widthTwips/heightTwips: the drawable area; twipsPerPixel: the device's pixel (15 on screen).
    Canvas(double widthTwips = 0, double heightTwips = 0, double twipsPerPixel = 15);
    virtual ~Canvas() = default;

    // --- Device ---
    // Resizing keeps a user scale as it is (it then maps onto the new size); the other modes
    // follow the new size.
    void SetDeviceSize(double widthTwips, double heightTwips);
    double DeviceWidth() const { return deviceWidth_; }
    double DeviceHeight() const { return deviceHeight_; }
    double TwipsPerPixel() const { return twipsPerPixel_; }
    void SetTwipsPerPixel(double twips);

    void SetTextMetrics(std::shared_ptr<const TextMetrics> metrics);
    const TextMetrics& Metrics() const { return *metrics_; }

    // --- Scale ---
    void Scale(double x1, double y1, double x2, double y2);
    void Scale();  // back to twips
    ScaleMode GetScaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode mode);
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }
    void SetScaleLeft(double v);
    void SetScaleTop(double v);
    void SetScaleWidth(double v);   // 0 raises run-time error 380
    void SetScaleHeight(double v);  // 0 raises run-time error 380

    // User coordinates to device twips and back.
    PointF ToDevice(double x, double y) const;
    double ToDeviceX(double x) const;
    double ToDeviceY(double y) const;
    double FromDeviceX(double twips) const;
    double FromDeviceY(double twips) const;
    // Magnitudes of user lengths in twips and back.
    double LengthXToDevice(double length) const;
    double LengthYToDevice(double length) const;
    double LengthXFromDevice(double twips) const;
    double LengthYFromDevice(double twips) const;

    // --- Current position (user units) ---
    double CurrentX() const { return FromDeviceX(currentX_); }
    double CurrentY() const { return FromDeviceY(currentY_); }
    void SetCurrentX(double x) { currentX_ = ToDeviceX(x); }
    void SetCurrentY(double y) { currentY_ = ToDeviceY(y); }

    // --- Pen, fill, colours, font ---
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int pixels);  // below 1 draws 1 pixel wide
    DrawStyle GetDrawStyle() const { return drawStyle_; }
    void SetDrawStyle(DrawStyle style) { drawStyle_ = style; }
    FillStyle GetFillStyle() const { return fillStyle_; }
    void SetFillStyle(FillStyle style) { fillStyle_ = style; }
    Color FillColor() const { return fillColor_; }
    void SetFillColor(Color c) { fillColor_ = c; }
    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color c) { foreColor_ = c; }
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color c) { backColor_ = c; }
    bool FontTransparent() const { return fontTransparent_; }
    void SetFontTransparent(bool v) { fontTransparent_ = v; }

    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font) { font_ = font; }
    void SetFontName(std::string name) { font_.name = std::move(name); }
    void SetFontSize(double points);  // kept within 1 to 2160 points
    void SetFontBold(bool v) { font_.bold = v; }
    void SetFontItalic(bool v) { font_.italic = v; }
    void SetFontUnderline(bool v) { font_.underline = v; }
    void SetFontStrikethrough(bool v) { font_.strikethrough = v; }

    // --- Text ---
    // Magnitudes in user units; a text of several lines ('\n') is as high as its lines. A tab
    // ('\t') reaches the next stop, every half inch (720 twips) from where the text begins: Print
    // draws the runs between tabs where TextWidth measures them.
    double TextWidth(std::string_view text) const;
    double TextHeight(std::string_view text) const;
    // Prints at the current position (its top-left corner). With a line end the position goes
    // back to the left edge and one line of the current font down the page; without one it stays
    // on the line just after the text. '\n' inside the text starts a new line ('\r' is dropped).
    void Print(std::string_view text, bool lineEnd = true);
    // Moves to print column `column` (1 at the left edge, one average character width each); a
    // column already passed is taken on the next line.
    void Tab(int column);

    // --- Shapes (user units) ---
    // color: the line's colour, or the fore colour when none. Box outlines with the pen and fills
    // with FillStyle/FillColor; FilledBox fills with the line's colour. The current position moves
    // to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, std::optional<Color> color = std::nullopt,
              LineShape shape = LineShape::Line);
    // From the current position to (x2, y2): "Line -(x2, y2)".
    void LineTo(double x2, double y2, std::optional<Color> color = std::nullopt,
                LineShape shape = LineShape::Line);
    // radius in horizontal user units (vertical when aspect > 1); arcs take start/end angles in
    // radians, a negative angle also draws the radius to that end (a pie). Fills with
    // FillStyle/FillColor. The current position moves to the centre.
    void Circle(double x, double y, double radius, std::optional<Color> color = std::nullopt,
                std::optional<double> start = std::nullopt, std::optional<double> end = std::nullopt,
                double aspect = 1.0);
    void PSet(double x, double y, std::optional<Color> color = std::nullopt);
    // Clears the drawing; the current position goes to (0, 0) of the user scale.
    void Cls();

    // Paints a picture with its top-left corner at (x, y), width and height as lengths in user
    // units measured right and down the page whatever the scale's direction (the natural size
    // when not given). A placeable metafile is played into the display list; a raster picture is
    // one item. An empty picture raises run-time error 481.
    void PaintPicture(const Picture& picture, double x, double y, std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt);

    // --- Display list ---
    const DisplayList& Items() const { return items_; }
    // Appends an item in device units (used by the metafile player).
    void Append(DrawItem item) { items_.push_back(std::move(item)); }
    // The pen the next line would use (device units).
    Pen CurrentPen(std::optional<Color> color = std::nullopt) const;

protected:
    DisplayList& MutableItems() { return items_; }
    // Resets the position to the top-left, keeping every other setting (a printer's new page).
    void ResetPosition() { currentX_ = currentY_ = 0; }

private:
    double UnitTwips(ScaleMode mode) const;
    void ApplyModeExtent();
    std::optional<Fill> CurrentFill() const;
    void PrintLine(std::string_view line);
    void NewLine();

    double deviceWidth_, deviceHeight_, twipsPerPixel_;
    std::shared_ptr<const TextMetrics> metrics_;
    ScaleMode scaleMode_ = ScaleMode::Twips;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
    double currentX_ = 0, currentY_ = 0;  // device twips
    int drawWidth_ = 1;
    DrawStyle drawStyle_ = DrawStyle::Solid;
    FillStyle fillStyle_ = FillStyle::Transparent;
    Color fillColor_ = vbBlack;
    Color foreColor_ = vbBlack;
    Color backColor_ = vbWhite;
    bool fontTransparent_ = true;
    FontSpec font_;
    DisplayList items_;
};

}  // namespace tmm::ui
