// The Qt view of the UI layer's tab control, made from the table of views (qt_control_views.cpp):
// the rows of tabs are painted by the view itself (the layer lays them out, several rows where it
// asks for them); each page is a plain widget that the layer shows and hides.
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "qt/qt_control_views.h"
#include "qt/qt_form_peer.h"
#include "qt/qt_support.h"
#include "ui/tab_control.h"

namespace tmm::qt {

namespace {

// The tab rows and the frame around the page.
class TabStripWidget final : public QWidget {
public:
    // Paints the tab rows and page frame straight from the model's TabRect layout. The guard
    // decides whether a click is taken as a user's act.
    TabStripWidget(ui::TabControl& t, QWidget* parent, PeerGuard* guard)
        : QWidget(parent), t_(t), guard_(guard) {
        // Move events arrive even with no button held.
        setMouseTracking(true);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor face = ToQColor(ui::SysButtonFace);
        const QColor light = face.lighter(125);
        const QColor dark = face.darker(160);
        p.fillRect(rect(), face);
        // Twips are converted with Px, which rounds half away from zero, and the frame starts
        // below the tab rows.
        const int strip = Px(t_.TabStripHeight());
        // The page's raised frame.
        p.setPen(light);
        // Light lines top and left with dark lines right and bottom give the page a raised look.
        p.drawLine(0, strip, width() - 1, strip);
        p.drawLine(0, strip, 0, height() - 1);
        p.setPen(dark);
        p.drawLine(width() - 1, strip, width() - 1, height() - 1);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.setFont(ToQFont(t_.font()));
        for (int i = 0; i < t_.Tabs(); ++i) {
            const ui::TabControl::Rect r = t_.TabRect(i);
            QRect box(Px(r.left), Px(r.top), Px(r.width), Px(r.height));
            const bool selected = i == t_.Tab();
            // An unselected tab shrinks by 1 px at each side and 2 px at the top, so the selected
            // tab stands taller.
            if (!selected) box.adjust(1, 2, -1, 0);
            // Unselected tabs are filled slightly darker than the face.
            p.fillRect(box, selected ? face : face.darker(108));
            p.setPen(light);
            p.drawLine(box.topLeft(), box.bottomLeft());
            p.drawLine(box.topLeft(), box.topRight());
            p.setPen(dark);
            p.drawLine(box.topRight(), box.bottomRight());
            QRect content = box.adjusted(4, 2, -4, -2);
            // This runs on every paint; per the header, the decoded pixels are kept, so repaints
            // do not decode the file again.
            const QImage img = LoadImage(t_.TabPicture(i));
            if (!img.isNull()) {
                // The icon side is capped at 20 px and at the content height, so a 16 px content
                // height gives a 16 px icon.
                const int side = std::min(content.height(), 20);
                const QImage icon = img.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                p.drawImage(content.left(), content.top() + (content.height() - icon.height()) / 2, icon);
                // The caption starts 3 px after the icon.
                content.setLeft(content.left() + side + 3);
            }
            // The caption is greyed when either the tab or the form is disabled.
            p.setPen(t_.TabEnabled(i) && t_.EnabledOnForm() ? ToQColor(ui::SysButtonText) : dark);
            QFont f = p.font();
            f.setBold(selected);
            p.setFont(f);
            p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, Q(t_.TabCaption(i)));
            // The bold is reset so the next tab starts from the plain font.
            f.setBold(false);
            p.setFont(f);
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        // Other buttons, and clicks while the guard refuses user acts, go to QWidget's handler
        // unchanged.
        if (e->button() != Qt::LeftButton || !guard_->UserActs()) return QWidget::mousePressEvent(e);
        const QPointF at = e->position();
        // The position is truncated to whole pixels, then turned into twips; a negative TabAt
        // result means the click hit no tab.
        const int tab = t_.TabAt(Twips(static_cast<int>(at.x())), Twips(static_cast<int>(at.y())));
        if (tab >= 0) t_.SelectTab(tab);
    }

private:
    ui::TabControl& t_;
    PeerGuard* guard_;
};

class TabControlView final : public WidgetView {
public:
    TabControlView(ui::TabControl& t, QWidget* parent, QtFormPeer& peer)
        : WidgetView(t, new TabStripWidget(t, parent, peer.guard()), peer, false) {}

private:
    // Any property change repaints the whole strip.
    void Apply(ui::Prop) override { widget_->update(); }
};

// A page: the surface the tab's controls sit on.
class TabPageView final : public WidgetView {
public:
    TabPageView(ui::TabPage& page, QWidget* parent, QtFormPeer& peer)
        : WidgetView(page, new QWidget(parent), peer, false) {
        // The page does not fill its background, so whatever lies beneath it shows through.
        widget_->setAutoFillBackground(false);
    }

private:
    // A page has no properties of its own to apply; the layer only shows and hides it.
    void Apply(ui::Prop) override {}
};

}  // namespace

std::unique_ptr<ControlView> MakeTabControlView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    // The cast is unchecked: the caller must pass a ui::TabControl.
    return std::make_unique<TabControlView>(static_cast<ui::TabControl&>(c), parent, peer);
}

std::unique_ptr<ControlView> MakeTabPageView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    // The cast is unchecked: the caller must pass a ui::TabPage.
    return std::make_unique<TabPageView>(static_cast<ui::TabPage&>(c), parent, peer);
}

}  // namespace tmm::qt
