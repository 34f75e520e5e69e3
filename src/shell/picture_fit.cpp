/*
 * Scales a picture into a box, keeping its proportions.
 */
#include "shell/picture_fit.h"

#include <algorithm>

namespace tmm::shell {

FittedSize FitPictureInBox(double width, double height, double boxWidth, double boxHeight) {
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) return {};
    // For 2000 x 1000 into a 1000 x 1000 box, s = max(2, 1) = 2, giving 1000 x 500.
    double s = std::max(width / boxWidth, height / boxHeight);
    return {width / s, height / s};
}

}  // namespace tmm::shell
