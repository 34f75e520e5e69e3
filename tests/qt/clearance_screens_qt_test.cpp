// The thermal fit-up window on the Qt backend (offscreen platform): it opens, calculates and grabs
// as a picture with its graph drawn.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "clearance/screens/form31_modified_fitups.h"
#include "qt/qt_backend.h"
#include "qt_grab.h"
#include "runtime/clock.h"
#include "shared/state.h"
#include "shared/unit_settings.h"
#include "support/qt_application.h"
#include "ui/app.h"

namespace tmm::testing {
using namespace ::tmm::qt;
namespace {

TEST(ClearanceScreensQt, ThermalFitWindowCalculatesAndGrabs) {
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    State state(rt::InstallFolder(TMM_CONTENT_DIR), &clock);
    state.units.unitSystem = "US";
    ApplyUnitSystem(state.units, "US");
    BearingRecord& b = state.bearing;
    b.partNumber = "K06013CP0";
    b.fitupCode = " ";
    b.boreIn = 1.9690f;
    b.boreToleranceIn = -0.0009f;
    b.outerDiameterIn = 2.4803f;
    b.odToleranceIn = -0.0006f;
    b.stdClearanceMinIn = 0.0008f;
    b.ringExpansionCoeff = 7.0e-6f;
    QtBackend backend;
    ui::App app(backend, &clock);
    app.SetState(&state);

    clearance::Form31& form = app.form<clearance::Form31>();
    form.Show();
    form.Text1.SetText("200");
    form.Text2.SetText("-40");
    form.Combo1.UserSelect(2);
    form.Command1.Click();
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

}  // namespace
}  // namespace tmm::testing
