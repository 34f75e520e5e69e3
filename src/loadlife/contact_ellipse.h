#pragma once
// The contact ellipse view: the heaviest ball of each load row, and the drawing of the inner-ring
// groove at one ball with the contact line, the contact angle, the contact ellipse as an oval of
// four circular arcs, the margin from the ellipse's end to the groove edge and the land diameter.
// The drawing is computed as a list of primitives in the view's inches (x radial from the axis,
// y axial from the ball's centre plane, y up; angles counter-clockwise from +x); the screen draws
// them on its picture.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/solver_records.h"

namespace tmm::loadlife {

// Index (from 1) of the most heavily loaded ball of `row` over balls 1 to `ballCount`: the first of
// equal largest loads; 1 when no ball carries load.
std::int16_t HeaviestBall(const SolverResults& results, int row, int ballCount);

struct Point {
    double x = 0, y = 0;
};

// Palette colours of the drawing: 0 black, 1 blue, 2 green, 4 red.
struct ViewPrimitive {
    enum class Kind { Line, Arc, Text };
    Kind kind = Kind::Line;
    int colour = 0;
    bool dashDot = false;
    Point from, to;                    // line
    Point centre;                      // arc
    double radius = 0, start = 0, end = 0;  // arc, counter-clockwise from start to end, in [0, 2 pi)
    Point at;                          // text: top-left corner
    std::string text;                  // text, UTF-8
    double fontSize = 0;               // text
};

struct ContactEllipseInputs {
    double ballDiameterIn = 0;      // D
    double grooveRadiusIn = 0;      // r
    double pitchDiameterIn = 0;     // Pd
    double refDiameter1In = 0;      // land diameter (L is half of it)
    double nominalContactAngleRad = 0;
    float crossSectionMm = 0;
    double contactAngleRad = 0;     // phi, of the displayed ball
    double semiMajorIn = 0;         // a
    double semiMinorIn = 0;         // b
    double viewLeft = 0;
    double viewWidth = 0;
};

struct ContactEllipseDrawing {
    std::vector<ViewPrimitive> items;  // in drawing order
    bool hasGroove = false;  // false: the land lies outside the groove; nothing of the groove is drawn
    bool hasOval = false;    // false: the oval construction has no solution and is left out
    std::array<ViewPrimitive, 4> oval{};
    Point grooveCentre, grooveEdge, ellipseEnd;  // G, S, E2
    double edgeRadiusIn = 0;  // e
    double r1 = 0, r2 = 0;    // the oval's end and side radii
};

// The radius of the arcs that blend the groove into the lands, by cross section.
double EdgeArcRadius(float crossSectionMm);

ContactEllipseDrawing BuildContactEllipseView(const ContactEllipseInputs& in);

// A point of an arc at an angle.
Point ArcPoint(const ViewPrimitive& arc, double angle);

}  // namespace tmm::loadlife
