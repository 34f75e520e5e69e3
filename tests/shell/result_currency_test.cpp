// Every window that shows a result, crossed with each change of input a user can make while it
// stands open, and with each of its outputs (the window brought forward, Print, Save), all driven
// through the screens as a user drives them. After the change an output either shows what the
// window gives when the user computes it afresh for the inputs in force, or shows nothing and a
// message says why. A window row names the user's road to its result; a change row names the
// user's steps. To cover another window, add a row to Windows(): its start (the inputs and road
// to its first result), its road to a fresh result, and what each of its outputs gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/screens/form9_part_number_entry.h"
#include "clearance/screens/form18_axial_clearance.h"
#include "forms/screens/form10_application_form.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife/screens/form27_lube_film_check.h"
#include "loadlife/screens/form30_contact_ellipse_view.h"
#include "loadlife/screens/pivorixballloads_ball_load_graph.h"
#include "preload/screens/form24_deflection_constants.h"
#include "preload/screens/form26_deflection_graph.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "selection/screens/form12_size_envelope.h"
#include "selection/screens/form13_list_sort.h"
#include "selection/screens/form14_load_input.h"
#include "selection/screens/form15_search_results.h"
#include "selection/screens/form16_style_selection.h"
#include "shell/screens/form1_start_screen.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form6_units_dialog.h"
#include "shell/screens/start.h"
#include "solver/screens/data_form_solver_data.h"
#include "solver/screens/pivorixform_ball_tables.h"
#include "support/program_fixture.h"
#include "ui/printer.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;
using loadlife::Form19;
using loadlife::Form27;
using loadlife::form30;
using loadlife::pivorixballloads;

class ResultCurrency;

// What an output gives: its text, or nothing; `why` holds the words that said why not.
// `unavailable`: the button could not be clicked (the window is closed or the button greyed).
struct Output {
    std::string text;
    std::string why;
    bool unavailable = false;
    bool notOpen = false;  // the window was not open to be brought forward (the user closed it)
};

struct ResultWindow {
    const char* name;
    // The inputs and the user's road to the window showing its first result, and whether it
    // shows one (read without bringing it forward, which would end an analysis's return).
    std::function<void(ResultCurrency&)> start;
    std::function<bool(ResultCurrency&)> ready;
    // The user's road to a fresh result for the inputs in force (it may be refused).
    std::function<void(ResultCurrency&)> open;
    // The window brought forward, as a user clicks it: what it shows.
    std::function<Output(ResultCurrency&)> shown;
    // Print and Save, clicked on the window as it stands; null where the window has none.
    std::function<Output(ResultCurrency&)> print;
    std::function<Output(ResultCurrency&)> save;
};

struct InputChange {
    const char* name;
    std::function<void(ResultCurrency&)> apply;
    // Where an output gives nothing after the change, the words of the message that says why (one
    // of them names the change), in lower case: the messages are matched whatever their case.
    std::vector<std::string> reasons;
    // Every input stays as it was (another window used in between): every output of every kept
    // window gives what it gave before the change.
    bool keepsInputs = false;
};

class ResultCurrency : public ProgramTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    // The rows drive the program as the user does.
    using ProgramTest::backend;
    using ProgramTest::program;
    using ProgramTest::root;
    using ProgramTest::state;

    void SetUp() override {
        CopyContent();
        StartProgram(program);
        program.form<shell::Form1>().Command1.Click();
        // The optional analyses, as the feature switches of the installation show them.
        state().extras.showBallLoadPlot = -1;
        state().extras.showLubeFilmCheck = -1;
        state().extras.showContactStress = -1;
    }

    shell::Form3& Menu() { return program.form<shell::Form3>(); }

    // Options > Dimensions, U.S. or SI, OK.
    void Units(bool us) {
        Menu().Show();
        Menu().dimensions.Click();
        auto& dialog = program.form<shell::Form6>();
        (us ? dialog.Option1 : dialog.Option2).Click();
        dialog.Command1.Click();
    }
    // Enter Model Number, the number typed, Enter.
    void PartNumber(const std::string& partNumber) {
        Menu().Show();
        Menu().Command8.Click();
        auto& entry = program.form<catalogue::Form9>();
        entry.Text1.UserSetText(partNumber);
        entry.Command1.Click();
    }
    // The boxes of the load screen typed: radial, axial, moment, speed.
    void TypeLoads(const std::vector<std::string>& boxes) {
        auto& l = program.form<selection::Form14>();
        ui::TextBox* texts[] = {&l.Text1, &l.Text2, &l.Text3, &l.Text4};
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (texts[i]->Visible()) texts[i]->UserSetText(boxes[i]);
    }
    // Load Input of the part-number road, the loads typed, Next: the load-life results.
    void LifeRun(const std::vector<std::string>& boxes) {
        Menu().Show();
        Menu().Command13.Click();
        TypeLoads(boxes);
        program.form<selection::Form14>().Command1.Click();
    }
    // Load Input of the part-number road, the loads typed, Main Menu: stored without a run.
    void StoreLoads(const std::vector<std::string>& boxes) {
        Menu().Show();
        Menu().Command13.Click();
        TypeLoads(boxes);
        program.form<selection::Form14>().Command3.Click();
    }
    // The wizard: radial contact (or the style of picture `area`), sizes, loads, Next: the
    // catalogue search.
    void Search(const std::vector<std::string>& sizes, const std::vector<std::string>& loads, int area = 4) {
        Menu().Show();
        Menu().Command4.Click();
        auto& style = program.form<selection::Form16>();
        style.Areas()[static_cast<std::size_t>(area)]->Click();  // 4: radial contact
        style.Command1.Click();
        auto& size = program.form<selection::Form12>();
        ui::TextBox* boxes[] = {&size.Text1, &size.Text2, &size.Text3, &size.Text4};
        for (std::size_t i = 0; i < sizes.size(); ++i) boxes[i]->UserSetText(sizes[i]);
        size.Command2.Click();
        TypeLoads(loads);
        program.form<selection::Form14>().Command1.Click();
    }

    // The texts of what the last Print click printed ("" when it printed nothing).
    Output Printed(ui::CommandButton& print) {
        if (!Clickable(print)) return Unavailable();
        auto& device = dynamic_cast<ui::HeadlessPrintDevice&>(*backend.printDevice);
        const std::size_t documents = device.documents.size(), messages = backend.messages.size();
        print.Click();
        Output out;
        if (device.documents.size() > documents)
            for (const ui::DisplayList& page : device.documents.back().pages)
                for (const ui::DrawItem& item : page)
                    if (auto* t = std::get_if<ui::TextItem>(&item)) out.text += t->text + "\n";
        out.why = MessagesSince(messages);
        return out;
    }
    // The document the Save click wrote ("" when it wrote none).
    Output Saved(ui::CommandButton& save) {
        if (!Clickable(save)) return Unavailable();
        const fs::path target = root / "save" / ("saved" + std::to_string(saves_++) + ".rtf");
        fs::create_directories(target.parent_path());
        backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 1});
        const std::size_t messages = backend.messages.size();
        save.Click();
        backend.saveAnswers.clear();
        Output out;
        if (fs::exists(target)) {
            std::ifstream in(target, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            out.text = text.str();
        }
        out.why = MessagesSince(messages);
        return out;
    }
    static bool Clickable(const ui::CommandButton& button) {
        return button.ShownOnForm() && button.EnabledOnForm() && button.form().Visible();
    }
    static Output Unavailable() {
        Output out;
        out.unavailable = true;
        return out;
    }
    std::string MessagesSince(std::size_t first) const {
        std::string why;
        for (std::size_t i = first; i < backend.messages.size(); ++i)
            why += backend.messages[i].prompt + "\n";
        return why;
    }
    // The form brought forward if it stands open; its messages (a window that closes says why)
    // land in `out.why`.
    void BringForward(ui::Form& form, Output& out) {
        if (!form.Visible()) {
            out.notOpen = true;
            return;
        }
        const std::size_t messages = backend.messages.size();
        form.Show();
        out.why += MessagesSince(messages);
    }

private:
    int saves_ = 0;
};

std::string Captions(std::initializer_list<const ui::Label*> labels) {
    std::string text;
    for (const ui::Label* l : labels)
        if (l->Visible()) text += l->Caption() + "\n";
    return text;
}

std::string Drawing(const ui::PictureBox& picture) {
    std::string text;
    char buffer[96];
    for (const ui::DrawItem& item : picture.canvas().Items()) {
        if (auto* l = std::get_if<ui::LineItem>(&item)) {
            std::snprintf(buffer, sizeof buffer, "%.3f %.3f %.3f %.3f\n", l->from.x, l->from.y, l->to.x,
                          l->to.y);
            text += buffer;
        } else if (auto* t = std::get_if<ui::TextItem>(&item)) {
            text += t->text + "\n";
        }
    }
    return text;
}

// Case 1 of the walk: a four-point bearing in metric units, 400 N radial and axial at 1000 rpm.
void LifeOfK18513(ResultCurrency& t) {
    t.Units(false);
    t.PartNumber("K18513XP0");
    t.LifeRun({"400", "400", "0", "1000"});
}

// Static + Dynamic Life from the main menu: the load-life results computed for the inputs in force.
void FreshLife(ResultCurrency& t) {
    t.Menu().Show();
    t.Menu().Command14.Click();
}

Output LifeShown(ResultCurrency& t) {
    Form19& f = t.program.form<Form19>();
    Output out;
    t.BringForward(f, out);
    if (!f.Visible()) return out;
    if (!f.HasResult()) {
        out.why += f.Label8.Caption();
        return out;
    }
    out.text = f.Caption() + "\n" +
               Captions({&f.Label1, &f.Label2, &f.Label3, &f.Label4, &f.Label5, &f.Label6, &f.Label7,
                         &f.Label8, &f.Label9, &f.Label10, &f.Label13, &f.Label11});
    return out;
}

// An analysis of the load-life results: opened by its button on the results screen.
std::function<void(ResultCurrency&)> Analysis(ui::CommandButton Form19::*button) {
    return [button](ResultCurrency& t) {
        Form19& f = t.program.form<Form19>();
        if (f.Visible()) (f.*button).Click();
    };
}

// The lube film check: Calculate with the entries on show.
Output FilmShown(ResultCurrency& t) {
    Form27& f = t.program.form<Form27>();
    Output out;
    t.BringForward(f, out);
    if (!f.Visible()) return out;
    const std::size_t messages = t.backend.messages.size();
    f.Command2.Click();
    out.why += t.MessagesSince(messages);
    if (!f.Label12.Visible()) return out;
    out.text = f.Caption() + "\n" + f.Text1.Text() + "\n" +
               Captions({&f.Label7, &f.Label8, &f.Label12, &f.Label13, &f.Label14, &f.Label17, &f.Label18});
    return out;
}

// The deflection constants of K12008FR0A at the third preload level, calculated.
void DeflectionOfK12008(ResultCurrency& t) {
    t.Menu().Show();
    t.Menu().Command12.Click();
    auto& f = t.program.form<preload::Form24>();
    if (!f.Visible()) return;  // no bearing to set the screen up for
    f.Combo2.UserSelect(2);
    f.Command3.Click();
}

Output DeflectionShown(ResultCurrency& t) {
    auto& f = t.program.form<preload::Form24>();
    Output out;
    t.BringForward(f, out);
    if (!f.Visible() || f.Text2.Text().empty()) return out;
    out.text = f.Label1.Caption() + "\n" + f.Combo2.Text() + "\n" + f.Text3.Text() + "\n";
    for (const ui::TextBox* b : {&f.Text2, &f.Text4, &f.Text5, &f.Text6, &f.Text7, &f.Text8, &f.Text9, &f.Text10,
                                 &f.Text11, &f.Text12, &f.Text13})
        out.text += b->Text() + "\n";
    for (int i = 0; i < f.Combo1.ListCount(); ++i) out.text += f.Combo1.List(i) + "\n";
    return out;
}

// The deflection constants of K12008FR0A in metric units at entries the user typed: graphing limits
// of 10 N, 100 N and 5 Nm and the third level typed into the list, calculated.
void DeflectionOfK12008AtTypedEntries(ResultCurrency& t) {
    t.Units(false);
    t.PartNumber("K12008FR0A");
    t.Menu().Show();
    t.Menu().Command12.Click();
    auto& f = t.program.form<preload::Form24>();
    if (!f.Visible()) return;
    f.Text14.UserSetText("10");
    f.Text15.UserSetText("100");
    f.Text16.UserSetText("5");
    f.Combo2.UserSetText("0.0254");
    f.Command3.Click();
}

// Deflection from the main menu, Calculate with the entries the screen shows.
void DeflectionAtTheEntriesShown(ResultCurrency& t) {
    t.Menu().Show();
    t.Menu().Command12.Click();
    auto& f = t.program.form<preload::Form24>();
    if (f.Visible()) f.Command3.Click();
}

// The screen's results with the limits beside them and the curves drawn to them.
Output DeflectionAndLimitsShown(ResultCurrency& t) {
    Output out = DeflectionShown(t);
    if (out.text.empty()) return out;
    auto& f = t.program.form<preload::Form24>();
    out.text += f.Text14.Text() + "\n" + f.Text15.Text() + "\n" + f.Text16.Text() + "\n" +
                Drawing(f.Picture1) + Drawing(f.Picture2) + Drawing(f.Picture3);
    return out;
}

const std::vector<ResultWindow>& Windows() {
    static const std::vector<ResultWindow> windows{
        {"LoadLifeResults",
         [](ResultCurrency& t) {
             LifeOfK18513(t);
             // The lube film check opened from the results, then the main menu (case 1's walk).
             t.program.form<Form19>().Command6.Click();
         },
         [](ResultCurrency& t) { return t.program.form<Form19>().HasResult(); }, FreshLife, LifeShown,
         [](ResultCurrency& t) {
             Form19& f = t.program.form<Form19>();
             return t.Printed(f.Command3);
         },
         [](ResultCurrency& t) {
             Form19& f = t.program.form<Form19>();
             return t.Saved(f.Command4);
         }},
        {"BallLoadGraph",
         [](ResultCurrency& t) {
             LifeOfK18513(t);
             t.program.form<Form19>().Command5.Click();
         },
         [](ResultCurrency& t) { return t.program.form<pivorixballloads>().Visible(); },
         [](ResultCurrency& t) {
             FreshLife(t);
             Analysis (&Form19::Command5)(t);
         },
         [](ResultCurrency& t) {
             auto& f = t.program.form<pivorixballloads>();
             Output out;
             t.BringForward(f, out);
             if (f.Visible()) out.text = Drawing(f.Picture1);
             return out;
         },
         [](ResultCurrency& t) {
             auto& f = t.program.form<pivorixballloads>();
             return t.Printed(f.Command3);
         },
         nullptr},
        {"ContactEllipseView",
         [](ResultCurrency& t) {
             LifeOfK18513(t);
             t.program.form<Form19>().Command7.Click();
         },
         [](ResultCurrency& t) { return t.program.form<form30>().Visible(); },
         [](ResultCurrency& t) {
             FreshLife(t);
             Analysis (&Form19::Command7)(t);
         },
         [](ResultCurrency& t) {
             auto& f = t.program.form<form30>();
             Output out;
             t.BringForward(f, out);
             if (f.Visible())
                 out.text = f.Caption() + "\n" +
                            Captions({&f.Label3, &f.Label4, &f.Label5, &f.Label6, &f.Label7, &f.Label8,
                                      &f.Label9, &f.Label10, &f.Label11, &f.Label12});
             return out;
         },
         nullptr, nullptr},
        {"LubeFilmCheck",
         [](ResultCurrency& t) {
             LifeOfK18513(t);
             t.program.form<Form19>().Command6.Click();
         },
         [](ResultCurrency& t) { return t.program.form<Form27>().Visible(); },
         [](ResultCurrency& t) {
             FreshLife(t);
             Analysis (&Form19::Command6)(t);
         },
         FilmShown, nullptr, nullptr},
        {"SearchResults",
         [](ResultCurrency& t) {
             t.Units(true);
             t.Search({"3", "6", "1", "0"}, {"300", "0", "0", "900"});
             // A bearing chosen from the list: the analyses of the menu are open to it.
             auto& f = t.program.form<selection::Form15>();
             if (f.Combo1.ListCount() > 0) f.Combo1.UserSelect(0);
         },
         [](ResultCurrency& t) { return t.program.form<selection::Form15>().Combo1.ListCount() > 0; },
         [](ResultCurrency& t) {
             t.Menu().Show();
             t.Menu().Command7.Click();
         },
         [](ResultCurrency& t) {
             auto& f = t.program.form<selection::Form15>();
             Output out;
             t.BringForward(f, out);
             if (!f.Visible() || f.Combo1.ListCount() == 0) return out;
             out.text = Captions(
                 {&f.Label1, &f.Label2, &f.Label3, &f.Label4, &f.Label5, &f.Label6, &f.Label7, &f.Label8});
             for (int i = 0; i < f.Combo1.ListCount(); ++i) out.text += f.Combo1.List(i) + "\n";
             // The chosen bearing's panel, while it is of the part number in force.
             if (f.Frame5.Visible())
                 out.text += f.Frame5.Caption() + "\n" + Captions({&f.Label11, &f.Label12, &f.Label13});
             return out;
         },
         [](ResultCurrency& t) {
             auto& f = t.program.form<selection::Form15>();
             return t.Printed(f.Command3);
         },
         [](ResultCurrency& t) {
             auto& f = t.program.form<selection::Form15>();
             return t.Saved(f.Command6);
         }},
        {"DeflectionConstants",
         [](ResultCurrency& t) {
             t.PartNumber("K12008FR0A");
             DeflectionOfK12008(t);
         },
         [](ResultCurrency& t) { return !t.program.form<preload::Form24>().Text2.Text().empty(); },
         DeflectionOfK12008, DeflectionShown,
         [](ResultCurrency& t) { return t.Printed(t.program.form<preload::Form24>().Command2); }, nullptr},
        {"DeflectionConstantsAtTypedEntries", DeflectionOfK12008AtTypedEntries,
         [](ResultCurrency& t) { return !t.program.form<preload::Form24>().Text2.Text().empty(); },
         DeflectionAtTheEntriesShown, DeflectionAndLimitsShown,
         [](ResultCurrency& t) { return t.Printed(t.program.form<preload::Form24>().Command2); }, nullptr},
        {"DeflectionGraph",
         [](ResultCurrency& t) {
             t.PartNumber("K12008FR0A");
             DeflectionOfK12008(t);
             t.program.form<preload::Form24>().Picture1.Click();
         },
         [](ResultCurrency& t) { return t.program.form<preload::Form26>().Visible(); },
         [](ResultCurrency& t) {
             DeflectionOfK12008(t);
             auto& f = t.program.form<preload::Form24>();
             if (f.Visible() && f.Picture1.Enabled()) f.Picture1.Click();
         },
         [](ResultCurrency& t) {
             auto& f = t.program.form<preload::Form26>();
             Output out;
             t.BringForward(f, out);
             if (f.Visible()) out.text = Drawing(f.Picture1);
             return out;
         },
         [](ResultCurrency& t) { return t.Printed(t.program.form<preload::Form26>().Command1); },
         [](ResultCurrency& t) { return t.Saved(t.program.form<preload::Form26>().Command4); }},
    };
    return windows;
}

// Another window of the menu opened for the current bearing and left as the user leaves it, each
// input staying as it was.
void PreloadTorqueOpened(ResultCurrency& t) {
    t.Menu().Show();
    t.Menu().Command10.Click();
    t.Menu().Show();  // the torque screen hides when it is left
}

void DeflectionCurveDrawn(ResultCurrency& t) {
    // The deflection constants at the third level and their radial curve in the graph window,
    // as the deflection rows draw them: the graph stays open behind the menu.
    DeflectionOfK12008(t);
    auto& f = t.program.form<preload::Form24>();
    if (f.Visible() && f.Picture1.Enabled()) f.Picture1.Click();
    t.Menu().Show();
}

void AxialClearanceUsed(ResultCurrency& t) {
    t.Menu().Show();
    t.Menu().Command11.Click();
    auto& f = t.program.form<clearance::Form18>();
    if (!f.Visible()) return;  // not a bearing with axial play
    // Its graphs saved too: the report writes its own charts.
    const fs::path target = t.root / "save" / "axial play.rtf";
    fs::create_directories(target.parent_path());
    t.backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 1});
    f.Command2.Click();
    t.backend.saveAnswers.clear();
    f.Command1.Click();  // Main Menu
}

const std::vector<InputChange>& Changes() {
    static const std::vector<InputChange> changes{
        {"AnotherPartNumber", [](ResultCurrency& t) { t.PartNumber("K12008FR0A"); }, {"there is none of k12008fr0a"}},
        {"UnitsChanged", [](ResultCurrency& t) { t.Units(t.state().units.unitSystem != "US"); }, {"units are now"}},
        {"LoadCaseStoredWithoutARun",
         [](ResultCurrency& t) {
             t.StoreLoads({"2000", "400", "0", "1000"});
         },
         {"another load case"}},
        // Only the axial load changed: the loads are compared whole.
        {"AxialLoadAloneStoredWithoutARun",
         [](ResultCurrency& t) {
             t.StoreLoads({"400", "900", "0", "1000"});
         },
         {"another load case"}},
        {"FailedRunOfTheSameBearing",
         [](ResultCurrency& t) {
             // The axial load typed with a minus sign: the run is refused and solves nothing.
             t.LifeRun({"400", "-400", "0", "1000"});
         },
         {"gave no result", "not solved", "another load case", "the axial load is negative"}},
        {"FileNew",
         [](ResultCurrency& t) {
             t.Menu().Show();
             t.Menu().New.Click();
         },
         {"no bearing is current", "choose a bearing style", "no bearings are listed"}},
        // The wizard's style screen ends the part number: a result of a bearing is of none now.
        {"CatalogueSearchInBetween",
         [](ResultCurrency& t) {
             t.Search({"3", "6", "1", "0"}, {"300", "0", "0", "900"});
             auto& results = t.program.form<selection::Form15>();
             if (results.Visible()) results.Command1.Click();  // Main Menu
         },
         {"no bearing is current"}},
        // The size envelope changed and stored (Next, then Main Menu on the load screen).
        {"SizesChangedAndStored",
         [](ResultCurrency& t) {
             t.Menu().Show();
             t.Menu().Command5.Click();
             auto& size = t.program.form<selection::Form12>();
             if (!size.Visible()) return;
             ui::TextBox* boxes[] = {&size.Text1, &size.Text2, &size.Text3, &size.Text4};
             const char* sizes[] = {"4", "6", "1", "0"};
             for (int i = 0; i < 4; ++i) boxes[i]->UserSetText(sizes[i]);
             size.Command2.Click();
             auto& loads = t.program.form<selection::Form14>();
             if (loads.Visible()) loads.Command3.Click();  // Main Menu
         },
         // (Set Sizes from the part-number road goes by the style screen, which ends the part number.)
         {"entries", "no bearing is current"}},
        {"PreloadTorqueOpened", PreloadTorqueOpened, {}, true},
        {"DeflectionCurveDrawn", DeflectionCurveDrawn, {}, true},
        {"AxialClearanceUsed", AxialClearanceUsed, {}, true},
    };
    return changes;
}

TEST_P(ResultCurrency, WhatIsShownBelongsToTheInputInForce) {
    const ResultWindow& w = Windows()[std::get<0>(GetParam())];
    const InputChange& c = Changes()[std::get<1>(GetParam())];
    w.start(*this);
    ASSERT_TRUE(w.ready(*this)) << w.name << " shows no result to start from";

    struct Read {
        const char* output;
        std::function<Output(ResultCurrency&)> read;
    };
    std::vector<Read> outputs{{"window", w.shown}};
    if (w.print) outputs.push_back({"Print", w.print});
    if (w.save) outputs.push_back({"Save", w.save});
    // Where every input stays, each output as it is before the change...
    std::vector<Output> before;
    if (c.keepsInputs)
        for (const Read& o : outputs) before.push_back(o.read(*this));
    c.apply(*this);
    if (c.keepsInputs) {
        // ...is what it gives after it.
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            SCOPED_TRACE(outputs[i].output);
            const Output after = outputs[i].read(*this);
            EXPECT_FALSE(before[i].text.empty()) << before[i].why;
            EXPECT_EQ(after.text, before[i].text) << after.why;
            EXPECT_EQ(after.why, before[i].why);
        }
        return;
    }
    // Each output read as the user finds it after the change...
    std::vector<Output> after;
    for (const Read& o : outputs) after.push_back(o.read(*this));
    // ...and as the user gets it by closing the windows and computing afresh for the inputs in force.
    for (ui::Form* f : program.Forms())
        if (f->Visible() && f != &Menu()) f->Hide();
    w.open(*this);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        SCOPED_TRACE(outputs[i].output);
        const Output fresh = outputs[i].read(*this);
        if (after[0].notOpen) {
            // Closed by the user's own steps: nothing of it is in view.
        } else if (after[i].unavailable) {
            // Print or Save out of reach: the window itself must show nothing and say why.
            EXPECT_TRUE(after[0].text.empty() && !after[0].why.empty()) << "a button greyed beside a result";
        } else if (after[i].text.empty()) {
            EXPECT_FALSE(after[i].why.empty()) << "nothing is shown and nothing says why";
            bool named = c.reasons.empty();
            const std::string why = rt::LCase(after[i].why);
            for (const std::string& reason : c.reasons) named = named || why.find(reason) != std::string::npos;
            EXPECT_TRUE(named) << "the message does not name the change: " << after[i].why;
        } else {
            EXPECT_EQ(after[i].text, fresh.text) << "shown beside inputs it was not computed from";
        }
    }
}

// The search list's own data, kept with its rows: the bearing chosen from it, the loads it states
// and its order.
class KeptSearchList : public ResultCurrency {
protected:
    selection::Form15& Results() { return program.form<selection::Form15>(); }
    void SearchResults() {
        Menu().Show();
        Menu().Command7.Click();
    }
};

TEST_F(KeptSearchList, TheChosenBearingsPanelShowsOnlyTheCurrentPartNumber) {
    Units(true);
    Search({"3", "6", "1", "0"}, {"300", "0", "0", "900"});
    selection::Form15& f = Results();
    ASSERT_GT(f.Combo1.ListCount(), 1);
    f.Combo1.UserSelect(1);
    const std::string chosen = state().bearing.partNumber;
    ASSERT_TRUE(f.Frame5.Visible());
    SearchResults();  // the same bearing current: the panel stays
    EXPECT_TRUE(f.Frame5.Visible());
    EXPECT_EQ(rt::Trim(f.Frame5.Caption()), chosen);
    PartNumber("K12008FR0A");
    for (const char* road : {"kept list", "list sorted"}) {
        SCOPED_TRACE(road);
        if (std::string(road) == "list sorted") {
            f.Combo1.UserSelect(0);  // chosen again, then another part number, then a sort
            PartNumber("K12008FR0A");
            SearchResults();
            f.Command5.Click();
            program.form<selection::Form13>().Command1.Click();
        } else {
            SearchResults();
        }
        ASSERT_TRUE(f.Visible());
        EXPECT_GT(f.Combo1.ListCount(), 1);  // the list is the search of the inputs in force
        EXPECT_FALSE(f.Frame5.Visible()) << f.Frame5.Caption();
        EXPECT_FALSE(f.Command4.ShownOnForm());  // no short-cut to another bearing's data sheet
    }
}

// A radial-contact search is solved for its radial load alone: it states no axial or moment load on
// the screen, the printout or the saved report, whatever the load case holds for other styles.
TEST_F(KeptSearchList, ARadialContactSearchStatesItsRadialLoadAlone) {
    Units(false);
    Search({"180", "250", "20", "0"}, {"2000", "8000", "300", "0"}, 1);  // four-point contact
    selection::Form15& f = Results();
    ASSERT_GT(f.Combo1.ListCount(), 0);
    EXPECT_TRUE(f.Label6.Visible());
    EXPECT_EQ(f.Label6.Caption(), "AXIAL =   8000 N");
    // The style changed to radial contact with the list open, then Search Results.
    Menu().Show();
    Menu().Command4.Click();
    auto& style = program.form<selection::Form16>();
    style.Areas()[4]->Click();
    style.Command1.Click();
    program.form<selection::Form12>().Command3.Click();  // Main Menu
    SearchResults();
    ASSERT_GT(f.Combo1.ListCount(), 0);
    EXPECT_EQ(f.Label5.Caption(), "RADIAL =  2000 N");
    EXPECT_FALSE(f.Label6.Visible());
    EXPECT_FALSE(f.Label7.Visible());
    const Output printed = Printed(f.Command3);
    const Output saved = Saved(f.Command6);
    for (const Output* o : {&printed, &saved}) {
        SCOPED_TRACE(o == &printed ? "Print" : "Save");
        EXPECT_NE(o->text.find("Radial Load"), std::string::npos) << o->why;
        EXPECT_EQ(o->text.find("Axial Load"), std::string::npos);
        EXPECT_EQ(o->text.find("Moment Load"), std::string::npos);
        EXPECT_EQ(o->text.find("8,000"), std::string::npos);
    }
    // The load case stays as typed: the four-point search states it again.
    EXPECT_EQ(state().loads.axialLoad, 8000);
}

// Sizes changed and stored while a list is kept: Search Results lists the bearings of the new
// envelope, none of the old one's.
TEST_F(KeptSearchList, NewSizesStoredGiveAListOfTheirOwn) {
    Units(true);
    Search({"3", "6", "1", "0"}, {"300", "0", "0", "900"});
    selection::Form15& f = Results();
    ASSERT_GT(f.Combo1.ListCount(), 1);
    const int before = f.Combo1.ListCount();
    f.Combo1.UserSelect(0);  // a bearing chosen: the list stays loaded behind the menu
    f.Command1.Click();      // Main Menu
    Menu().Command5.Click();  // Set Sizes: the minimum bore raised to 4 in, Next, Main Menu
    ASSERT_TRUE(program.form<selection::Form12>().Visible());
    program.form<selection::Form12>().Text1.UserSetText("4");
    program.form<selection::Form12>().Text4.UserSetText("0");  // (a size of 0 shows as an empty box)
    program.form<selection::Form12>().Command2.Click();
    ASSERT_TRUE(program.form<selection::Form14>().Visible()) << MessagesSince(0);
    program.form<selection::Form14>().Command3.Click();
    SearchResults();
    ASSERT_GT(f.Combo1.ListCount(), 0);
    EXPECT_LT(f.Combo1.ListCount(), before);
    EXPECT_EQ(f.Label1.Caption(), "MINIMUM BORE   =  4 inches");
    for (int r = 1; r < state().search.resultRowCount; ++r)
        EXPECT_GE(rt::Val(state().search.searchResults[r][5]), 4) << state().search.searchResults[r][1];
}

// A search run afresh lists in catalogue order, whatever order the list it replaces was sorted in.
TEST_F(KeptSearchList, AFreshSearchIsNotMarkedSorted) {
    Units(true);
    Search({"3", "6", "1", "0"}, {"300", "0", "0", "900"});
    selection::Form15& f = Results();
    ASSERT_GT(f.Combo1.ListCount(), 1);
    f.Command5.Click();
    auto& sort = program.form<selection::Form13>();
    sort.Option6.Click();  // descending bore
    sort.Command1.Click();
    ASSERT_NE(Printed(f.Command3).text.find("BEARINGS SORTED IN "), std::string::npos);
    Units(false);  // the list is not of the units in force: Search Results searches afresh
    SearchResults();
    ASSERT_GT(f.Combo1.ListCount(), 1);
    const Output printed = Printed(f.Command3);
    EXPECT_FALSE(printed.text.empty()) << printed.why;
    EXPECT_EQ(printed.text.find("SORTED"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryWindowEveryChange, ResultCurrency,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(Windows().size())),
                                            ::testing::Range(0, static_cast<int>(Changes().size()))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(Windows()[std::get<0>(info.param)].name) + "_" +
                                    Changes()[std::get<1>(info.param)].name;
                         });

// Another window used in between, every input left as it was: each kept window gives what it
// gave before. A window that its own steps closed, or that closes saying why (its result was made
// over by the run in between), gives it again on the user's road to a fresh result: the inputs are
// the ones it was computed from.
struct WindowInBetween {
    const char* name;
    std::function<void(ResultCurrency&)> use;
};

// Static + Dynamic Life of the part number in force, where the main menu takes it (a bearing and a
// load case are known), then Main Menu.
void LifeRunFromTheMenu(ResultCurrency& t) {
    if (t.state().bearing.partNumber.empty() || t.state().loads.hasLoadCase == 0) return;
    FreshLife(t);
}
void LeaveLifeResults(ResultCurrency& t) {
    Form19& f = t.program.form<Form19>();
    if (f.Visible()) f.Command2.Click();
}

// A radial contact bearing's Static + Dynamic Life, then the part number in force before (if any)
// entered again.
void RadialContactRunInBetween(ResultCurrency& t) {
    const std::string partNumber = t.state().bearing.partNumber;
    t.PartNumber("K10013CP0");
    LifeRunFromTheMenu(t);
    LeaveLifeResults(t);
    if (!partNumber.empty()) t.PartNumber(partNumber);
}

// The application form answered as a user answers it, in the units in force: loads with more
// digits than a change of units keeps, words with a number among them, a temperature, sizes, the
// orientation and the rotating race; then Main Menu.
struct FormAnswer {
    ui::TextBox forms::Form10::*box;
    const char* text;
};
constexpr FormAnswer kFormAnswers[] = {
    {&forms::Form10::Text8, "Antenna pedestal"}, {&forms::Form10::Text11, "99999.5"},
    {&forms::Form10::Text13, "123.456"},         {&forms::Form10::Text14, "100 to 200"},
    {&forms::Form10::Text32, "-40.25"},          {&forms::Form10::Text38, "50.8"},
    {&forms::Form10::Text43, "0.125 mm"},
};

void AnswerTheApplicationForm(ResultCurrency& t) {
    t.Menu().Show();
    t.Menu().Command3.Click();
    auto& f = t.program.form<forms::Form10>();
    for (const FormAnswer& a : kFormAnswers) (f.*a.box).UserSetText(a.text);
    f.SSTab1.SetTab(8);  // BEARING
    f.Option22.Click();  // HORIZONTAL AXIS
    f.Option24.Click();  // OUTER RACE
    f.Command1.Click();  // Main Menu
}

// Load Input of K10013CP0 on the part-number road, Next with nothing typed (its results), Main
// Menu; then the part number in force before entered again.
void RadialContactLoadScreenNext(ResultCurrency& t) {
    const std::string partNumber = t.state().bearing.partNumber;
    t.PartNumber("K10013CP0");
    if (t.state().loads.hasLoadCase != 0) {
        t.Menu().Show();
        t.Menu().Command13.Click();
        auto& loads = t.program.form<selection::Form14>();
        if (loads.Visible()) loads.Command1.Click();
        LeaveLifeResults(t);
    }
    if (!partNumber.empty()) t.PartNumber(partNumber);
}

// Static + Dynamic Life of `other`, Previous (its load screen shows), then the part number in
// force before entered again, the load screen left standing.
void LoadScreenShownByPrevious(ResultCurrency& t, const char* other) {
    const std::string partNumber = t.state().bearing.partNumber;
    t.PartNumber(other);
    LifeRunFromTheMenu(t);
    Form19& results = t.program.form<Form19>();
    if (results.Visible()) results.Command1.Click();
    if (!partNumber.empty()) t.PartNumber(partNumber);
}
void RadialContactLoadScreenShownByPrevious(ResultCurrency& t) { LoadScreenShownByPrevious(t, "K10013CP0"); }

// The full-complement bearing of the same size, whose load screen takes no speed: its Load Input
// left by Main Menu, and its Static + Dynamic Life and Previous; then the part number in force
// before entered again.
void FullComplementLoadScreenLeft(ResultCurrency& t) {
    const std::string partNumber = t.state().bearing.partNumber;
    t.PartNumber("K18513XF0");
    if (t.state().loads.hasLoadCase != 0) {
        t.Menu().Show();
        t.Menu().Command13.Click();
        auto& loads = t.program.form<selection::Form14>();
        if (loads.Visible()) loads.Command3.Click();  // Main Menu
    }
    if (!partNumber.empty()) t.PartNumber(partNumber);
}
void FullComplementLoadScreenShownByPrevious(ResultCurrency& t) { LoadScreenShownByPrevious(t, "K18513XF0"); }

const std::vector<WindowInBetween>& WindowsInBetween() {
    static const std::vector<WindowInBetween> uses{
        {"ApplicationFormAnswered", AnswerTheApplicationForm},
        {"RadialContactLoadLifeRun", RadialContactRunInBetween},
        {"LubeFilmCheck",
         [](ResultCurrency& t) {
             LifeRunFromTheMenu(t);
             Form19& results = t.program.form<Form19>();
             if (results.Visible() && results.Command6.Enabled()) {
                 results.Command6.Click();
                 Form27& film = t.program.form<Form27>();
                 film.Command2.Click();
                 film.Command1.Click();  // Return
             }
             LeaveLifeResults(t);
         }},
        {"SolverDataScreen",
         [](ResultCurrency& t) {
             LifeRunFromTheMenu(t);
             Form19& results = t.program.form<Form19>();
             if (results.Visible() && results.Command8.Visible()) {
                 results.Command8.Click();
                 auto& data = t.program.form<DataForm>();
                 data.Command1.Click();  // More: the ball tables
                 t.program.form<pivorixform>().Hide();
                 data.Command3.Click();  // CLose
             }
             LeaveLifeResults(t);
         }},
        {"UnitsChangedAndBackAfterARadialContactRun",
         [](ResultCurrency& t) {
             RadialContactRunInBetween(t);
             const bool us = t.state().units.unitSystem == "US";
             t.Units(!us);
             t.Units(us);
         }},
        // --- The radial-contact load screen, which shows the radial load and the speed alone ---
        // Load Input of a radial-contact bearing, Next with nothing typed.
        {"RadialContactLoadScreenNext", RadialContactLoadScreenNext},
        // Static + Dynamic Life of a radial-contact bearing, Previous: the load screen shows.
        {"RadialContactLoadScreenShownByPrevious", RadialContactLoadScreenShownByPrevious},
        // --- The full-complement load screen, which takes no speed ---
        {"FullComplementLoadScreenLeft", FullComplementLoadScreenLeft},
        {"FullComplementLoadScreenShownByPrevious", FullComplementLoadScreenShownByPrevious},
        // --- The deflection screen, whose entries stay while the bearing is the same ---
        // Deflection from the main menu, left by its Main Menu button.
        {"DeflectionScreenLeftByItsMainMenu",
         [](ResultCurrency& t) {
             if (t.state().bearing.partNumber.empty()) return;
             t.Menu().Show();
             t.Menu().Command12.Click();
             auto& f = t.program.form<preload::Form24>();
             if (f.Visible()) f.Command1.Click();
         }},
        // The units changed, the deflection screen shown in them, and the units changed back.
        {"UnitsChangedWithTheDeflectionScreenShownAndBack",
         [](ResultCurrency& t) {
             const bool us = t.state().units.unitSystem == "US";
             t.Units(!us);
             if (!t.state().bearing.partNumber.empty()) {
                 t.Menu().Show();
                 t.Menu().Command12.Click();
             }
             t.Units(us);
         }},
    };
    return uses;
}

class KeptResults : public ResultCurrency {
public:
    void SetUp() override {
        ResultCurrency::SetUp();
        // The solver data screen's button, as the installation's feature switch shows it.
        state().extras.showInternalDetails = -1;
    }
};

TEST_P(KeptResults, EveryOutputAsBeforeWhenAnotherWindowWasUsedInBetween) {
    const ResultWindow& w = Windows()[std::get<0>(GetParam())];
    const WindowInBetween& between = WindowsInBetween()[std::get<1>(GetParam())];
    w.start(*this);
    ASSERT_TRUE(w.ready(*this)) << w.name << " shows no result to start from";
    std::vector<std::function<Output(ResultCurrency&)>> outputs{w.shown};
    if (w.print) outputs.push_back(w.print);
    if (w.save) outputs.push_back(w.save);
    std::vector<Output> before;
    for (const auto& read : outputs) before.push_back(read(*this));
    ASSERT_FALSE(before[0].text.empty()) << before[0].why;

    between.use(*this);
    std::vector<Output> after;
    for (const auto& read : outputs) after.push_back(read(*this));
    if (after[0].text.empty()) {
        // Closed by the steps, or closed saying why: the road to a fresh result for the same inputs.
        for (ui::Form* f : program.Forms())
            if (f->Visible() && f != &Menu()) f->Hide();
        w.open(*this);
        after.clear();
        for (const auto& read : outputs) after.push_back(read(*this));
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "window" : i == 1 && w.print ? "Print" : "Save");
        EXPECT_EQ(after[i].text, before[i].text) << after[i].why;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindowAnotherWindowInBetween, KeptResults,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(Windows().size())),
                                            ::testing::Range(0, static_cast<int>(WindowsInBetween().size()))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(Windows()[std::get<0>(info.param)].name) + "_" +
                                    WindowsInBetween()[std::get<1>(info.param)].name;
                         });

// The application form's answers are the user's: whatever window writes inputs in between (the
// units dialog there and back, which loads the load screen; the load screen of a life run; the
// wizard's search), the form shows each answer as it was typed, and its printout and saved
// document state them as before.
class FormAnswersAcrossWindows : public ResultCurrency {
public:
    forms::Form10& Form() { return program.form<forms::Form10>(); }
    // The form opened from the main menu: each answer as it shows, then Main Menu.
    std::string Shown() {
        Menu().Show();
        Menu().Command3.Click();
        forms::Form10& f = Form();
        std::string text;
        for (const FormAnswer& a : kFormAnswers) text += (f.*a.box).Text() + "\n";
        text += std::string(f.Option22.Value() ? "HORIZONTAL AXIS" : "") +
                (f.Option24.Value() ? " OUTER RACE" : "") + (f.Option23.Value() ? " INNER RACE" : "");
        f.Command1.Click();
        return text;
    }
    Output FormPrinted() {
        Menu().Show();
        Menu().Command3.Click();
        const Output out = Printed(Form().Command2);
        Form().Command1.Click();
        return out;
    }
    Output FormSaved() {
        Menu().Show();
        Menu().Command3.Click();
        const Output out = Saved(Form().Command3);
        Form().Command1.Click();
        return out;
    }
};

struct StepInBetween {
    const char* name;
    std::function<void(ResultCurrency&)> use;
};

const std::vector<StepInBetween>& StepsAfterTheForm() {
    static const std::vector<StepInBetween> steps{
        {"UnitsDialogThereAndBack",
         [](ResultCurrency& t) {
             const bool us = t.state().units.unitSystem == "US";
             t.Units(!us);
             t.Units(us);
         }},
        {"UnitsDialogThereAndBackTwice",
         [](ResultCurrency& t) {
             const bool us = t.state().units.unitSystem == "US";
             for (int i = 0; i < 2; ++i) {
                 t.Units(!us);
                 t.Units(us);
             }
         }},
        {"LoadLifeRun",
         [](ResultCurrency& t) {
             t.PartNumber("K18513XP0");
             t.LifeRun({"400", "400", "0", "1000"});
             LeaveLifeResults(t);
         }},
        {"CatalogueSearch",
         [](ResultCurrency& t) {
             t.Search({"3", "6", "1", "0"}, {"300", "0", "0", "900"});
             auto& results = t.program.form<selection::Form15>();
             if (results.Visible()) results.Command1.Click();  // Main Menu
         }},
    };
    return steps;
}

TEST_P(FormAnswersAcrossWindows, EachAnswerStaysAsTheUserGaveIt) {
    ASSERT_FALSE(program.IsLoaded<selection::Form14>());  // the step in between loads the load screen
    AnswerTheApplicationForm(*this);
    std::string given;
    for (const FormAnswer& a : kFormAnswers) given += std::string(a.text) + "\n";
    given += "HORIZONTAL AXIS OUTER RACE";
    ASSERT_EQ(Shown(), given);
    const Output printed = FormPrinted();
    const Output saved = FormSaved();
    ASSERT_NE(printed.text.find("with the OUTER race rotation"), std::string::npos) << printed.why;
    ASSERT_NE(saved.text.find("with the OUTER race rotation"), std::string::npos) << saved.why;

    StepsAfterTheForm()[static_cast<std::size_t>(std::get<0>(GetParam()))].use(*this);
    EXPECT_EQ(Shown(), given);
    EXPECT_EQ(state().appForm.appFormRotatingRace, "OUTER");
    EXPECT_EQ(state().appForm.appFormStaticRadialLoad, "99999.5");
    EXPECT_EQ(FormPrinted().text, printed.text);
    EXPECT_EQ(FormSaved().text, saved.text);
}

// (The fixture's parameter is a pair; the second is not used here.)
INSTANTIATE_TEST_SUITE_P(EveryStep, FormAnswersAcrossWindows,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(StepsAfterTheForm().size())),
                                            ::testing::Values(0)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(
                                 StepsAfterTheForm()[static_cast<std::size_t>(std::get<0>(info.param))].name);
                         });

// The loads shown and the loads used are one value, whatever window ran in between and whatever
// text a box once showed.
class OneLoadCase : public ResultCurrency {};

// A radial-contact run and a change of units leave the four-point bearing's load case as typed:
// its life is the one of those loads, stated beside them in the new units.
TEST_F(OneLoadCase, KeptThroughARadialContactRunAndAChangeOfUnits) {
    Units(false);
    PartNumber("K15020XP2");
    LifeRun({"3000", "1000", "100", "0"});
    Form19& f = program.form<Form19>();
    ASSERT_TRUE(f.HasResult());
    const std::string life = f.Label8.Caption();
    PartNumber("K18020CP6");
    FreshLife(*this);
    ASSERT_TRUE(f.HasResult());
    EXPECT_FALSE(f.Label5.Visible());
    Units(true);
    PartNumber("K15020XP2");
    FreshLife(*this);
    ASSERT_TRUE(f.HasResult());
    EXPECT_EQ(f.Label5.Caption(), "AXIAL  = 225 pounds");
    EXPECT_EQ(f.Label6.Caption(), "MOMENT = 885 inch-lbs.");
    EXPECT_EQ(f.Label8.Caption(), "L10 LIFE =  4.816901E+08 REVOLUTIONS");
    EXPECT_EQ(f.Label8.Caption(), life);
}

// A text a change of units once wrote into a load box, typed again after an edit, is the value
// typed: the exact value behind the earlier text ended with the edit.
TEST_F(OneLoadCase, AnEditEndsTheExactValueBehindABox) {
    Units(false);
    PartNumber("K18513XP0");
    LifeRun({"2000", "0", "0", "1000"});
    Units(true);
    auto& loads = program.form<selection::Form14>();
    ASSERT_EQ(loads.Text1.Text(), "449.618");  // 449.617803 pounds behind it, as the box shows it whole
    LifeRun({"100", "0", "0", "1000"});
    EXPECT_EQ(state().loads.radialLoad, 100);
    LifeRun({"449.618", "0", "0", "1000"});
    EXPECT_EQ(state().loads.radialLoad, 449.618f);
    EXPECT_EQ(state().loads.radialLoadLbf, 449.618f);
    EXPECT_EQ(program.form<Form19>().Label4.Caption(), "RADIAL = 450 pounds");
}

// A full-complement bearing takes no speed: its load screen switches the speed box off and its
// run, results, printout, saved report and lube film check have none, while the speed the user gave
// stays for the next bearing (the user's road in US units).
TEST_F(OneLoadCase, AFullComplementBearingIsRunWithoutTheSpeedItLeavesAsGiven) {
    Units(true);
    PartNumber("K18513XP0");
    LifeRun({"90", "90", "0", "1000"});
    Form19& f = program.form<Form19>();
    ASSERT_TRUE(f.HasResult()) << MessagesSince(0);
    const std::string withSpeed = Captions({&f.Label7, &f.Label8, &f.Label9, &f.Label11});
    ASSERT_TRUE(f.Label7.Visible() && f.Label11.Visible()) << withSpeed;  // the speed and its check
    LeaveLifeResults(*this);

    PartNumber("K18513XF0");
    Menu().Show();
    Menu().Command13.Click();  // Load Input
    auto& loads = program.form<selection::Form14>();
    ASSERT_TRUE(loads.Visible());
    EXPECT_FALSE(loads.Text4.Enabled());
    EXPECT_EQ(loads.Text4.Text(), "");
    loads.Command1.Click();  // Next: the full-complement bearing's life
    ASSERT_TRUE(f.HasResult()) << MessagesSince(0);
    EXPECT_FALSE(f.Label7.Visible());
    EXPECT_EQ(f.Label9.Caption(), "");  // no hours
    EXPECT_FALSE(f.Label11.Visible());  // no speed check
    EXPECT_EQ(Printed(f.Command3).text.find("Speed ="), std::string::npos);
    const std::string saved = Saved(f.Command4).text;
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.find("Speed ="), std::string::npos);
    EXPECT_EQ(saved.find("Hours"), std::string::npos);
    f.Command6.Click();  // the lube film check of this run
    EXPECT_EQ(program.form<Form27>().Label8.Caption(), "Inner Race Rotation Speed = 0 RPM");
    program.form<Form27>().Command1.Click();  // Return
    EXPECT_EQ(state().loads.speedRpm, 1000);
    f.Command1.Click();  // Previous: the speed box still off
    EXPECT_FALSE(loads.Text4.Enabled());
    loads.Command3.Click();  // Main Menu
    EXPECT_EQ(state().loads.speedRpm, 1000);

    // The ball bearing's life is the one of the speed given, and its load screen shows that speed.
    PartNumber("K18513XP0");
    FreshLife(*this);
    ASSERT_TRUE(f.HasResult()) << MessagesSince(0);
    EXPECT_EQ(Captions({&f.Label7, &f.Label8, &f.Label9, &f.Label11}), withSpeed);
    f.Command1.Click();  // Previous
    EXPECT_TRUE(loads.Text4.Enabled());
    EXPECT_EQ(loads.Text4.Text(), "1000");
}

// The application form's data file states the loads a run of the bearing it names takes: a radial
// contact bearing's radial load alone (its axial and moment loads 0), while the load case keeps
// the other loads for the four-point bearing they were entered for.
TEST_F(OneLoadCase, TheApplicationDataFileStatesTheLoadsOfTheBearingsRun) {
    // Part number, unit system and the three loads: lines 2 to 6 of the data file saved beside
    // the form's document.
    auto dataFileLoads = [this](const std::string& name) {
        Menu().Show();
        Menu().Command3.Click();
        auto& form = program.form<forms::Form10>();
        const fs::path doc = root / "save" / (name + ".rtf");
        fs::create_directories(doc.parent_path());
        backend.saveAnswers.push_back(ui::FileDialogAnswer{doc, 1});
        form.Command3.Click();
        backend.saveAnswers.clear();
        form.Command1.Click();  // Main Menu
        std::ifstream in(root / "save" / (name + ".VLM"), std::ios::binary);
        std::string line, lines;
        for (int i = 1; i <= 6 && std::getline(in, line); ++i) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (i >= 2) lines += line + (i < 6 ? "|" : "");
        }
        return lines;
    };
    Units(false);
    PartNumber("K18513XP0");
    LifeRun({"400", "400", "10", "1000"});
    ASSERT_TRUE(program.form<Form19>().HasResult()) << MessagesSince(0);
    LeaveLifeResults(*this);
    EXPECT_EQ(dataFileLoads("four point"), "K18513XP0|METRIC| 400| 400| 10");
    PartNumber("K10013CP0");
    FreshLife(*this);
    ASSERT_TRUE(program.form<Form19>().HasResult()) << MessagesSince(0);
    LeaveLifeResults(*this);
    EXPECT_EQ(dataFileLoads("radial contact"), "K10013CP0|METRIC| 400| 0| 0");
    PartNumber("K18513XP0");
    EXPECT_EQ(dataFileLoads("four point again"), "K18513XP0|METRIC| 400| 400| 10");
}

// --- Windows that write inputs, used between the user's entries and the next result ---
// Each input kept twice (the load case's loads in display units and in pounds and inch-pounds, the
// size envelope in display units and in inches) holds in both copies the value the user gave, and
// the next result states and uses that value, whatever window that writes such inputs was used in
// between.
struct InputWriter {
    const char* name;
    std::function<void(ResultCurrency&)> use;
};

// Set Sizes, a minimum bore of 70 typed, << Previous: nothing stored.
void SizeTypedAndLeft(ResultCurrency& t) {
    t.Menu().Show();
    t.Menu().Command5.Click();
    auto& size = t.program.form<selection::Form12>();
    if (!size.Visible()) return;
    size.Text1.UserSetText("70");
    size.Command1.Click();
}

const std::vector<InputWriter>& InputWriters() {
    static const std::vector<InputWriter> writers{
        {"RadialContactLoadScreenNextOnThePartNumberRoad", RadialContactLoadScreenNext},
        {"RadialContactLoadScreenShownByPreviousOnThePartNumberRoad", RadialContactLoadScreenShownByPrevious},
        {"FullComplementLoadScreenLeftOnThePartNumberRoad", FullComplementLoadScreenLeft},
        {"FullComplementLoadScreenShownByPreviousOnThePartNumberRoad", FullComplementLoadScreenShownByPrevious},
        // The wizard's radial-contact load screen opened from the main menu and left.
        {"RadialContactLoadScreenLeftOnTheWizardRoad",
         [](ResultCurrency& t) {
             t.Menu().Show();
             t.Menu().Command6.Click();
             auto& loads = t.program.form<selection::Form14>();
             if (loads.Visible()) loads.Command3.Click();  // Main Menu
         }},
        {"RadialContactLoadScreenNextOnTheWizardRoad",
         [](ResultCurrency& t) {
             t.Menu().Show();
             t.Menu().Command6.Click();
             auto& loads = t.program.form<selection::Form14>();
             if (loads.Visible()) loads.Command1.Click();  // Next: the search
             auto& results = t.program.form<selection::Form15>();
             if (results.Visible()) results.Command1.Click();
         }},
        {"UnitsThere", [](ResultCurrency& t) { t.Units(true); }},
        {"UnitsThereAndBack",
         [](ResultCurrency& t) {
             t.Units(true);
             t.Units(false);
         }},
        {"SizeTypedAndLeftThenUnitsThere",
         [](ResultCurrency& t) {
             SizeTypedAndLeft(t);
             t.Units(true);
         }},
        {"SizeTypedAndLeftThenUnitsThereAndBack",
         [](ResultCurrency& t) {
             SizeTypedAndLeft(t);
             t.Units(true);
             t.Units(false);
         }},
    };
    return writers;
}

class InputsAsGiven : public ResultCurrency {
protected:
    std::vector<std::string> ListRows() {
        auto& f = program.form<selection::Form15>();
        std::vector<std::string> rows;
        for (int i = 0; i < f.Combo1.ListCount(); ++i) rows.push_back(f.Combo1.List(i));
        return rows;
    }
};

TEST_P(InputsAsGiven, BothCopiesHoldTheValueGivenAndTheNextResultStatesAndUsesIt) {
    const InputWriter& writer = InputWriters()[std::get<0>(GetParam())];
    // The user's entries: a radial-contact search for 50 / 100 / 20 / 0 mm at 400 N and 1000 rpm,
    // then the life of the four-point bearing K18513XP0 at 400 N, 400 N, 10 N-m and 1000 rpm.
    Units(false);
    Search({"50", "100", "20", "0"}, {"400", "", "", "1000"});
    auto& list = program.form<selection::Form15>();
    const std::vector<std::string> rows = ListRows();
    ASSERT_GT(rows.size(), 1u) << MessagesSince(0);
    list.Command1.Click();  // Main Menu
    PartNumber("K18513XP0");
    LifeRun({"400", "400", "10", "1000"});
    Form19& life = program.form<Form19>();
    ASSERT_TRUE(life.HasResult()) << MessagesSince(0);
    const std::string lifeText = life.Label8.Caption();
    const std::string speedText = Captions({&life.Label7, &life.Label9, &life.Label11});  // speed, hours, check
    LeaveLifeResults(*this);
    const float givenLoads[] = {400, 400, 10};
    const float givenSizes[] = {50, 100, 0, 20};  // minimum bore, maximum O.D., minimum and maximum height
    const LoadCase pounds = state().loads;
    const SizeEnvelope inches = state().sizes;

    writer.use(*this);

    const State& s = state();
    const bool metric = s.units.unitSystem == "METRIC";
    {
        SCOPED_TRACE("the load case");
        const float display[] = {s.loads.radialLoad, s.loads.axialLoad, s.loads.momentLoad};
        const float internal[] = {s.loads.radialLoadLbf, s.loads.axialLoadLbf, s.loads.momentLoadInLbf};
        const float given[] = {pounds.radialLoadLbf, pounds.axialLoadLbf, pounds.momentLoadInLbf};
        const float factors[] = {s.units.factorForce, s.units.factorForce, s.units.factorMoment};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(internal[i], given[i]);
            EXPECT_EQ(internal[i], static_cast<float>(static_cast<double>(factors[i]) * display[i]));
            if (metric) {
                EXPECT_EQ(display[i], givenLoads[i]);
            }
        }
        EXPECT_EQ(s.loads.speedRpm, 1000);
    }
    {
        SCOPED_TRACE("the sizes");
        const float display[] = {s.sizes.sizeMinBore, s.sizes.sizeMaxOd, s.sizes.sizeMinHeight, s.sizes.sizeMaxHeight};
        const float internal[] = {s.sizes.sizeMinBoreIn, s.sizes.sizeMaxOdIn, s.sizes.sizeMinHeightIn,
                                  s.sizes.sizeMaxHeightIn};
        const float given[] = {inches.sizeMinBoreIn, inches.sizeMaxOdIn, inches.sizeMinHeightIn,
                               inches.sizeMaxHeightIn};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(internal[i], given[i]);
            EXPECT_EQ(internal[i], static_cast<float>(display[i] / static_cast<double>(s.units.factorLength)));
            if (metric) {
                EXPECT_EQ(display[i], givenSizes[i]);
            }
        }
    }

    // The next life of K18513XP0 is the one of the loads given, stated beside them.
    if (s.bearing.partNumber != "K18513XP0") PartNumber("K18513XP0");
    FreshLife(*this);
    ASSERT_TRUE(life.HasResult()) << MessagesSince(0);
    EXPECT_EQ(life.Label8.Caption(), lifeText);
    EXPECT_EQ(Captions({&life.Label7, &life.Label9, &life.Label11}), speedText);
    EXPECT_EQ(Captions({&life.Label4, &life.Label5, &life.Label6}),
              metric ? "RADIAL = 400 N\nAXIAL  = 400 N\nMOMENT = 10 N-m\n"
                     : "RADIAL = 90 pounds\nAXIAL  = 90 pounds\nMOMENT = 89 inch-lbs.\n");
    EXPECT_EQ(s.life.basis.axialLoadLbf, pounds.axialLoadLbf);
    EXPECT_EQ(s.life.basis.momentLoadInLbf, pounds.momentLoadInLbf);
    LeaveLifeResults(*this);
    // The next search lists the bearings of the sizes given, for the radial load given.
    Menu().Show();
    Menu().Command7.Click();
    ASSERT_TRUE(list.Visible()) << MessagesSince(0);
    EXPECT_EQ(ListRows(), rows);
    EXPECT_EQ(list.Label1.Caption(), metric ? "MINIMUM BORE   =  50 mm" : "MINIMUM BORE   =  1.968504 inches");
    EXPECT_EQ(list.Label5.Caption(), metric ? "RADIAL =  400 N" : "RADIAL =  89.92356 pounds");
}

INSTANTIATE_TEST_SUITE_P(EveryWindowThatWritesInputs, InputsAsGiven,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(InputWriters().size())),
                                            ::testing::Values(0)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(InputWriters()[std::get<0>(info.param)].name);
                         });

}  // namespace
}  // namespace tmm::testing
