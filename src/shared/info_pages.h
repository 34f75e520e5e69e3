#pragma once
// What the information screens share: the product page to show, the help topic chosen last and
// the picture gallery's chosen file.
#include <cstdint>
#include <string>

namespace tmm {

// The product page the Bearing Types menu asks the page window to show.
struct ProductInfoPage {
    std::string infoPageText;         // the description
    std::string infoPagePicturePath;  // full path of the picture
};

struct InfoScreens {
    ProductInfoPage page;
    // The topic chosen last in the help index (1 to 21); 0 before the first choice.
    std::int16_t helpTopicNumber = 0;
    // The gallery's file to show, without folder; File > New empties it.
    std::string customPictureFile;
};

}  // namespace tmm
