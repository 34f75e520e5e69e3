// Every window outside the load-life family that keeps a result on the screen (the deflection
// constants, the deflection graph, the thermal fit-up sizes), crossed with each change of input
// made while it stays open, and each of its outputs (the window, Print, Save). Driven as a user
// drives the program: what is shown, printed or saved belongs to the input in force; where it
// does not, none of the old result is shown, printed or saved, and a message says why.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/screens/form9_part_number_entry.h"
#include "clearance/screens/form18_axial_clearance.h"
#include "clearance/screens/form31_modified_fitups.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "preload/screens/form24_deflection_constants.h"
#include "preload/screens/form26_deflection_graph.h"
#include "preload_screen_fixture.h"
#include "runtime/numbers.h"
#include "selection/screens/form14_load_input.h"
#include "selection/screens/form15_search_results.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form6_units_dialog.h"
#include "support/files.h"
#include "ui/headless.h"

namespace tmm::testing {
namespace {

// A radial load that K10013CP0 cannot carry in balance: its load-life run is refused.
constexpr const char* kUnbalancedRadialLoad = "1e30";

struct Change {
    const char* name;
    bool keepsResults;  // the input in force is still the one the results were computed from
    bool keepsSizes;    // the thermal fit-up sizes, which a change of units converts
};

const Change kChanges[] = {
    {"another part number", false, false},
    {"a change of units", false, true},
    {"a failed run of the same bearing", true, true},
    {"File > New", false, false},
    {"a load case stored without a run", true, true},
    {"a catalogue search in between", true, true},
    // Other windows of the same bearing used in between: every input stays as it was.
    {"Preload Torque opened", true, true},
    {"the axial clearance window used", true, true},
};

class ResultsAcrossChanges : public PreloadScreenTest, public ::testing::WithParamInterface<Change> {
protected:
    ResultsAcrossChanges() {
        CopyContent("bkground");
        menu().Show();
    }
    shell::Form3& menu() { return program.form<shell::Form3>(); }
    preload::Form24& constants() { return program.form<preload::Form24>(); }
    preload::Form26& graph() { return program.form<preload::Form26>(); }
    clearance::Form31& fits() { return program.form<clearance::Form31>(); }
    ui::HeadlessPrintDevice& Printer() { return static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice); }

    // The texts of the last printed page, joined.
    std::string PrintedText() {
        std::string out;
        if (Printer().documents.empty()) return out;
        for (const auto& item : Printer().documents.back().pages.at(0))
            if (auto* t = std::get_if<ui::TextItem>(&item)) out += t->text + "\n";
        return out;
    }

    void Apply(const std::string& change) {
        State& s = state();
        if (change == "another part number") {
            Enter("K09508CP0M");
        } else if (change == "a change of units") {
            auto& units = program.form<shell::Form6>();
            units.Show();
            units.Option2.Click();
            units.Command1.Click();
        } else if (change == "a failed run of the same bearing") {
            // Static + Dynamic Life under a load the solver cannot balance: the run gives no result.
            menu().Command13.Click();  // the part-number road's Load Input
            auto& loads = program.form<selection::Form14>();
            loads.Text1.UserSetText(kUnbalancedRadialLoad);
            loads.Command1.Click();  // Next: the run
            ASSERT_FALSE(backend.messages.empty());
            ASSERT_FALSE(program.form<loadlife::Form19>().HasResult());
            program.form<loadlife::Form19>().Hide();
            menu().Show();
        } else if (change == "Preload Torque opened") {
            menu().Command10.Click();
            ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
            menu().Show();  // the torque screen hides when it is left
        } else if (change == "the axial clearance window used") {
            menu().Command11.Click();
            auto& play = program.form<clearance::Form18>();
            ASSERT_TRUE(play.Visible());
            backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "axial play.rtf", 1});
            play.Command2.Click();  // its graphs saved
            backend.saveAnswers.clear();
            play.Command1.Click();  // Main Menu
        } else if (change == "File > New") {
            menu().New.Click();
        } else if (change == "a load case stored without a run") {
            menu().Command13.Click();  // the part-number road's Load Input
            auto& loads = program.form<selection::Form14>();
            loads.Text1.UserSetText("2000");
            loads.Command3.Click();  // Main Menu: stored, no run
        } else {
            s.style = {"RADIAL CONTACT", "C", -1};
            s.sizes = {3, 6, 0, 1, 3, 6, 0, 1, -1, 0};
            s.loads.radialLoad = s.loads.radialLoadLbf = 300;
            s.loads.speedRpm = 900;
            s.loads.hasLoadCase = -1;
            auto& search = program.form<selection::Form15>();
            search.Show();
            ASSERT_GT(search.Combo1.ListCount(), 1);
            search.Command1.Click();  // Main Menu, no bearing chosen
        }
        backend.messages.clear();
    }
};

TEST_P(ResultsAcrossChanges, WindowsPrintoutsAndSavesShowOnlyResultsOfTheInputInForce) {
    const Change change = GetParam();
    Enter("K10013CP0");
    // The deflection constants at the third level, their radial curve in the graph window.
    menu().Command12.Click();
    constants().Combo2.UserSelect(2);
    constants().Command3.Click();
    constants().Command2.Click();  // printed once, to know the spring rate as printed
    std::string springRate;
    for (const auto& item : Printer().documents.at(0).pages.at(0))
        if (auto* t = std::get_if<ui::TextItem>(&item); t && t->text.find("pounds/inch") != std::string::npos)
            springRate = t->text;
    ASSERT_FALSE(springRate.empty());
    constants().Picture1.Click();
    ASSERT_TRUE(graph().Visible());
    // The thermal fit-up sizes at the default temperatures.
    fits().Show();  // (Temp Fits, a button the extras file shows)
    fits().Command1.Click();
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    const float shaftIn = state().thermalFit.suggestedShaftDiameterIn;
    ASSERT_GT(shaftIn, 0);
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    // The graph printed and saved as it stands, to compare with what it gives after the change.
    Printer().documents.clear();
    graph().Command1.Click();
    const std::string graphPrinted = PrintedText();
    backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "graph before.rtf", 1});
    graph().Command4.Click();
    backend.saveAnswers.clear();
    const std::string graphSaved = ReadBytes(root / "graph before.rtf");
    ASSERT_FALSE(graphPrinted.empty());
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    Printer().documents.clear();

    Apply(change.name);
    SCOPED_TRACE(change.name);
    const bool kept = change.keepsResults;
    // The shaft size as the reports write it, in the units in force.
    const std::string shaft = rt::Format(shaftIn * state().units.factorLength, "0.0000");

    struct Output {
        const char* what;
        std::function<void()> use;
        // What the output printed or saved, "" when nothing.
        std::function<std::string()> made;
        // Whether it holds the old result (the same result, in the units in force).
        std::function<bool(const std::string&)> holdsResult;
        bool refusesWithoutResult;  // else it may print the bearing in force without any result
        bool kept;
    };
    int saves = 0;
    auto save = [&](ui::CommandButton& button) {
        return [this, &saves, &button] {
            backend.saveAnswers.push_back(ui::FileDialogAnswer{root / ("out" + std::to_string(++saves) + ".rtf"), 1});
            button.Click();
            backend.saveAnswers.clear();
        };
    };
    auto saved = [&] {
        const auto file = root / ("out" + std::to_string(saves) + ".rtf");
        return std::filesystem::exists(file) ? ReadBytes(file) : std::string();
    };
    auto printed = [&] { return PrintedText(); };
    auto hasSpringRate = [&](const std::string& t) { return t.find(springRate) != std::string::npos; };
    // The same curve on the same axes: what the graph gave before the change.
    auto sameGraphPrinted = [&](const std::string& t) { return t == graphPrinted; };
    auto sameGraphSaved = [&](const std::string& t) { return t == graphSaved; };
    auto hasShaft = [&](const std::string& t) { return t.find(shaft) != std::string::npos; };
    const std::vector<Output> outputs = {
        {"deflection constants: Print", [&] { constants().Command2.Click(); }, printed, hasSpringRate, true, kept},
        {"deflection graph: Print", [&] { graph().Command1.Click(); }, printed, sameGraphPrinted, true, kept},
        {"deflection graph: Save", save(graph().Command4), saved, sameGraphSaved, true, kept},
        {"thermal fit-up: Print", [&] { fits().Command3.Click(); }, printed, hasShaft, true, change.keepsSizes},
        {"thermal fit-up: Save", save(fits().Command4), saved, hasShaft, true, change.keepsSizes},
    };

    // The windows, brought to the front: each shows its result, or none of it and says why.
    constants().Show();
    EXPECT_EQ(!constants().Text8.Text().empty(), kept) << "deflection constants window";
    EXPECT_EQ(backend.messages.size(), kept ? 0u : 1u) << "deflection constants window";
    backend.messages.clear();
    graph().Show();
    EXPECT_EQ(graph().Visible(), kept) << "deflection graph window";
    EXPECT_EQ(backend.messages.size(), kept ? 0u : 1u) << "deflection graph window";
    backend.messages.clear();
    fits().Show();
    EXPECT_EQ(fits().Label10.Caption().empty(), !change.keepsSizes) << "thermal fit-up window";
    EXPECT_EQ(backend.messages.size(), change.keepsSizes ? 0u : 1u) << "thermal fit-up window";
    if (change.keepsSizes) {
        EXPECT_NE(fits().Label10.Caption().find(shaft.substr(0, 5)), std::string::npos);
    }

    for (const Output& o : outputs) {
        SCOPED_TRACE(o.what);
        backend.messages.clear();
        Printer().documents.clear();
        o.use();
        const std::string made = o.made();
        if (o.kept) {
            EXPECT_TRUE(o.holdsResult(made));
            EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        } else if (o.refusesWithoutResult) {
            EXPECT_EQ(made, "");
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_FALSE(backend.messages[0].prompt.empty());
        } else {
            EXPECT_FALSE(o.holdsResult(made));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachChange, ResultsAcrossChanges, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
}  // namespace tmm::testing
