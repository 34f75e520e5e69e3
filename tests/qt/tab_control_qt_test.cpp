// The tab control on the Qt backend (offscreen platform): the pages' widgets follow the selected
// tab, a press on a tab selects it, and moves over the tab rows reach the control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <string>

#include "qt/qt_backend.h"
#include "qt/qt_support.h"
#include "support/qt_application.h"
#include "ui/app.h"
#include "ui/tab_control.h"

namespace tmm::testing {
using namespace ::tmm::qt;
namespace {

class TabbedForm : public ui::Form {
public:
    explicit TabbedForm(ui::App& a) : ui::Form(a, "Tabbed") {
        Move(0, 0, 6000, 4500);
        SSTab1.Move(0, 0, 6000, 4000);
        SSTab1.SetTabsPerRow(2);
        SSTab1.SetTabHeight(450);
        SSTab1.SetTabCaption(0, "FIRST");
        SSTab1.SetTabCaption(1, "SECOND");
        SSTab1.SetTabCaption(2, "THIRD");
        SSTab1.OnMouseMove = [this](int, int, double, double) { ++moves; };
        Text1.Move(300, 300, 2000, 300);
        Text2.Move(300, 300, 2000, 300);
    }
    ui::TabControl SSTab1{*this, "SSTab1", 3};
    ui::TextBox Text1{SSTab1.Page(0), "Text1"};
    ui::TextBox Text2{SSTab1.Page(2), "Text2"};
    int moves = 0;
};

void Press(QWidget* w, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

TEST(TabControlQt, PagesFollowTheTabAndAPressOnATabSelectsIt) {
    QtBackend backend;
    ui::App app(backend);
    auto& f = app.form<TabbedForm>();
    f.Show();
    QWidget* strip = ControlWidget(f.SSTab1);
    QWidget* first = ControlWidget(f.Text1);
    QWidget* third = ControlWidget(f.Text2);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(third->isVisible());
    // The third tab lies on the second row, at the left.
    const ui::TabControl::Rect r = f.SSTab1.TabRect(2);
    Press(strip, QPoint(Px(r.left + r.width / 2), Px(r.top + r.height / 2)));
    EXPECT_EQ(f.SSTab1.Tab(), 2);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(third->isVisible());
    f.SSTab1.SetTab(0);  // and from code
    EXPECT_TRUE(first->isVisible());
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), strip->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(strip, &move);
    EXPECT_EQ(f.moves, 1);
    EXPECT_FALSE(GrabForm(f).isNull());
}

}  // namespace
}  // namespace tmm::testing
