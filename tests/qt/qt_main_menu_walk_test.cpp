// The part-number road on the Qt backend (offscreen platform), driven through the widgets as a
// user drives them: start screen, main menu, Enter Model Number, a part number typed key by key
// and Enter, back at the menu with the number on its label, then Data Sheet shows its sheet. Set
// TMM_SHELL_GRABS to a folder to keep the windows as PNG files for a look.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "qt/qt_backend.h"
#include "ui/program.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "shell/screens/form1_start_screen.h"
#include "shell/screens/form3_main_menu.h"
#include "catalogue/screens/form9_part_number_entry.h"
#include "shell/screens/start.h"
#include "support/files.h"
#include "support/qt_application.h"

namespace tmm::testing {
using namespace ::tmm::shell;
using namespace ::tmm::report;
using namespace ::tmm::catalogue;
namespace {

namespace fs = std::filesystem;

void Save(const ui::Form& form, const fs::path& file) {
    QImage image = qt::GrabForm(form);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
}

void PressButton(const ui::Control& c) {
    auto* button = qobject_cast<QAbstractButton*>(qt::ControlWidget(c));
    ASSERT_NE(button, nullptr) << c.Name();
    ASSERT_TRUE(button->isVisible()) << c.Name();
    button->click();
}

void Key(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

TEST(MainMenuQtWalk, EnterAPartNumberAndComeBackToTheMenuWithItsLabel) {
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    ScratchFolder install{"tmm-shell-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    const char* keep = std::getenv("TMM_SHELL_GRABS");
    const fs::path grabs = keep ? fs::path(keep) : install.path() / "grabs";
    fs::create_directories(grabs);

    qt::QtBackend backend;
    Program program(backend, rt::InstallFolder(install.path()));
    StartProgram(program);
    PressButton(program.form<Form1>().Command1);
    Form3& menu = program.form<Form3>();
    ASSERT_TRUE(qt::FormWindow(menu)->isVisible());
    Save(menu, grabs / "main_menu.png");

    PressButton(menu.Command8);
    Form9& entry = program.form<Form9>();
    ASSERT_TRUE(entry.Visible());
    auto* box = qobject_cast<QLineEdit*>(qt::ControlWidget(entry.Text1));
    ASSERT_NE(box, nullptr);
    // A "Z" separator offers its options; the box is then cleared for the real number.
    for (char ch : std::string("k08013az")) {
        const QChar q = QChar::fromLatin1(ch);
        Key(box, q.toUpper().unicode(), QString(q));
    }
    EXPECT_TRUE(qt::ControlWidget(entry.Frame1)->isVisible());
    Save(entry, grabs / "part_number_entry_z_options.png");
    box->selectAll();
    Key(box, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(entry.Text1.Text(), "");
    EXPECT_FALSE(qt::ControlWidget(entry.Frame1)->isVisible());
    for (char ch : std::string("k06013cp0")) {
        const QChar q = QChar::fromLatin1(ch);
        Key(box, q.toUpper().unicode(), QString(q));
    }
    EXPECT_EQ(box->text().toStdString(), "k06013cp0");
    EXPECT_EQ(program.state().bearing.partNumber, "K06013CP0");
    Save(entry, grabs / "part_number_entry.png");

    Key(box, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(program.Ended());
    EXPECT_FALSE(entry.Visible());
    EXPECT_FALSE(qt::FormWindow(entry) && qt::FormWindow(entry)->isVisible());
    EXPECT_EQ(program.ActiveForm(), &menu);
    auto* label = qobject_cast<QLabel*>(qt::ControlWidget(menu.Label3));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "K06013CP0");
    EXPECT_GT(label->width(), 0);
    EXPECT_TRUE(fs::exists(install.path() / "DATA.RTF"));
    Save(menu, grabs / "main_menu_with_part_number.png");

    // Data Sheet shows the sheet of that bearing.
    PressButton(menu.Command9);
    Form17& viewer = program.form<Form17>();
    ASSERT_TRUE(viewer.Visible());
    EXPECT_TRUE(qt::FormWindow(viewer)->isVisible());
    EXPECT_FALSE(viewer.Picture2.canvas().Items().empty());
    Save(viewer, grabs / "data_sheet_viewer.png");
    EXPECT_FALSE(program.Ended());
}

}  // namespace
}  // namespace tmm::testing
