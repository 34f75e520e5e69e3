// The load-life results on the Qt backend (offscreen platform): the window of a four-point bearing
// under combined load opens and renders with its style picture (its printouts to PDF are in
// printouts_qt_test.cpp). Set TMM_SHELL_GRABS to a folder to keep the windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bearing_setups.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife/screens/form27_lube_film_check.h"
#include "loadlife/screens/form30_contact_ellipse_view.h"
#include "loadlife/screens/pivorixballloads_ball_load_graph.h"
#include "qt/qt_backend.h"
#include "qt/qt_canvas_painter.h"
#include "qt/qt_grab.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/program.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

TEST(LoadLifeQt, WindowOpensAndRendersItsResults) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    ScratchFolder install{"tmm-loadlife-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    const char* keep = std::getenv("TMM_SHELL_GRABS");
    const fs::path grabs = keep ? fs::path(keep) : install.path() / "grabs";
    fs::create_directories(grabs);
    qt::QtBackend backend;
    Program program(backend, rt::InstallFolder(install.path()));
    program.state().extras.showBallLoadPlot = program.state().extras.showLubeFilmCheck = -1;
    program.state().extras.showContactStress = program.state().extras.showInternalDetails = -1;
    SolveFourPoint(program);
    auto& f = program.form<loadlife::Form19>();
    ASSERT_TRUE(f.HasResult());
    QApplication::processEvents();
    GrabWindow(f, grabs, "Form19", /*rendersContent=*/true);
    EXPECT_FALSE(f.Image1.picture().IsEmpty());

    // The analyses of the run.
    f.Command5.Click();
    auto& graph = program.form<loadlife::pivorixballloads>();
    graph.HScroll1.UserScroll(25, false);
    QApplication::processEvents();
    GrabWindow(graph, grabs, "pivorixballloads", /*rendersContent=*/true);
    graph.Command1.Click();
    f.Command6.Click();
    auto& lube = program.form<loadlife::Form27>();
    lube.Command2.Click();
    QApplication::processEvents();
    GrabWindow(lube, grabs, "Form27", /*rendersContent=*/true);
    lube.Command1.Click();
    f.Command7.Click();
    auto& ellipse = program.form<loadlife::form30>();
    QApplication::processEvents();
    GrabWindow(ellipse, grabs, "form30", /*rendersContent=*/true);
    int page = 34;
    ellipse.Picture1_KeyDown(page, 0);
    QApplication::processEvents();
    GrabWindow(ellipse, grabs, "form30_zoomed_out", /*rendersContent=*/true);
    ellipse.Command2.Click();
}

// The displayed row's frame is blue: its values are white on that blue, with no band of grey
// behind them, and its option's circle is a white field that shows on the blue.
TEST(LoadLifeQt, TheContactEllipseViewsDisplayedRowIsReadable) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    ScratchFolder install{"tmm-loadlife-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    qt::QtBackend backend;
    Program program(backend, rt::InstallFolder(install.path()));
    program.state().extras.showContactStress = -1;
    SolveFourPoint(program);
    program.form<loadlife::Form19>().Command7.Click();
    auto& ellipse = program.form<loadlife::form30>();
    QApplication::processEvents();
    ASSERT_EQ(ellipse.Frame1.BackColor(), ui::RGB(0, 0, 255));
    auto grey = [](QRgb c) { return qRed(c) == 192 && qGreen(c) == 192 && qBlue(c) == 192; };
    auto white = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; };
    const QImage frame = qt::ControlWidget(ellipse.Frame1)->grab().toImage();
    for (const ui::Label* l : {&ellipse.Label9, &ellipse.Label3, &ellipse.Label4, &ellipse.Label5, &ellipse.Label11}) {
        SCOPED_TRACE(l->Name());
        const QRect label = qt::ControlWidget(*l)->geometry();
        EXPECT_EQ(Count(frame, label, grey), 0);
        EXPECT_GT(Count(frame, label, white), 10);  // the text
    }
    const QImage option = qt::ControlWidget(ellipse.Option1)->grab().toImage();
    EXPECT_GT(Count(option, QRect(0, 0, 18, option.height()), white), 30);
    ellipse.Command2.Click();
}

}  // namespace
}  // namespace tmm::testing
