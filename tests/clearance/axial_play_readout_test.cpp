// The read-out of the axial clearance graphs for a table of pointer positions: which point (if
// any) is marked, where its callout goes and what its caption says.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "clearance/axial_play.h"
#include "clearance/axial_play_readout.h"

namespace tmm::testing {
using namespace ::tmm::clearance;
namespace {

AxialPlayResults Worked(float f) {
    BearingRecord b;
    b.fitupCode = " ";
    b.ballDiameterIn = 0.25f;
    b.grooveRadiusIn = 0.1325f;
    b.pitchDiameterIn = 2.0f;
    b.stdClearanceMinIn = 0.002f;
    b.stdClearanceMaxIn = 0.004f;
    AxialPlayResults r;
    EXPECT_FALSE(ComputeAxialPlay(b, f, r));
    return r;
}

TEST(AxialPlayReadOut, TableOfPointerPositions) {
    for (const float f : {1.0f, 25.4f}) {
        SCOPED_TRACE(f);
        const AxialPlayResults r = Worked(f);
        // Plot x distance between two neighbouring rows, which lie 0.0001 in apart, converted by
        // f.
        const double step = r.graphScaleX * f * 0.0001;  // plot units per 0.0001 inch
        // A row's plotted x: the graph origin at 0.75 plus its scaled clearance from column 1.
        auto px = [&](int row) { return 0.75 + r.graphScaleX * r.axialPlayPoints[row][1]; };
        auto py = [&](int row) { return PlottedY(r, PlayGraph::AxialPlay, row); };
        struct Case {
            const char* what;
            double x, y;
            int row;  // 0: hidden
            bool aboveRight;
        } cases[] = {
            {"on row 1", px(1), py(1), 1, true},
            {"half a step left of row 1 still selects it", 0.75 - 0.4999 * step, 0.5, 1, true},
            {"more than half a step left hides", 0.75 - 0.51 * step, 0.5, 0, false},
            {"row 31 from below", px(31), py(31) - 0.3, 31, true},
            {"exactly 0.5 away hides", px(31), py(31) - 0.5, 0, false},
            {"just inside 0.5 shows", px(31), py(31) - 0.4999, 31, true},
            {"the last point, at the top: below and left", px(61), py(61), 61, false},
            {"half a step right of the last point hides", px(61) + 0.51 * step, py(61), 0, false},
            {"the nearest step only, not the nearest point", px(40) + 0.4 * step, py(41), 40, true},
        };
        // Each case checks both sides of the limits. A pointer more than half a step from a row
        // shows nothing, and the vertical distance must be under 0.5, so exactly 0.5 hides. The
        // row is chosen by x alone: the last case sits at row 41's height yet selects row 40. Row
        // 61, at the top, places its callout below and left.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const std::optional<Callout> out = ReadOut(r, PlayGraph::AxialPlay, f, c.x, c.y);
            if (c.row == 0) {
                EXPECT_FALSE(out);
                continue;
            }
            ASSERT_TRUE(out);
            EXPECT_EQ(out->index, c.row);
            EXPECT_EQ(out->aboveRight, c.aboveRight);
        }
    }
}

TEST(AxialPlayReadOut, CaptionsAndPlacement) {
    const AxialPlayResults r = Worked(1);
    const double x1 = 0.75, y1 = 0.5;
    Callout c = *ReadOut(r, PlayGraph::AxialPlay, 1, x1, y1);
    // Clearance and play are shown with four decimals and tilt with five. Row 1 is all zeros.
    EXPECT_EQ(c.caption, "0.0000 , 0.0000");
    EXPECT_EQ(ReadOut(r, PlayGraph::Tilt, 1, x1, y1)->caption, "0.0000 , 0.00000");
    // Row 31: clearance 0.003, play 2 sqrt(0.015 x 0.003 - 0.003^2 / 4) = 0.013077, tilt 0.0065384.
    const double px = 0.75 + r.graphScaleX * r.axialPlayPoints[31][1];
    c = *ReadOut(r, PlayGraph::AxialPlay, 1, px, PlottedY(r, PlayGraph::AxialPlay, 31));
    EXPECT_EQ(c.caption, "0.0030 , 0.0131");
    EXPECT_EQ(ReadOut(r, PlayGraph::Tilt, 1, px, PlottedY(r, PlayGraph::Tilt, 31))->caption, "0.0030 , 0.00654");
    // Above and right of (px, py), then below and left of the same point.
    const double py = 2.0;
    c = PlaceCallout(r, PlayGraph::AxialPlay, px, py, 31, true);
    // A ±0.1 cross marks the point. An arrowhead at (+0.1, +0.1) has barbs ending at (+0.227,
    // +0.173) and (+0.173, +0.227), joined by a bar, and a leader runs from (+0.2, +0.2) to (+0.5,
    // +0.5).
    const Segment above[] = {{px - 0.1, py, px + 0.1, py},
                             {px, py - 0.1, px, py + 0.1},
                             {px + 0.1, py + 0.1, px + 0.227, py + 0.173},
                             {px + 0.1, py + 0.1, px + 0.173, py + 0.227},
                             {px + 0.173, py + 0.227, px + 0.227, py + 0.173},
                             {px + 0.2, py + 0.2, px + 0.5, py + 0.5}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(c.segments[i].x1, above[i].x1, 1e-12);
        EXPECT_NEAR(c.segments[i].y1, above[i].y1, 1e-12);
        EXPECT_NEAR(c.segments[i].x2, above[i].x2, 1e-12);
        EXPECT_NEAR(c.segments[i].y2, above[i].y2, 1e-12);
    }
    EXPECT_NEAR(c.labelLeft, px + 0.1, 1e-12);
    EXPECT_NEAR(c.labelTop, py + 0.7, 1e-12);
    // Below-left mirrors the leader and the arrowhead, and the label moves to px - 1.1 with its
    // top at py - 0.5.
    c = PlaceCallout(r, PlayGraph::AxialPlay, px, py, 31, false);
    EXPECT_NEAR(c.segments[5].x2, px - 0.5, 1e-12);
    EXPECT_NEAR(c.segments[2].y2, py - 0.173, 1e-12);
    EXPECT_NEAR(c.labelLeft, px - 1.1, 1e-12);
    EXPECT_NEAR(c.labelTop, py - 0.5, 1e-12);
}

}  // namespace
}  // namespace tmm::testing
