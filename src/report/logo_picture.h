#pragma once
// The maker's logo as the documents embed it: a standard Windows metafile (no placeable header),
// its blip identifier and tag, and its natural size. The placeable form that the program paints
// ships as content/pictures/VELMAR485.wmf; both come from tools/make_logo.py.
#include <cstdint>
#include <span>
#include <string_view>

namespace tmm::report {

struct LogoPictureData {
    std::span<const unsigned char> metafile;  // standard metafile bytes
    std::string_view blipUid;                 // 32 lower-case hex digits identifying the bytes
    std::int32_t blipTag;                     // the signed value of the first 8 digits of blipUid
    int naturalWidth;                         // hundredths of a millimetre
    int naturalHeight;
};

const LogoPictureData& LogoPicture();

// Where the program keeps the placeable metafile, relative to the installation folder.
inline constexpr std::string_view kLogoPictureFile = "\\pictures\\VELMAR485.wmf";

}  // namespace tmm::report
