// A box that a change of units writes shows its whole text, on the Qt backend (offscreen platform)
// with the boxes' real widths and fonts: as many significant digits as the box shows, the exponent
// always whole, and the value behind the text stays exact. What "shows whole" means is Qt's own
// word here: the line edit does not scroll the text to bring its end into sight.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSignalBlocker>
#include <filesystem>
#include <functional>
#include <string>

#include "catalogue/part_number_processor.h"
#include "catalogue/screens/processor_screens.h"
#include "preload/screens/form24_deflection_constants.h"
#include "qt/qt_backend.h"
#include "runtime/numbers.h"
#include "selection/screens/form12_size_envelope.h"
#include "selection/screens/form14_load_input.h"
#include "shared/unit_settings.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form6_units_dialog.h"
#include "solver/screens/data_form_solver_data.h"
#include "solver/screens/solver_screens_ui.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/program.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

// Whether the box's line edit shows `text` whole: with the caret after its last character the
// edit draws the same as with the caret before its first, so it scrolled nothing out of sight. The
// edit's own text comes back after.
bool QtShowsWhole(const ui::TextBox& box, const std::string& text) {
    auto* e = qobject_cast<QLineEdit*>(qt::ControlWidget(box));
    if (e == nullptr) return false;
    e->clearFocus();  // no caret drawn
    const QString was = e->text();
    e->setText(QString::fromStdString(text));
    e->setCursorPosition(0);
    const QImage atStart = e->grab().toImage();
    e->setCursorPosition(static_cast<int>(e->text().size()));
    const QImage atEnd = e->grab().toImage();
    e->setText(was);
    e->setCursorPosition(0);
    return atStart == atEnd;
}

// The same for a combo box's text area, beside its drop-down button.
bool QtShowsWhole(const ui::ComboBox& box, const std::string& text) {
    auto* c = qobject_cast<QComboBox*>(qt::ControlWidget(box));
    QLineEdit* e = c ? c->lineEdit() : nullptr;
    if (e == nullptr) return false;
    c->clearFocus();
    // Not an edit by the user: the screen hears nothing of it.
    const QSignalBlocker quiet(c), quietEditor(e);
    const QString was = e->text();
    e->setText(QString::fromStdString(text));
    e->setCursorPosition(0);
    const QImage atStart = e->grab().toImage();
    e->setCursorPosition(static_cast<int>(e->text().size()));
    const QImage atEnd = e->grab().toImage();
    e->setText(was);
    e->setCursorPosition(0);
    return atStart == atEnd;
}

class ConvertedBoxesQt : public ::testing::Test {
public:
    ConvertedBoxesQt() {
        for (const char* part : {"bkground", "Data Tables", "overlays", "icons"})
            fs::copy(fs::path(TMM_CONTENT_DIR) / part, install.path() / part, fs::copy_options::recursive);
        program.state().extras.showDeflectionConstants = -1;
        Menu().Show();
        QCoreApplication::processEvents();
    }
    shell::Form3& Menu() { return program.form<shell::Form3>(); }

    void Units(const std::string& system) {
        program.state().units.unitSystem = system;
        ApplyUnitSystem(program.state().units, system);
    }
    void PartNumber(const std::string& partNumber) {
        State& s = program.state();
        s.bearing.partNumber = partNumber;
        catalogue::ProcessorScreens ui(program);
        catalogue::ProcessPartNumber(s, ui, s.bearing.partNumber);
    }
    // Options > Dimensions, the other units, OK.
    void SwitchUnits() {
        const bool toUs = program.state().units.unitSystem == "METRIC";
        Menu().Show();
        Menu().dimensions.Click();
        auto& dialog = program.form<shell::Form6>();
        (toUs ? dialog.Option1 : dialog.Option2).Click();
        dialog.Command1.Click();
        QCoreApplication::processEvents();
    }
    // The main menu's button `b`, the screen it shows.
    template <class Screen>
    Screen& From(ui::CommandButton& b) {
        Menu().Show();
        b.Click();
        QCoreApplication::processEvents();
        return program.form<Screen>();
    }
    selection::Form12& SetSizes() { return From<selection::Form12>(Menu().Command5); }
    selection::Form14& LoadInput() { return From<selection::Form14>(Menu().Command13); }
    preload::Form24& Deflection() { return From<preload::Form24>(Menu().Command12); }

    ScratchFolder install{"tmm-converted-qt-"};
    qt::QtBackend backend;
    Program program{backend, rt::InstallFolder(install.path())};
};

// A value typed into a box in the units of `typedIn`, then the other units: the box as it shows.
struct Row {
    const char* name;
    const char* typedIn;
    const char* typed;
    // The user types `typed` into the box; and the box's screen shown again.
    std::function<void(ConvertedBoxesQt&, const char* typed)> enter;
    std::function<ui::TextBox&(ConvertedBoxesQt&)> open;
    const char* shown;  // the whole text the box shows in the other units
    const char* wider;  // the same value with a digit more, which the box cannot show whole
};

// A radial-contact envelope with `typed` as its minimum bore, stored with Main Menu.
void EnterMinimumBore(ConvertedBoxesQt& t, const char* typed) {
    t.program.state().style = {"RADIAL CONTACT", "C", -1};
    selection::Form12& f = t.SetSizes();
    f.Text1.UserSetText(typed);
    f.Text2.UserSetText("100");
    f.Text3.UserSetText("20");
    f.Text4.UserSetText("10");
    f.Command3.Click();
}
ui::TextBox& MinimumBore(ConvertedBoxesQt& t) {
    return t.SetSizes().Text1;
}
// A load of a four-point bearing typed into box `n` (1 radial, 2 axial, 3 moment).
template <int n>
void EnterLoad(ConvertedBoxesQt& t, const char* typed) {
    t.PartNumber("K10013XP0");
    t.LoadInput().Boxes()[n - 1]->UserSetText(typed);
}
template <int n>
ui::TextBox& Load(ConvertedBoxesQt& t) {
    return *t.LoadInput().Boxes()[n - 1];
}

const Row kRows[] = {
    // 3.937008E-05 in, which the 800-twip box showed as "3.937008".
    {"MinimumBoreOfAThousandthOfAMillimetre", "METRIC", "0.001", EnterMinimumBore, MinimumBore, "3.9E-05",
     "3.94E-05"},
    // 2.248089E-06 lb, shown as "2.248089".
    {"RadialLoadOfAHundredThousandthOfANewton", "METRIC", "0.00001", EnterLoad<1>, Load<1>, "2.25E-06",
     "2.248E-06"},
    // 2.224111E+07 N, shown as "2.224111E-" (the cut "+" read as a minus).
    {"AxialLoadOfFiveMillionPounds", "US", "5,000,000", EnterLoad<2>, Load<2>, "2.224E+07", "2.2241E+07"},
    // .0001129848 N-m, shown as ".000112984".
    {"MomentOfAThousandthOfAnInchPound", "US", "0.001", EnterLoad<3>, Load<3>, ".00011298", ".000112985"},
};

class ConvertedBox : public ConvertedBoxesQt, public ::testing::WithParamInterface<int> {};

TEST_P(ConvertedBox, ShowsItsWholeTextWithAsManyDigitsAsFit) {
    const Row& r = kRows[GetParam()];
    Units(r.typedIn);
    r.enter(*this, r.typed);
    SwitchUnits();
    ui::TextBox& box = r.open(*this);
    EXPECT_EQ(box.Text(), r.shown);
    EXPECT_TRUE(QtShowsWhole(box, box.Text())) << box.Text();
    EXPECT_FALSE(QtShowsWhole(box, r.wider)) << r.wider;
    // Back in the units it was typed in, the box reads as typed.
    SwitchUnits();
    EXPECT_EQ(r.open(*this).Text(), r.typed);
}

INSTANTIATE_TEST_SUITE_P(ConvertedBoxes, ConvertedBox,
                         ::testing::Range(0, static_cast<int>(std::size(kRows))),
                         [](const ::testing::TestParamInfo<int>& info) { return kRows[info.param].name; });

// A preload level typed into the deflection screen's level list in one unit system, then the
// other: the list's text area, beside its drop-down button, shows the whole converted text, and
// the level box below it the whole text with as many digits as it shows.
struct LevelRow {
    const char* name;
    const char* typedIn;
    const char* typed;
    const char* shown;
    const char* wider;  // a digit more, which the list cannot show whole
    const char* box;    // the level box's text
    const char* boxWider;  // a digit more, which the level box cannot show whole
};

const LevelRow kLevels[] = {
    // 0.001181102 in, which the list showed as ".001181" with its last digit under the button.
    {"ThreeHundredthsOfAMillimetre", "METRIC", "0.03", ".00118", ".001181", ".0011811", ".001181102"},
    // 4.860236E-05 in, shown as "4.86E-0".
    {"OneAndAQuarterThousandthsOfAMillimetre", "METRIC", "0.0012345", "5E-05", "4.9E-05", "4.86E-05",
     "4.8602E-05"},
    // .00313436 mm, shown as ".003134".
    {"ATenThousandthOfAnInchAndABit", "US", "0.0001234", ".00313", ".003134", ".0031344", ".00313436"},
};

class ConvertedLevel : public ConvertedBoxesQt, public ::testing::WithParamInterface<int> {};

TEST_P(ConvertedLevel, ShowsItsWholeTextBesideTheDropDownButton) {
    const LevelRow& r = kLevels[GetParam()];
    Units(r.typedIn);
    PartNumber("K12008FR0A");
    Deflection().Combo2.UserSetText(r.typed);
    SwitchUnits();
    preload::Form24& f = Deflection();
    EXPECT_EQ(f.Combo2.Text(), r.shown);
    EXPECT_EQ(f.Text3.Text(), r.box);
    EXPECT_TRUE(QtShowsWhole(f.Combo2, f.Combo2.Text())) << f.Combo2.Text();
    EXPECT_FALSE(QtShowsWhole(f.Combo2, r.wider)) << r.wider;
    EXPECT_TRUE(QtShowsWhole(f.Text3, f.Text3.Text())) << f.Text3.Text();
    EXPECT_FALSE(QtShowsWhole(f.Text3, r.boxWider)) << r.boxWider;
    // Back in the units it was typed in, the list reads as typed.
    SwitchUnits();
    EXPECT_EQ(Deflection().Combo2.Text(), r.typed);
}

INSTANTIATE_TEST_SUITE_P(ConvertedBoxes, ConvertedLevel,
                         ::testing::Range(0, static_cast<int>(std::size(kLevels))),
                         [](const ::testing::TestParamInfo<int>& info) { return kLevels[info.param].name; });

// The solver data screen's figures, written by a run into boxes too narrow for their seven digits:
// each shows whole in as many digits as its box shows, the exponent whole.
TEST_F(ConvertedBoxesQt, SolverDataFiguresShowWholeInTheirBoxes) {
    struct Figure {
        DataFormBox box;
        float value;
        const char* shown;
        const char* wider;  // a digit more, which the box cannot show whole
    };
    const Figure figures[] = {
        // A moment of 4.999785E-05 N-m, which the box showed as "4.999785E-": four digits, 5.000.
        {DataFormBox::Text51, 4.999785E-05f, "5E-05", "4.9998E-05"},
        {DataFormBox::Text51, -4.999785E-05f, "-5E-05", "-4.9998E-05"},
        {DataFormBox::Text20, 1.234568E+08f, "1.235E+08", "1.2346E+08"},
        {DataFormBox::Text48, -2.248089E-07f, "-2.2481E-07", "-2.24809E-07"},
        {DataFormBox::Text60, 3.402823E+38f, "3.4028E+38", "3.40282E+38"},
    };
    SolverScreensUi ui(program);
    DataForm& f = program.form<DataForm>();  // loaded hidden, as a run leaves it
    QCoreApplication::processEvents();
    for (const Figure& c : figures) {
        ui::TextBox& box = f.Box(c.box);
        ui.SetDataFormText(c.box, rt::GeneralText(c.value));
        EXPECT_EQ(box.Text(), c.shown) << box.Name();
        EXPECT_TRUE(QtShowsWhole(box, box.Text())) << box.Text();
        EXPECT_FALSE(QtShowsWhole(box, c.wider)) << c.wider;
    }
}

}  // namespace
}  // namespace tmm::testing
