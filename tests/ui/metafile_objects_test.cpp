// The metafile player's object table: a new pen or brush takes the lowest free slot, as the
// platform numbers them, however many objects a file creates and never deletes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/metafile.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

// A metafile written record by record (no placeable header; the window is set by its records).
class MetafileBytes {
public:
    MetafileBytes() {
        Words({1, 9, 0x300, 0, 0, 0, 0, 0, 0});  // the 18-byte header
        Record(0x020C, {1000, 1000});            // window extent (y, x)
    }
    MetafileBytes& Pen(std::uint32_t colour) { return Record(0x02FA, {0, 1, 0, Low(colour), High(colour)}); }
    MetafileBytes& Brush(std::uint32_t colour) { return Record(0x02FC, {0, Low(colour), High(colour), 0}); }
    MetafileBytes& Select(std::uint16_t slot) { return Record(0x012D, {slot}); }
    MetafileBytes& Delete(std::uint16_t slot) { return Record(0x01F0, {slot}); }
    MetafileBytes& Rectangle() { return Record(0x041B, {900, 900, 100, 100}); }
    std::vector<unsigned char> End() {
        Record(0x0000, {});
        return bytes_;
    }

private:
    static std::uint16_t Low(std::uint32_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
    static std::uint16_t High(std::uint32_t v) { return static_cast<std::uint16_t>(v >> 16); }
    void Words(const std::vector<std::uint16_t>& words) {
        for (std::uint16_t w : words) {
            bytes_.push_back(static_cast<unsigned char>(w & 0xFF));
            bytes_.push_back(static_cast<unsigned char>(w >> 8));
        }
    }
    MetafileBytes& Record(std::uint16_t function, const std::vector<std::uint16_t>& params) {
        const auto size = static_cast<std::uint32_t>(3 + params.size());
        Words({Low(size), High(size), function});
        Words(params);
        return *this;
    }
    std::vector<unsigned char> bytes_;
};

// The outline and fill colours of the rectangles played, in order.
std::vector<std::pair<Color, Color>> RectangleColours(const std::vector<unsigned char>& bytes) {
    Canvas c(3000, 3000);
    const MetafilePlayResult r = PlayMetafile(bytes, c, {0, 0}, 3000, 3000);
    EXPECT_TRUE(r.complete);
    std::vector<std::pair<Color, Color>> out;
    for (const DrawItem& item : c.Items())
        if (auto* rect = std::get_if<RectItem>(&item))
            out.push_back({rect->outline ? rect->outline->color : 0xFFFFFFFFu,
                           rect->fill ? rect->fill->color : 0xFFFFFFFFu});
    return out;
}

TEST(MetafileObjects, ANewObjectTakesTheLowestFreeSlot) {
    MetafileBytes m;
    m.Pen(0x11).Pen(0x22).Pen(0x33);  // slots 0, 1, 2
    m.Delete(1).Brush(0xAA);          // the brush takes slot 1
    m.Pen(0x44);                      // slot 3
    m.Delete(0).Delete(0);            // deleting twice frees the slot once
    m.Pen(0x55);                      // slot 0
    m.Pen(0x66);                      // slot 4, not slot 0 again
    m.Delete(9);                      // a slot never used: nothing happens
    m.Pen(0x77);                      // slot 5
    m.Select(0).Select(1).Rectangle();
    m.Select(4).Rectangle();
    m.Select(5).Select(3).Rectangle();
    const auto colours = RectangleColours(m.End());
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0], std::make_pair(Color{0x55}, Color{0xAA}));
    EXPECT_EQ(colours[1], std::make_pair(Color{0x66}, Color{0xAA}));
    EXPECT_EQ(colours[2], std::make_pair(Color{0x44}, Color{0xAA}));
}

// A file of 300,000 objects never deleted (about 5 MB): each creation once scanned the whole
// table, seconds of play; now it plays at once, and the slots are still numbered in order.
TEST(MetafileObjects, HundredsOfThousandsOfObjectsNeverDeletedPlayInOrder) {
    MetafileBytes m;
    constexpr std::uint32_t kObjects = 300000;
    for (std::uint32_t i = 0; i < kObjects; ++i) m.Pen(i);
    m.Brush(0xBB).Select(65535).Select(0xFFFF).Rectangle();
    m.Delete(12345).Pen(0xABCDEF).Select(12345).Rectangle();
    const auto colours = RectangleColours(m.End());
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].first, Color{65535});
    EXPECT_EQ(colours[1].first, Color{0xABCDEF});
}

}  // namespace
}  // namespace tmm::testing
