// The information screens on the Qt backend (offscreen platform): each window opens with the
// shipped content and renders. Set TMM_SHELL_GRABS to a folder to keep the windows as PNG files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "qt/qt_backend.h"
#include "qt/qt_grab.h"
#include "ui/program.h"
#include "shell/screens/bearing_types_menu.h"
#include "shell/screens/form20_help_page.h"
#include "shell/screens/form22_help_index.h"
#include "shell/screens/form29_picture_gallery.h"
#include "shell/screens/form7_product_page.h"
#include "support/qt_application.h"

namespace tmm::testing {
using namespace ::tmm::shell;
namespace {

namespace fs = std::filesystem;

// The test program's one QApplication comes from support/qt_application.h.
void EnsureQtApplication() {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
}

void Grab(const ui::Form& form, const fs::path& folder, const std::string& name) {
    GrabWindow(form, folder, name, /*rendersContent=*/true);
}

TEST(InfoScreensQt, EveryInformationWindowOpensAndRenders) {
    EnsureQtApplication();
    std::random_device rd;
    fs::path install =
        fs::temp_directory_path() / ("tmm_info_qt_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(install);
    for (const char* part : {"help", "bearing pictures", "quorvels Pictures", "icons", "training"})
        fs::copy(fs::path(TMM_CONTENT_DIR) / part, install / part, fs::copy_options::recursive);
    const char* keep = std::getenv("TMM_SHELL_GRABS");
    const fs::path grabs = keep ? fs::path(keep) : install / "grabs";
    fs::create_directories(grabs);
    {
        qt::QtBackend backend;
        Program program(backend, rt::InstallFolder(install));

        Form22& index = program.form<Form22>();
        index.Show();
        Grab(index, grabs, "Form22");
        index.Option(16).Click();
        Grab(program.form<Form20>(), grabs, "Form20");
        // Back on the index, the same topic's button clicked on screen opens the page again.
        index.Show();
        EXPECT_FALSE(program.form<Form20>().Visible());
        QRadioButton* topic16 = nullptr;
        for (auto* b : qt::FormWindow(index)->findChildren<QRadioButton*>())
            if (b->text() == "Enter Model  Number") topic16 = b;
        ASSERT_NE(topic16, nullptr);
        EXPECT_FALSE(topic16->isChecked());
        // The pointer over a topic turns it red, and the move its button passes up does not reach
        // the window; over the window's empty surface every topic is blue again.
        auto move = [](QWidget* w, QPoint at) {
            QMouseEvent ev(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
            QApplication::sendEvent(w, &ev);
        };
        move(topic16, QPoint(5, 5));
        EXPECT_EQ(index.Option(16).ForeColor(), 0x0000FFu);
        EXPECT_EQ(index.Option(15).ForeColor(), 0xFF0000u);
        QWidget* surface = qt::FormWindow(index)->findChild<QWidget*>(QStringLiteral("client"));
        ASSERT_NE(surface, nullptr);
        move(surface, QPoint(surface->width() - 4, surface->height() - 4));
        EXPECT_EQ(index.Option(16).ForeColor(), 0xFF0000u);
        topic16->click();
        EXPECT_TRUE(program.form<Form20>().Visible());
        EXPECT_EQ(program.form<Form20>().RichTextBox1.FileName().filename().string(), "HELP16.RTF");

        BearingTypesItem_Click(program, BearingTypeProducts().at(2));  // the Wispal page with its sheet
        Grab(program.form<Form7>(), grabs, "Form7_Wispal");
        BearingTypesItem_Click(program, BearingTypeProducts().at(5));
        Grab(program.form<Form7>(), grabs, "Form7_plain");

        Form29& gallery = program.form<Form29>();
        gallery.Show();
        Grab(gallery, grabs, "Form29");
        // A double click on a file of the list shows it.
        auto* list = qt::FormWindow(gallery)->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        // Every name of the folder shows whole beside the list's scroll bar: none is cut at the right.
        ASSERT_GT(list->count(), 0);
        for (int i = 0; i < list->count(); ++i) {
            const QString name = list->item(i)->text();
            const QRect item = list->visualItemRect(list->item(i));
            EXPECT_GE(item.width(), list->fontMetrics().horizontalAdvance(name)) << name.toStdString();
            EXPECT_LE(item.right(), list->viewport()->width() - 1) << name.toStdString();
        }
        auto found = list->findItems("RING DETAIL.JPG", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found[0]);
        QPoint at = list->visualItemRect(found[0]).center();
        // What a mouse sends for a double click: press, release, double click, release.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            bool down = type != QEvent::MouseButtonRelease;
            QMouseEvent ev(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                           down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &ev);
        }
        EXPECT_EQ(gallery.Image1.picture().file.filename().string(), "RING DETAIL.JPG");
        EXPECT_FALSE(program.Ended());
    }
    std::error_code ec;
    if (!keep) fs::remove_all(install, ec);
}

}  // namespace
}  // namespace tmm::testing
