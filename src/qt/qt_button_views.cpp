// The views of the buttons: command buttons (plain or graphical), option buttons and check boxes.
#include <QCheckBox>
#include <QFontMetrics>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "qt/qt_control_views.h"
#include "qt/qt_form_peer.h"
#include "qt/qt_support.h"

namespace tmm::qt {

namespace {

// A command button's caption breaks between words onto as many lines as the button needs, as
// captions on the desktop do; a word wider than the button stays whole. The "&" of an access key
// takes no room.
QString WrappedCaption(const QString& caption, const QFont& font, int width) {
    const QFontMetrics fm(font);
    const int room = width - 8;
    auto advance = [&fm](QString t) { return fm.horizontalAdvance(t.remove(QLatin1Char('&'))); };
    if (room <= 0 || caption.contains(QLatin1Char('\n')) || advance(caption) <= room) return caption;
    QString out, line;
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && advance(candidate) > room) {
            out += line + QLatin1Char('\n');
            line = word;
        } else {
            line = candidate;
        }
    }
    return out + line;
}

QAbstractButton* MakeButtonWidget(const ui::CommandButton& b, QWidget* parent) {
    if (b.Graphical()) {
        auto* tb = new QToolButton(parent);
        tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        return tb;
    }
    auto* pb = new QPushButton(parent);
    pb->setAutoDefault(false);
    return pb;
}

class CommandButtonView final : public WidgetView {
public:
    CommandButtonView(ui::CommandButton& b, QWidget* parent, QtFormPeer& peer)
        : WidgetView(b, MakeButtonWidget(b, parent), peer, false), b_(b) {
        PeerGuard* g = peer.guard();
        QObject::connect(button(), &QAbstractButton::clicked, g, [g, &b] {
            if (g->peer) b.Click();
        });
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget_); }
    void Apply(ui::Prop p) override {
        QAbstractButton* btn = button();
        // A graphical button's caption breaks the same way, under its picture.
        if (p == ui::Prop::Caption || p == ui::Prop::Geometry || p == ui::Prop::Appearance)
            btn->setText(WrappedCaption(Q(b_.Caption()), btn->font(), btn->width()));
        if (p == ui::Prop::Picture || p == ui::Prop::Appearance) {
            QImage img = LoadImage(b_.picture());
            btn->setIcon(img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
            if (!img.isNull()) btn->setIconSize(img.size());
            SetColors(btn, b_.BackColor(), b_.ForeColor(), !ui::IsSystemColor(b_.BackColor()), false);
        }
    }

    ui::CommandButton& b_;
};

// A click of an option button or a check box reaches the control, and the widget then shows the
// value the control settled on (a click may not change it).
void ConnectClick(QAbstractButton* button, ui::Control& c, PeerGuard* g) {
    QObject::connect(button, &QAbstractButton::clicked, g, [g, &c] {
        if (!g->peer) return;
        c.Click();
        if (g->peer) g->peer->ControlChanged(c, ui::Prop::Value);
    });
}

QRadioButton* MakeRadioWidget(QWidget* parent) {
    auto* r = new QRadioButton(parent);
    r->setAutoExclusive(false);  // the layer clears the other options of the container
    return r;
}

class OptionButtonView final : public WidgetView {
public:
    OptionButtonView(ui::OptionButton& o, QWidget* parent, QtFormPeer& peer)
        : WidgetView(o, MakeRadioWidget(parent), peer, false), o_(o) {
        ConnectClick(radio(), o, peer.guard());
    }

private:
    QRadioButton* radio() const { return static_cast<QRadioButton*>(widget_); }
    void Apply(ui::Prop p) override {
        if (p == ui::Prop::Caption) radio()->setText(Q(o_.Caption()));
        if (p == ui::Prop::Value) radio()->setChecked(o_.Value());
        if (p == ui::Prop::Appearance) {
            SetColors(widget_, o_.BackColor(), o_.ForeColor(), true, true);
            SetFieldColors(widget_, ui::SysWindowBackground, ui::SysWindowText);  // the circle or box
        }
    }

    ui::OptionButton& o_;
};

class CheckBoxView final : public WidgetView {
public:
    CheckBoxView(ui::CheckBox& x, QWidget* parent, QtFormPeer& peer)
        : WidgetView(x, new QCheckBox(parent), peer, false), x_(x) {
        ConnectClick(box(), x, peer.guard());
    }

private:
    QCheckBox* box() const { return static_cast<QCheckBox*>(widget_); }
    void Apply(ui::Prop p) override {
        if (p == ui::Prop::Caption) box()->setText(Q(x_.Caption()));
        if (p == ui::Prop::Value) {
            box()->setTristate(x_.Value() == ui::Grayed);
            box()->setCheckState(x_.Value() == ui::Checked  ? Qt::Checked
                                 : x_.Value() == ui::Grayed ? Qt::PartiallyChecked
                                                            : Qt::Unchecked);
        }
        if (p == ui::Prop::Appearance) {
            SetColors(widget_, x_.BackColor(), x_.ForeColor(), true, true);
            SetFieldColors(widget_, ui::SysWindowBackground, ui::SysWindowText);  // the circle or box
        }
    }

    ui::CheckBox& x_;
};

}  // namespace

std::unique_ptr<ControlView> MakeCommandButtonView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<CommandButtonView>(static_cast<ui::CommandButton&>(c), parent, peer);
}

std::unique_ptr<ControlView> MakeOptionButtonView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<OptionButtonView>(static_cast<ui::OptionButton&>(c), parent, peer);
}

std::unique_ptr<ControlView> MakeCheckBoxView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<CheckBoxView>(static_cast<ui::CheckBox&>(c), parent, peer);
}

}  // namespace tmm::qt
