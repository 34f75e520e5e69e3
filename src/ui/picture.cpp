#include "ui/picture.h"

#include "runtime/errors.h"
#include "runtime/files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "ui/constants.h"

namespace tmm::ui {

namespace {

std::uint32_t Le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint32_t Be16(const unsigned char* p) {
    return (p[0] << 8) | p[1];
}
std::uint32_t Be32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Width and height from a JPEG's start-of-frame marker.
bool JpegSize(std::ifstream& in, int& w, int& h) {
    in.seekg(2);
    unsigned char m[4];
    for (int guard = 0; guard < 10000; ++guard) {
        if (!in.read(reinterpret_cast<char*>(m), 2)) return false;
        if (m[0] != 0xFF) return false;
        unsigned marker = m[1];
        if (marker == 0xFF) {
            in.seekg(-1, std::ios::cur);
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
        if (!in.read(reinterpret_cast<char*>(m), 2)) return false;
        std::uint32_t len = Be16(m);
        if (len < 2) return false;
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            unsigned char f[5];
            if (!in.read(reinterpret_cast<char*>(f), 5)) return false;
            h = static_cast<int>(Be16(f + 1));
            w = static_cast<int>(Be16(f + 3));
            return true;
        }
        in.seekg(len - 2, std::ios::cur);
    }
    return false;
}

}  // namespace

int Picture::WidthTwips() const {
    return widthPx * TwipsPerPixel;
}
int Picture::HeightTwips() const {
    return heightPx * TwipsPerPixel;
}

Picture LoadPicture(const std::filesystem::path& file) {
    // Only a regular file is opened: a FIFO in a picture's place would hold the program for good.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::array<unsigned char, 32> h{};
    in.read(reinterpret_cast<char*>(h.data()), h.size());
    auto got = in.gcount();
    in.clear();
    int w = 0, ht = 0;
    if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
        w = static_cast<int>(static_cast<std::int32_t>(Le32(&h[18])));
        // A negative height marks a top-down bitmap; taken in 64 bits, the most negative one too.
        const std::int64_t height = static_cast<std::int32_t>(Le32(&h[22]));
        const std::int64_t rows = height < 0 ? -height : height;
        if (rows > 100000) return {};
        ht = static_cast<int>(rows);
    } else if (got >= 24 && h[0] == 0x89 && h[1] == 'P' && h[2] == 'N' && h[3] == 'G') {
        w = static_cast<int>(Be32(&h[16]));
        ht = static_cast<int>(Be32(&h[20]));
    } else if (got >= 10 && h[0] == 'G' && h[1] == 'I' && h[2] == 'F') {
        w = static_cast<int>(Le16(&h[6]));
        ht = static_cast<int>(Le16(&h[8]));
    } else if (got >= 4 && h[0] == 0xFF && h[1] == 0xD8) {
        if (!JpegSize(in, w, ht)) return {};
    } else if (got >= 16 && Le32(&h[0]) == 0x9AC6CDD7u) {
        // A placeable metafile: its bounding box in units of which `inch` make an inch.
        const int inch = static_cast<int>(Le16(&h[14]));
        if (inch <= 0) return {};
        const int bw = static_cast<std::int16_t>(Le16(&h[10])) - static_cast<std::int16_t>(Le16(&h[6]));
        const int bh = static_cast<std::int16_t>(Le16(&h[12])) - static_cast<std::int16_t>(Le16(&h[8]));
        w = (std::abs(bw) * 96 + inch / 2) / inch;
        ht = (std::abs(bh) * 96 + inch / 2) / inch;
    } else if (got >= 22 && h[0] == 0 && h[1] == 0 && h[2] == 1 && h[3] == 0 && Le16(&h[4]) > 0) {
        // An icon: the first image's size (0 stands for 256).
        w = h[6] == 0 ? 256 : h[6];
        ht = h[7] == 0 ? 256 : h[7];
    } else {
        return {};
    }
    if (w <= 0 || ht <= 0 || w > 100000 || ht > 100000) return {};
    return Picture{file, w, ht};
}

PictureFileState CheckPictureFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return PictureFileState::Missing;
    if (LoadPicture(file).IsEmpty()) return PictureFileState::Damaged;
    std::string bytes;
    try {
        bytes = rt::ReadFileBytes(file);  // never waits on the file, refuses one too large
    } catch (const rt::RuntimeError&) {
        return PictureFileState::Damaged;
    }
    const std::vector<unsigned char> b(bytes.begin(), bytes.end());
    if (b.size() < 10) return PictureFileState::Damaged;
    const std::uint64_t size = b.size();
    bool whole = false;
    if (b[0] == 'B' && b[1] == 'M') {
        // Uncompressed (or bit-field) rows of 4-byte multiples from the data offset; compressed data
        // as long as the header says.
        if (size < 54) return PictureFileState::Damaged;
        const std::uint64_t offset = Le32(&b[10]);
        const std::uint64_t width = Le32(&b[18]);  // above 0: LoadPicture took it
        const std::int64_t height = static_cast<std::int32_t>(Le32(&b[22]));
        const std::uint64_t bits = Le16(&b[28]);
        const std::uint32_t compression = Le32(&b[30]);
        const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
        const std::uint64_t data =
            compression == 0 || compression == 3 ? (width * bits + 31) / 32 * 4 * rows : Le32(&b[34]);
        whole = offset >= 26 && offset + data <= size;
    } else if (b[0] == 0x89 && b[1] == 'P') {
        static constexpr unsigned char kEnd[] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
        whole = size >= 20 && std::equal(std::begin(kEnd), std::end(kEnd), b.end() - 8);
    } else if (b[0] == 'G' && b[1] == 'I' && b[2] == 'F') {
        whole = b.back() == 0x3B;
    } else if (b[0] == 0xFF && b[1] == 0xD8) {
        // The end-of-image marker, possibly followed by padding.
        std::size_t end = b.size();
        while (end > 2 && b[end - 1] == 0) --end;
        whole = end >= 4 && b[end - 2] == 0xFF && b[end - 1] == 0xD9;
    } else if (Le32(&b[0]) == 0x9AC6CDD7u) {
        // The placeable header (22 bytes), then the metafile, whose header gives its size in words.
        whole = size >= 40 && 22 + 2 * static_cast<std::uint64_t>(Le32(&b[22 + 6])) <= size;
    } else {
        // An icon: every image its directory lists lies inside the file.
        const std::uint64_t count = Le16(&b[4]);
        whole = size >= 6 + 16 * count;
        for (std::uint64_t i = 0; whole && i < count; ++i) {
            const unsigned char* entry = &b[6 + 16 * i];
            whole = static_cast<std::uint64_t>(Le32(entry + 8)) + Le32(entry + 12) <= size;
        }
    }
    return whole ? PictureFileState::Whole : PictureFileState::Damaged;
}

Color ResolveColor(Color c) {
    if (!IsSystemColor(c)) return c & 0xFFFFFF;
    // The classic desktop scheme, by the system colour's index.
    static constexpr Color kScheme[] = {
        RGB(192, 192, 192),  // 0 scroll bar
        RGB(0, 128, 128),    // 1 desktop
        RGB(0, 0, 128),      // 2 active title bar
        RGB(128, 128, 128),  // 3 inactive title bar
        RGB(192, 192, 192),  // 4 menu bar
        RGB(255, 255, 255),  // 5 window background
        RGB(0, 0, 0),        // 6 window frame
        RGB(0, 0, 0),        // 7 menu text
        RGB(0, 0, 0),        // 8 window text
        RGB(255, 255, 255),  // 9 active title bar text
        RGB(192, 192, 192),  // 10 active border
        RGB(192, 192, 192),  // 11 inactive border
        RGB(128, 128, 128),  // 12 application workspace
        RGB(0, 0, 128),      // 13 highlight
        RGB(255, 255, 255),  // 14 highlight text
        RGB(192, 192, 192),  // 15 button face
        RGB(128, 128, 128),  // 16 button shadow
        RGB(128, 128, 128),  // 17 grey text
        RGB(0, 0, 0),        // 18 button text
        RGB(192, 192, 192),  // 19 inactive title bar text
        RGB(255, 255, 255),  // 20 button highlight
        RGB(0, 0, 0),        // 21 3-D dark shadow
        RGB(223, 223, 223),  // 22 3-D light
        RGB(0, 0, 0),        // 23 tooltip text
        RGB(255, 255, 225),  // 24 tooltip background
    };
    const Color index = c & 0xFF;
    return index < std::size(kScheme) ? kScheme[index] : RGB(192, 192, 192);
}

}  // namespace tmm::ui
