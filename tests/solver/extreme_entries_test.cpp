// The smallest and largest loads on both solvers, on both roads that run them: the load-life
// calculation of a part number and the catalogue search. Every positive load has a balance: the
// answer is a life of at least one revolution that a single-precision number holds, or a refusal
// that names the cause (too small, too large), never a run-time error, a false reason or a life of 0.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "catalogue/part_number_processor.h"
#include "loadlife/load_life.h"
#include "runtime/numbers.h"
#include "selection/catalogue_search.h"
#include "selection/wizard_styles.h"
#include "selection/wizard_values.h"
#include "shared/entered_values.h"
#include "shared/unit_settings.h"
#include "solver_fixture.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTooSmall = "the loads are too small to give a life: the balls carry almost nothing";
constexpr const char* kBeyond = "the loads are too large: they are beyond what the solver can represent";
constexpr const char* kNoRevolution = "the loads are too large for the bearing: it would not last one revolution";

enum class Road { PartNumber, Search };

struct Case {
    const char* name;
    Road road;
    const char* partNumber;
    float fr, fa, m;     // lbf and in-lbf
    const char* reason;  // the refusal's reason; null: solved
    double life = 0;     // solved: the bearing's L10 revolutions (within 1e-6), 0: any life shown
};

// The bearing's own box of sizes in inches (bore, outer diameter, height), so that it alone is
// searched; its style area.
struct Envelope {
    int area;
    float minBore, maxOd, minHeight, maxHeight;
};
Envelope EnvelopeOf(const std::string& partNumber) {
    if (partNumber == "K10013CP0") return {4, 3.93f, 4.97f, 0.51f, 0.52f};
    if (partNumber == "K10013XP0") return {1, 3.93f, 4.97f, 0.51f, 0.52f};
    if (partNumber == "K40020XP0") return {1, 15.74f, 17.33f, 0.78f, 0.79f};
    return {0, 8.66f, 10.24f, 1.57f, 1.58f};  // K22020BR0A, the set of two 20 mm bearings
}

const Case kCases[] = {
    // Radial contact, part-number road (loads typed in newtons: 1E-44, 1E-20, 1E+30, 2E+09 N).
    {"K10013CP0 1E-44 N", Road::PartNumber, "K10013CP0", 2.248e-45f, 0, 0, kTooSmall},
    {"K10013CP0 1E-20 N", Road::PartNumber, "K10013CP0", 2.248e-21f, 0, 0, kTooSmall},
    // Loads whose balls balance them with a life under one revolution, however heavy: the solver
    // represented them.
    {"K10013CP0 1E+30 N", Road::PartNumber, "K10013CP0", 2.248e29f, 0, 0, kNoRevolution},
    {"K10013CP0 3E+38 lb", Road::PartNumber, "K10013CP0", 3e38f, 0, 0, kNoRevolution},
    {"K10013CP0 2E+09 N", Road::PartNumber, "K10013CP0", 4.5e8f, 0, 0, kNoRevolution},
    {"K10013CP0 5E+05 lb", Road::PartNumber, "K10013CP0", 5e5f, 0, 0, kNoRevolution},
    // Four-point contact, part-number road. 1E+06 lb balances at 0.36 revolutions; 3E+38 lb radial
    // has no balance the solver can represent.
    {"K10013XP0 1E+06 lb", Road::PartNumber, "K10013XP0", 1e6f, 0, 0, kNoRevolution},
    {"K10013XP0 3E+38 lb", Road::PartNumber, "K10013XP0", 3e38f, 0, 0, kBeyond},
    {"K10013XP0 1.4E-45 lb", Road::PartNumber, "K10013XP0", 1.4e-45f, 0, 0, kTooSmall},
    {"K10013XP0 1E-12 lb", Road::PartNumber, "K10013XP0", 1e-12f, 1e-12f, 0, kTooSmall},
    // The bearing's life, not row 1's: row 1 barely touches under -1E-7 in-lb, and row 2's raceway
    // lives lie beyond a number where their combination does not.
    {"K22020BR0A -1E-7 in-lb", Road::PartNumber, "K22020BR0A", 0, 0, -1e-7f, nullptr, 1.769419e38},
    {"K03508XP0Z 1E-8, 1E-8, -1E-8", Road::PartNumber, "K03508XP0Z", 1e-8f, 1e-8f, -1e-8f, nullptr, 2.02456e38},
    // The catalogue search in US units.
    {"search K10013CP0 1E+38 lb", Road::Search, "K10013CP0", 1e38f, 0, 0, kNoRevolution},
    {"search K10013CP0 3E+38 lb", Road::Search, "K10013CP0", 3e38f, 0, 0, kNoRevolution},
    {"search K10013CP0 1.4E-45 lb", Road::Search, "K10013CP0", 1.4e-45f, 0, 0, kTooSmall},
    {"search K10013XP0 1E-12 lb", Road::Search, "K10013XP0", 1e-12f, 0, 0, kTooSmall},
    {"search K10013XP0 1E+30 lb", Road::Search, "K10013XP0", 1e30f, 0, 0, kNoRevolution},
    {"search K10013XP0 1E+06 lb", Road::Search, "K10013XP0", 1e6f, 0, 0, kNoRevolution},
    {"search K10013XP0 1E-30 lb", Road::Search, "K10013XP0", 1e-30f, 1e-30f, 1e-30f, kTooSmall},
    {"search K22020BR0A -1E-7 in-lb", Road::Search, "K22020BR0A", 0, 0, -1e-7f, nullptr},
};

class ExtremeEntries : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        install_ = fs::temp_directory_path() / ("tmm_extreme_entries_" + std::to_string(std::random_device{}()));
        for (const char* folder : {"Data Tables", "overlays"}) {
            fs::create_directories(install_ / folder);
            fs::copy(fs::path(TMM_CONTENT_DIR) / folder, install_ / folder, fs::copy_options::recursive);
        }
    }
    static void TearDownTestSuite() { fs::remove_all(install_); }

    ExtremeEntries() : state(rt::InstallFolder(install_), &clock) { ApplyUnitSystem(state.units, "US"); }

    // The refusal's message, or "" with the life when the run is solved.
    std::string RunPartNumber(const Case& c, double& life) {
        LoadCase loads;
        loads.radialLoadLbf = c.fr;
        loads.axialLoadLbf = c.fa;
        loads.momentLoadInLbf = c.m;
        return RunPartNumber(c.partNumber, loads, life);
    }
    std::string RunPartNumber(std::string pn, const LoadCase& loads, double& life) {
        QuietProcessorUi pui;
        state.bearing = BearingRecord{};
        state.bearing.partNumber = pn;
        catalogue::ProcessPartNumber(state, pui, pn);
        state.loads = loads;
        RecordingSolverUi sui;
        const auto outcome = loadlife::RunLoadLifeCalculation(state, sui);
        life = state.life.l10LifeRevs;
        if (outcome == loadlife::LoadLifeOutcome::Solved) return sui.boxes.empty() ? "" : sui.boxes[0].prompt;
        return sui.boxes.empty() ? "refused without a message" : sui.boxes[0].prompt;
    }

    // The search over the bearing's own sizes: the summary's text, or "" with the listed life.
    // `typed`: the loads as entered, else the case's as display values.
    std::string RunSearch(const Case& c, double& life, const LoadCase* typed = nullptr) {
        const Envelope e = EnvelopeOf(c.partNumber);
        const auto& choice = selection::kStyleChoices[static_cast<size_t>(e.area)];
        state.style = {choice.title, choice.family, -1};
        const float k = state.units.factorLength;  // the sizes in the units in force
        state.sizes = {e.minBore * k, e.maxOd * k, e.minHeight * k, e.maxHeight * k, 0, 0, 0, 0, -1, 0};
        selection::ComputeInchEnvelope(state);
        state.loads = LoadCase{};
        state.loads.radialLoad = c.fr;
        state.loads.axialLoad = c.fa;
        state.loads.momentLoad = c.m;
        if (typed != nullptr) state.loads = *typed;
        selection::ComputeInternalLoads(state);
        RecordingMessagePort messages;
        const auto out = selection::RunCatalogueSearch(state, messages);
        if (out.listRows.size() == 1 && messages.boxes.empty()) {
            life = rt::Val(state.search.searchResults[1][3]);
            return "";
        }
        std::string text;
        for (const auto& box : messages.boxes) text += box.prompt + "\n";
        return text + std::to_string(out.listRows.size()) + " rows";
    }

    static std::string Unsolved(const std::string& reason) {
        return "The ball loads of this bearing could not be solved for this load case (" + reason +
               "). Please check the loads and try again.";
    }
    static std::string NoneListed(const std::string& partNumber, const std::string& reason) {
        return "These bearings fit the sizes, but none of them could be listed:\r\n" + partNumber + " (" + reason +
               ")\r\n\r\nPlease try other loads or another bearing style.\n0 rows";
    }

    static inline fs::path install_;
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    State state;
};

TEST_F(ExtremeEntries, EachIsSolvedWithALifeOrRefusedWithItsCause) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        double life = -1;
        const std::string said = c.road == Road::PartNumber ? RunPartNumber(c, life) : RunSearch(c, life);
        if (c.reason == nullptr) {
            EXPECT_EQ(said, "");
            EXPECT_GE(life, 1);
            EXPECT_LE(life, 3.4028235e38);
            if (c.life > 0) {
                EXPECT_NEAR(life, c.life, 1e-6 * c.life);
            }
            continue;
        }
        const std::string expected =
            c.road == Road::PartNumber ? Unsolved(c.reason) : NoneListed(c.partNumber, c.reason);
        EXPECT_EQ(said, expected);
    }
}

// A load typed but below what a single-precision pound value holds (1E-45 N is 2.2E-46 lb, and a
// moment of 1.4E-45 in-lb over half a pitch diameter of 16.7 in is 1.7E-46 lb), or below what a
// single-precision number holds at all (4.9E-324), is a load too small to give a life, on both
// roads: never "no load is applied" or "must be entered". So is a radial-contact bearing's radial
// load beside the axial and moment loads its screen hides. Beside a load the run can feel it is
// simply too small to matter.
TEST_F(ExtremeEntries, ALoadBelowTheSmallestPoundValueIsTooSmallNotNoLoad) {
    const struct {
        const char* name;
        const char* units;
        const char* partNumber;
        double fr, fa, m;  // as typed, in the units named
        const char* partNumberSays;
        const char* searchSays;  // "": solved and listed
    } cases[] = {
        {"K10013CP0 1E-45 N radial", "METRIC", "K10013CP0", 1e-45, 0, 0, kTooSmall,
         "Radial Load is too small to be searched with\n0 rows"},
        {"K40020XP0 1E-45 in-lb moment", "US", "K40020XP0", 0, 0, 1e-45, kTooSmall, nullptr},
        {"K10013XP0 100 N radial, 1E-45 N axial", "METRIC", "K10013XP0", 100, 1e-45, 0, nullptr, ""},
        {"K10013XP0 1E-45 N axial", "METRIC", "K10013XP0", 0, 1e-45, 0, kTooSmall,
         "Axial Load is too small to be searched with\n0 rows"},
        {"K10013CP0 1E-45 N radial, 100 N axial and 10 N-m hidden", "METRIC", "K10013CP0", 1e-45, 100, 10,
         kTooSmall, "Radial Load is too small to be searched with\n0 rows"},
        {"K10013CP0 4.9E-324 N radial", "METRIC", "K10013CP0", 4.9e-324, 0, 0, kTooSmall,
         "Radial Load is too small to be searched with\n0 rows"},
        {"K10013XP0 4.9E-324 N axial", "METRIC", "K10013XP0", 0, 4.9e-324, 0, kTooSmall,
         "Axial Load is too small to be searched with\n0 rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ApplyUnitSystem(state.units, c.units);
        LoadCase typed;
        StoreLoads(typed, state.units, c.fr, c.fa, c.m);
        double life = -1;
        EXPECT_EQ(RunPartNumber(c.partNumber, typed, life), c.partNumberSays ? Unsolved(c.partNumberSays) : "");
        const Case search{c.name, Road::Search, c.partNumber, typed.radialLoad, typed.axialLoad, typed.momentLoad,
                          nullptr};
        EXPECT_EQ(RunSearch(search, life, &typed),
                  c.searchSays ? c.searchSays : NoneListed(c.partNumber, c.partNumberSays));
    }
}

// A run's answer depends on its own bearing and loads alone: K06508XP0J (a four-point bearing
// with the widest clearance fit-up) under 1e-8 lbf radial is solved, alone and after other part
// numbers have been processed and solved. It was refused as having no balance (the following of
// its root from heavier loads gave up at ten pounds); its life fits a number.
TEST_F(ExtremeEntries, LightestLoadIsSolvedWhateverRanBefore) {
    const Case light{"K06508XP0J 1E-8 lb", Road::PartNumber, "K06508XP0J", 1e-8f, 0, 0, nullptr};
    double fresh = -1;
    EXPECT_EQ(RunPartNumber(light, fresh), "");
    EXPECT_GE(fresh, 1);
    EXPECT_LE(fresh, 3.4028235e38);
    for (const char* before : {"K10013CP0", "K03508XP0Z", "K22020BR0A", "K06508XP0A"}) {
        SCOPED_TRACE(before);
        const Case earlier{before, Road::PartNumber, before, 100, 10, 1, nullptr};
        double life = -1;
        RunPartNumber(earlier, life);
        EXPECT_EQ(RunPartNumber(light, life), "");
        EXPECT_EQ(life, fresh);
    }
}

}  // namespace
}  // namespace tmm::testing
