// The inputs as given, on the Qt backend (offscreen platform) with real key events: a load or size
// box that a change of units rewrote, typed over with its own text by the keys (or pasted over),
// gives the value of that text, as the same text typed into the emptied box does. Both copies of
// the input hold it, and the run states and uses it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "catalogue/part_number_processor.h"
#include "catalogue/screens/processor_screens.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "qt/qt_backend.h"
#include "selection/screens/form12_size_envelope.h"
#include "selection/screens/form14_load_input.h"
#include "shared/unit_settings.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form6_units_dialog.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/program.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

QLineEdit* Editor(const ui::TextBox& box) {
    return qobject_cast<QLineEdit*>(qt::ControlWidget(box));
}

void Key(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
}

// The box selected (Ctrl+A) and `text` typed over it, a key for each character.
void TypeOver(const ui::TextBox& box, const std::string& text) {
    QLineEdit* e = Editor(box);
    ASSERT_NE(e, nullptr) << box.Name();
    e->setFocus();
    Key(e, Qt::Key_A, Qt::ControlModifier, {});
    ASSERT_EQ(e->selectedText(), e->text());
    for (const char c : text) {
        const int key = c == '.' ? int{Qt::Key_Period} : c == '-' ? int{Qt::Key_Minus} : c;  // digits, E
        Key(e, key, Qt::NoModifier, QString(QChar(c)));
    }
}

// The box selected and `text` pasted over it (Ctrl+V).
void PasteOver(const ui::TextBox& box, const std::string& text) {
    QLineEdit* e = Editor(box);
    ASSERT_NE(e, nullptr) << box.Name();
    QApplication::clipboard()->setText(QString::fromStdString(text));
    e->setFocus();
    Key(e, Qt::Key_A, Qt::ControlModifier, {});
    Key(e, Qt::Key_V, Qt::ControlModifier, {});
}

// The box emptied by the keys (Ctrl+A, Backspace) and `text` typed into it.
void TypeIntoEmptied(const ui::TextBox& box, const std::string& text) {
    QLineEdit* e = Editor(box);
    ASSERT_NE(e, nullptr) << box.Name();
    e->setFocus();
    Key(e, Qt::Key_A, Qt::ControlModifier, {});
    Key(e, Qt::Key_Backspace, Qt::NoModifier, {});
    ASSERT_EQ(e->text(), "");
    TypeOver(box, text);
}

std::string Figure(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

class InputsAsGivenQt : public ::testing::Test {
public:
    InputsAsGivenQt() {
        for (const char* part : {"bkground", "Data Tables", "overlays", "icons"})
            fs::copy(fs::path(TMM_CONTENT_DIR) / part, install.path() / part, fs::copy_options::recursive);
        State& s = program.state();
        s.units.unitSystem = "US";
        ApplyUnitSystem(s.units, "US");
        Menu().Show();
        QCoreApplication::processEvents();
    }
    shell::Form3& Menu() { return program.form<shell::Form3>(); }
    selection::Form12& Sizes() { return program.form<selection::Form12>(); }
    selection::Form14& Loads() { return program.form<selection::Form14>(); }
    loadlife::Form19& Life() { return program.form<loadlife::Form19>(); }

    void PartNumber(const std::string& partNumber) {
        State& s = program.state();
        s.bearing.partNumber = partNumber;
        catalogue::ProcessorScreens ui(program);
        catalogue::ProcessPartNumber(s, ui, s.bearing.partNumber);
    }
    // Options > Dimensions, SI units, OK.
    void UnitsSi() {
        Menu().Show();
        Menu().dimensions.Click();
        auto& dialog = program.form<shell::Form6>();
        dialog.Option2.Click();
        dialog.Command1.Click();
        QCoreApplication::processEvents();
    }
    // The main menu's Load Input for the part number in force.
    selection::Form14& LoadInput() {
        Menu().Show();
        Menu().Command13.Click();
        QCoreApplication::processEvents();
        return Loads();
    }
    // The load screen's Next: the loads stored, their pound values, and the life stated beside them.
    std::string LifeRun() {
        Loads().Command1.Click();
        QCoreApplication::processEvents();
        const State& s = program.state();
        std::string out = Figure(s.loads.radialLoad) + " " + Figure(s.loads.axialLoad) + " " +
                          Figure(s.loads.momentLoad) + " | " + Figure(s.loads.radialLoadLbf) + " " +
                          Figure(s.loads.axialLoadLbf) + " " + Figure(s.loads.momentLoadInLbf) + " | ";
        if (!Life().Visible()) return out + "refused";
        out += Life().Label4.Caption() + " " + Life().Label5.Caption() + " " + Life().Label6.Caption() + " " +
               Life().Label8.Caption();
        Life().Command2.Click();
        QCoreApplication::processEvents();
        return out;
    }
    // Set Sizes, then Next: the sizes stored and their inch values; the load screen is left by its
    // Main Menu button.
    std::string SizesNext() {
        Sizes().Command2.Click();
        QCoreApplication::processEvents();
        const State& s = program.state();
        std::string out = Figure(s.sizes.sizeMinBore) + " " + Figure(s.sizes.sizeMaxOd) + " " +
                          Figure(s.sizes.sizeMinHeight) + " " + Figure(s.sizes.sizeMaxHeight) + " | " +
                          Figure(s.sizes.sizeMinBoreIn) + " " + Figure(s.sizes.sizeMaxOdIn) + " " +
                          Figure(s.sizes.sizeMinHeightIn) + " " + Figure(s.sizes.sizeMaxHeightIn);
        if (!Loads().Visible()) return out + " | refused";
        Loads().Command3.Click();
        QCoreApplication::processEvents();
        return out;
    }
    selection::Form12& SetSizes() {
        Menu().Show();
        Menu().Command5.Click();
        QCoreApplication::processEvents();
        return Sizes();
    }

    ScratchFolder install{"tmm-inputs-qt-"};
    qt::QtBackend backend;
    Program program{backend, rt::InstallFolder(install.path())};
};

struct Retype {
    const char* name;
    // The box, after the user's entries in US units and the change to SI units.
    std::function<ui::TextBox&(InputsAsGivenQt&)> enter;
    // The box's screen shown again from the main menu.
    std::function<ui::TextBox&(InputsAsGivenQt&)> open;
    const char* shown;  // what the box shows in SI units
    // The user's edit of the box: its own text typed or pasted over it, or another text.
    std::function<void(const ui::TextBox&, const std::string&)> edit;
    const char* typed;  // null: the box's own text
    // The screen's Next, and what it stored and ran.
    std::function<std::string(InputsAsGivenQt&)> next;
};

// K10013CP0 under a radial load of `pounds` at 1000 rpm, run, then SI units and the load screen
// again.
ui::TextBox& RadialLoad(InputsAsGivenQt& t, const char* pounds) {
    t.PartNumber("K10013CP0");
    auto& loads = t.LoadInput();
    TypeOver(loads.Text1, pounds);
    TypeOver(loads.Text4, "1000");
    t.LifeRun();
    t.UnitsSi();
    return t.LoadInput().Text1;
}
ui::TextBox& RadialPound(InputsAsGivenQt& t) {
    return RadialLoad(t, "1");
}
// A hair over a newton: the box reads "1", one key typed over it.
ui::TextBox& RadialNewton(InputsAsGivenQt& t) {
    return RadialLoad(t, "0.224809");
}

// K10013XP0 under 1 lb radial and a moment of 4 in-lb at 1000 rpm, run, then SI units and the load
// screen again.
ui::TextBox& MomentOfFourInchPounds(InputsAsGivenQt& t) {
    t.PartNumber("K10013XP0");
    auto& loads = t.LoadInput();
    TypeOver(loads.Text1, "1");
    TypeOver(loads.Text2, "0");
    TypeOver(loads.Text3, "4");
    TypeOver(loads.Text4, "1000");
    t.LifeRun();
    t.UnitsSi();
    return t.LoadInput().Text3;
}

// A radial-contact envelope of 1.2345 / 3 / 0.2 / 0.5 in stored, then SI units and the size screen.
ui::TextBox& MinimumBore(InputsAsGivenQt& t) {
    t.program.state().style = {"RADIAL CONTACT", "C", -1};
    auto& sizes = t.SetSizes();
    TypeOver(sizes.Text1, "1.2345");
    TypeOver(sizes.Text2, "3");
    TypeOver(sizes.Text3, "0.5");
    TypeOver(sizes.Text4, "0.2");
    t.SizesNext();
    t.UnitsSi();
    return t.SetSizes().Text1;
}

ui::TextBox& Radial(InputsAsGivenQt& t) {
    return t.LoadInput().Text1;
}
ui::TextBox& Moment(InputsAsGivenQt& t) {
    return t.LoadInput().Text3;
}
ui::TextBox& Bore(InputsAsGivenQt& t) {
    return t.SetSizes().Text1;
}
std::string LifeRun(InputsAsGivenQt& t) {
    return t.LifeRun();
}
std::string SizesNext(InputsAsGivenQt& t) {
    return t.SizesNext();
}

const Retype kRetypes[] = {
    {"RadialLoadTypedOverWithItsOwnText", RadialPound, Radial, "4.448222", TypeOver, nullptr, LifeRun},
    {"RadialLoadPastedOverWithItsOwnText", RadialPound, Radial, "4.448222", PasteOver, nullptr, LifeRun},
    {"RadialLoadTypedOverWithFour", RadialPound, Radial, "4.448222", TypeOver, "4", LifeRun},
    {"RadialLoadOfOneKeyTypedOverWithItsOwnKey", RadialNewton, Radial, "1", TypeOver, nullptr, LifeRun},
    {"MomentTypedOverWithItsOwnText", MomentOfFourInchPounds, Moment, ".4519394", TypeOver, nullptr, LifeRun},
    {"MinimumBoreTypedOverWithItsOwnText", MinimumBore, Bore, "31.3563", TypeOver, nullptr, SizesNext},
};

class RetypedBox : public InputsAsGivenQt, public ::testing::WithParamInterface<int> {};

TEST_P(RetypedBox, GivesTheValueOfItsTextAsTheTextTypedIntoTheEmptiedBoxDoes) {
    const Retype& r = kRetypes[GetParam()];
    ui::TextBox& box = r.enter(*this);
    ASSERT_TRUE(box.Visible());
    ASSERT_EQ(box.Text(), r.shown);
    const std::string text = r.typed ? r.typed : box.Text();
    r.edit(box, text);
    ASSERT_EQ(box.Text(), text);
    const std::string retyped = r.next(*this);
    ASSERT_EQ(retyped.find("refused"), std::string::npos) << retyped;

    TypeIntoEmptied(r.open(*this), text);
    EXPECT_EQ(r.next(*this), retyped);
}

INSTANTIATE_TEST_SUITE_P(InputsAsGiven, RetypedBox,
                         ::testing::Range(0, static_cast<int>(std::size(kRetypes))),
                         [](const ::testing::TestParamInfo<int>& info) { return kRetypes[info.param].name; });

}  // namespace
}  // namespace tmm::testing
