// The preload torque and deflection screens on Qt (offscreen platform): the torque graph with its
// band and a read-out placed by a real mouse move, the deflection screen after Calculate with its
// thumbnails, both grabbed (their printouts to PDF are in printouts_qt_test.cpp).
// Set TMM_PRELOAD_GRABS to a folder to keep the grabs for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bearing_setups.h"
#include "preload/screens/form23_preload_torque.h"
#include "preload/screens/form24_deflection_constants.h"
#include "preload/screens/form25_graph_adjustment.h"
#include "preload/screens/form26_deflection_graph.h"
#include "qt/qt_backend.h"
#include "qt/qt_canvas_painter.h"
#include "qt_grab.h"
#include "shared/unit_settings.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/program.h"

namespace tmm::testing {
using namespace ::tmm::preload;
namespace {

namespace fs = std::filesystem;

fs::path GrabFolder(const ScratchFolder& fallback) {
    const char* keep = std::getenv("TMM_PRELOAD_GRABS");
    fs::path folder = keep ? fs::path(keep) : fallback.path() / "grabs";
    fs::create_directories(folder);
    return folder;
}

TEST(PreloadScreensQt, TorqueGraphWithBandAndReadoutAndTheDeflectionScreenGrab) {
    ScratchFolder install{"tmm-shell-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    qt::QtBackend backend;
    Program program(backend, rt::InstallFolder(install.path()));
    ProcessQuietly(program.state(), "K10013BP0N");
    program.Dispatch([&] { program.form<Form23>().Show(); });
    Form23& f = program.form<Form23>();
    QApplication::processEvents();
    ASSERT_TRUE(f.Visible());

    // A real mouse move over point 20 of the curve shows the read-out.
    QWidget* picture = qt::FormWindow(f)->findChild<QWidget*>("Picture1");
    ASSERT_NE(picture, nullptr);
    const State& s = program.state();
    const ui::Canvas& c = f.Picture1.canvas();
    const double x = 0.75 + s.graphAxes.graphScaleX * s.graphSeries.torqueCurve[20][0];
    const double y = 0.5 + s.graphAxes.graphScaleY * s.graphSeries.torqueCurve[20][1];
    const QPointF at(c.ToDeviceX(x) / 15, c.ToDeviceY(y) / 15);
    QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    QApplication::processEvents();
    EXPECT_TRUE(f.Label1.Visible());
    EXPECT_EQ(f.Label1.Caption().substr(0, 9), "0.0020 , ");
    const fs::path folder = GrabFolder(install);
    GrabWindow(f, folder, "Form23", true);

    program.Dispatch([&] { program.form<Form24>().Show(); });
    Form24& d = program.form<Form24>();
    program.Dispatch([&] {
        d.Combo2.UserSelect(2);
        d.Command3.Click();
    });
    QApplication::processEvents();
    EXPECT_FALSE(d.Text8.Text().empty());
    EXPECT_TRUE(d.Picture2.Enabled());
    GrabWindow(d, folder, "Form24", true);

    // A thumbnail click opens the graph window; its settings button the adjustment dialog.
    program.Dispatch([&] { d.Picture2.Click(); });
    Form26& graph = program.form<Form26>();
    QApplication::processEvents();
    ASSERT_TRUE(graph.Visible());
    GrabWindow(graph, folder, "Form26", true);
    program.Dispatch([&] { graph.Command3.Click(); });
    QApplication::processEvents();
    Form25& dialog = program.form<Form25>();
    ASSERT_TRUE(dialog.Visible());
    GrabWindow(dialog, folder, "Form25");
}

// The Preload list takes a level typed into it as typed: no list level completes it (0.03 stays
// 0.03, never the item 0.0381) and Enter adds no row to the list; the level is the one typed.
TEST(PreloadScreensQt, ALevelTypedIntoThePreloadListIsTakenAsTyped) {
    ScratchFolder install{"tmm-shell-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    qt::QtBackend backend;
    Program program(backend, rt::InstallFolder(install.path()));
    ProcessQuietly(program.state(), "K12008FR0A");
    program.state().units.unitSystem = "METRIC";
    ApplyUnitSystem(program.state().units, "METRIC");
    program.Dispatch([&] { program.form<Form24>().Show(); });
    Form24& d = program.form<Form24>();
    QApplication::processEvents();
    auto* combo = qobject_cast<QComboBox*>(qt::ControlWidget(d.Combo2));
    ASSERT_NE(combo, nullptr);
    QLineEdit* editor = combo->lineEdit();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(combo->count(), 8);
    for (const char* typed : {"0.03", "0.02", "0.0312"}) {
        SCOPED_TRACE(typed);
        editor->setFocus();
        editor->selectAll();
        for (const char* c = typed; *c != 0; ++c) {
            const int key = *c == '.' ? Qt::Key_Period : Qt::Key_0 + (*c - '0');
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(*c)));
            QApplication::sendEvent(editor, &press);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
        EXPECT_EQ(editor->text().toStdString(), typed);
        EXPECT_EQ(combo->count(), 8);
        EXPECT_EQ(d.Combo2.ListCount(), 8);
        EXPECT_EQ(d.Combo2.Text(), typed);
        EXPECT_EQ(d.Text3.Text(), typed);
    }
    // A level the screen writes shows from its start, as a text box's does (".228346" would read
    // as another level).
    program.Dispatch([&] { d.Combo2.SetText("0.001228346"); });
    QApplication::processEvents();
    EXPECT_EQ(editor->cursorPosition(), 0);
}

}  // namespace
}  // namespace tmm::testing
