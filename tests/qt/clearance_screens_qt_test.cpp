// The clearance windows on the Qt backend (offscreen platform): the thermal fit-up window opens,
// calculates and grabs with its graph; the axial clearance window grabs on both graphs, with a read-out.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>

#include "clearance/screens/form18_axial_clearance.h"
#include "clearance/screens/form31_modified_fitups.h"
#include "qt/qt_backend.h"
#include "bearing_setups.h"
#include "qt_grab.h"
#include "runtime/clock.h"
#include "shared/state.h"
#include "shared/unit_settings.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/app.h"

namespace tmm::testing {
using namespace ::tmm::qt;
namespace {

// A radial-contact bearing for the axial clearance window, in the given units and with the
// given fit-up letter (" " for none).
void AxialClearanceBearing(State& state, const std::string& units, const std::string& fitup) {
    state.units.unitSystem = units;
    ApplyUnitSystem(state.units, units);
    BearingRecord& b = state.bearing;
    b.partNumber = "K05013CP0C";
    b.styleLetter = "C";
    b.fitupCode = fitup;
    b.ballDiameterIn = 0.25f;
    b.grooveRadiusIn = 0.1325f;
    b.pitchDiameterIn = 2.0f;
    b.fitupLowIn = 0.002f;
    b.fitupHighIn = 0.004f;
}

// A window of the clearance screens on the Qt backend: the shipped content copied into an
// installation folder of the test's own (nothing a window writes lands in the source tree), the
// clock fixed, and a folder for the grabs: TMM_GRAB_DIR when it names one (kept for a look),
// otherwise a scratch folder that goes with the test.
class ClearanceScreensQt : public ::testing::Test {
protected:
    ClearanceScreensQt() {
        std::filesystem::copy(TMM_CONTENT_DIR, install.path(), std::filesystem::copy_options::recursive);
        app.SetState(&state);
        if (const char* keep = std::getenv("TMM_GRAB_DIR")) grabs = keep;
        std::filesystem::create_directories(grabs);
    }

    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    const ScratchFolder install{"tmm-clearance-qt-"};
    const ScratchFolder scratchGrabs{"tmm-clearance-grabs-"};
    std::filesystem::path grabs = scratchGrabs.path();
    State state{rt::InstallFolder(install.path()), &clock};
    QtBackend backend;
    ui::App app{backend, &clock};
};

TEST_F(ClearanceScreensQt, ThermalFitWindowCalculatesAndGrabs) {
    ThermalFitBearing(state);
    clearance::Form31& form = app.form<clearance::Form31>();
    CalculateThermalFit(form);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Label10.Caption(), "Shaft size 1.9673420 + 0.0000, 0.0000");
    GrabWindow(form, grabs, "Form31", true);
}

// Calculated in metric units with a coefficient of its own and shown again in US units, each
// coefficient box shows its entry converted to seven figures ("5.611111E-06") whole.
TEST_F(ClearanceScreensQt, ThermalFitCoefficientsConvertedFromTheOtherUnitsShowWhole) {
    ThermalFitBearing(state);
    state.units.unitSystem = "METRIC";
    ApplyUnitSystem(state.units, "METRIC");
    clearance::Form31& form = app.form<clearance::Form31>();
    form.Show();
    form.Text1.SetText("90");
    form.Text2.SetText("-40");
    form.Text3.SetText("1.01E-5");
    form.Text4.SetText("2.358E-5");
    form.Command1.Click();
    ASSERT_FALSE(form.Label10.Caption().empty());
    form.Hide();
    state.units.unitSystem = "US";
    ApplyUnitSystem(state.units, "US");
    form.Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Text3.Text(), "5.611111E-06");
    for (const ui::TextBox* box : {&form.Text3, &form.Text4}) {
        auto* edit = qobject_cast<QLineEdit*>(ControlWidget(*box));
        ASSERT_NE(edit, nullptr);
        // The room a line edit gives its text: inside its frame and its own margins of 2 px a side.
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        const int room = edit->width() - 2 * frame - 4;
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), room) << edit->text().toStdString();
    }
    GrabWindow(form, grabs, "Form31-converted", true);
}

TEST_F(ClearanceScreensQt, AxialClearanceWindowGrabsBothGraphs) {
    AxialClearanceBearing(state, "US", "C");

    clearance::Form18& form = app.form<clearance::Form18>();
    form.Show();
    QCoreApplication::processEvents();
    const auto& r = state.axialPlay;
    const double px = 0.75 + r.graphScaleX * r.axialPlayPoints[31][1];
    form.Picture1.MouseMove(0, 0, px, 0.5 + r.graphScaleY * r.axialPlayPoints[31][2]);
    EXPECT_TRUE(form.Label1.Visible());
    GrabWindow(form, grabs, "Form18-play", true);
    form.Option2.Click();
    form.Picture2.MouseMove(0, 0, px, 0.5 + r.tiltGraphScaleY * r.axialPlayPoints[31][3]);
    QCoreApplication::processEvents();
    GrabWindow(form, grabs, "Form18-tilt", true);
}

// In US units the x-axis title and the legend, drawn in the window's real fonts, stay apart on
// both graphs, for the standard legend and a fit-up letter's; in metric units the title keeps its
// place at 2.75.
TEST(AxialClearanceLooksQt, XTitleAndLegendStayApart) {
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    const ScratchFolder install{"tmm-clearance-qt-"};
    std::filesystem::copy(TMM_CONTENT_DIR, install.path(), std::filesystem::copy_options::recursive);
    for (const char* units : {"US", "METRIC"}) {
        for (const char* fitup : {" ", "C"}) {
            SCOPED_TRACE(std::string(units) + " fit-up \"" + fitup + "\"");
            State state(rt::InstallFolder(install.path()), &clock);
            AxialClearanceBearing(state, units, fitup);
            QtBackend backend;
            ui::App app(backend, &clock);
            app.SetState(&state);
            clearance::Form18& form = app.form<clearance::Form18>();
            form.Show();
            QCoreApplication::processEvents();
            const auto metrics = backend.CanvasTextMetrics();
            const std::string xTitle = std::string(units) == "US" ? "CLEARANCE IN INCHES" : "CLEARANCE IN mm";
            for (const ui::PictureBox* picture : {&form.Picture1, &form.Picture2}) {
                const ui::TextItem *title = nullptr, *legend = nullptr;
                for (const ui::DrawItem& item : picture->canvas().Items()) {
                    auto* t = std::get_if<ui::TextItem>(&item);
                    if (t && t->text == xTitle) title = t;
                    if (t && t->text.find("CLEARANCE RANGE IN GREY") != std::string::npos) legend = t;
                }
                ASSERT_NE(title, nullptr);
                ASSERT_NE(legend, nullptr);
                EXPECT_LT(title->at.x + metrics->Width(title->font, title->text), legend->at.x);
                EXPECT_LE(legend->at.x + metrics->Width(legend->font, legend->text),
                          picture->canvas().ToDeviceX(8.5));
                if (std::string(units) == "METRIC") {
                    EXPECT_NEAR(title->at.x, picture->canvas().ToDeviceX(2.75), 1);
                }
            }
        }
    }
}

// The comments' note (Label7) shows its two lines whole, the second with its descenders:
// its room holds the first line's spacing and the second line's full height.
TEST_F(ClearanceScreensQt, AxialClearanceNoteShowsItsLastLineWhole) {
    AxialClearanceBearing(state, "US", "C");
    clearance::Form18& form = app.form<clearance::Form18>();
    form.Show();
    QCoreApplication::processEvents();
    form.Command6.Click();
    QCoreApplication::processEvents();
    auto* label = qobject_cast<QLabel*>(qt::ControlWidget(form.Label7));
    ASSERT_NE(label, nullptr);
    const QFontMetrics fm(label->font());
    const QRect room = label->contentsRect();
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        ++lines;
    }
    layout.endLayout();
    EXPECT_EQ(lines, 2);
    EXPECT_GE(room.height(), (lines - 1) * fm.lineSpacing() + fm.height()) << "font height " << fm.height();
}

}  // namespace
}  // namespace tmm::testing
