// The deflection constants screen driven headless: set-up for a part number in both unit systems,
// Calculate with its boxes, list and thumbnails, refused entries, thumbnail clicks into the graph
// state, leaving, and the printout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "preload/screens/form23_preload_torque.h"
#include "preload/screens/form24_deflection_constants.h"
#include "preload/screens/form26_deflection_graph.h"
#include "preload_screen_fixture.h"
#include "runtime/numbers.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form6_units_dialog.h"
#include "ui/headless.h"
#include "ui/printer.h"

namespace tmm::testing {
using namespace ::tmm::preload;
namespace {

bool HasText(const ui::DisplayList& items, const std::string& text) {
    for (const auto& item : items)
        if (auto* t = std::get_if<ui::TextItem>(&item); t && t->text == text) return true;
    return false;
}

bool HasTextStarting(const ui::DisplayList& items, const std::string& start) {
    for (const auto& item : items)
        if (auto* t = std::get_if<ui::TextItem>(&item); t && t->text.rfind(start, 0) == 0) return true;
    return false;
}

int Lines(const ui::DisplayList& items) {
    int n = 0;
    for (const auto& item : items) n += std::holds_alternative<ui::LineItem>(item);
    return n;
}

class DeflectionScreen : public PreloadScreenTest {
protected:
    Form24& Open(const std::string& pn) {
        Enter(pn);
        Form24& f = program.form<Form24>();
        f.Show();
        return f;
    }
    // Picks a preload level and presses Calculate.
    void Calculate(Form24& f, int level) {
        f.Combo2.UserSelect(level);
        f.Command3.Click();
    }
    ui::HeadlessPrintDevice& Printer() { return static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice); }
    std::vector<std::string> Prompts() const {
        std::vector<std::string> out;
        for (const auto& m : backend.messages) out.push_back(m.prompt);
        return out;
    }
};

TEST_F(DeflectionScreen, SetUpForAPartNumberWithDefaultLimitsAndTheLevelsOfTheUnitSystem) {
    Form24& f = Open("K10013XP0");
    EXPECT_EQ(f.Caption(), "Deflection due to Load for Preloaded Bearings");
    // The window is 3600 twips tall outside: its client area (less the title bar and frame) shows
    // the upper band whole and nothing of the lower one.
    EXPECT_EQ(f.Height(), 3600 - 405);
    EXPECT_LE(f.Command1.Top() + f.Command1.Height(), f.Height());
    EXPECT_GE(f.Frame1.Top(), f.Height());
    EXPECT_EQ(f.Label1.Caption(), "K10013XP0");
    EXPECT_EQ(f.Text14.Text(), "827");
    EXPECT_EQ(f.Combo2.items(), (std::vector<std::string>{"0.0000", "0.0005", "0.0010", "0.0015", "0.0020", "0.0025",
                                                          "0.0030", "0.0035"}));
    EXPECT_EQ(f.Text3.Text(), "0");
    EXPECT_EQ(f.Text3.ToolTipText(), "Diametral preload in inches");
    EXPECT_FALSE(f.Picture1.Enabled());
    f.Combo2.UserSelect(2);
    EXPECT_EQ(f.Text3.Text(), "0.001");
    // A level that reaches the box as its text (the arrow keys of the list) is taken too.
    f.Combo2.UserSetText("0.0015");
    EXPECT_EQ(f.Text3.Text(), "0.0015");
    f.Command1.Click();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.Label1.Caption(), "BEARING");

    Units("METRIC");
    state().extras.showDeflectionConstants = -1;
    f.Close();  // unloads: the next opening is a fresh window
    Form24& g = Open("K10013BP0L");
    // 7440 twips outside: the lower band shows down to its last row, with no empty band below.
    EXPECT_EQ(g.Height(), 7440 - 405);
    EXPECT_LE(g.Text3.Top() + g.Text3.Height(), g.Height());
    EXPECT_LE(g.Height() - (g.Text3.Top() + g.Text3.Height()), 200);
    EXPECT_EQ(g.Combo2.List(1), "0.0127");
    EXPECT_EQ(g.Label35.Caption(), "N");
    EXPECT_EQ(g.Text3.ToolTipText(), "Axial preload of bearing set in millimeters");
    EXPECT_EQ(g.Text14.Text(), "4214");
    g.Combo2.UserSelect(2);
    EXPECT_EQ(g.Text3.Text(), "0.0254");
}

TEST_F(DeflectionScreen, CalculateFillsTheBoxesTheListAndTheThumbnails) {
    Form24& f = Open("K10013XP0");
    Calculate(f, 2);
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    EXPECT_EQ(f.Text8.Text(), "3.2545E+06");
    EXPECT_EQ(f.Text11.Text(), "675.1");
    EXPECT_FALSE(f.Text13.Text().empty());
    EXPECT_EQ(f.Text2.Text(), "5.4165E-06");
    EXPECT_EQ(f.Text6.Text(), "0");
    EXPECT_EQ(f.Text7.Text(), "30");
    ASSERT_EQ(f.Combo1.ListCount(), state().graphSeries.axialDataPointCount + 1);
    EXPECT_EQ(f.Combo1.List(0), "0       30.0     0.000000");
    EXPECT_EQ(f.Combo1.Text(), f.Combo1.List(0));
    EXPECT_EQ(f.MousePointer(), ui::PointerDefault);
    for (ui::PictureBox* p : {&f.Picture1, &f.Picture2, &f.Picture3}) {
        EXPECT_TRUE(p->Enabled());
        EXPECT_EQ(Lines(p->canvas().Items()), 50);
    }
    EXPECT_EQ(state().bearing.preloadIn, 0.001);  // the level as text, divided in 64 bits

    // Picking the level just calculated keeps the thumbnails; another one clears and disables them.
    f.Combo2.UserSelect(2);
    EXPECT_TRUE(f.Picture1.Enabled());
    f.Combo2.UserSelect(3);
    EXPECT_FALSE(f.Picture1.Enabled());
    EXPECT_TRUE(f.Picture1.canvas().Items().empty());
}

TEST_F(DeflectionScreen, RadialContactBearingShowsNoGraphForAxialAndMoment) {
    Form24& f = Open("K10013CP0");
    Calculate(f, 2);
    EXPECT_FALSE(f.Text8.Text().empty());
    EXPECT_FALSE(f.Text9.Text().empty());
    EXPECT_TRUE(f.Text10.Text().empty());
    EXPECT_TRUE(f.Text4.Text().empty());
    EXPECT_EQ(f.Combo1.ListCount(), 0);
    EXPECT_TRUE(f.Picture1.Enabled());
    for (ui::PictureBox* p : {&f.Picture2, &f.Picture3}) {
        EXPECT_FALSE(p->Enabled());
        EXPECT_TRUE(HasText(p->canvas().Items(), "NO GRAPH"));
    }
}

// The thumbnails stay while the level picked is the one their results were calculated at, whatever
// preload another window's computation leaves in the bearing record (the torque curve leaves its
// last point's).
TEST_F(DeflectionScreen, ThePreloadTorqueCurveLeavesTheThumbnailsOfTheLevelCalculated) {
    Form24& f = Open("K10013XP0");
    Calculate(f, 2);
    ASSERT_TRUE(f.Picture1.Enabled());
    program.form<Form23>().Show();  // Preload Torque
    ASSERT_NE(state().bearing.preloadIn, 0.001);
    f.Show();
    f.Combo2.UserSelect(2);  // the level calculated, picked again
    EXPECT_TRUE(f.Picture1.Enabled());
    f.Combo2.UserSelect(3);
    EXPECT_FALSE(f.Picture1.Enabled());
}

TEST_F(DeflectionScreen, EntriesThatCannotBeUsedAreRefusedWithAMessage) {
    Form24& f = Open("K10013XP0");
    Calculate(f, 2);
    const DeflectionConstants before = state().deflection;
    struct Case {
        ui::TextBox Form24::*box;
        const char* text;
        const char* says;
    };
    for (const Case& c : {Case{&Form24::Text14, "abc", "not a number"}, Case{&Form24::Text15, "0", "must be above 0"},
                          Case{&Form24::Text16, "-5", "must be above 0"}, Case{&Form24::Text3, "-0.001", "negative"}}) {
        SCOPED_TRACE(c.text);
        backend.messages.clear();
        const std::string old = (f.*c.box).Text();
        (f.*c.box).SetText(c.text);
        f.Command3.Click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_NE(backend.messages[0].prompt.find(c.says), std::string::npos) << backend.messages[0].prompt;
        EXPECT_EQ(state().deflection.radialSpringRate, before.radialSpringRate);
        // The constants do not depend on a limit, but the thumbnails were drawn to the old limits:
        // a limit typed over takes the thumbnails away, a level typed over the results too.
        EXPECT_FALSE(f.Picture1.Enabled());
        EXPECT_EQ(f.Text8.Text().empty(), c.box == &Form24::Text3);
        (f.*c.box).SetText(old);
    }
}

// The linear values are inch-pound values in either unit system, so each carries its unit: in
// metric units they would otherwise read as newtons beside limits in N and N-m.
TEST_F(DeflectionScreen, LinearValuesShowTheirInchPoundUnitsInEitherSystem) {
    Units("METRIC");
    Form24& f = Open("K10013XP0");
    Calculate(f, 2);
    const std::pair<const ui::TextBox*, const char*> rows[] = {{&f.Text8, "lbs./ in."},  {&f.Text9, "lbs."},
                                                               {&f.Text10, "lbs./ in."}, {&f.Text11, "lbs."},
                                                               {&f.Text12, "in-lb/rad"}, {&f.Text13, "in.-lbs."}};
    for (const auto& [box, unit] : rows) {
        SCOPED_TRACE(box->Name());
        EXPECT_FALSE(box->Text().empty());
        // The label level with the box, to its right, inside the frame.
        const ui::Label* label = nullptr;
        for (const ui::Control* c : f.controls())
            if (c->kind() == ui::ControlKind::Label && c->container() == box->container() &&
                std::abs(c->Top() - box->Top()) < 100 && c->Left() >= box->Left() + box->Width())
                label = static_cast<const ui::Label*>(c);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), unit);
        EXPECT_LE(label->Left() + label->Width(), f.Frame1.Width());
    }
}

// Entry boxes are read as every entry box of the program reads them: "1,000" is a thousand.
TEST_F(DeflectionScreen, LimitsWithThousandsSeparatorsAreReadAsEveryEntryIs) {
    Form24& f = Open("K10013XP0");
    f.Combo2.UserSelect(2);
    f.Text14.SetText("1,000");
    f.Text15.SetText(" 1,500");
    f.Text16.SetText("2,000.5");
    f.Command3.Click();
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    const DeflectionConstants& k = state().deflection;
    EXPECT_EQ(k.radialGraphLimitLbf, 1000);
    EXPECT_EQ(k.axialGraphLimitLbf, 1500);
    EXPECT_EQ(k.momentGraphLimitInLbf, 2000.5);
    EXPECT_EQ(state().graphSeries.radialDeflectionCurve[50][0], 1000);
}

// A typed preload level above zero but too small to resolve gives negative or absurd spring
// rates (K10013XP0 at 0.00002 in: a radial rate of -1.3E+07): it is refused with a message and
// the last results are not touched (they leave the screen, being of another level than the one
// typed). So is a level whose value in inches is 0 (4.9E-324 mm): it is no level of 0. The smallest
// level taken gives sound constants.
TEST_F(DeflectionScreen, PreloadLevelsTooSmallToResolveAreRefused) {
    struct Case {
        const char* units;
        const char* partNumber;
        const char* level;
    };
    for (const Case& c : {Case{"US", "K10013XP0", "0.00002"}, Case{"US", "K10013BP0L", "1E-7"},
                          Case{"US", "K10013CP0", "1E-40"}, Case{"METRIC", "K10013FP0L", "0.0025"},
                          Case{"METRIC", "K10013XP0", "4.9e-324"}, Case{"METRIC", "K10013CP0", "4.9e-324"}}) {
        SCOPED_TRACE(std::string(c.partNumber) + " " + c.level);
        backend.messages.clear();
        Units(c.units);
        Form24& f = Open(c.partNumber);
        Calculate(f, 2);
        const double rate = state().deflection.radialSpringRate;
        const std::string shown = f.Text8.Text();
        backend.messages.clear();
        f.Text3.SetText(c.level);
        f.Command3.Click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_NE(backend.messages[0].prompt.find("too small"), std::string::npos) << backend.messages[0].prompt;
        EXPECT_EQ(state().deflection.radialSpringRate, rate);
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(f.Text8.Text(), "");
        f.Command1.Click();
    }
    backend.messages.clear();
    Units("US");
    Form24& f = Open("K10013XP0");
    f.Text3.SetText("0.0001");
    f.Command3.Click();
    EXPECT_TRUE(backend.messages.empty());
    const DeflectionConstants& k = state().deflection;
    for (double v : {k.radialSpringRate, k.axialSpringRate, k.momentSpringRate}) EXPECT_GT(v, 0);
}

// A preload takes up room a ball has between its grooves: a level of the ball diameter or more
// (6.35 mm, 0.25 in. on the 13 mm section) lies beyond the bearing and is refused in words, as too
// large, however it is typed; a level just below it is no longer refused as too large.
TEST_F(DeflectionScreen, PreloadLevelsOfTheBallDiameterOrMoreAreRefusedAsBeyondTheBearing) {
    struct Case {
        const char* units;
        const char* partNumber;
        const char* level;
    };
    const std::string digits(400, '9');
    for (const Case& c : {Case{"METRIC", "K10013CP0", "7"}, Case{"METRIC", "K10013CP0", "1,500"},
                          Case{"METRIC", "K10013CP0", "1e39"}, Case{"METRIC", "K10013XP0", "6.35"},
                          Case{"US", "K10013CP0", "0.25"}, Case{"US", "K10013BP0L", "1e39"},
                          Case{"US", "K10013XP0", digits.c_str()}}) {
        SCOPED_TRACE(std::string(c.partNumber) + " " + std::string(c.level).substr(0, 8));
        backend.messages.clear();
        Units(c.units);
        Form24& f = Open(c.partNumber);
        Calculate(f, 2);
        const double rate = state().deflection.radialSpringRate;
        backend.messages.clear();
        f.Text3.SetText(c.level);
        f.Command3.Click();
        const bool metric = std::string(c.units) == "METRIC";
        EXPECT_EQ(Prompts(), std::vector<std::string>{"The preload level " + std::string(c.level) +
                                                      (metric ? " mm is too large to calculate with: a preload of "
                                                                "the ball diameter (6.35 mm)"
                                                              : " in. is too large to calculate with: a preload of "
                                                                "the ball diameter (0.25 in.)") +
                                                      " or more lies beyond the bearing. Please enter a smaller level."});
        EXPECT_EQ(state().deflection.radialSpringRate, rate);
        EXPECT_EQ(f.Text8.Text(), "");
        f.Command1.Click();
    }
    for (const char* partNumber : {"K10013CP0", "K10013XP0"}) {
        SCOPED_TRACE(partNumber);
        backend.messages.clear();
        Units("METRIC");
        Form24& f = Open(partNumber);
        f.Text3.SetText("6.34");
        f.Command3.Click();
        for (const std::string& prompt : Prompts()) EXPECT_EQ(prompt.find("too large"), std::string::npos) << prompt;
        f.Command1.Click();
    }
}

// A graphing limit above 0 that is too small to hold apart from 0 is refused as too small, naming
// the box and the value, not as "not above 0".
TEST_F(DeflectionScreen, LimitsTooSmallToHoldAreRefusedAsTooSmall) {
    Units("METRIC");
    Form24& f = Open("K10013XP0");
    for (const auto& [box, name] : {std::pair{&f.Text14, "radial"}, {&f.Text15, "axial"}, {&f.Text16, "moment"}}) {
        SCOPED_TRACE(name);
        backend.messages.clear();
        const std::string old = box->Text();
        box->SetText("1e-45");
        f.Command3.Click();
        EXPECT_EQ(Prompts(), std::vector<std::string>{"The maximum " + std::string(name) +
                                                      " load \"1e-45\" is too small to calculate with: please "
                                                      "enter a larger load."});
        box->SetText(old);
    }
    // The smallest limit a single-precision number holds apart from 0 is taken.
    backend.messages.clear();
    f.Text14.SetText("1e-37");
    f.Command3.Click();
    for (const std::string& prompt : Prompts()) EXPECT_EQ(prompt.find("too small"), std::string::npos) << prompt;
}

// A radial-contact bearing's constants come in closed form: far below the levels the iterations
// of the other styles resolve, they are above 0 and rise with the preload (radial relief load
// as the preload to the power 1.5, worked out from 0.001 in: 2,288 lbs.), and are taken.
TEST_F(DeflectionScreen, RadialContactTakesSmallPreloadsWhoseConstantsAreSound) {
    Units("US");
    Form24& f = Open("K10013CP0");
    f.Text3.SetText("0.001");
    f.Command3.Click();
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    const double relief = state().deflection.radialReliefLoadLbf;
    ASSERT_NEAR(relief, 2288, 1);
    double lastRelief = 0, lastRate = 0;
    for (const char* level : {"0.000001", "0.00001", "0.00005"}) {
        SCOPED_TRACE(level);
        f.Text3.SetText(level);
        f.Command3.Click();
        EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        const DeflectionConstants& k = state().deflection;
        EXPECT_NEAR(k.radialReliefLoadLbf, relief * std::pow(rt::CDbl(level) / 0.001, 1.5), relief * 1e-4);
        EXPECT_GT(k.radialReliefLoadLbf, lastRelief);
        EXPECT_GT(k.radialSpringRate, lastRate);
        EXPECT_FALSE(f.Text8.Text().empty());
        EXPECT_TRUE(f.Picture1.Enabled());
        lastRelief = k.radialReliefLoadLbf;
        lastRate = k.radialSpringRate;
    }
}

// The thumbnails' y label is the Greek delta itself, in a font every desktop has, not a Latin
// "d" that only a symbol font would turn into a delta.
TEST_F(DeflectionScreen, ThumbnailsAreLabelledWithARealDelta) {
    Form24& f = Open("K10013XP0");
    for (const ui::Label* l : {&f.Label24, &f.Label25, &f.Label26}) {
        EXPECT_EQ(l->Caption(), "\xCE\xB4") << l->Name();  // U+03B4 in UTF-8
        EXPECT_NE(l->font().name, "Symbol") << l->Name();
    }
}

// A graphing limit beyond what the calculation holds is refused as too large, naming the box and
// the value, not as "not above 0"; the last results stay.
TEST_F(DeflectionScreen, LimitsTooLargeAreRefusedAsTooLarge) {
    for (const char* units : {"US", "METRIC"}) {
        backend.messages.clear();
        Units(units);
        Form24& f = Open("K10013XP0");
        Calculate(f, 2);
        const double rate = state().deflection.radialSpringRate;
        struct Case {
            ui::TextBox Form24::*box;
            const char* text;
            const char* says;
        };
        const std::string digits(400, '9');
        // 1e39 N is 2.2e38 lbs., within range.
        const bool us = std::string(units) == "US";
        for (const Case& c : {Case{&Form24::Text14, us ? "1e39" : "1e40",
                                   us ? "The maximum radial load \"1e39\" is too large"
                                      : "The maximum radial load \"1e40\" is too large"},
                              Case{&Form24::Text15, "-1e39", "The maximum axial load must be above 0."},
                              Case{&Form24::Text16, digits.c_str(), "The maximum moment load \"999"}}) {
            SCOPED_TRACE(std::string(units) + " " + std::string(c.text).substr(0, 8));
            backend.messages.clear();
            const std::string old = (f.*c.box).Text();
            (f.*c.box).SetText(c.text);
            f.Command3.Click();
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_NE(backend.messages[0].prompt.find(c.says), std::string::npos) << backend.messages[0].prompt;
            if (std::string(c.text) != "-1e39") {
                EXPECT_NE(backend.messages[0].prompt.find("is too large to calculate with"), std::string::npos);
            }
            EXPECT_EQ(state().deflection.radialSpringRate, rate);
            (f.*c.box).SetText(old);
        }
        f.Command1.Click();
    }
}

// Small axial limits are computed: 1.5 lbs. gives fifty data points from 0.03 lbs. whose
// deflections rise with the load, for a four-point bearing and a pair.
TEST_F(DeflectionScreen, SmallAxialLimitsAreComputed) {
    for (const char* pn : {"K10013XP0", "K05013XP0", "K10013BP0L"}) {
        SCOPED_TRACE(pn);
        backend.messages.clear();
        Form24& f = Open(pn);
        f.Combo2.UserSelect(2);
        f.Text15.SetText("1.5");
        f.Command3.Click();
        ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        const GraphSeries& g = state().graphSeries;
        ASSERT_GE(g.axialDataPointCount, 50);
        EXPECT_NEAR(g.axialDataPoints[1][0], 0.03, 1e-6);
        for (int i = 2; i <= g.axialDataPointCount; ++i) {
            EXPECT_GT(g.axialDataPoints[static_cast<size_t>(i)][0], g.axialDataPoints[static_cast<size_t>(i - 1)][0]);
            EXPECT_GT(g.axialDataPoints[static_cast<size_t>(i)][2], g.axialDataPoints[static_cast<size_t>(i - 1)][2]);
        }
        EXPECT_TRUE(f.Picture2.Enabled());
        f.Command1.Click();
    }
}

// The constants do not depend on the graphing limits: limits as small as a single-precision limit
// holds give the constants of the default limits, and their curves.
TEST_F(DeflectionScreen, TheSmallestLimitsGiveTheConstantsOfTheDefaultLimits) {
    struct Case {
        const char* partNumber;
        const char* limit;
    };
    for (const Case& c : {Case{"K10013XP0", "1e-6"}, Case{"K02008XP0", "1e-4"}, Case{"K10013BP0L", "1e-6"},
                          Case{"K02008FP0L", "1.2e-38"}}) {
        SCOPED_TRACE(std::string(c.partNumber) + " " + c.limit);
        backend.messages.clear();
        Form24& f = Open(c.partNumber);
        Calculate(f, 2);
        ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        auto constants = [&f] {
            std::vector<std::string> v;
            for (const ui::TextBox* t : {&f.Text2, &f.Text4, &f.Text5, &f.Text8, &f.Text9, &f.Text10, &f.Text11,
                                         &f.Text12, &f.Text13})
                v.push_back(t->Text());
            return v;
        };
        const std::vector<std::string> atDefaults = constants();
        for (ui::TextBox* t : {&f.Text14, &f.Text15, &f.Text16}) t->SetText(c.limit);
        f.Command3.Click();
        ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        EXPECT_EQ(constants(), atDefaults);
        EXPECT_EQ(f.Combo1.ListCount(), state().graphSeries.axialDataPointCount + 1);
        EXPECT_GE(f.Combo1.ListCount(), 51);
        EXPECT_TRUE(f.Picture2.Enabled());
        EXPECT_GT(state().graphSeries.axialDeflectionCurve[50][1], 0);
        f.Command1.Click();
    }
}

// With the default limits the axial data points are found to a tenth of a pound of contact load:
// rows of the list as that tolerance gives them (a thousandth of the load gives 0.000065,
// 0.000167 and 0.000077).
TEST_F(DeflectionScreen, DefaultLimitsListTheAxialDataPointsOfATenthOfAPound) {
    struct Case {
        const char* partNumber;
        const char* line;
    };
    for (const Case& c : {Case{"K10008BR0A", "14      30.4     0.000066"}, Case{"K02008FR0A", "34      30.9     0.000168"},
                          Case{"K06013BR0A", "20      30.3     0.000078"}}) {
        SCOPED_TRACE(c.partNumber);
        backend.messages.clear();
        Form24& f = Open(c.partNumber);
        f.Command3.Click();
        ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        const std::string load = std::string(c.line).substr(0, 3);
        std::string found;
        for (int i = 0; i < f.Combo1.ListCount(); ++i)
            if (f.Combo1.List(i).rfind(load, 0) == 0) found = f.Combo1.List(i);
        EXPECT_EQ(found, c.line);
        f.Command1.Click();
    }
}

// Loads under half a pound show in the list's load column, to three decimals, with the angle
// column at the ninth character as for whole pounds.
TEST_F(DeflectionScreen, LoadsUnderHalfAPoundShowInTheAxialDataList) {
    Form24& f = Open("K10013XP0");
    f.Text15.SetText("1.5");
    f.Command3.Click();
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    ASSERT_GE(f.Combo1.ListCount(), 51);
    EXPECT_EQ(f.Combo1.List(1).substr(0, 8), "0.03    ");
    EXPECT_EQ(f.Combo1.List(16).substr(0, 8), "0.48    ");
    EXPECT_EQ(f.Combo1.List(17).substr(0, 8), "1       ");
    for (int i = 1; i < f.Combo1.ListCount(); ++i) EXPECT_NE(f.Combo1.List(i)[0], ' ') << f.Combo1.List(i);
}

// An axial limit whose first data point the bearing cannot carry names that load in the units of
// the screen: 1E12 N over 50 steps is 2.00E+10 N (4.50E+09 lbs.).
TEST_F(DeflectionScreen, ALoadBeyondNinetyDegreesOfContactIsNamedInTheUnitsInForce) {
    for (const char* units : {"METRIC", "US"}) {
        SCOPED_TRACE(units);
        backend.messages.clear();
        Units(units);
        Form24& f = Open("K10013XP0");
        const bool metric = std::string(units) == "METRIC";
        f.Text15.SetText(metric ? "1E12" : "2.248089E11");
        f.Command3.Click();
        ASSERT_EQ(backend.messages.size(), 1u);
        const std::string expected = metric ? "An axial load of 2.00E+10 N is more than the bearing can carry"
                                            : "An axial load of 4.50E+09 lbs. is more than the bearing can carry";
        EXPECT_NE(backend.messages[0].prompt.find(expected), std::string::npos) << backend.messages[0].prompt;
        f.Command1.Click();
    }
}

TEST_F(DeflectionScreen, AThumbnailClickHandsItsCurveToTheGraphStateInDisplayUnits) {
    Units("METRIC");
    Form24& f = Open("K10013XP0");
    Calculate(f, 2);
    f.Picture3.Click();
    const GraphAxes& g = state().deflectionGraph.axes;
    const auto& curve = state().graphSeries.momentDeflectionCurve;
    EXPECT_EQ(g.graphTitle, "MOMENT DEFLECTION AT 0.0254 MILLIMETERS PRELOAD");
    EXPECT_EQ(g.graphXAxisTitle, "MOMENT LOAD IN NEWTON METERS");
    EXPECT_EQ(g.graphYAxisTitle, "TILT OF AXIS IN RADIANS");
    EXPECT_EQ(g.graphSubtitle, "FREE RACE ANALYSIS");
    EXPECT_EQ(g.formatGraphXAxis, "#,###");
    EXPECT_EQ(g.formatGraphYAxis, "0.00E-00");
    EXPECT_NEAR(state().deflectionGraph.points[50][0], curve[50][0] / 8.850744, 1e-3);
    EXPECT_EQ(state().deflectionGraph.points[50][1], curve[50][1]);
    EXPECT_EQ(g.graphYDataMax, curve[50][1]);
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(program.form<Form26>().Visible());

    f.Picture1.Click();
    EXPECT_EQ(g.graphYAxisTitle, "DEFLECTION IN MILLIMETERS");
    EXPECT_NEAR(state().deflectionGraph.points[50][1], state().graphSeries.radialDeflectionCurve[50][1] * 25.4, 1e-9);
}

TEST_F(DeflectionScreen, PrintoutHasTheConstantsAndTheAxialTable) {
    state().extras.footerText = " Footer";
    Form24& f = Open("K10013BP0L");
    Calculate(f, 0);  // no preload: relief loads of -1 print as 0 and stay 0
    f.Command2.Click();
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    ASSERT_EQ(Printer().documents.size(), 1u);
    const ui::DisplayList& page = Printer().documents[0].pages.at(0);
    for (const char* text : {"DEFLECTION CONSTANTS FOR : ", "K10013BP0L", "Axial Preload level set at 0",
                             "Radial Spring Rate =", "Non-Linear Axial Deflection Data Points", "Load", "Contact Angle",
                             "Deflection", "Tarnova-MM version 1.00 Footer", ".0   pounds", ".0   inch-lbs."})
        EXPECT_TRUE(HasText(page, text)) << text;
    EXPECT_TRUE(HasTextStarting(page, "Ci + Co = "));
    EXPECT_TRUE(HasTextStarting(page, "Printed: 12/12/2026"));
    EXPECT_EQ(state().deflection.axialReliefLoadLbf, 0);
    EXPECT_EQ(state().deflection.radialReliefLoadLbf, 0);

    Printer().failNext = true;
    f.Command2.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].prompt.find("were not printed"), std::string::npos);
}

TEST_F(DeflectionScreen, RadialContactPrintoutHasNoAxialOrMomentLines) {
    Form24& f = Open("K10013CP0");
    Calculate(f, 2);
    f.Command2.Click();
    const ui::DisplayList& page = Printer().documents.at(0).pages.at(0);
    EXPECT_TRUE(HasText(page, "Diametral Preload level set at 0.001"));
    EXPECT_FALSE(HasText(page, "Axial Spring Rate ="));
    EXPECT_FALSE(HasText(page, "Non-Linear Axial Deflection Data Points"));
}

// With the window open the units change: opened again from the main menu it is set up in the new
// units, its level (converted), limits and their unit labels alike, and the same level typed in
// them gives the same results as in the old ones.
TEST_F(DeflectionScreen, AChangeOfUnitsSetsTheScreenUpInTheNewUnits) {
    auto& menu = program.form<shell::Form3>();
    auto& units = program.form<shell::Form6>();
    Form24& f = Open("K09508CP0M");
    f.Text3.SetText("0.0035");
    f.Command3.Click();
    ASSERT_TRUE(backend.messages.empty());
    const std::string relief = f.Text9.Text();
    EXPECT_EQ(relief, "17,253.0");

    units.Show();
    units.Option2.Click();  // SI
    units.Command1.Click();
    menu.Command12.Click();  // Deflection
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(f.Label34.Caption(), "mm");
    EXPECT_EQ(f.Label35.Caption(), "N");
    EXPECT_EQ(f.Label37.Caption(), "Nm");
    EXPECT_EQ(f.Combo2.List(2), "0.0254");
    EXPECT_EQ(f.Text3.Text(), ".0889");  // the level typed, converted
    EXPECT_EQ(f.Text9.Text(), "");  // no results of the old units
    EXPECT_FALSE(f.Picture1.Enabled());
    EXPECT_NEAR(rt::Val(f.Text14.Text()), 0.2 * state().bearing.dynRadialRatingLbf / 0.2248089, 1.0);  // newtons
    // The results of the old units went with the set-up, and the screen said so.
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt,
              "This window showed the last deflection constants calculation of K09508CP0M, which was made in US "
              "units; the units are now metric: please calculate the deflection constants first.");
    backend.messages.clear();

    f.Text3.SetText("0.0889");  // 0.0035 in
    f.Command3.Click();
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(f.Text9.Text(), relief);
    f.Picture1.Click();
    EXPECT_EQ(state().deflectionGraph.axes.graphTitle, "RADIAL DEFLECTION AT 0.0889 MILLIMETERS PRELOAD");
}

// Limits and a level the user gave stay while the bearing is the same, whatever is done in between
// (the graph window shown, the screen left by Main Menu or by its close box, the same part number
// processed again, another screen of the bearing used); the next Calculate draws the curves to
// them. Another bearing starts from the defaults; back on the first, its entries are there again.
TEST_F(DeflectionScreen, TheEntriesGivenStayWhileTheBearingIsTheSame) {
    auto& menu = program.form<shell::Form3>();
    Form24& f = Open("K10013XP0");
    const std::string defaultRadialLimit = f.Text14.Text();
    f.Text14.UserSetText("10");
    f.Text15.UserSetText("20.5");
    f.Text16.UserSetText("3");
    f.Combo2.UserSetText("0.0012");
    auto expectGiven = [this](const char* after) {
        SCOPED_TRACE(after);
        Form24& g = program.form<Form24>();
        ASSERT_TRUE(g.Visible());
        EXPECT_EQ(g.Text14.Text(), "10");
        EXPECT_EQ(g.Text15.Text(), "20.5");
        EXPECT_EQ(g.Text16.Text(), "3");
        EXPECT_EQ(g.Text3.Text(), "0.0012");
        EXPECT_EQ(g.Combo2.Text(), "0.0012");
        backend.messages.clear();
        g.Command3.Click();
        ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        const DeflectionConstants& k = state().deflection;
        EXPECT_EQ(k.radialGraphLimitLbf, 10);
        EXPECT_EQ(k.axialGraphLimitLbf, 20.5);
        EXPECT_EQ(k.momentGraphLimitInLbf, 3);
        EXPECT_EQ(state().graphSeries.radialDeflectionCurve[50][0], 10);
        EXPECT_EQ(state().bearing.preloadIn, 0.0012);
    };
    expectGiven("typed");

    struct Step {
        const char* name;
        std::function<void()> between;
    };
    const Step steps[] = {
        {"the graph window shown, the screen again",
         [&] {
             program.form<Form24>().Picture1.Click();
             ASSERT_TRUE(program.form<Form26>().Visible());
             program.form<Form24>().Show();
         }},
        {"Main Menu, then Deflection",
         [&] {
             program.form<Form24>().Command1.Click();
             menu.Command12.Click();
         }},
        {"the close box, then Deflection",
         [&] {
             program.form<Form24>().Close();
             menu.Command12.Click();
         }},
        {"the same part number processed again",
         [&] {
             Enter("K10013XP0");
             menu.Command12.Click();
         }},
        {"the preload torque screen",
         [&] {
             menu.Command10.Click();
             menu.Command12.Click();
         }},
    };
    for (const Step& step : steps) {
        step.between();
        expectGiven(step.name);
    }

    menu.Show();  // the part number entered from the main menu
    Form24& other = Open("K10013BP0L");
    EXPECT_EQ(other.Text14.Text(), "947");  // its own default: a fifth of its rating
    EXPECT_EQ(other.Text3.Text(), "0");
    EXPECT_EQ(other.Combo2.Text(), "0.0000");
    menu.Show();
    backend.messages.clear();  // the screen said whose results it showed
    Open("K10013XP0");
    expectGiven("another bearing, then this one again");

    // File > New starts a new job: the same bearing entered again shows its defaults.
    menu.Show();
    menu.New.Click();
    Form24& fresh = Open("K10013XP0");
    EXPECT_EQ(fresh.Text14.Text(), defaultRadialLimit);
    EXPECT_EQ(fresh.Text3.Text(), "0");
    EXPECT_EQ(fresh.Combo2.Text(), "0.0000");
}

// An entry typed for a second bearing is that bearing's alone: its screen shows it again beside
// its own defaults, never the first bearing's entries, and the first bearing's screen shows its own
// defaults, never the second's limit.
TEST_F(DeflectionScreen, AnEntryTypedForASecondBearingIsFiledUnderThatBearing) {
    auto& menu = program.form<shell::Form3>();
    Form24& f = Open("K10013XP0");
    const std::string firstRadial = f.Text14.Text(), firstAxial = f.Text15.Text();
    f.Text14.UserSetText("10");
    f.Text15.UserSetText("20");
    menu.Show();
    Open("K12008FR0A");
    const std::string secondRadial = f.Text14.Text(), secondAxial = f.Text15.Text();
    ASSERT_NE(secondRadial, firstRadial);
    ASSERT_NE(secondAxial, "20");
    f.Text14.UserSetText("77");
    menu.Show();
    backend.messages.clear();
    Open("K10013XP0");
    EXPECT_EQ(f.Text14.Text(), firstRadial);
    EXPECT_EQ(f.Text15.Text(), firstAxial);
    menu.Show();
    Open("K12008FR0A");
    EXPECT_EQ(f.Text14.Text(), "77");
    EXPECT_EQ(f.Text15.Text(), secondAxial);
}

// A change of units converts each entry given from the value given, not from the seven digits
// shown, and Calculate in the new units uses that value: the same curves and constants as in the
// units it was typed in. Back in those units, each entry reads as it was typed.
TEST_F(DeflectionScreen, AChangeOfUnitsConvertsTheEntriesGivenAndBackGivesThemAsTyped) {
    struct Case {
        const char* typedIn;
        int pick;  // a level picked from the list, or -1 for the level typed
        const char* level;
        const char* radial;
        const char* moment;
        // The same entries shown in the other units, and the level list (its item where one names
        // the level).
        const char* levelThere;
        const char* radialThere;
        const char* momentThere;
        const char* listThere;
    };
    // Converted texts are written as every converted box is: in the program's number style, with as
    // many digits as the box shows; the list as many as its text area shows beside its drop-down
    // button (".0011811" of 0.001181102 in in the level box, ".001181" in the list).
    const Case cases[] = {
        {"US", -1, "0.0012", "1,000", "3", ".03048", "4448.222", ".3389545", ".03048"},
        {"METRIC", -1, "0.03", "10", "0.5", ".0011811", "2.248089", "4.425372", ".001181"},
        {"US", 3, "0.0015", "10", "3", ".0381", "44.48222", ".3389545", "0.0381"},
    };
    auto& units = program.form<shell::Form6>();
    auto switchUnits = [&](const std::string& to) {
        units.Show();
        (to == "US" ? units.Option1 : units.Option2).Click();
        units.Command1.Click();
        program.form<shell::Form3>().Command12.Click();
        backend.messages.clear();  // the results of the other units went, and the screen said so
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typedIn) + " " + c.level);
        Units(c.typedIn);
        Form24& f = Open("K12008FR0A");
        f.Text14.UserSetText(c.radial);
        f.Text16.UserSetText(c.moment);
        if (c.pick >= 0)
            f.Combo2.UserSelect(c.pick);
        else
            f.Combo2.UserSetText(c.level);
        ASSERT_EQ(f.Text3.Text(), c.level);
        const std::string axial = f.Text15.Text();  // not given: the default
        f.Command3.Click();
        ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        const DeflectionConstants given = state().deflection;
        const double preloadIn = state().bearing.preloadIn;
        const std::string relief = f.Text9.Text(), rate = f.Text12.Text();

        const std::string there = std::string(c.typedIn) == "US" ? "METRIC" : "US";
        switchUnits(there);
        EXPECT_EQ(f.Text3.Text(), c.levelThere);
        EXPECT_EQ(f.Combo2.Text(), c.listThere);
        EXPECT_EQ(f.Combo2.ListIndex(), c.pick);
        EXPECT_EQ(f.Text14.Text(), c.radialThere);
        EXPECT_EQ(f.Text16.Text(), c.momentThere);
        EXPECT_NE(f.Text15.Text(), axial);  // the default of the new units
        f.Command3.Click();
        ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        EXPECT_EQ(state().bearing.preloadIn, preloadIn);
        EXPECT_EQ(state().deflection.radialGraphLimitLbf, given.radialGraphLimitLbf);
        EXPECT_EQ(state().deflection.momentGraphLimitInLbf, given.momentGraphLimitInLbf);
        EXPECT_EQ(f.Text9.Text(), relief);
        EXPECT_EQ(f.Text12.Text(), rate);

        switchUnits(c.typedIn);
        EXPECT_EQ(f.Text3.Text(), c.level);
        EXPECT_EQ(f.Text14.Text(), c.radial);
        EXPECT_EQ(f.Text15.Text(), axial);
        EXPECT_EQ(f.Text16.Text(), c.moment);
        f.Command1.Click();
    }
}

// A level typed in millimetres, then US units: the list and the level box show as many of its
// digits as each shows whole, the graph titles and the printout state it with its seven digits,
// and Calculate uses the level itself, giving the constants of those seven digits typed in inches,
// not those of the list's shortened text.
TEST_F(DeflectionScreen, ALevelConvertedByAChangeOfUnitsIsStatedWithItsSevenDigits) {
    struct Case {
        const char* typedMm;
        double inches;      // the level in inches, worked out by hand
        const char* list;   // as much of it as the list's text area shows
        const char* box;    // as much as the level box shows
        const char* seven;  // its seven significant digits
    };
    const Case cases[] = {
        {"0.0012345", 4.8602362e-05, "4.9E-05", "4.86E-05", "4.860236E-05"},  // 0.0012345 / 25.4
        {"0.0014", 5.5118110e-05, "5.5E-05", "5.512E-05", "5.511811E-05"},    // 0.0014 / 25.4
    };
    auto& units = program.form<shell::Form6>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typedMm);
        Units("METRIC");
        Form24& f = Open("K10013CP0");  // radial contact: its constants hold at such levels
        f.Combo2.UserSetText(c.typedMm);
        units.Show();
        units.Option1.Click();  // US
        units.Command1.Click();
        program.form<shell::Form3>().Command12.Click();
        backend.messages.clear();
        ASSERT_TRUE(f.Visible());
        EXPECT_EQ(f.Combo2.Text(), c.list);
        EXPECT_EQ(f.Text3.Text(), c.box);

        f.Command3.Click();
        ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        EXPECT_NEAR(state().bearing.preloadIn, c.inches, c.inches * 1e-7);
        EXPECT_EQ(f.Combo2.Text(), c.list);
        EXPECT_EQ(f.Text3.Text(), c.box);
        f.Picture1.Click();
        EXPECT_EQ(state().deflectionGraph.axes.graphTitle,
                  std::string("RADIAL DEFLECTION AT ") + c.seven + " INCHES PRELOAD");
        Printer().documents.clear();
        f.Show();
        f.Command2.Click();
        ASSERT_EQ(Printer().documents.size(), 1u);
        EXPECT_TRUE(HasText(Printer().documents[0].pages.at(0),
                            std::string("Diametral Preload level set at ") + c.seven));
        const std::vector<std::string> converted = {f.Text8.Text(), f.Text9.Text(), f.Text2.Text()};
        ASSERT_FALSE(converted[0].empty());

        // The seven digits typed in inches give the same constants; the list's text, others.
        for (const char* typed : {c.seven, c.list}) {
            f.Combo2.UserSetText(typed);
            f.Command3.Click();
            ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
            const std::vector<std::string> direct = {f.Text8.Text(), f.Text9.Text(), f.Text2.Text()};
            if (typed == c.seven)
                EXPECT_EQ(direct, converted);
            else
                EXPECT_NE(direct[0], converted[0]);
        }
        f.Command1.Click();
    }

    // A level refused names the level itself too, not the digits a box shows.
    Units("METRIC");
    Form24& f = Open("K10013XP0");
    f.Combo2.UserSetText("0.0012345");
    units.Show();
    units.Option1.Click();
    units.Command1.Click();
    program.form<shell::Form3>().Command12.Click();
    backend.messages.clear();
    f.Command3.Click();
    EXPECT_EQ(Prompts(), std::vector<std::string>{
                             "The preload level 4.860236E-05 in. is too small to calculate "
                             "with: please enter 0 (no preload) or a level of at least 0.0001 in."});
}

// Results belong to the level they were calculated at: a level typed or picked without Calculate
// (refused or not) takes them off the screen, and Print and the thumbnails refuse with the one
// message that says why, until Calculate makes results of the level shown.
TEST_F(DeflectionScreen, ResultsGoWhenTheLevelTheyWereCalculatedAtIsChanged) {
    Units("METRIC");
    Form24& f = Open("K12008FR0A");
    Calculate(f, 2);
    ASSERT_EQ(f.Text3.Text(), "0.0254");
    ASSERT_TRUE(backend.messages.empty());
    const std::string relief = f.Text9.Text();
    ASSERT_FALSE(relief.empty());
    const std::string why =
        "This window showed the last deflection constants calculation of K12008FR0A, which was made for other "
        "entries than those now on its screen: please calculate the deflection constants first.";
    for (const char* level : {"-0.001", "x", "0.0508"}) {
        SCOPED_TRACE(level);
        backend.messages.clear();
        Printer().documents.clear();
        f.Text3.SetText(level);
        EXPECT_EQ(f.Text9.Text(), "");
        EXPECT_EQ(f.Combo1.ListCount(), 0);
        EXPECT_FALSE(f.Picture1.Enabled());
        if (std::string(level) != "0.0508") {
            f.Command3.Click();  // refused
            ASSERT_EQ(backend.messages.size(), 1u);
            backend.messages.clear();
        }
        f.Command2.Click();  // Print
        EXPECT_TRUE(Printer().documents.empty());
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].prompt, why);
        // The level calculated, picked again, shows results of its own after Calculate.
        f.Text3.SetText("0.0254");
        f.Command3.Click();
        EXPECT_EQ(f.Text9.Text(), relief);
    }
    // Picking another level from the list takes them off the screen too.
    f.Combo2.UserSelect(4);
    EXPECT_EQ(f.Text9.Text(), "");
}

// A level typed that no item of the list names: after Calculate the list shows that level, not the
// item picked before ("0.0035" beside results of 0.0001), and the printout and graph title name it.
TEST_F(DeflectionScreen, TheListShowsTheTypedLevelTheResultsWereCalculatedAt) {
    Form24& f = Open("K12008FR0A");
    Calculate(f, 7);
    ASSERT_EQ(f.Combo2.Text(), "0.0035");
    f.Text3.SetText("0.0001");
    f.Command3.Click();
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    EXPECT_EQ(f.Combo2.Text(), "0.0001");
    EXPECT_EQ(f.Combo2.ListIndex(), -1);
    EXPECT_FALSE(f.Text9.Text().empty());
    f.Command2.Click();
    ASSERT_EQ(Printer().documents.size(), 1u);
    EXPECT_TRUE(HasText(Printer().documents[0].pages.at(0), "Axial Preload level set at 0.0001"));
    // A level of the list keeps the list's own text.
    f.Combo2.UserSelect(2);
    f.Command3.Click();
    EXPECT_EQ(f.Combo2.Text(), "0.0010");
    EXPECT_EQ(f.Text3.Text(), "0.001");
    EXPECT_FALSE(f.Text9.Text().empty());
}

// A level typed into the list box is the level calculated at, as a level typed into the box under
// it is (0.0012 in. gives that box's constants, not those of the level picked before), and is
// refused in the same words.
TEST_F(DeflectionScreen, ALevelTypedIntoTheListIsTheLevelCalculatedOrRefusedInWords) {
    Form24& f = Open("K10013XP0");
    f.Text3.SetText("0.0012");
    f.Command3.Click();
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    const std::string relief = f.Text9.Text(), constant = f.Text2.Text();
    ASSERT_FALSE(relief.empty());

    f.Command1.Click();
    Open("K10013XP0");  // set up afresh, with the level typed
    ASSERT_EQ(f.Text9.Text(), "");
    ASSERT_EQ(f.Text3.Text(), "0.0012");
    f.Combo2.UserSelect(0);
    ASSERT_EQ(f.Text3.Text(), "0");
    f.Combo2.UserSetText("0.0012");
    f.Command3.Click();
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    EXPECT_EQ(f.Text3.Text(), "0.0012");
    EXPECT_EQ(f.Combo2.Text(), "0.0012");
    EXPECT_EQ(f.Text9.Text(), relief);
    EXPECT_EQ(f.Text2.Text(), constant);
    EXPECT_DOUBLE_EQ(state().bearing.preloadIn, 0.0012);

    struct Case {
        const char* typed;
        const char* says;
    };
    for (const Case& c : {Case{"x", "The preload level \"x\" is not a number."},
                          Case{"-0.001", "The preload level must not be negative."},
                          Case{"0.00001", "The preload level 0.00001 in. is too small to calculate with: please "
                                          "enter 0 (no preload) or a level of at least 0.0001 in."}}) {
        SCOPED_TRACE(c.typed);
        backend.messages.clear();
        f.Combo2.UserSetText(c.typed);
        EXPECT_EQ(f.Text9.Text(), "");  // the results of 0.0012 go
        f.Command3.Click();
        EXPECT_EQ(Prompts(), std::vector<std::string>{c.says});
    }
}

// Set up for another bearing, the screen has no results: Print without Calculate refuses and names
// whose constants it had, instead of printing them under the new part number; the graph window left
// open closes and says so too, and neither prints nor saves.
TEST_F(DeflectionScreen, AfterAnotherPartNumberNeitherTheConstantsNorTheGraphArePrinted) {
    Units("METRIC");
    Form24& f = Open("K12008FR0A");
    Calculate(f, 2);
    f.Picture1.Click();
    Form26& graph = program.form<Form26>();
    ASSERT_TRUE(graph.Visible());
    Enter("K09508CP0M");
    f.Show();  // set up for the new bearing: the results go, and the screen says whose they were
    EXPECT_EQ(f.Label1.Caption(), "K09508CP0M");
    EXPECT_EQ(f.Text8.Text(), "");
    f.Command2.Click();  // Print without Calculate
    EXPECT_TRUE(Printer().documents.empty());
    ASSERT_EQ(backend.messages.size(), 2u);
    for (const auto& m : backend.messages)
        EXPECT_EQ(m.prompt,
                  "This window showed the last deflection constants calculation, which was of K12008FR0A. There is "
                  "none of K09508CP0M yet: please calculate the deflection constants first.");
    backend.messages.clear();

    graph.Show();
    EXPECT_FALSE(graph.Visible());
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt,
              "This window showed the last deflection graph, which was of K12008FR0A. There is none of K09508CP0M "
              "yet: please calculate the deflection constants and click a curve again.");
    backend.messages.clear();
    graph.Command1.Click();  // Print, as a window left on the screen would offer it
    graph.Command4.Click();  // Save
    EXPECT_TRUE(Printer().documents.empty());
    EXPECT_TRUE(backend.saveDialogs.empty());
    EXPECT_EQ(backend.messages.size(), 2u);

    // Calculated and clicked for the bearing in force, the graph is shown again.
    backend.messages.clear();
    Calculate(f, 2);
    f.Picture1.Click();
    EXPECT_TRUE(graph.Visible());
    EXPECT_TRUE(backend.messages.empty());
}

// The preload torque screen stores its own last preload in the bearing record, as the part-number
// processor does: neither makes the constants calculated for the same bearing another bearing's.
TEST_F(DeflectionScreen, ThePreloadTorqueScreenOrAReprocessingInBetweenKeepsTheResults) {
    Form24& f = Open("K10013BP0L");
    Calculate(f, 3);
    const std::string rate = f.Text8.Text();
    ASSERT_FALSE(rate.empty());
    program.form<shell::Form3>().Command10.Click();  // Preload Torque
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    Enter("K10013BP0L");  // the same number processed again
    f.Show();
    EXPECT_EQ(f.Text8.Text(), rate);
    f.Command2.Click();
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    EXPECT_EQ(Printer().documents.size(), 1u);
}

}  // namespace
}  // namespace tmm::testing
