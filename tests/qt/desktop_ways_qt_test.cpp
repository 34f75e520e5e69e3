// What a user of the desktop expects of the windows on the Qt backend (offscreen platform): option
// buttons chosen from the keyboard, a window the user minimised brought back by showing it, and a
// file list whose first item is not chosen by taking the keyboard focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>
#include <filesystem>

#include "forms/screens/form10_application_form.h"
#include "qt/qt_backend.h"
#include "runtime/paths.h"
#include "shared/state.h"
#include "shell/screens/form29_picture_gallery.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form6_units_dialog.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/program.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

void Key(QWidget* w, int key, const QString& text = {}) {
    ASSERT_NE(w, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
}

bool Checked(const ui::OptionButton& o) {
    auto* r = qobject_cast<QRadioButton*>(qt::ControlWidget(o));
    return r && r->isChecked();
}

class DesktopWaysQt : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(QCoreApplication::instance(), nullptr);
        for (const char* part : {"icons", "pictures", "bkground", "Data Tables", "quorvels Pictures"})
            fs::copy(fs::path(TMM_CONTENT_DIR) / part, install.path() / part, fs::copy_options::recursive);
        program.form<shell::Form3>().Show();
        QCoreApplication::processEvents();
    }
    ScratchFolder install{"tmm-desktop-qt-"};
    qt::QtBackend backend;
    Program program{backend, rt::InstallFolder(install.path())};
};

// Options > Dimensions by keyboard alone: Space on "SI units" selects it, the arrow keys go back
// to U.S. and on again; the window's buttons show what the program holds.
TEST_F(DesktopWaysQt, TheKeyboardChoosesTheUnits) {
    auto& units = program.form<shell::Form6>();
    units.Show();
    QCoreApplication::processEvents();
    units.Option1.SetValue(true);
    units.Option2.SetFocus();
    Key(qt::ControlWidget(units.Option2), Qt::Key_Space, " ");
    EXPECT_TRUE(units.Option2.Value());
    EXPECT_FALSE(units.Option1.Value());
    EXPECT_TRUE(Checked(units.Option2));
    EXPECT_FALSE(Checked(units.Option1));
    Key(qt::ControlWidget(units.Option2), Qt::Key_Up);
    EXPECT_TRUE(units.Option1.Value());
    EXPECT_TRUE(units.Option1.HasFocus());
    EXPECT_TRUE(Checked(units.Option1));
    EXPECT_FALSE(Checked(units.Option2));
    Key(qt::ControlWidget(units.Option1), Qt::Key_Down);
    EXPECT_TRUE(units.Option2.Value());
    EXPECT_TRUE(Checked(units.Option2));
    units.Hide();
}

// The application form's option groups: the arrows walk the TYPE group and leave the others.
TEST_F(DesktopWaysQt, TheKeyboardFillsTheApplicationFormsOptionGroups) {
    auto& f = program.form<forms::Form10>();
    f.Show();
    QCoreApplication::processEvents();
    f.Option1.SetFocus();
    Key(qt::ControlWidget(f.Option1), Qt::Key_Space, " ");
    EXPECT_TRUE(f.Option1.Value());
    Key(qt::ControlWidget(f.Option1), Qt::Key_Down);
    EXPECT_TRUE(f.Option2.HasFocus());
    EXPECT_TRUE(f.Option2.Value());
    EXPECT_FALSE(f.Option1.Value());
    EXPECT_TRUE(Checked(f.Option2));
    f.SSTab1.SetTab(3);
    QCoreApplication::processEvents();
    f.Option12.SetFocus();
    Key(qt::ControlWidget(f.Option12), Qt::Key_Space, " ");
    EXPECT_TRUE(f.Option12.Value());
    Key(qt::ControlWidget(f.Option12), Qt::Key_Right);
    EXPECT_TRUE(f.Option13.Value());
    EXPECT_FALSE(f.Option12.Value());
    EXPECT_TRUE(f.Option2.Value());  // another group: unchanged
}

// A window the user minimised comes back normal when the program shows it again, whether it
// stayed open or was hidden meanwhile.
TEST_F(DesktopWaysQt, ShowingAMinimisedWindowBringsItBack) {
    auto& f = program.form<forms::Form10>();
    f.Show();
    QCoreApplication::processEvents();
    QWidget* w = qt::FormWindow(f);
    ASSERT_NE(w, nullptr);
    w->setWindowState(w->windowState() | Qt::WindowMinimized);  // as the window manager does
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->isMinimized());
    f.Show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isMinimized());
    EXPECT_TRUE(w->isVisible());

    w->setWindowState(w->windowState() | Qt::WindowMinimized);
    QCoreApplication::processEvents();
    f.Hide();
    f.Show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isMinimized());
    EXPECT_TRUE(w->isVisible());
}

// The gallery opens on START.JPG; its list taking the keyboard focus makes an item current but
// chooses nothing, so View still shows START.JPG.
TEST_F(DesktopWaysQt, TheGalleryListTakingTheFocusChoosesNoFile) {
    auto& gallery = program.form<shell::Form29>();
    gallery.Show();
    QCoreApplication::processEvents();
    auto* list = qt::FormWindow(gallery)->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    list->clearFocus();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(list, &in);
    QCoreApplication::processEvents();
    EXPECT_EQ(program.state().info.customPictureFile, "START.JPG");
    gallery.Command2.Click();
    EXPECT_EQ(gallery.Image1.picture().file.filename().string(), "START.JPG");
    // A file the user picks with the arrow keys is chosen.
    Key(list, Qt::Key_Down);
    EXPECT_FALSE(program.state().info.customPictureFile.empty());
    EXPECT_NE(program.state().info.customPictureFile, "START.JPG");
    gallery.Hide();
}

}  // namespace
}  // namespace tmm::testing
