// The views of the controls that only show something: lines and shapes (painted beneath the other
// controls), images, and frames (which hold other controls' widgets).
#include <QGroupBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <functional>

#include "qt/qt_control_views.h"
#include "qt/qt_form_peer.h"
#include "qt/qt_support.h"

namespace tmm::qt {

namespace {

// Line and shape controls: drawn by their own paint function, beneath the other controls.
class PaintedWidget : public QWidget {
public:
    PaintedWidget(QWidget* parent, std::function<void(QPainter&, QWidget&)> paint)
        : QWidget(parent), paint_(std::move(paint)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, false);
        paint_(p, *this);
    }

private:
    std::function<void(QPainter&, QWidget&)> paint_;
};

Qt::PenStyle PenStyle(int borderStyle) {
    switch (borderStyle) {
        case 0:
            return Qt::NoPen;
        case 2:
            return Qt::DashLine;
        case 3:
            return Qt::DotLine;
        case 4:
            return Qt::DashDotLine;
        case 5:
            return Qt::DashDotDotLine;
        default:
            return Qt::SolidLine;
    }
}

void PaintLine(const ui::Line& l, QPainter& p, QWidget& w) {
    QPen pen(ToQColor(l.BorderColor()), std::max(1, l.BorderWidth()), PenStyle(l.BorderStyle()));
    p.setPen(pen);
    QPoint origin = w.pos();
    p.drawLine(QPoint(Px(l.X1()), Px(l.Y1())) - origin, QPoint(Px(l.X2()), Px(l.Y2())) - origin);
}

void PaintShape(const ui::Shape& s, QPainter& p, QWidget& w) {
    int bw = std::max(1, s.BorderWidth());
    QRect r = w.rect();
    int side = std::min(r.width(), r.height());
    if (s.ShapeType() == 1 || s.ShapeType() == 3 || s.ShapeType() == 5)
        r = QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
    r.adjust(bw / 2, bw / 2, -(bw + 1) / 2, -(bw + 1) / 2);
    auto draw = [&](const QBrush& brush, const QPen& pen) {
        p.setBrush(brush);
        p.setPen(pen);
        switch (s.ShapeType()) {
            case 2:
            case 3:
                p.drawEllipse(r);
                break;
            case 4:
            case 5:
                p.drawRoundedRect(r, side / 8.0, side / 8.0);
                break;
            default:
                p.drawRect(r);
                break;
        }
    };
    if (s.BackStyle() == 1) draw(QBrush(ToQColor(s.BackColor())), Qt::NoPen);
    QBrush fill = s.FillStyle() == 0 ? QBrush(ToQColor(s.FillColor())) : QBrush(Qt::NoBrush);
    draw(fill, QPen(ToQColor(s.BorderColor()), bw, PenStyle(s.BorderStyle())));
}

// A line places its widget itself: the box around its two ends, widened by the pen.
class LineView final : public WidgetView {
public:
    LineView(ui::Line& l, QWidget* parent, QtFormPeer& peer)
        : WidgetView(l, new PaintedWidget(parent, [&l](QPainter& p, QWidget& w) { PaintLine(l, p, w); }),
                     peer, false, false),
          l_(l) {}

private:
    void Apply(ui::Prop p) override {
        QWidget* w = widget_;
        if (p == ui::Prop::Geometry || p == ui::Prop::Appearance) {
            int m = std::max(1, l_.BorderWidth());
            QRect box =
                QRect(QPoint(Px(l_.X1()), Px(l_.Y1())), QPoint(Px(l_.X2()), Px(l_.Y2()))).normalized();
            w->setGeometry(box.adjusted(-m, -m, m, m));
            if (l_.ZOrderPosition() != 0) w->lower();
            w->update();
        }
        if (p == ui::Prop::Visible) w->setVisible(l_.Visible());
        if (p == ui::Prop::ZOrder) ApplyCommon(l_, w, p);
        if (p == ui::Prop::Refresh) w->repaint();
    }

    ui::Line& l_;
};

class ShapeView final : public WidgetView {
public:
    ShapeView(ui::Shape& s, QWidget* parent, QtFormPeer& peer)
        : WidgetView(s, new PaintedWidget(parent, [&s](QPainter& p, QWidget& w) { PaintShape(s, p, w); }),
                     peer, false),
          s_(s) {}

private:
    void Apply(ui::Prop p) override {
        if (p == ui::Prop::Geometry && s_.ZOrderPosition() != 0) widget_->lower();
        widget_->update();
    }

    ui::Shape& s_;
};

// An image; one that is a choice the keyboard can reach shows a dotted focus rectangle inside it
// while it has the focus, as the desktop marks a focused control.
class ImageWidget final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        if (!hasFocus()) return;
        QPainter p(this);
        QPen pen(palette().color(QPalette::WindowText), 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
};

QLabel* MakeImageWidget(QWidget* parent) {
    auto* l = new ImageWidget(parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

class ImageView final : public WidgetView {
public:
    ImageView(ui::Image& im, QWidget* parent, QtFormPeer& peer)
        : WidgetView(im, MakeImageWidget(parent), peer, false), im_(im) {}

private:
    void Apply(ui::Prop p) override {
        auto* q = static_cast<QLabel*>(widget_);
        if (p == ui::Prop::Picture || p == ui::Prop::Appearance) {
            QImage img = LoadImage(im_.picture());
            q->setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
            q->setScaledContents(im_.Stretch());
            q->setFrameShape(im_.BorderStyle() == 1 ? QFrame::Box : QFrame::NoFrame);
            q->setFocusPolicy(im_.CanTakeFocus() ? Qt::StrongFocus : Qt::NoFocus);
        }
    }

    ui::Image& im_;
};

// A frame drawn as the desktop draws one: an etched border through the middle of the caption's
// line, the caption on the frame's own background near the left end, and the inside plain. (The
// style's group box draws its border below a taller caption band and tints the inside: controls
// placed for a frame of the first kind then cover the border, and opaque labels show as strips.)
class FrameWidget final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    static constexpr int kCaptionLeft = 8;  // where the caption's text starts
    static constexpr int kCaptionGap = 2;   // the border stops this far either side of the text

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFontMetrics fm(font());
        const QString caption = title();
        const int lineY = caption.isEmpty() ? 0 : fm.height() / 2;
        if (!isFlat()) {
            const QRect r = rect().adjusted(0, lineY, -1, -1);
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::Light));
            p.drawRect(r.adjusted(1, 1, 0, 0));
        }
        if (caption.isEmpty()) return;
        QString shown = caption;
        const QRect text(kCaptionLeft, 0, fm.horizontalAdvance(shown.remove(QLatin1Char('&'))), fm.height());
        p.fillRect(text.adjusted(-kCaptionGap, 0, kCaptionGap, 0), palette().color(QPalette::Window));
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine, caption);
    }
};

class FrameView final : public WidgetView {
public:
    FrameView(ui::Frame& fr, QWidget* parent, QtFormPeer& peer)
        : WidgetView(fr, new FrameWidget(parent), peer, false), fr_(fr) {}

private:
    void Apply(ui::Prop p) override {
        auto* g = static_cast<QGroupBox*>(widget_);
        if (p == ui::Prop::Caption) g->setTitle(Q(fr_.Caption()));
        if (p == ui::Prop::Appearance) {
            g->setFlat(fr_.BorderStyle() == 0);
            SetColors(g, fr_.BackColor(), fr_.ForeColor(), true, true);
        }
    }

    ui::Frame& fr_;
};

}  // namespace

std::unique_ptr<ControlView> MakeLineView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<LineView>(static_cast<ui::Line&>(c), parent, peer);
}

std::unique_ptr<ControlView> MakeShapeView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<ShapeView>(static_cast<ui::Shape&>(c), parent, peer);
}

std::unique_ptr<ControlView> MakeImageView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<ImageView>(static_cast<ui::Image&>(c), parent, peer);
}

std::unique_ptr<ControlView> MakeFrameView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<FrameView>(static_cast<ui::Frame&>(c), parent, peer);
}

}  // namespace tmm::qt
