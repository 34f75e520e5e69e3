// The files the start screen and the About box load are where the screens look for them and are
// what their names say (a loader that goes by the content must not find a PNG in a .jpg), and
// the example switch file switches nothing on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/paths.h"
#include "runtime/text.h"
#include "support/files.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;


unsigned U8(const std::string& b, std::size_t at) {
    return at < b.size() ? static_cast<unsigned char>(b[at]) : 0u;
}
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | U8(b, at + static_cast<std::size_t>(i));
    return v;
}
std::uint32_t Be16(const std::string& b, std::size_t at) {
    return (U8(b, at) << 8) | U8(b, at + 1);
}

struct Size {
    std::uint32_t width = 0, height = 0;
};

// Width and height from the baseline frame header of a JPEG file, after checking its markers.
Size JpegSize(const std::string& b) {
    EXPECT_EQ(Be16(b, 0), 0xFFD8u) << "start of image";
    EXPECT_EQ(Be16(b, b.size() - 2), 0xFFD9u) << "end of image";
    std::size_t at = 2;
    while (at + 4 <= b.size() && U8(b, at) == 0xFF) {
        const unsigned marker = U8(b, at + 1);
        if (marker == 0xC0) return {Be16(b, at + 7), Be16(b, at + 5)};
        EXPECT_NE(marker, 0xDAu) << "scan before the frame header";
        at += 2 + Be16(b, at + 2);
    }
    ADD_FAILURE() << "no baseline frame header";
    return {};
}

Size BmpSize(const std::string& b) {
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(Le(b, 2, 4), b.size()) << "file size field";
    EXPECT_EQ(Le(b, 28, 2), 24u) << "bits per pixel";
    const std::uint32_t w = Le(b, 18, 4), h = Le(b, 22, 4);
    EXPECT_EQ(Le(b, 10, 4) + ((w * 3 + 3) & ~3u) * h, b.size()) << "pixel rows";
    return {w, h};
}

TEST(FirstScreenContent, PicturesAreWhatTheirNamesSay) {
    const rt::InstallFolder install{fs::path(TMM_CONTENT_DIR)};
    struct Picture {
        const char* name;
        std::uint32_t width, height;  // 0: any size
    };
    for (const Picture& p :
         {Picture{"\\bkground\\background.jpg", 631, 454}, Picture{"\\bkground\\logo.bmp", 0, 0},
          Picture{"\\bkground\\saltire.bmp", 0, 0}, Picture{"\\bkground\\islands.jpg", 0, 0},
          Picture{"\\bkground\\aboutphoto.jpg", 0, 0}}) {
        SCOPED_TRACE(p.name);
        const std::string bytes = ReadBytes(install.Resolve(p.name));
        ASSERT_GT(bytes.size(), 100u);
        const std::string ext = rt::LCase(fs::path(p.name).extension().string());
        const Size s = ext == ".jpg" ? JpegSize(bytes) : BmpSize(bytes);
        EXPECT_GT(s.width, 10u);
        EXPECT_GT(s.height, 10u);
        if (p.width) {
            EXPECT_EQ(s.width, p.width);
            EXPECT_EQ(s.height, p.height);
        }
    }

    // The vector drawing: a placeable metafile with a valid header checksum and a whole body.
    const std::string wmf = ReadBytes(install.Resolve("\\bkground\\aboutdrawing.wmf"));
    ASSERT_GT(wmf.size(), 22u + 18u);
    EXPECT_EQ(Le(wmf, 0, 4), 0x9AC6CDD7u);
    std::uint32_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2) checksum ^= Le(wmf, i, 2);
    EXPECT_EQ(Le(wmf, 20, 2), checksum);
    EXPECT_EQ(Le(wmf, 22 + 6, 4) * 2, wmf.size() - 22) << "size in the standard header";
}

TEST(FirstScreenContent, ExampleSwitchFileSwitchesNothingOn) {
    const std::string text = ReadBytes(rt::InstallFolder{fs::path(TMM_CONTENT_DIR)}.Resolve("Extras.txt"));
    ASSERT_FALSE(text.empty());
    const std::vector<std::string> keywords = {"DEFLECTION",  "QUORVEL",    "FAX COVER", "DRAVONEK",
                                               "FENSTROP",    "SKIP INTRO", "BALL SHOW", "LUBE FILM",
                                               "PATH STRESS", "BBG",        "ALTQUIST",  "TEMPFITS"};
    std::size_t start = 0;
    int lines = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        const std::string line = rt::UCase(text.substr(start, end - start));
        ++lines;
        for (const auto& k : keywords) EXPECT_NE(line, k);
        EXPECT_NE(line.substr(0, 6), "FOOTER") << line;
        start = end + 2;
    }
    EXPECT_GT(lines, 5);
}

}  // namespace
}  // namespace tmm::testing
