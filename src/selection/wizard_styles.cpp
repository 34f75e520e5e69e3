#include "selection/wizard_styles.h"

namespace tmm::selection {

std::string PictureCodeOf(const std::string& styleTitle) {
    for (const StyleChoice& c : kStyleChoices)
        if (styleTitle == c.title) return c.pictureCode;
    return {};
}

}  // namespace tmm::selection
