// The solver data screen and the individual ball tables on the Qt backend (offscreen platform):
// both windows open after a solver run, show what the run wrote, and grab as pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "qt/qt_backend.h"
#include "runtime/clock.h"
#include "shared/state.h"
#include "solver/screens/data_form_solver_data.h"
#include "solver/screens/pivorixform_ball_tables.h"
#include "solver/solver.h"
#include "solver/screens/solver_screens_ui.h"
#include "support/qt_application.h"
#include "ui/app.h"

namespace tmm::testing {
using namespace ::tmm::qt;
namespace {

TEST(SolverScreensQt, BothWindowsOpenAfterASolverRunAndGrab) {
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    State state(rt::InstallFolder(std::filesystem::temp_directory_path()), &clock);
    QtBackend backend;
    ui::App app(backend, &clock);
    app.SetState(&state);
    SolverScreensUi ui(app);

    // A four-point-contact bearing under combined load: both ball tables hold rows.
    std::string part = "KC0500XP0";
    float pitch = 5.5f, ball = 0.25f, groove = 0.13f, spacing = 0, clearance = 0.0008f, angle = 30;
    float fr = 500, fa = 300, m = 400, safety = 0, life = 0, torque = 0;
    std::int16_t balls = 54;
    state.life.frictionCoefficient = 0.006f;
    ASSERT_TRUE(SolveCombinedBallLoads(state, ui, part, pitch, ball, balls, groove, spacing, clearance, angle,
                                       fr, fa, m, safety, life, torque)
                    .solved());

    DataForm& data = app.form<DataForm>();
    EXPECT_FALSE(data.Visible());
    data.Show();
    data.Command1.Click();
    pivorixform& tables = app.form<pivorixform>();
    ASSERT_TRUE(tables.Visible());
    QCoreApplication::processEvents();

    auto* partBox = qobject_cast<QLineEdit*>(ControlWidget(data.Text22));
    ASSERT_NE(partBox, nullptr);
    EXPECT_EQ(partBox->text(), "KC0500XP0");
    auto* grid = qobject_cast<QTableWidget*>(ControlWidget(tables.MSFlexGrid3));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 56);
    EXPECT_EQ(grid->columnCount(), 10);
    EXPECT_EQ(grid->item(0, 4)->text(), "Max. Hertz");
    EXPECT_EQ(grid->item(55, 0)->text(), "54");
    EXPECT_EQ(grid->item(2, 2)->text(), QString::fromStdString(tables.MSFlexGrid3.TextMatrix(2, 2)));
    EXPECT_EQ(grid->columnWidth(4), 950 / 15);

    // The run's longest texts are shown whole: the check sum's fifteen digits and the force checks,
    // and a conformity of ten digits as the catalogue's single-precision values give it.
    data.Text5.SetText("52.99999618");
    QCoreApplication::processEvents();
    for (ui::TextBox* box : {&data.Text5, &data.Text57, &data.Text58, &data.Text59, &data.Text60, &data.Text61}) {
        auto* edit = qobject_cast<QLineEdit*>(ControlWidget(*box));
        ASSERT_NE(edit, nullptr);
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        const int room = edit->contentsRect().width() - 2 * frame - 4;  // the line edit's own margins
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), room)
            << box->Name() << " cuts \"" << edit->text().toStdString() << "\"";
    }

    // Pictures for a person to look at: kept when TMM_GRAB_DIR names a folder.
    const char* keep = std::getenv("TMM_GRAB_DIR");
    const auto dir = keep ? std::filesystem::path(keep)
                          : std::filesystem::temp_directory_path() /
                                ("tmm_solver_screens_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(dir);
    for (auto [form, name] :
         {std::pair<ui::Form*, const char*>{&data, "DataForm.png"}, {&tables, "pivorixform.png"}}) {
        const QImage img = GrabForm(*form);
        ASSERT_FALSE(img.isNull()) << name;
        EXPECT_GE(img.width(), 500) << name;
        EXPECT_TRUE(img.save(QString::fromStdString((dir / name).string()))) << name;
    }
    if (!keep) std::filesystem::remove_all(dir);

    // Keys typed into the widgets move the focus along the screen's tables.
    auto send = [](QWidget* w, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : "");
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    };
    auto focused = [&] { return data.ActiveControl() ? data.ActiveControl()->Name() : std::string("none"); };
    data.Text51.SetFocus();
    send(ControlWidget(data.Text51), Qt::Key_Return);
    EXPECT_EQ(focused(), "Text1");
    send(ControlWidget(data.Text1), Qt::Key_Return);
    EXPECT_EQ(focused(), "Text2");
    // An arrow key the line edit leaves alone moves the focus once, not again from the window.
    send(ControlWidget(data.Text2), Qt::Key_Down);
    EXPECT_EQ(focused(), "Text3");
    send(ControlWidget(data.Text3), Qt::Key_Up);
    EXPECT_EQ(focused(), "Text2");

    // A second run while both are shown rewrites them in place.
    part[6] = 'C';
    float fr2 = 200, zero = 0, zero2 = 0;
    ASSERT_TRUE(SolveRadialBallLoads(state, ui, part, pitch, ball, balls, groove, spacing, clearance, fr2,
                                     zero, zero2, safety, life, torque)
                    .solved());
    QCoreApplication::processEvents();
    EXPECT_EQ(partBox->text(), "KC0500CP0");
    EXPECT_EQ(grid->item(2, 2)->text(), "");
}

}  // namespace
}  // namespace tmm::testing
