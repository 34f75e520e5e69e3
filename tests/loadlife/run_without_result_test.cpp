// A load-life run that gave no result, after one that gave a result: every window, printout and
// save reached from the results either is greyed or shows nothing and says that this run gave no
// result and why, in the words of the refusal or failure itself. Windows opened after the run and
// windows left open from the run before alike, for a run refused before the solver and one the
// solver could not solve.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife/screens/form27_lube_film_check.h"
#include "loadlife/screens/form30_contact_ellipse_view.h"
#include "loadlife/screens/pivorixballloads_ball_load_graph.h"
#include "loadlife_fixture.h"
#include "selection/screens/form14_load_input.h"
#include "solver/screens/data_form_solver_data.h"
#include "solver/screens/pivorixform_ball_tables.h"
#include "ui/printer.h"

namespace tmm::testing {
namespace {

using loadlife::Form19;
using loadlife::Form27;
using loadlife::form30;
using loadlife::pivorixballloads;

// What the user finds: the button greyed, or what it opened or wrote, and the words said meanwhile.
struct Seen {
    bool greyed = false;
    bool shown = false;  // a window shows the run, or a page was printed or a file written
    std::string said;
};

class RunWithoutResult : public LoadLifeTest {
public:
    // The rows drive the program as the user does.
    using LoadLifeTest::root;

    void SetUp() override {
        LoadLifeTest::SetUp();
        ExtrasSwitches& x = state().extras;
        x.showBallLoadPlot = x.showLubeFilmCheck = x.showContactStress = x.showInternalDetails = -1;
    }

    Form19& results() { return program.form<Form19>(); }
    DataForm& data() { return program.form<DataForm>(); }
    pivorixform& tables() { return program.form<pivorixform>(); }
    pivorixballloads& graph() { return program.form<pivorixballloads>(); }
    form30& contact() { return program.form<form30>(); }
    Form27& film() { return program.form<Form27>(); }

    // Previous, the loads typed on the load input (newtons), Next.
    void NextWith(const char* radial, const char* axial) {
        results().Command1.Click();
        auto& loads = program.form<selection::Form14>();
        loads.Text1.UserSetText(radial);
        loads.Text2.UserSetText(axial);
        loads.Text3.UserSetText("0");
        loads.Text4.UserSetText("1000");
        loads.Command1.Click();
    }

    std::string SaidSince(std::size_t first) const {
        std::string said;
        for (std::size_t i = first; i < backend.messages.size(); ++i) said += backend.messages[i].prompt + "\n";
        return said;
    }
    // A button clicked as the user clicks it: a greyed one cannot be.
    Seen Click(ui::CommandButton& button, const std::function<bool()>& shown) {
        Seen seen;
        seen.greyed = !button.EnabledOnForm() || !button.ShownOnForm();
        if (seen.greyed) return seen;
        const std::size_t first = backend.messages.size();
        button.Click();
        seen.shown = shown();
        seen.said = SaidSince(first);
        return seen;
    }
    // A window left open, brought forward.
    Seen BringForward(ui::Form& form, const std::function<bool()>& shown) {
        Seen seen;
        const std::size_t first = backend.messages.size();
        form.Show();
        seen.shown = form.Visible() && shown();
        seen.said = SaidSince(first);
        return seen;
    }
    // Print and Save clicked: whether a page was printed, or a file written.
    Seen Print(ui::CommandButton& print) {
        auto& device = dynamic_cast<ui::HeadlessPrintDevice&>(*backend.printDevice);
        const std::size_t documents = device.documents.size();
        return Click(print, [&] { return device.documents.size() > documents; });
    }
    Seen Save(ui::CommandButton& save) {
        const std::filesystem::path target = root / "saved.rtf";
        backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 1});
        const Seen seen = Click(save, [&] { return std::filesystem::exists(target); });
        backend.saveAnswers.clear();
        return seen;
    }
};

TEST_F(RunWithoutResult, EveryWindowOfTheRunIsGreyedOrSaysItGaveNoneAndWhy) {
    struct Failure {
        const char* name;
        const char* radial;
        const char* axial;
        const char* reason;  // words of the refusal, or of the solver's failure
    };
    const Failure failures[] = {
        {"refused before the solver: loads that vanish", "4.9e-324", "0", "the loads are too small to give a life"},
        {"refused before the solver: a negative axial load", "400", "-400", "The axial load is negative."},
        {"the solver could not solve it", "1E+15", "0", "it would not last one revolution"},
    };
    struct Window {
        const char* name;
        std::function<void(RunWithoutResult&)> openBefore;  // left open from the run that gave a result
        std::function<Seen(RunWithoutResult&)> look;
    };
    const auto none = [](RunWithoutResult&) {};
    const std::vector<Window> windows{
        {"solver data, opened after", none,
         [](RunWithoutResult& t) { return t.Click(t.results().Command8, [&t] { return t.data().Visible(); }); }},
        {"solver data, left open", [](RunWithoutResult& t) { t.results().Command8.Click(); },
         [](RunWithoutResult& t) { return t.BringForward(t.data(), [] { return true; }); }},
        {"its More, the solver data left open", [](RunWithoutResult& t) { t.results().Command8.Click(); },
         [](RunWithoutResult& t) { return t.Click(t.data().Command1, [&t] { return t.tables().Visible(); }); }},
        {"ball tables, left open",
         [](RunWithoutResult& t) {
             t.results().Command8.Click();
             t.data().Command1.Click();
         },
         [](RunWithoutResult& t) { return t.BringForward(t.tables(), [] { return true; }); }},
        {"ball-load graph, opened after", none,
         [](RunWithoutResult& t) { return t.Click(t.results().Command5, [&t] { return t.graph().Visible(); }); }},
        {"ball-load graph, left open", [](RunWithoutResult& t) { t.results().Command5.Click(); },
         [](RunWithoutResult& t) { return t.BringForward(t.graph(), [] { return true; }); }},
        {"ball-load graph's Print, the graph left open", [](RunWithoutResult& t) { t.results().Command5.Click(); },
         [](RunWithoutResult& t) { return t.Print(t.graph().Command3); }},
        {"contact view, opened after", none,
         [](RunWithoutResult& t) { return t.Click(t.results().Command7, [&t] { return t.contact().Visible(); }); }},
        {"contact view, left open", [](RunWithoutResult& t) { t.results().Command7.Click(); },
         [](RunWithoutResult& t) { return t.BringForward(t.contact(), [] { return true; }); }},
        {"film check, opened after", none,
         [](RunWithoutResult& t) { return t.Click(t.results().Command6, [&t] { return t.film().Visible(); }); }},
        {"film check's Calculate, the film check left open", [](RunWithoutResult& t) { t.results().Command6.Click(); },
         [](RunWithoutResult& t) {
             t.film().Show();
             return t.Click(t.film().Command2, [&t] { return t.film().Label12.Visible(); });
         }},
        {"results' Print", none, [](RunWithoutResult& t) { return t.Print(t.results().Command3); }},
        {"results' Save", none, [](RunWithoutResult& t) { return t.Save(t.results().Command4); }},
    };
    for (const Failure& failure : failures) {
        for (const Window& w : windows) {
            SCOPED_TRACE(std::string(failure.name) + " / " + w.name);
            for (ui::Form* f : program.Forms())
                if (f->Visible()) f->Hide();
            backend.messages.clear();
            Bearing("K18513XP0", "METRIC");
            Loads(400, 400, 0, 1000);
            loadlife::ShowLoadLifeResults(program);
            ASSERT_TRUE(results().HasResult());
            w.openBefore(*this);
            results().Show();
            ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
            NextWith(failure.radial, failure.axial);
            ASSERT_TRUE(results().Visible());
            ASSERT_FALSE(results().HasResult());
            ASSERT_NE(results().Label8.Caption().find(failure.reason), std::string::npos)
                << results().Label8.Caption();

            const Seen seen = w.look(*this);
            if (seen.greyed) continue;
            EXPECT_FALSE(seen.shown) << "shows the run before";
            EXPECT_NE(seen.said.find("gave no result"), std::string::npos) << seen.said;
            EXPECT_NE(seen.said.find(failure.reason), std::string::npos) << "why is not said: " << seen.said;
        }
    }
}

}  // namespace
}  // namespace tmm::testing
