// Loads that mirror one another through the middle plane of a pair or a four-point bearing (the
// same radial load with the moment reversed) press its two rows alike, each in the other's place:
// the life shown for them, and the hours and speed limit that follow from it, are the same on
// the load-life screen and in the search's list. Where row 1 is the heavier row the figures are
// those the program has always given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife_fixture.h"
#include "runtime/numbers.h"
#include "selection/catalogue_search.h"
#include "selection/wizard_styles.h"
#include "selection/wizard_values.h"

namespace tmm::testing {
namespace {

using loadlife::Form19;

class MirroredLoads : public LoadLifeTest {
protected:
    struct Shown {
        std::string life, hours, speed;
        double revs = 0;
    };

    Shown LoadLife(float radial, float axial, float moment) {
        Loads(radial, axial, moment, 1000);
        loadlife::ShowLoadLifeResults(program);
        Form19& f = program.form<Form19>();
        EXPECT_TRUE(f.HasResult());
        EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        Shown shown{f.Label8.Caption(), f.Label9.Caption(), f.Label11.Caption(), state().life.l10LifeRevs};
        f.Hide();
        return shown;
    }
};

TEST_F(MirroredLoads, TheLoadLifeScreenGivesMirroredDutiesOneLife) {
    struct Case {
        const char* what;
        const char* partNumber;
        // The duty that presses row 1 harder, and the life, hours and speed limit shown for it.
        float radial, axial, moment;
        const char* life;
        const char* hours;
        const char* speedLimit;
    };
    const std::vector<Case> cases = {
        {"back-to-back, radial and moment", "K02008BR0A", 607.4f, 0, 288.9f, " 2418882", " 40.3", " 9952"},
        {"back-to-back, both loads reversed", "K02008BR0A", -607.4f, 0, -288.9f, " 2421849", " 40.4",
         " 9954"},
        // The rows carry nearly alike; row 1 is the heavier under the negative moment.
        {"back-to-back, a moment alone", "K02008BR0A", 0, 0, -288.9f, " 2.292422E+07", " 382.1", " 13545"},
        {"face-to-face, radial and moment", "K02008FR0A", 607.4f, 0, 288.9f, " 1595111", " 26.6", " 8938"},
        {"four-point, radial and moment", "K26020XP0", 7310, 0, 40290, " 357690", " 6", " 121"},
        {"four-point, both loads reversed", "K26020XP0", -7310, 0, -40290, " 357690", " 6", " 121"},
        // An axial load presses row 1; the screen takes none below zero, so it has no mirror here.
        {"back-to-back, axial load with the moment", "K02008BR0A", 607.4f, 100, 288.9f, " 2407465", " 40.1",
         " 9941"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bearing(c.partNumber);
        const Shown duty = LoadLife(c.radial, c.axial, c.moment);
        EXPECT_EQ(duty.life, std::string("L10 LIFE = ") + c.life + " REVOLUTIONS");
        EXPECT_EQ(duty.hours, std::string("L10 LIFE = ") + c.hours + " HOURS");
        EXPECT_NE(duty.speed.find("limit of " + std::string(c.speedLimit) + " RPM"), std::string::npos)
            << duty.speed;

        if (c.axial != 0) continue;
        const Shown mirrored = LoadLife(c.radial, 0, -c.moment);
        EXPECT_NEAR(mirrored.revs, duty.revs, 1e-6 * duty.revs);
        EXPECT_EQ(mirrored.hours, duty.hours);
        EXPECT_EQ(mirrored.speed, duty.speed);
    }
}

// Row 2 the heavier without a mirror on the screen: an axial load with the moment reversed. The
// life is that of row 2 (row 1 would last 2.629808E+07 revolutions). A purely axial load after it
// leaves row 2 unloaded: that row's lives are not this run's, and the life is row 1's.
TEST_F(MirroredLoads, RowTwoGivesTheLifeWhereverItIsTheHeavierRow) {
    Bearing("K02008BR0A");
    EXPECT_EQ(LoadLife(607.4f, 100, -288.9f).life, "L10 LIFE =  2439933 REVOLUTIONS");
    EXPECT_EQ(LoadLife(0, 300, 0).life, "L10 LIFE =  8.803558E+07 REVOLUTIONS");
}

// The search lists the same life, hours and speed limit whichever way the moment turns.
TEST_F(MirroredLoads, TheSearchListsMirroredDutiesAlike) {
    struct Case {
        int style;  // of the wizard's choices
        float minBore, maxOd, radial, moment;
        const char* listed;
    };
    const std::vector<Case> cases = {{0, 0, 1.5f, 607.4f, 288.9f, "K02008BR0A"},
                                     {2, 0, 1.5f, 607.4f, 288.9f, "K02008FR0A"},
                                     {1, 0, 1.5f, 607.4f, 288.9f, "K02008XP0"},
                                     {1, 10, 12, 7310, 40290, "K26020XP0"}};
    State& s = state();
    ApplyUnitSystem(s.units, "US");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        const auto& choice = selection::kStyleChoices[static_cast<std::size_t>(c.style)];
        s.style = {choice.title, choice.family, -1};
        s.bearing.styleLetter = choice.letter;
        s.sizes = {c.minBore, c.maxOd, 0, 2, 0, 0, 0, 0, -1, 0};
        selection::ComputeInchEnvelope(s);
        std::vector<std::string> rows;
        for (const float sign : {1.0f, -1.0f}) {
            s.loads = LoadCase{};
            s.loads.radialLoad = c.radial;
            s.loads.momentLoad = sign * c.moment;
            s.loads.speedRpm = 1000;
            selection::ComputeInternalLoads(s);
            s.loads.hasLoadCase = -1;
            ASSERT_EQ(selection::RunCatalogueSearch(s, program.messages()).status,
                      selection::SearchStatus::Listed);
            EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
            ASSERT_EQ(s.search.resultRowCount, 2);
            const auto& row = s.search.searchResults[1];
            EXPECT_EQ(row[1], c.listed);
            // Speed limit, revolutions, hours.
            rows.push_back(row[2] + " |" + row[3] + " |" + row[4]);
        }
        EXPECT_EQ(rows[0], rows[1]);
    }
}

}  // namespace
}  // namespace tmm::testing
