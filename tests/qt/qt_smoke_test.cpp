// Every window of the start-up on the Qt backend (offscreen platform): each opens and renders.
// Set TMM_SHELL_GRABS to a folder to keep the rendered windows as PNG files for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "qt/qt_backend.h"
#include "qt/qt_grab.h"
#include "ui/program.h"
#include "shell/screens/form11_user_information.h"
#include "shell/screens/form1_start_screen.h"
#include "shell/screens/form2_document_viewer.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form4_about_box.h"
#include "shell/screens/form6_units_dialog.h"
#include "shell/screens/start.h"
#include "support/files.h"
#include "support/qt_application.h"

namespace tmm::testing {
using namespace ::tmm::shell;
using namespace ::tmm::catalogue;
namespace {

namespace fs = std::filesystem;

QApplication& QtApp() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    EXPECT_NE(app, nullptr) << "the test program's QApplication";
    return *app;
}

void Grab(const ui::Form& form, const fs::path& folder) {
    GrabWindow(form, folder, form.Name());
}

TEST(ShellQtSmoke, EveryStartUpWindowOpensAndRenders) {
    QtApp();
    ScratchFolder install{"tmm-shell-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    const char* keep = std::getenv("TMM_SHELL_GRABS");
    const fs::path grabs = keep ? fs::path(keep) : install.path() / "grabs";
    fs::create_directories(grabs / "decorated");
    // The shipped warranty when the content has it, else a small one of the test's own.
    if (!fs::exists(rt::InstallFolder(install.path()).Resolve("\\help\\warranty.rtf")))
        install.Write("help/warranty.rtf", "{\\rtf1\\ansi {\\b Warranty}\\par Fixture text.\\par}");

    // No window of the start-up asks anything here; a message box would block the test, so one
    // is closed and counted.
    int messageBoxes = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&messageBoxes] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                ++messageBoxes;
                box->reject();
            }
    });
    closer.start(50);

    qt::QtBackend backend;
    Program program(backend, rt::InstallFolder(install.path()));
    StartProgram(program);
    Form1& start = program.form<Form1>();
    Grab(start, grabs);
    start.Command2.Click();
    Grab(program.form<Form2>(), grabs);
    program.form<Form2>().Command1.Click();
    start.Command1.Click();
    Grab(program.form<Form3>(), grabs);
    program.form<Form4>().Show();
    Grab(program.form<Form4>(), grabs);
    // The two settings screens: each hides itself when another window becomes active.
    program.form<Form6>().Show();
    Grab(program.form<Form6>(), grabs);
    program.form<Form11>().Show();
    Grab(program.form<Form11>(), grabs);
    EXPECT_FALSE(program.form<Form6>().Visible());
    EXPECT_FALSE(program.Ended());

    // The start screen as the custom-pictures switch decorates it.
    install.Write("Extras.txt", "QUORVEL\r\n");
    qt::QtBackend decoratedBackend;
    Program decorated(decoratedBackend, rt::InstallFolder(install.path()));
    StartProgram(decorated);
    ASSERT_TRUE(decorated.form<Form1>().Image5.Visible());
    Grab(decorated.form<Form1>(), grabs / "decorated");
    EXPECT_EQ(messageBoxes, 0);
}

// Tab follows the lines of the settings file, not the numbering of the boxes.
TEST(ShellQtSmoke, UserInformationTabOrderFollowsTheSettingsLines) {
    QtApp();
    ScratchFolder install{"tmm-shell-"};
    qt::QtBackend backend;
    Program program(backend, rt::InstallFolder(install.path()));
    Form11& f = program.form<Form11>();
    f.Show();
    const std::vector<const ui::Control*> expected = {&f.Text1, &f.Text5, &f.Text2, &f.Text3,   &f.Text4,
                                                      &f.Text6, &f.Text7, &f.Text8, &f.Command1};
    std::vector<const ui::Control*> walked;
    QWidget* first = qt::ControlWidget(f.Text1);
    ASSERT_NE(first, nullptr);
    QWidget* w = first;
    do {
        for (const ui::Control* c : expected)
            if (qt::ControlWidget(*c) == w) walked.push_back(c);
        w = w->nextInFocusChain();
    } while (w && w != first && walked.size() < 2 * expected.size());
    EXPECT_EQ(walked, expected);
}

}  // namespace
}  // namespace tmm::testing
