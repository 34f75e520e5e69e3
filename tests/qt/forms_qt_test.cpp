// The application form and the fax cover sheet on the Qt backend (offscreen platform): several
// tabs with their lights, and the fax cover, render with the shipped content. Set
// TMM_SHELL_GRABS to a folder to keep the windows as PNG files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "forms/screens/form10_application_form.h"
#include "forms/screens/form28_fax_cover.h"
#include "qt/qt_backend.h"
#include "qt/qt_grab.h"
#include "qt/qt_support.h"
#include "shell/screens/form3_main_menu.h"
#include "support/qt_application.h"
#include "ui/program.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

TEST(FormsQt, TabsWithTheirLightsAndTheFaxCoverRender) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    std::random_device rd;
    const fs::path install = fs::temp_directory_path() / ("tmm_forms_qt_" + std::to_string(rd()));
    fs::create_directories(install);
    for (const char* part : {"icons", "pictures"})
        fs::copy(fs::path(TMM_CONTENT_DIR) / part, install / part, fs::copy_options::recursive);
    const char* keep = std::getenv("TMM_SHELL_GRABS");
    const fs::path grabs = keep ? fs::path(keep) : install / "grabs";
    fs::create_directories(grabs);
    {
        qt::QtBackend backend;
        Program program(backend, rt::InstallFolder(install));
        program.state().user.userName = "Ada Quill";
        program.state().user.userCompanyName = "Orrin Robotics";
        program.state().bearing.partNumber = "K06013XP3";
        program.form<shell::Form3>().Show();

        auto& f = program.form<forms::Form10>();
        f.Show();
        ASSERT_FALSE(f.SSTab1.TabPicture(0).IsEmpty());  // the lights were loaded
        GrabWindow(f, grabs, "Form10_from", true);
        // Typing into the widget reaches the box and its flag; a move over the tabs lights them.
        f.SSTab1.SetTab(2);
        auto* rpm = qobject_cast<QLineEdit*>(qt::ControlWidget(f.Text19));
        ASSERT_NE(rpm, nullptr);
        EXPECT_TRUE(rpm->isVisible());
        EXPECT_FALSE(qt::ControlWidget(f.Text1)->isVisible());
        f.Text19.SetText("1800");
        f.Text20.SetText("5");
        QWidget* strip = qt::ControlWidget(f.SSTab1);
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 10), strip->mapToGlobal(QPointF(20, 10)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &move);
        EXPECT_EQ(f.SSTab1.TabPicture(2).file.filename().string(), "TRFFC10A.ICO");
        GrabWindow(f, grabs, "Form10_speed", true);
        f.SSTab1.SetTab(4);
        f.Option20.Click();
        GrabWindow(f, grabs, "Form10_accuracy", true);
        f.SSTab1.SetTab(1);
        GrabWindow(f, grabs, "Form10_loads", true);
        f.Command1.Click();
        EXPECT_EQ(program.state().appForm.appFormMaxRpm, "1800");

        auto& fax = program.form<forms::Form28>();
        fax.Show();
        fax.Text1.SetText("Purchasing");
        fax.Text5.SetText("Please find the application form attached.\r\nRegards");
        GrabWindow(fax, grabs, "Form28", true);
        fax.Command2.Click();
    }
    if (!keep) fs::remove_all(install);
}

}  // namespace
}  // namespace tmm::testing
