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

// The shipped content copied into an installation folder of the test's own, so that nothing a
// window writes lands in the source tree.
void CopyContent(const ScratchFolder& install) {
    std::filesystem::copy(TMM_CONTENT_DIR, install.path(), std::filesystem::copy_options::recursive);
}

TEST(ClearanceScreensQt, ThermalFitWindowCalculatesAndGrabs) {
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    const ScratchFolder install{"tmm-clearance-qt-"};
    CopyContent(install);
    State state(rt::InstallFolder(install.path()), &clock);
    ThermalFitBearing(state);
    QtBackend backend;
    ui::App app(backend, &clock);
    app.SetState(&state);

    clearance::Form31& form = app.form<clearance::Form31>();
    CalculateThermalFit(form);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Label10.Caption(), "Shaft size 1.9673420 + 0.0000, 0.0000");

    const char* keep = std::getenv("TMM_GRAB_DIR");
    const auto dir = keep ? std::filesystem::path(keep)
                          : std::filesystem::temp_directory_path() /
                                ("tmm_clearance_screens_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(dir);
    GrabWindow(form, dir, "Form31", true);
    if (!keep) std::filesystem::remove_all(dir);
}

TEST(ClearanceScreensQt, AxialClearanceWindowGrabsBothGraphs) {
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    const ScratchFolder install{"tmm-clearance-qt-"};
    CopyContent(install);
    State state(rt::InstallFolder(install.path()), &clock);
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
    QtBackend backend;
    ui::App app(backend, &clock);
    app.SetState(&state);

    clearance::Form18& form = app.form<clearance::Form18>();
    form.Show();
    QCoreApplication::processEvents();
    const auto& r = state.axialPlay;
    const double px = 0.75 + r.graphScaleX * r.axialPlayPoints[31][1];
    form.Picture1.MouseMove(0, 0, px, 0.5 + r.graphScaleY * r.axialPlayPoints[31][2]);
    EXPECT_TRUE(form.Label1.Visible());

    const char* keep = std::getenv("TMM_GRAB_DIR");
    const auto dir = keep ? std::filesystem::path(keep)
                          : std::filesystem::temp_directory_path() /
                                ("tmm_axial_screens_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(dir);
    GrabWindow(form, dir, "Form18-play", true);
    form.Option2.Click();
    form.Picture2.MouseMove(0, 0, px, 0.5 + r.tiltGraphScaleY * r.axialPlayPoints[31][3]);
    QCoreApplication::processEvents();
    GrabWindow(form, dir, "Form18-tilt", true);
    if (!keep) std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tmm::testing
