#include "report/logo_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "report/report_fixture.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {

std::uint16_t Word(const std::string& b, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}
std::uint32_t DWord(const std::string& b, size_t at) {
    return Word(b, at) | (std::uint32_t{Word(b, at + 2)} << 16);
}

// The shipped placeable metafile and the bytes the documents embed are the same picture.
TEST(LogoPicture, ShippedFileMatchesTheEmbeddedMetafile) {
    std::string file = testing::ReadBytes(std::string(TMM_CONTENT_DIR) + "/pictures/VELMAR485.wmf");
    const LogoPictureData& logo = LogoPicture();
    ASSERT_EQ(file.size(), 22 + logo.metafile.size());
    EXPECT_EQ(DWord(file, 0), 0x9AC6CDD7u);
    std::uint16_t checksum = 0;
    for (size_t i = 0; i < 20; i += 2) checksum ^= Word(file, i);
    EXPECT_EQ(Word(file, 20), checksum);
    EXPECT_EQ(file.substr(22), std::string(logo.metafile.begin(), logo.metafile.end()));

    // Proportions: about 8.9 by 2.9 inches, 3.06 to 1, and the natural size in hundredths of mm.
    double inch = Word(file, 14);
    double w = static_cast<std::int16_t>(Word(file, 10)) / inch,
           h = static_cast<std::int16_t>(Word(file, 12)) / inch;
    EXPECT_NEAR(w, 8.875, 0.01);
    EXPECT_NEAR(h, 2.9, 0.01);
    EXPECT_NEAR(w / h, 3.06, 0.01);
    EXPECT_NEAR(logo.naturalWidth, w * 2540, 1);
    EXPECT_NEAR(logo.naturalHeight, h * 2540, 1);
}

TEST(LogoPicture, StandardMetafileHeaderAndRecords) {
    const LogoPictureData& logo = LogoPicture();
    std::string b(logo.metafile.begin(), logo.metafile.end());
    EXPECT_EQ(Word(b, 0), 1);  // in memory
    EXPECT_EQ(Word(b, 2), 9);  // header words
    EXPECT_EQ(Word(b, 4), 0x0300);
    EXPECT_EQ(DWord(b, 6) * 2, b.size());
    // Walk the records: each size is whole, the first sets the anisotropic mapping mode and the
    // last is the end record.
    size_t at = 18, records = 0;
    std::uint32_t largest = 0;
    std::uint16_t firstFunction = 0, lastFunction = 0xffff;
    while (at < b.size()) {
        std::uint32_t words = DWord(b, at);
        ASSERT_GE(words, 3u);
        ASSERT_LE(at + words * 2, b.size());
        std::uint16_t fn = Word(b, at + 4);
        if (records == 0) {
            firstFunction = fn;
            EXPECT_EQ(Word(b, at + 6), 8);
        }
        lastFunction = fn;
        largest = std::max(largest, words);
        at += words * 2;
        ++records;
    }
    EXPECT_EQ(firstFunction, 0x0103);
    EXPECT_EQ(lastFunction, 0x0000);
    EXPECT_EQ(DWord(b, 12), largest);

    // The tag is the signed value of the identifier's first eight hex digits.
    ASSERT_EQ(logo.blipUid.size(), 32u);
    std::uint32_t first8 =
        static_cast<std::uint32_t>(std::stoul(std::string(logo.blipUid.substr(0, 8)), nullptr, 16));
    EXPECT_EQ(logo.blipTag, static_cast<std::int32_t>(first8));
}

}  // namespace
}  // namespace tmm::testing
