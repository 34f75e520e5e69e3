// The metafile player on the shipped logo, and on damaged copies of it.
#include "ui/metafile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/errors.h"
#include "ui/picture.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> ShippedLogo() {
    std::ifstream in(TMM_CONTENT_DIR "/pictures/VELMAR485.wmf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Metafile, ShippedLogoHasItsNaturalSizeAndFillsTheGivenRectangle) {
    const Picture logo = LoadPicture(TMM_CONTENT_DIR "/pictures/VELMAR485.wmf");
    ASSERT_FALSE(logo.IsEmpty());
    EXPECT_EQ(logo.widthPx, 852);  // about 8.9 by 2.9 inches
    EXPECT_EQ(logo.heightPx, 278);
    const auto natural = MetafileNaturalSize(ShippedLogo());
    ASSERT_TRUE(natural);
    EXPECT_DOUBLE_EQ(natural->x, 12780);
    EXPECT_DOUBLE_EQ(natural->y, 4176);

    // The data-sheet printout: 2 in by 0.65666 in, top-left at (6.0, 10.7) page inches.
    Canvas c(12240, 15840);
    c.Scale(0, 11, 8.5, 0);
    c.PaintPicture(logo, 6.0, 10.7, 2, 0.65666);
    const double left = 8640, top = 432, right = left + 2880, bottom = top + 0.65666 * 1440;

    int ellipses = 0, polygons = 0, rects = 0;
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    auto extend = [&](PointF p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    };
    for (const DrawItem& item : c.Items()) {
        if (auto* e = std::get_if<EllipseItem>(&item)) {
            ++ellipses;
            extend({e->center.x - e->radiusX, e->center.y - e->radiusY});
            extend({e->center.x + e->radiusX, e->center.y + e->radiusY});
            EXPECT_FALSE(e->outline);  // the logo's pen is the null pen
            ASSERT_TRUE(e->fill);
        } else if (auto* p = std::get_if<PolygonItem>(&item)) {
            ++polygons;
            for (PointF q : p->points) extend(q);
            EXPECT_FALSE(p->windingFill);
        } else if (auto* r = std::get_if<RectItem>(&item)) {
            ++rects;
            extend(r->corner1), extend(r->corner2);
            EXPECT_EQ(r->fill->color, 0x002E10C8u);  // the red rule
        } else {
            ADD_FAILURE() << "unexpected item";
        }
    }
    // Bearing motif: rings, twelve balls, inner ring and bore; six letters and two holes; the rule.
    EXPECT_EQ(ellipses, 16);
    EXPECT_EQ(polygons, 8);
    EXPECT_EQ(rects, 1);
    EXPECT_GE(minX, left - 1e-6);
    EXPECT_LE(maxX, right + 1e-6);
    EXPECT_GE(minY, top - 1e-6);
    EXPECT_LE(maxY, bottom + 1e-6);
    EXPECT_LT(minX, left + 0.05 * 2880);  // the motif starts near the left edge
    EXPECT_GT(maxY, bottom - 0.1 * 945);  // the motif reaches close to the bottom

    // The outer ring is navy; the first white shape is the ring's hole.
    const auto& outer = std::get<EllipseItem>(c.Items()[0]);
    EXPECT_EQ(outer.fill->color, 0x00933A1Fu);
    EXPECT_EQ(std::get<EllipseItem>(c.Items()[1]).fill->color, 0xFFFFFFu);
}

TEST(Metafile, EveryTruncationPlaysWithoutHarmAndOnlyTheWholeFileIsComplete) {
    const std::vector<unsigned char> bytes = ShippedLogo();
    ASSERT_GT(bytes.size(), 100u);
    const int whole = [&] {
        Canvas c(3000, 1000);
        auto r = PlayMetafile(bytes, c, {0, 0}, 3000, 1000);
        EXPECT_TRUE(r.complete);
        return r.shapesDrawn;
    }();
    EXPECT_EQ(whole, 25);
    int previous = 0;
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        Canvas c(3000, 1000);
        auto r = PlayMetafile(cut, c, {0, 0}, 3000, 1000);
        EXPECT_FALSE(r.complete) << n;
        EXPECT_GE(r.shapesDrawn, previous) << n;
        EXPECT_EQ(static_cast<size_t>(r.shapesDrawn), c.Items().size());
        previous = r.shapesDrawn;
    }
    EXPECT_LE(previous, whole);
}

TEST(Metafile, DamagedRecordsNeverReadOutsideTheBytes) {
    const std::vector<unsigned char> bytes = ShippedLogo();
    // Deterministic damage: overwrite bytes across the records with patterns that make sizes,
    // counts and object numbers huge, zero or negative.
    const unsigned char patterns[] = {0x00, 0xFF, 0x7F, 0x80, 0x03};
    unsigned state = 12345;
    for (int round = 0; round < 400; ++round) {
        std::vector<unsigned char> damaged = bytes;
        for (int k = 0; k < 3; ++k) {
            state = state * 1103515245u + 12345u;
            damaged[22 + (state >> 8) % (damaged.size() - 22)] = patterns[(state >> 4) % 5];
        }
        Canvas c(3000, 1000);
        PlayMetafile(damaged, c, {0, 0}, 3000, 1000);
    }
    // An unknown record is skipped by its size; a polygon claiming more points than it holds
    // ends the play.
    std::vector<unsigned char> odd(bytes.begin(), bytes.begin() + 40);
    const unsigned char unknown[] = {4, 0, 0, 0, 0x34, 0x12, 1, 0};
    const unsigned char polygon[] = {6, 0, 0, 0, 0x24, 0x03, 200, 0, 1, 0, 2, 0};
    const unsigned char eof[] = {3, 0, 0, 0, 0, 0};
    odd.insert(odd.end(), std::begin(unknown), std::end(unknown));
    odd.insert(odd.end(), std::begin(eof), std::end(eof));
    Canvas c(3000, 1000);
    EXPECT_TRUE(PlayMetafile(odd, c, {0, 0}, 3000, 1000).complete);
    odd.resize(odd.size() - 6);
    odd.insert(odd.end(), std::begin(polygon), std::end(polygon));
    odd.insert(odd.end(), std::begin(eof), std::end(eof));
    EXPECT_FALSE(PlayMetafile(odd, c, {0, 0}, 3000, 1000).complete);
    EXPECT_TRUE(c.Items().empty());
}

TEST(Metafile, OnlyPlaceableMetafilesArePlayedFromFiles) {
    const fs::path dir = fs::temp_directory_path() / ("tmm_ui_metafile_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<unsigned char> bytes = ShippedLogo();
    EXPECT_TRUE(ReadPlaceableMetafile(TMM_CONTENT_DIR "/pictures/VELMAR485.wmf"));
    EXPECT_FALSE(ReadPlaceableMetafile(dir / "missing.wmf"));
    EXPECT_FALSE(MetafileNaturalSize(std::span(bytes).first(20)));
    bytes[14] = bytes[15] = 0;  // no units per inch
    EXPECT_FALSE(MetafileNaturalSize(bytes));

    // A picture whose file has since become something else is painted as a raster item, which
    // the backend then fails to decode and leaves out; nothing is played from it.
    std::ofstream(dir / "logo.wmf", std::ios::binary) << "BM not a metafile";
    Canvas c(1000, 1000);
    c.PaintPicture(Picture{dir / "logo.wmf", 10, 10}, 0, 0);
    ASSERT_EQ(c.Items().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<ImageItem>(c.Items()[0]));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tmm::testing
