// The views of the menus: each menu item an action on the window's menu bar or in its parent's
// menu, with a menu of its own when it has items.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "qt/qt_control_views.h"
#include "qt/qt_form_peer.h"
#include "qt/qt_support.h"

namespace tmm::qt {

namespace {

class MenuView final : public ControlView {
public:
    MenuView(ui::Menu& m, QAction* a, QMenu* sub) : m_(m), action_(a), sub_(sub) {}
    QWidget* widget() const override { return sub_; }
    void Update(ui::Prop) override {
        if (!action_) return;
        // Some styles draw a separator's text beside its line.
        action_->setText(m_.IsSeparator() ? QString() : Q(m_.Caption()));
        action_->setSeparator(m_.IsSeparator());
        action_->setCheckable(m_.Checked());
        action_->setChecked(m_.Checked());
        action_->setEnabled(m_.Enabled());
        action_->setVisible(m_.Visible());
    }
    // The item's menu goes with the menu bar; its action goes now.
    void Remove() override {
        if (action_) action_->deleteLater();
    }

private:
    ui::Menu& m_;
    QAction* action_;
    QMenu* sub_;
};

}  // namespace

void AddMenuViews(QMenuBar& bar, const std::vector<ui::Menu*>& tops, PeerGuard* g, ViewList& views) {
    auto add = [&](auto& self, ui::Menu& m, QMenu* parentMenu) -> void {
        QAction* action = nullptr;
        QMenu* sub = nullptr;
        if (!m.items().empty()) {
            sub = parentMenu ? parentMenu->addMenu(Q(m.Caption())) : bar.addMenu(Q(m.Caption()));
            action = sub->menuAction();
            QObject::connect(sub, &QMenu::aboutToShow, g, [g, &m] {
                if (g->peer) m.Click();
            });
            for (ui::Menu* item : m.items()) self(self, *item, sub);
        } else {
            action = parentMenu ? parentMenu->addAction(Q(m.Caption())) : bar.addAction(Q(m.Caption()));
            QObject::connect(action, &QAction::triggered, g, [g, &m] {
                if (g->peer) m.Click();
            });
        }
        auto view = std::make_unique<MenuView>(m, action, sub);
        view->Update(ui::Prop::Other);
        views.emplace_back(&m, std::move(view));
    };
    for (ui::Menu* m : tops) add(add, *m, nullptr);
}

}  // namespace tmm::qt
