#pragma once
// Fitting a picture into a fixed box, keeping its proportions: the picture is stretched until it
// meets the box in one direction (a small picture is enlarged).

namespace tmm::shell {

struct FittedSize {
    double width = 0;
    double height = 0;
};

// A picture of natural size width x height (twips) shown in a box of boxWidth x boxHeight: both
// divided by the larger of width / boxWidth and height / boxHeight. A picture without a size (a
// missing or unreadable file) fits as 0 x 0 instead of being divided by zero.
FittedSize FitPictureInBox(double width, double height, double boxWidth, double boxHeight);

}  // namespace tmm::shell
