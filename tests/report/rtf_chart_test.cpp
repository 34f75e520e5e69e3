/*
 * Tests WriteRtfChart through the lines it writes to the log and the RTF text of its labels and
 * boxes. Every chart uses one layout, with the plot from x 0.9 to 7.7 and y 4.5 to 8.5 inches. The
 * tests vary the axis maxima, steps, unit system and points. They find grid lines by their colour
 * and labels by their exact RTF text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "report/log_records.h"
#include "report/report_fixture.h"
#include "report/rtf_writer.h"
#include "runtime/errors.h"
#include "shared/unit_settings.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {

using testing::Count;
using testing::LogRecord;
using testing::ParseLog;
using testing::ReportTest;

class RtfChart : public ReportTest {
protected:
    // The four layout numbers are the plot's bottom, left, width and height: 0.9 + 6.8 and 4.5 +
    // 4.0 give the frame checked below.
    void Chart(double xMax, double yMax, double xStep, double yStep, const std::vector<ChartPoint>& pts,
               int count) {
        WriteRtfChart(state, "PART-1", "TITLE", "", "X TITLE", "Y TITLE", 4.5, 0.9, 6.8, 4.0, xMax, yMax,
                      xStep, yStep, pts, count);
    }
    // Keeps the lines in colour 12632256, the grid colour, and splits them on whether x1 equals
    // x2, which makes a line vertical.
    static std::vector<LogRecord> Grid(const std::vector<LogRecord>& recs, bool vertical) {
        std::vector<LogRecord> out;
        for (const auto& r : recs)
            if (r.values.at(4) == "12632256" && (r.num(0) == r.num(2)) == vertical) out.push_back(r);
        return out;
    }
};

TEST_F(RtfChart, UsLabelsAndTheLastGridLineByAccumulation) {
    state.units.unitSystem = "US";
    OpenFiles();
    Chart(0.005, 50, 0.0005, 10, {}, 0);
    auto recs = ParseLog(Log());
    std::string rtf = Rtf();

    auto xs = Grid(recs, true);
    // From 0 to 0.005 in steps of 0.0005 gives eleven lines. The step is added ten times, and the
    // last line must still land on 7.7 despite rounding.
    ASSERT_EQ(xs.size(), 11u);
    EXPECT_DOUBLE_EQ(xs[0].num(3), 4.5) << "only the line at 0 is a short tick";
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_DOUBLE_EQ(xs[i].num(3), 8.5) << i;
    EXPECT_NEAR(xs.back().num(0), 7.7, 1e-9);
    EXPECT_EQ(Count(rtf, "{\\fs16\\cf1  0\\par }}}"), 2u) << "the 0 labels of both axes";
    for (const char* label : {"0.0005", "0.0025", "0.0050"})
        EXPECT_EQ(Count(rtf, std::string("{\\fs16\\cf1 ") + label + "\\par }}}"), 1u) << label;

    auto ys = Grid(recs, false);
    // From 0 to 50 in steps of 10 gives six horizontal lines. The lines at 0 and at the maximum
    // are ticks ending at x 0.9; the inner ones span to 7.7.
    ASSERT_EQ(ys.size(), 6u);
    EXPECT_DOUBLE_EQ(ys[0].num(2), 0.9);
    EXPECT_DOUBLE_EQ(ys[5].num(2), 0.9) << "y equals the maximum: a tick";
    EXPECT_DOUBLE_EQ(ys[3].num(2), 7.7);
    for (const char* label : {"10", "20", "50"})
        EXPECT_EQ(Count(rtf, std::string("{\\fs16\\cf1 ") + label + "\\par }}}"), 1u) << label;

    // Heading box from y 9.75 down to 9.0, the plot inside x 0.9 to 7.7 and y 4.5 to 8.5.
    EXPECT_NE(rtf.find("\\shpleft2808\\shptop1800\\shpright9288\\shpbottom2880"), std::string::npos);
    EXPECT_NE(rtf.find("{\\fs48\\cf6 PART-1\\par }}}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\fs28\\cf2 TITLE\\par }}}"), std::string::npos);
    EXPECT_EQ(Count(rtf, "{\\sp{\\sn txflTextFlow}{\\sv 3}}"), 1u) << "the y-axis title runs vertically";

    // The frame closes the chart: black 1.5 pt, bottom, top, left, right.
    ASSERT_GE(recs.size(), 4u);
    const double frame[4][4] = {
        {0.9, 4.5, 7.7, 4.5}, {0.9, 8.5, 7.7, 8.5}, {0.9, 4.5, 0.9, 8.5}, {7.7, 4.5, 7.7, 8.5}};
    for (int i = 0; i < 4; ++i) {
        // The frame's lines are the last four records written.
        const LogRecord& r = recs[recs.size() - 4 + static_cast<size_t>(i)];
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(r.num(static_cast<size_t>(k)), frame[i][k], 1e-9);
        EXPECT_EQ(r.values[4], "0");
        EXPECT_EQ(r.values[5], "19050");
    }
}

TEST_F(RtfChart, LabelPatternsFollowUnitsAndDecade) {
    struct Case {
        const char* units;
        double yMax, yStep;
        std::vector<const char*> labels;
    };
    // The comments give e, the exponent of the y step. In metric units, e = -2 gives three
    // decimals and e = -4 gives five. In US units, both 0.001 and 1 give four decimals.
    const Case cases[] = {
        {"METRIC", 0.05, 0.01, {"0.001", "0.005", "0.010", "0.050"}},  // x: 0.000; y: e = -2
        {"METRIC", 0.0005, 0.0001, {"0.00010", "0.00050"}},            // e = -4
        {"US", 0.005, 0.001, {"0.0010", "0.0050"}},                    // e = -3
        {"US", 5, 1, {"1.0000", "5.0000"}},                            // e = 0
    };
    for (const auto& c : cases) {
        state.units.unitSystem = c.units;
        OpenFiles();
        Chart(0.005, c.yMax, 0.0005, c.yStep, {}, 0);
        Log();
        std::string rtf = Rtf();
        for (const char* label : c.labels)
            EXPECT_GE(Count(rtf, std::string("{\\fs16\\cf1 ") + label + "\\par }}}"), 1u)
                << c.units << " " << label;
    }
}

TEST_F(RtfChart, CurveSkipsPointsBeyondTheXMaximum) {
    state.units.unitSystem = "US";
    // The second point lies beyond xMax 0.005 and is skipped. The rest are joined starting from
    // the plot origin, giving three segments in colour 255.
    std::vector<ChartPoint> pts = {{0.001f, 10}, {0.009f, 20}, {0.002f, 30}, {0.004f, 60}};
    OpenFiles();
    Chart(0.005, 50, 0.001, 10, pts, 4);
    std::vector<LogRecord> red;
    for (const auto& r : ParseLog(Log()))
        if (r.values.at(4) == "255") red.push_back(r);
    Rtf();
    ASSERT_EQ(red.size(), 3u);
    // Inches per unit are 6.8 / 0.005 = 1360 across and 4.0 / 50 = 0.08 up, so x 0.001 sits at 0.9
    // + 1.36 = 2.26.
    const double xs = 6.8 / 0.005, ys = 4.0 / 50;
    EXPECT_DOUBLE_EQ(red[0].num(0), 0.9);
    EXPECT_DOUBLE_EQ(red[0].num(1), 4.5);
    // The expected values use the points' float values, the type ChartPoint holds.
    EXPECT_NEAR(red[1].num(0), 0.9 + 0.001f * xs, 1e-9);
    EXPECT_NEAR(red[1].num(2), 0.9 + 0.002f * xs, 1e-9);
    // 60 × 0.08 = 4.8 puts the end at 9.3, above the frame top at 8.5.
    EXPECT_NEAR(red[2].num(3), 4.5 + 60 * ys, 1e-9) << "y values are not limited";
    EXPECT_EQ(red[2].values[5], "19050");

    OpenFiles();
    Chart(0.005, 50, 0.001, 10, pts, 0);
    for (const auto& r : ParseLog(Log())) EXPECT_NE(r.values.at(4), "255") << "count 0 draws no curve";
    Rtf();
}

TEST_F(RtfChart, RefusedArgumentsWriteNothing) {
    struct Case {
        double xMax, yMax, xStep, yStep;
        int count;
        int error;
    };
    const Case cases[] = {
        {0.005, 50, 0, 10, 0, rt::err::InvalidCall},  // a step of 0 would never end
        {0.005, 50, 0.001, -1, 0, rt::err::InvalidCall},
        {0.005, 50, 1e-20, 10, 0, rt::err::InvalidCall},  // a step too small to draw
        {0.005, 50, std::nan(""), 10, 0, rt::err::InvalidCall},
        {0.005, 0, 0.001, 10, 0, rt::err::InvalidCall},
        {0, 50, 0.001, 10, 0, rt::err::DivisionByZero},
        {0.005, 50, 0.001, 10, 5, rt::err::SubscriptOutOfRange},
    };
    // Four points, so a count of 5 reaches past them.
    std::vector<ChartPoint> pts(4);
    for (const auto& c : cases) {
        OpenFiles();
        try {
            Chart(c.xMax, c.yMax, c.xStep, c.yStep, pts, c.count);
            ADD_FAILURE() << "accepted " << c.xStep << " " << c.yStep;
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
        // Each refusal comes before anything is written, so both the log and the document stay
        // empty.
        EXPECT_EQ(Log(), "");
        EXPECT_EQ(Rtf(), "");
    }
}

}  // namespace
}  // namespace tmm::testing
