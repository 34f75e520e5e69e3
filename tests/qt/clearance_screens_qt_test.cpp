// The clearance windows on the Qt backend (offscreen platform): the thermal fit-up window opens,
// calculates and grabs with its graph; the axial clearance window grabs on both graphs, with a read-out.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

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

TEST_F(ClearanceScreensQt, AxialClearanceWindowGrabsBothGraphs) {
    state.units.unitSystem = "US";
    ApplyUnitSystem(state.units, "US");
    BearingRecord& b = state.bearing;
    b.partNumber = "K05013CP0C";
    b.styleLetter = "C";
    b.fitupCode = "C";
    b.ballDiameterIn = 0.25f;
    b.grooveRadiusIn = 0.1325f;
    b.pitchDiameterIn = 2.0f;
    b.fitupLowIn = 0.002f;
    b.fitupHighIn = 0.004f;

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

}  // namespace
}  // namespace tmm::testing
