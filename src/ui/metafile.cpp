/*
 * Plays a placeable Windows metafile's drawing records onto a Canvas, and reads such files and
 * their natural size. PlayMetafile passes over the optional placeable header, taking its bounding
 * box as the first window. It then checks the standard header and walks the records by their
 * word-counted size, handing each record's parameters to a Player through Params. Player holds the
 * state the records change: window origin and extent, fill mode, an object table with free slots,
 * and the selected pen and brush. It turns shape records into canvas items mapped from the window
 * onto the target rectangle. ReadPlaceableMetafile and MetafileNaturalSize look only at the
 * placeable header.
 */
#include "ui/metafile.h"

#include "runtime/errors.h"
#include "runtime/files.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace tmm::ui {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
// The placeable header keeps its bounding box as signed 16-bit left, top, right and bottom at byte
// offsets 6, 8, 10 and 12, and its units per inch at 14.
constexpr std::size_t kPlaceableSize = 22;
// The standard header follows; its second word must read 9, its own length in 16-bit words (9 × 2
// = 18 bytes).
constexpr std::size_t kHeaderSize = 18;

// Record functions the player understands.
enum : std::uint16_t {
    kEof = 0x0000,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetPolyFillMode = 0x0106,
    kCreatePen = 0x02FA,
    kCreateBrush = 0x02FC,
    kSelectObject = 0x012D,
    kDeleteObject = 0x01F0,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kPolygon = 0x0324,
};

constexpr std::uint16_t kPenNull = 5;
constexpr std::uint16_t kBrushSolid = 0;
constexpr std::uint16_t kBrushNull = 1;
constexpr std::uint16_t kBrushHatched = 2;

// Little-endian: bytes 0x34 0x12 read as 0x1234. The caller must keep at+1 (at+3 for U32) inside
// b.
std::uint16_t U16(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint32_t>(U16(b, at)) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

struct GdiPen {
    bool visible = true;
    Color color = vbBlack;
    int width = 0;  // logical units; 0 is one device pixel
    DrawStyle style = DrawStyle::Solid;
};

struct GdiBrush {
    bool visible = true;
    Color color = vbWhite;
    FillStyle style = FillStyle::Solid;
};

using GdiObject = std::variant<std::monostate, GdiPen, GdiBrush>;

// The parameters of one record, read with bounds checks.
class Params {
public:
    explicit Params(std::span<const unsigned char> p) : p_(p) {}
    // A trailing odd byte is dropped: a 5-byte parameter block has 2 words.
    std::size_t Words() const { return p_.size() / 2; }
    bool Has(std::size_t words) const { return Words() >= words; }
    // Word i sign-extended, so 0xFFFF reads as -1.
    int S16(std::size_t i) const { return static_cast<std::int16_t>(U16(p_, 2 * i)); }
    std::uint16_t W16(std::size_t i) const { return U16(p_, 2 * i); }
    // Words i and i+1, low word first; Has(i+2) must hold.
    std::uint32_t W32(std::size_t i) const { return U32(p_, 2 * i); }

private:
    std::span<const unsigned char> p_;
};

class Player {
public:
    Player(Canvas& canvas, PointF topLeft, double width, double height)
        : canvas_(canvas), topLeft_(topLeft), width_(width), height_(height) {}

    void SetWindow(double orgX, double orgY, double extX, double extY) {
        orgX_ = orgX, orgY_ = orgY, extX_ = extX, extY_ = extY;
    }

    // Returns false when the record is malformed and play must stop.
    bool Play(std::uint16_t function, const Params& p) {
        switch (function) {
            case kSetWindowOrg:
                if (!p.Has(2)) return false;
                // The parameters come in reverse order: y first, then x.
                orgY_ = p.S16(0), orgX_ = p.S16(1);
                return true;
            case kSetWindowExt:
                if (!p.Has(2)) return false;
                extY_ = p.S16(0), extX_ = p.S16(1);
                return true;
            case kSetPolyFillMode:
                if (!p.Has(1)) return false;
                // Only the value 2 selects winding fill; any other value gives alternate fill.
                winding_ = p.W16(0) == 2;
                return true;
            case kCreatePen: {
                if (!p.Has(5)) return false;
                GdiPen pen;
                // In the low four bits, 0 to 4 map straight onto DrawStyle, 5 hides the pen and
                // higher values draw solid. Word 1 is the width, word 2 is not read, and the
                // colour spans words 3 and 4 with its top byte dropped.
                const std::uint16_t style = p.W16(0) & 0x0F;
                pen.visible = style != kPenNull;
                pen.style = style <= 4 ? static_cast<DrawStyle>(style) : DrawStyle::Solid;
                pen.width = std::abs(p.S16(1));
                pen.color = p.W32(3) & 0xFFFFFF;
                Create(pen);
                return true;
            }
            case kCreateBrush: {
                if (!p.Has(3)) return false;
                GdiBrush brush;
                const std::uint16_t style = p.W16(0);
                brush.color = p.W32(1) & 0xFFFFFF;
                brush.visible = style != kBrushNull;
                // A hatched brush without a fourth word keeps the solid default, and a hatch index
                // of 6 or more also falls back to solid.
                if (style == kBrushHatched && p.Has(4)) {
                    static constexpr FillStyle kHatches[] = {
                        FillStyle::HorizontalLine, FillStyle::VerticalLine, FillStyle::DownwardDiagonal,
                        FillStyle::UpwardDiagonal, FillStyle::Cross,        FillStyle::DiagonalCross};
                    const std::uint16_t hatch = p.W16(3);
                    brush.style = hatch < 6 ? kHatches[hatch] : FillStyle::Solid;
                } else if (style != kBrushSolid) {
                    brush.style = FillStyle::Solid;  // patterns and DIB brushes: drawn as a plain fill
                }
                Create(brush);
                return true;
            }
            case kSelectObject: {
                if (!p.Has(1)) return false;
                // An index out of range, or a deleted slot (monostate matches neither type),
                // leaves the selection as it was. The selection is a copy, so deleting the object
                // later keeps it in use.
                const std::size_t i = p.W16(0);
                if (i < objects_.size()) {
                    if (auto* pen = std::get_if<GdiPen>(&objects_[i])) pen_ = *pen;
                    if (auto* brush = std::get_if<GdiBrush>(&objects_[i])) brush_ = *brush;
                }
                return true;
            }
            case kDeleteObject: {
                if (!p.Has(1)) return false;
                const std::size_t i = p.W16(0);
                // A second delete of the same slot adds nothing to free_, so Create never hands
                // one slot out twice.
                if (i < objects_.size() && !std::holds_alternative<std::monostate>(objects_[i])) {
                    objects_[i] = std::monostate{};
                    free_.insert(i);
                }
                return true;
            }
            case kEllipse:
            case kRectangle: {
                // The parameters are bottom, right, top and left. Without a usable window the
                // record is consumed but nothing is drawn or counted.
                if (!p.Has(4)) return false;
                if (!Mappable()) return true;
                const PointF a = Map(p.S16(3), p.S16(2));  // left, top
                const PointF b = Map(p.S16(1), p.S16(0));  // right, bottom
                if (function == kRectangle) {
                    canvas_.Append(RectItem{a, b, Outline(), Brush()});
                } else {
                    EllipseItem e;
                    e.center = {(a.x + b.x) / 2, (a.y + b.y) / 2};
                    // The corners may come in either order, and abs keeps the radii non-negative:
                    // a=(100,50), b=(300,250) gives centre (200,150) with both radii 100.
                    e.radiusX = std::abs(b.x - a.x) / 2;
                    e.radiusY = std::abs(b.y - a.y) / 2;
                    e.outline = Outline();
                    e.fill = Brush();
                    canvas_.Append(std::move(e));
                }
                ++shapes_;
                return true;
            }
            case kPolygon: {
                if (!p.Has(1)) return false;
                // Word 0 counts the points, each an x, y pair after it. A count larger than the
                // record ends play; fewer than two points draws nothing, and play goes on.
                const std::size_t n = p.W16(0);
                if (!p.Has(1 + 2 * n)) return false;
                if (!Mappable() || n < 2) return true;
                PolygonItem poly;
                poly.points.reserve(n);
                for (std::size_t k = 0; k < n; ++k)
                    poly.points.push_back(Map(p.S16(1 + 2 * k), p.S16(2 + 2 * k)));
                poly.outline = Outline();
                poly.fill = Brush();
                poly.windingFill = winding_;
                canvas_.Append(std::move(poly));
                ++shapes_;
                return true;
            }
            default:
                return true;  // not ours to draw: skipped by its size
        }
    }

    int Shapes() const { return shapes_; }

private:
    void Create(GdiObject object) {
        // A new object takes the lowest free slot, as the platform numbers them. The free slots
        // are kept in order, so a file that creates many objects and never deletes one plays in
        // time proportional to its size.
        if (!free_.empty()) {
            // Say slots 0, 1 and 2 are filled and 0 and 2 are deleted: the next creates take 0,
            // then 2, then append 3.
            const std::size_t slot = *free_.begin();
            free_.erase(free_.begin());
            objects_[slot] = std::move(object);
            return;
        }
        objects_.push_back(std::move(object));
    }

    // A zero extent would divide by zero in Map and Outline. Until a window is set, by the
    // placeable header or a record, every shape is skipped.
    bool Mappable() const {
        return extX_ != 0 && extY_ != 0 && std::isfinite(width_) && std::isfinite(height_);
    }

    // A linear map from window to target: with origin 0, extent 1000 and width 1440, x = 500 lands
    // at topLeft.x + 720. A negative extent flips the axis.
    PointF Map(double x, double y) const {
        return {topLeft_.x + (x - orgX_) * width_ / extX_, topLeft_.y + (y - orgY_) * height_ / extY_};
    }

    std::optional<Pen> Outline() const {
        if (!pen_.visible) return std::nullopt;
        // A width of 0 draws one device pixel. Any other logical width is scaled by the horizontal
        // factor only, with its sign dropped.
        const double w = pen_.width == 0 ? canvas_.TwipsPerPixel() : std::abs(pen_.width * width_ / extX_);
        return Pen{pen_.color, w, pen_.style};
    }

    std::optional<Fill> Brush() const {
        if (!brush_.visible) return std::nullopt;
        return Fill{brush_.color, brush_.style};
    }

    Canvas& canvas_;
    PointF topLeft_;
    double width_, height_;
    double orgX_ = 0, orgY_ = 0, extX_ = 0, extY_ = 0;
    bool winding_ = false;
    GdiPen pen_;
    GdiBrush brush_;
    std::vector<GdiObject> objects_;
    std::set<std::size_t> free_;  // slots of deleted objects
    int shapes_ = 0;
};

}  // namespace

MetafilePlayResult PlayMetafile(std::span<const unsigned char> bytes, Canvas& canvas, PointF topLeft,
                                double width, double height) {
    MetafilePlayResult result;
    Player player(canvas, topLeft, width, height);
    std::size_t at = 0;
    // The placeable box becomes the first window; window records later in the file replace it.
    if (bytes.size() >= kPlaceableSize && U32(bytes, 0) == kPlaceableKey) {
        const int left = static_cast<std::int16_t>(U16(bytes, 6));
        const int top = static_cast<std::int16_t>(U16(bytes, 8));
        const int right = static_cast<std::int16_t>(U16(bytes, 10));
        const int bottom = static_cast<std::int16_t>(U16(bytes, 12));
        player.SetWindow(left, top, right - left, bottom - top);
        at = kPlaceableSize;
    }
    // When the data is too short for the standard header, or the header has the wrong length,
    // nothing is drawn and complete stays false.
    if (bytes.size() < at + kHeaderSize) return result;
    const std::uint16_t headerWords = U16(bytes, at + 2);
    if (headerWords != 9) return result;
    at += kHeaderSize;

    // Each record is a 32-bit size in words, counting itself, then a 16-bit function, then its
    // parameters; six bytes are needed to read the first two.
    while (at + 6 <= bytes.size()) {
        const std::uint32_t words = U32(bytes, at);
        const std::uint16_t function = U16(bytes, at + 4);
        if (function == kEof) {
            result.complete = true;
            break;
        }
        // A size needs at least 3 words (the record's own 6 bytes) and no more than the bytes
        // left. With 10 bytes left, words 5 passes and gives 4 parameter bytes, while words 6 ends
        // play. Dividing the remainder avoids overflowing words times 2.
        if (words < 3 || words > (bytes.size() - at) / 2) break;
        const std::size_t size = static_cast<std::size_t>(words) * 2;
        // A malformed record ends play, and the shapes drawn before it stay on the canvas; running
        // out of bytes without an end record also leaves complete false.
        if (!player.Play(function, Params(bytes.subspan(at + 6, size - 6)))) break;
        at += size;
    }
    result.shapesDrawn = player.Shapes();
    return result;
}

std::optional<std::vector<unsigned char>> ReadPlaceableMetafile(const std::filesystem::path& file) {
    std::error_code ec;
    // Only a regular file is read, so a FIFO in its place cannot hold the program.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::string read;
    try {
        read = rt::ReadFileBytes(file);  // never waits on a FIFO, refuses a file too large
    } catch (const rt::RuntimeError&) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(read.begin(), read.end());
    // Only the first four bytes are checked here; everything past them is left to PlayMetafile's
    // own checks.
    if (bytes.size() < 4 || U32(bytes, 0) != kPlaceableKey) return std::nullopt;
    return bytes;
}

std::optional<PointF> MetafileNaturalSize(std::span<const unsigned char> bytes) {
    if (bytes.size() < kPlaceableSize || U32(bytes, 0) != kPlaceableKey) return std::nullopt;
    // The box comes from the placeable header, and 1440 twips make an inch. Right minus left of
    // 2000 at 1000 units per inch gives 2880 twips; a reversed box still gives a positive size
    // through abs.
    const int width = static_cast<std::int16_t>(U16(bytes, 10)) - static_cast<std::int16_t>(U16(bytes, 6));
    const int height = static_cast<std::int16_t>(U16(bytes, 12)) - static_cast<std::int16_t>(U16(bytes, 8));
    const int inch = U16(bytes, 14);
    if (width == 0 || height == 0 || inch == 0) return std::nullopt;
    return PointF{std::abs(width) * 1440.0 / inch, std::abs(height) * 1440.0 / inch};
}

}  // namespace tmm::ui
