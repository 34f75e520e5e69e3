// The keys of the windows, each reached as a user reaches it: every button of a window that has an
// access key has one of its own, and Alt with it presses that button; Escape leaves a window as its
// Cancel button or its close box does; a window of boxes comes back with a box to type in.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalogue/screens/form9_part_number_entry.h"
#include "clearance/screens/form31_modified_fitups.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife/screens/form27_lube_film_check.h"
#include "selection/screens/form12_size_envelope.h"
#include "selection/screens/form13_list_sort.h"
#include "selection/screens/form14_load_input.h"
#include "selection/screens/form15_search_results.h"
#include "selection/screens/form16_style_selection.h"
#include "shell/screens/form1_start_screen.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form6_units_dialog.h"
#include "shell/screens/start.h"
#include "support/program_fixture.h"

namespace tmm::testing {
namespace {

class WindowKeys : public ProgramTest {
protected:
    void SetUp() override {
        CopyContent();
        StartProgram(program);
        program.form<shell::Form1>().Command1.Click();
        state().extras.showLubeFilmCheck = -1;
        // U.S. units, for the sizes and loads typed below.
        Menu().dimensions.Click();
        program.form<shell::Form6>().Option1.Click();
        program.form<shell::Form6>().Command1.Click();
    }
    shell::Form3& Menu() { return program.form<shell::Form3>(); }
    selection::Form14& Loads() { return program.form<selection::Form14>(); }

    void PartNumber(const std::string& partNumber) {
        Menu().Show();
        Menu().Command8.Click();
        auto& entry = program.form<catalogue::Form9>();
        entry.Text1.UserSetText(partNumber);
        entry.Command1.Click();
    }
    void TypeLoads(const char* radial, const char* speed) {
        Loads().Text1.UserSetText(radial);
        Loads().Text4.UserSetText(speed);
    }
    // The wizard for radial-contact bearings of 3 to 6 in: style, sizes, Next to the load screen.
    void WizardToLoads() {
        Menu().Show();
        Menu().Command4.Click();
        auto& style = program.form<selection::Form16>();
        style.Areas()[4]->Click();
        style.Command1.Click();
        auto& sizes = program.form<selection::Form12>();
        ui::TextBox* boxes[] = {&sizes.Text1, &sizes.Text2, &sizes.Text3, &sizes.Text4};
        const char* typed[] = {"3", "6", "1", "0.1"};
        for (int i = 0; i < 4; ++i) boxes[i]->UserSetText(typed[i]);
        sizes.Command2.Click();  // Next
    }
    // The buttons on show with an access key, by key; a key two buttons share fails the test.
    static std::string AccessKeys(const ui::Form& f) {
        std::map<char, std::string> keys;
        for (const ui::Control* c : f.controls()) {
            if (c->kind() != ui::ControlKind::CommandButton || !c->ShownOnForm()) continue;
            const std::string& caption = static_cast<const ui::CommandButton*>(c)->Caption();
            const char key = ui::CommandButton::AccessKey(caption);
            if (key == 0) continue;
            const auto [at, added] = keys.emplace(key, caption);
            EXPECT_TRUE(added) << f.Caption() << ": " << caption << " and " << at->second << " share Alt+" << key;
        }
        std::string out;
        for (const auto& [key, caption] : keys) out += key;
        return out;
    }
};

TEST_F(WindowKeys, EachWindowAnswersItsKeys) {
    const auto escape = [](ui::Control& c) { c.PressKey(ui::KeyEscape, 0, ui::KeyEscape); };
    const auto alt = [](ui::Control& c, char key) { c.PressKey(key, ui::AltMask); };
    auto& units = program.form<shell::Form6>();
    auto& sort = program.form<selection::Form13>();
    auto& results = program.form<selection::Form15>();
    auto& thermal = program.form<clearance::Form31>();
    auto& film = program.form<loadlife::Form27>();
    auto& loads = Loads();
    struct Case {
        const char* what;
        ui::Form& window;
        std::function<void()> open;
        const char* keys;  // the access keys of the window's buttons on show
        std::function<void()> press;
        std::function<void()> check;
    };
    std::size_t printed = 0, saved = 0;
    const Case cases[] = {
        {"units dialog, Escape: nothing applied", units,
         [&] {
             Menu().dimensions.Click();
             units.Option2.Click();  // SI chosen, then left
         },
         "CO", [&] { escape(units.Option2); },
         [&] {
             EXPECT_FALSE(units.Visible());
             EXPECT_EQ(state().units.unitSystem, "US");
         }},
        {"list sort, Escape: as its close box, nothing sorted", sort,
         [&] {
             WizardToLoads();
             TypeLoads("300", "900");
             loads.Command1.Click();  // Next: the search
             ASSERT_GT(results.Combo1.ListCount(), 1);
             results.Command5.Click();  // Sort List
             sort.Option6.Click();
         },
         "", [&] { escape(sort.Option6); },
         [&] {
             EXPECT_FALSE(sort.Visible());
             EXPECT_TRUE(results.Visible());
             EXPECT_EQ(state().search.isResultListSorted, 0);
         }},
        {"load screen reached again by Next: typing goes into a box", loads,
         [&] {
             results.Command2.Click();  // Previous: the load screen
             loads.Command2.Click();    // Previous: the size screen
             program.form<selection::Form12>().Command2.Click();  // Next: the load screen again
         },
         "MNP", [] {},
         [&] {
             ASSERT_NE(loads.ActiveControl(), nullptr);
             EXPECT_EQ(loads.ActiveControl()->kind(), ui::ControlKind::TextBox);
         }},
        {"thermal fits, Alt+C calculates", thermal,
         [&] {
             PartNumber("K10013CP0");
             Menu().Command19.SetVisible(true);  // as the extras file's TEMPFITS line shows it
             Menu().Command19.Click();
         },
         "CMPS", [&] { alt(thermal.Text1, 'C'); },
         [&] { EXPECT_EQ(thermal.Label10.Caption().rfind("Shaft size ", 0), 0u) << thermal.Label10.Caption(); }},
        {"thermal fits, Alt+P prints", thermal, [&] { printed = backend.printDialogs.size(); }, "CMPS",
         [&] { alt(thermal.Text2, 'P'); }, [&] { EXPECT_EQ(backend.printDialogs.size(), printed + 1); }},
        {"thermal fits, Alt+S saves", thermal, [&] { saved = backend.saveDialogs.size(); }, "CMPS",
         [&] { alt(thermal.Text2, 'S'); }, [&] { EXPECT_EQ(backend.saveDialogs.size(), saved + 1); }},
        {"film check, Alt+C calculates", film,
         [&] {
             Menu().Show();
             Menu().Command13.Click();  // Load Input of the part-number road
             TypeLoads("500", "1500");
             loads.Command1.Click();  // Next: the results
             program.form<loadlife::Form19>().Command6.Click();
         },
         "CR", [&] { alt(film.Text1, 'C'); }, [&] { EXPECT_TRUE(film.Label13.Visible()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_TRUE(c.window.Visible());
        EXPECT_EQ(AccessKeys(c.window), c.keys);
        c.press();
        c.check();
        for (const auto& m : backend.messages) ADD_FAILURE() << m.title << ": " << m.prompt;
        backend.messages.clear();
    }
}

}  // namespace
}  // namespace tmm::testing
