// The contact ellipse view's computations: the heaviest ball of a row, and the drawing as data for
// the worked section (groove centre and edge, ellipse end, margin and angle texts, the oval's radii
// and its closure), the edge radii by cross section, and the cases without a groove or an oval.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "loadlife/contact_ellipse.h"

namespace tmm::testing {
namespace {

using namespace ::tmm::loadlife;

ContactEllipseInputs Worked() {
    ContactEllipseInputs in;
    in.ballDiameterIn = 0.25;
    in.grooveRadiusIn = 0.1325;
    in.pitchDiameterIn = 2.25;
    in.refDiameter1In = 2.12;
    in.nominalContactAngleRad = 30 * M_PI / 180;
    in.crossSectionMm = 13;
    in.contactAngleRad = 33 * M_PI / 180;
    in.semiMajorIn = 0.045;
    in.semiMinorIn = 0.007;
    in.viewLeft = 2.25 / 2 - 0.5;
    in.viewWidth = 0.625;
    return in;
}

bool HasText(const ContactEllipseDrawing& d, const std::string& text) {
    for (const ViewPrimitive& p : d.items)
        if (p.kind == ViewPrimitive::Kind::Text && p.text == text) return true;
    return false;
}

TEST(ContactEllipseView, HeaviestBallOfARow) {
    SolverResults r;
    r.ballLoadsLbf.Allocate(5);
    r.ballLoadsLbf(1, 2) = 30;
    r.ballLoadsLbf(1, 4) = 30;  // a tie: the lower index wins
    r.ballLoadsLbf(1, 5) = 10;
    EXPECT_EQ(HeaviestBall(r, 1, 5), 2);
    EXPECT_EQ(HeaviestBall(r, 2, 5), 1);  // an unloaded row gives ball 1
    r.ballLoadsLbf(2, 5) = 0.5;
    EXPECT_EQ(HeaviestBall(r, 2, 5), 5);
}

TEST(ContactEllipseView, WorkedSection) {
    const ContactEllipseDrawing d = BuildContactEllipseView(Worked());
    ASSERT_TRUE(d.hasGroove);
    ASSERT_TRUE(d.hasOval);
    EXPECT_NEAR(d.grooveCentre.x, 1.13150, 1e-5);
    EXPECT_NEAR(d.grooveCentre.y, -0.00375, 1e-5);
    EXPECT_NEAR(d.grooveEdge.x, 1.05572, 1e-5);
    EXPECT_NEAR(d.grooveEdge.y, 0.10494, 1e-5);
    EXPECT_NEAR(d.ellipseEnd.x, 1.05076, 1e-5);
    EXPECT_NEAR(d.ellipseEnd.y, 0.10131, 1e-5);
    EXPECT_TRUE(HasText(d, "0.006\""));
    EXPECT_TRUE(HasText(d, "33.00\u00B0"));
    EXPECT_TRUE(HasText(d, "\u00D8 2.12\""));
    EXPECT_NEAR(d.r1, 0.00382, 1e-5);
    EXPECT_NEAR(d.r2, 0.26123, 1e-5);
    // The oval is closed: each arc ends where the next begins; its ends are the R1 arcs.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ViewPrimitive& arc = d.oval[i];
        const ViewPrimitive& next = d.oval[(i + 1) % 4];
        const Point end = ArcPoint(arc, arc.end), start = ArcPoint(next, next.start);
        EXPECT_NEAR(end.x, start.x, 1e-9);
        EXPECT_NEAR(end.y, start.y, 1e-9);
        EXPECT_EQ(arc.colour, 1);
    }
    EXPECT_NEAR(d.oval[1].radius, d.r1, 1e-12);
    EXPECT_NEAR(d.oval[0].radius, d.r2, 1e-12);
    // The end of the major axis toward the land lies on one of the end arcs, inside its sweep.
    bool onEnd = false;
    for (const ViewPrimitive* arc : {&d.oval[1], &d.oval[3]}) {
        const double dist = std::hypot(d.ellipseEnd.x - arc->centre.x, d.ellipseEnd.y - arc->centre.y);
        if (std::fabs(dist - arc->radius) < 1e-9) onEnd = true;
    }
    EXPECT_TRUE(onEnd);
}

TEST(ContactEllipseView, EdgeRadiusByCrossSectionAndRadialGroove) {
    EXPECT_DOUBLE_EQ(EdgeArcRadius(8), 0.009);
    EXPECT_DOUBLE_EQ(EdgeArcRadius(13), 0.01);
    EXPECT_DOUBLE_EQ(EdgeArcRadius(20), 0.012);
    ContactEllipseInputs in = Worked();
    in.nominalContactAngleRad = 0;
    in.contactAngleRad = 0;
    const ContactEllipseDrawing d = BuildContactEllipseView(in);
    ASSERT_TRUE(d.hasGroove);
    EXPECT_NEAR(d.grooveCentre.x, 2.25 / 2 + 0.1325 - 0.125, 1e-12);
    EXPECT_NEAR(d.grooveCentre.y, 0, 1e-12);
    // Both groove arcs end at the groove bottom on y = 0.
    const ViewPrimitive& upper = d.items[0];
    const Point bottom = ArcPoint(upper, upper.end);
    EXPECT_NEAR(bottom.x, 2.25 / 2 - 0.125, 1e-9);
    EXPECT_NEAR(bottom.y, 0, 1e-9);
}

TEST(ContactEllipseView, NoSolutionLeavesThoseItemsOut) {
    ContactEllipseInputs in = Worked();
    in.semiMinorIn = 0.05;  // not shorter than the half chord
    ContactEllipseDrawing d = BuildContactEllipseView(in);
    EXPECT_TRUE(d.hasGroove);
    EXPECT_FALSE(d.hasOval);
    for (const ViewPrimitive& p : d.items) EXPECT_NE(p.colour, 1);
    in = Worked();
    in.refDiameter1In = 1.5;  // a land far outside the groove
    d = BuildContactEllipseView(in);
    EXPECT_FALSE(d.hasGroove);
    EXPECT_FALSE(d.items.empty());  // the ring outline still stands
    for (const ViewPrimitive& p : d.items) {
        EXPECT_TRUE(std::isfinite(p.start) && std::isfinite(p.end) && std::isfinite(p.from.x) &&
                    std::isfinite(p.to.y));
    }
}

}  // namespace
}  // namespace tmm::testing
