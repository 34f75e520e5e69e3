// Picture sizes from bitmap headers at the edges of the 32-bit range: a negative height marks a
// top-down bitmap, and no height, not even the most negative one, is read with undefined
// arithmetic or taken as a size it is not. And picture files told whole, missing or damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Each kind of picture the program ships is whole as shipped, and damaged when cut short (as a copy
// that broke off), when its last bytes are lost, or when it holds something else.
TEST(PictureFile, ShippedPicturesAreWholeAndCutOrForeignOnesDamaged) {
    tmm::testing::ScratchFolder dir("tmm-picture-");
    const std::filesystem::path content(TMM_CONTENT_DIR);
    int n = 0;
    for (const char* shipped : {"bkground/C7.BMP", "bkground/STYLES.BMP", "bkground/background.jpg",
                                "icons/TRFFC10C.ICO", "pictures/VELMAR485.wmf", "pictures/fax_bearing.bmp"}) {
        SCOPED_TRACE(shipped);
        const std::filesystem::path whole = content / shipped;
        EXPECT_EQ(CheckPictureFile(whole), PictureFileState::Whole);
        const std::string bytes = tmm::testing::ReadBytes(whole);
        for (const std::size_t kept : {bytes.size() / 2, bytes.size() - 1}) {
            const std::filesystem::path cut = dir.path() / (std::to_string(n++) + whole.extension().string());
            tmm::testing::WriteBytes(cut, bytes.substr(0, kept));
            EXPECT_EQ(CheckPictureFile(cut), PictureFileState::Damaged) << kept << " of " << bytes.size();
        }
    }
    // A PNG and a GIF whose header is whole but whose end is missing.
    const std::filesystem::path png = dir.path() / "cut.png", gif = dir.path() / "cut.gif";
    tmm::testing::WriteBytes(
        png, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x03\0\0\0\x02\x08\x06\0\0\0", 29));
    tmm::testing::WriteBytes(gif, std::string("GIF89a\x05\0\x04\0\0\0\0", 13));
    const std::filesystem::path text = dir.path() / "text.bmp", empty = dir.path() / "empty.jpg";
    tmm::testing::WriteBytes(text, "not a picture at all");
    tmm::testing::WriteBytes(empty, "");
    for (const auto& damaged : {png, gif, text, empty})
        EXPECT_EQ(CheckPictureFile(damaged), PictureFileState::Damaged) << damaged;
    tmm::testing::WriteBytes(png,
                             tmm::testing::ReadBytes(png) + std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
    tmm::testing::WriteBytes(gif, tmm::testing::ReadBytes(gif) + ";");
    EXPECT_EQ(CheckPictureFile(png), PictureFileState::Whole);
    EXPECT_EQ(CheckPictureFile(gif), PictureFileState::Whole);
    EXPECT_EQ(CheckPictureFile(dir.path() / "missing.bmp"), PictureFileState::Missing);
}

// A FIFO in a picture's place is no picture, and is never waited on (it is tried in a child process,
// so that a wait shows as a child the alarm ends, failing the test).
TEST(PictureFile, AFifoInAPicturesPlaceIsDamagedAndNeverWaitedOn) {
    tmm::testing::ScratchFolder dir("tmm-picture-");
    const std::filesystem::path fifo = dir.path() / "STYLES.BMP";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(120);
        const bool refused = LoadPicture(fifo).IsEmpty() && CheckPictureFile(fifo) == PictureFileState::Damaged;
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the picture was waited on";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tmm::testing
