// Picture sizes from bitmap headers at the edges of the 32-bit range: a negative height marks a
// top-down bitmap, and no height, not even the most negative one, is read with undefined
// arithmetic or taken as a size it is not.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "support/files.h"
#include "ui/picture.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

// The first bytes of a BMP file with the given width and height.
std::string BmpHeader(std::int32_t width, std::int32_t height) {
    std::string b(54, '\0');
    b[0] = 'B', b[1] = 'M';
    b[14] = 40;  // the information header's size
    auto put32 = [&](std::size_t at, std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            b[at + static_cast<std::size_t>(k)] = static_cast<char>((u >> (8 * k)) & 0xFF);
    };
    put32(18, width);
    put32(22, height);
    return b;
}

TEST(PictureHeader, BitmapHeightsAtTheEdgesOfTheRange) {
    tmm::testing::ScratchFolder dir("tmm-picture-");
    struct Case {
        std::int32_t width, height;
        int expectedWidth, expectedHeight;  // 0 by 0: not a picture
    };
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<Case> cases = {
        {40, 30, 40, 30}, {40, -30, 40, 30},  // top-down
        {40, kMin, 0, 0}, {40, kMax, 0, 0},          {40, kMin + 1, 0, 0}, {kMin, 30, 0, 0},
        {40, 0, 0, 0},    {40, -100000, 40, 100000}, {40, -100001, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
        const std::filesystem::path file = dir.path() / ("p" + std::to_string(n++) + ".bmp");
        tmm::testing::WriteBytes(file, BmpHeader(c.width, c.height));
        const Picture p = LoadPicture(file);
        if (c.expectedWidth == 0) {
            EXPECT_TRUE(p.IsEmpty());
        } else {
            ASSERT_FALSE(p.IsEmpty());
            EXPECT_EQ(p.widthPx, c.expectedWidth);
            EXPECT_EQ(p.heightPx, c.expectedHeight);
        }
    }
}

}  // namespace
}  // namespace tmm::testing
