#include "qt/qt_drawing_views.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStringList>
#include <QWheelEvent>
#include <functional>

#include "qt/qt_backend.h"
#include "qt/qt_canvas_painter.h"
#include "qt/qt_canvas_printer.h"
#include "qt/qt_control_views.h"
#include "qt/qt_form_peer.h"
#include "qt/qt_support.h"
#include "runtime/errors.h"
#include "ui/common_dialog.h"
#include "ui/picture_box.h"

namespace tmm::qt {
namespace {

int MouseButton(Qt::MouseButton b) {
    return b == Qt::LeftButton ? ui::LeftButton : b == Qt::RightButton ? ui::RightButton : ui::MiddleButton;
}

int MouseButtons(Qt::MouseButtons b) {
    return (b & Qt::LeftButton) ? ui::LeftButton : (b & Qt::RightButton) ? ui::RightButton : 0;
}

// The drawing area: its back colour, its picture stretched over it, then what was drawn on it.
class PictureBoxWidget : public QWidget {
public:
    PictureBoxWidget(ui::PictureBox& box, QWidget* parent) : QWidget(parent), box_(box) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), ToQColor(box_.BackColor()));
        if (!box_.picture().IsEmpty()) {
            ui::Canvas picture(box_.Width(), box_.Height());
            try {
                picture.PaintPicture(box_.picture(), 0, 0, box_.Width(), box_.Height());
                PaintDisplayList(p, picture.Items(), 1.0 / ui::TwipsPerPixel);
            } catch (const std::exception&) {
                // A picture that cannot be played leaves the box plain.
            }
        }
        PaintDisplayList(p, box_.canvas().Items(), 1.0 / ui::TwipsPerPixel);
        // A box the keyboard can click shows the focus as the desktop does: a dotted frame inside,
        // black on a light box and white on a dark one (a black swatch).
        if (hasFocus()) {
            const QColor back = ToQColor(box_.BackColor());
            p.setPen(QPen(qGray(back.rgb()) < 128 ? Qt::white : Qt::black, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect().adjusted(3, 3, -4, -4));
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        box_.UserMouseDown(MouseButton(e->button()), ShiftBits(e->modifiers()), Twips(e->position().x()),
                           Twips(e->position().y()));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        box_.UserMouseMove(MouseButtons(e->buttons()), ShiftBits(e->modifiers()), Twips(e->position().x()),
                           Twips(e->position().y()));
    }
    // The wheel over a drawing scrolls the form's vertical scroll bar (a control beside what it
    // scrolls), when the form has exactly one.
    void wheelEvent(QWheelEvent* e) override {
        QWidget* bar = nullptr;
        for (ui::Control* c : box_.form().controls())
            if (dynamic_cast<ui::VScrollBar*>(c) && c->Visible() && c->Enabled()) {
                if (bar) return QWidget::wheelEvent(e);  // which one is meant is unclear
                bar = ControlWidget(*c);
            }
        if (!bar || !bar->isVisible()) return QWidget::wheelEvent(e);
        QCoreApplication::sendEvent(bar, e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        box_.UserMouseUp(MouseButton(e->button()), ShiftBits(e->modifiers()), Twips(e->position().x()),
                         Twips(e->position().y()));
    }

private:
    static double Twips(double px) { return px * ui::TwipsPerPixel; }
    ui::PictureBox& box_;
};

class PictureBoxView : public ControlView {
public:
    PictureBoxView(ui::PictureBox& box, QWidget* parent, QtFormPeer& peer)
        : box_(box), peer_(peer), widget_(new PictureBoxWidget(box, parent)) {
        widget_->setObjectName(Q(box.Name()));
        peer.InstallKeys(box, widget_);
    }
    QWidget* widget() const override { return widget_; }
    void Update(ui::Prop p) override {
        if (p != ui::Prop::Appearance) ApplyCommon(box_, widget_, p);
        if (p == ui::Prop::Appearance) widget_->setFocusPolicy(box_.CanTakeFocus() ? Qt::StrongFocus : Qt::NoFocus);
        widget_->update();
    }

private:
    ui::PictureBox& box_;
    QtFormPeer& peer_;
    QWidget* widget_;
};

// A scroll bar that shows the keyboard's focus: a dotted frame around its thumb (the style's own
// bar shows none).
class FocusScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* e) override {
        QScrollBar::paintEvent(e);
        if (!hasFocus()) return;
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(thumb.adjusted(2, 2, -3, -3));
    }
};

class ScrollBarView : public ControlView {
public:
    ScrollBarView(ui::VScrollBar& bar, QWidget* parent, QtFormPeer& peer, Qt::Orientation orientation)
        : bar_(bar), peer_(peer), widget_(new FocusScrollBar(orientation, parent)) {
        widget_->setObjectName(Q(bar.Name()));
        // The keyboard reaches the bar through its control, which moves it (see VScrollBar).
        peer.InstallKeys(bar, widget_);
        QObject::connect(widget_, &QScrollBar::sliderMoved, widget_, [this](int v) {
            if (!applying_) bar_.UserScroll(v, true);
        });
        QObject::connect(widget_, &QScrollBar::valueChanged, widget_, [this](int v) {
            if (!applying_ && !widget_->isSliderDown()) bar_.UserScroll(v, false);
        });
        QObject::connect(widget_, &QScrollBar::sliderReleased, widget_, [this] {
            if (!applying_) bar_.UserScroll(widget_->value(), false);
        });
    }
    QWidget* widget() const override { return widget_; }
    void Update(ui::Prop p) override {
        applying_ = true;
        if (p == ui::Prop::Value) {
            widget_->setRange(std::min(bar_.Min(), bar_.Max()), std::max(bar_.Min(), bar_.Max()));
            widget_->setSingleStep(std::max(1, bar_.SmallChange()));
            widget_->setPageStep(std::max(1, bar_.LargeChange()));
            widget_->setValue(bar_.Value());
        } else if (p != ui::Prop::Appearance) {
            ApplyCommon(bar_, widget_, p);
        }
        applying_ = false;
    }

private:
    ui::VScrollBar& bar_;
    QtFormPeer& peer_;
    QScrollBar* widget_;
    bool applying_ = false;
};

// The Save dialog. The extension a name typed without one gets is settled as the user accepts,
// from the file type chosen then, so the overwrite question names the file that will be written.
class SaveFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    std::function<QString()> suffixOnAccept;

protected:
    void accept() override {
        if (suffixOnAccept) setDefaultSuffix(suffixOnAccept());
        QFileDialog::accept();
    }
};

// "Rich Text File(*.rtf)|*.rtf|Bitmap File(*.bmp)|*.bmp": pairs of description and pattern.
QStringList NameFilters(const std::string& filter) {
    QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = parts[i];
        // Qt reads the patterns from the parentheses; keep the description as it stands.
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (") + patterns + QLatin1Char(')');
        out << description;
    }
    return out;
}

}  // namespace

std::unique_ptr<ControlView> MakePictureBoxView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<PictureBoxView>(static_cast<ui::PictureBox&>(c), parent, peer);
}

std::unique_ptr<ControlView> MakeScrollBarView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<ScrollBarView>(static_cast<ui::VScrollBar&>(c), parent, peer, Qt::Vertical);
}

std::unique_ptr<ControlView> MakeHScrollBarView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<ScrollBarView>(static_cast<ui::VScrollBar&>(c), parent, peer, Qt::Horizontal);
}

std::optional<ui::FileDialogAnswer> RunSaveDialog(const ui::FileDialogRequest& r, QWidget* parent) {
    SaveFileDialog dialog(parent, Q(r.title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (r.flags & ui::cdlOFNOverwritePrompt) == 0);
    const QStringList filters = NameFilters(r.filter);
    // A name typed without extension gets the one of the file type chosen (the request's default
    // for a type of no single extension), and the overwrite question names that file.
    auto suffixOf = [&](int index) {
        QString ext = Q(ui::FilterExtension(r.filter, index));
        if (ext.isEmpty()) ext = Q(r.defaultExt);
        if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
        return ext;
    };
    const int first = filters.isEmpty() ? 1 : std::clamp(r.filterIndex, 1, static_cast<int>(filters.size()));
    dialog.setDefaultSuffix(suffixOf(first));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(first - 1));
    }
    dialog.suffixOnAccept = [&] {
        return suffixOf(filters.isEmpty() ? 1 : static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
    };
    if (!r.initDir.empty()) dialog.setDirectory(Q(r.initDir.string()));
    if (!r.fileName.empty()) dialog.selectFile(Q(r.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    ui::FileDialogAnswer a;
    a.file = S(dialog.selectedFiles().front());
    a.filterIndex = std::max(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
    return a;
}

std::shared_ptr<ui::PrintDevice> RunPrintDialog(const ui::PrintDialogRequest& r, QWidget* parent) {
    // Every print command of the program asks for the same dialog (no selection, no page range,
    // printing to a PDF file offered).
    try {
        return ChoosePrinter(parent, r.pdfFolder);
    } catch (const rt::RuntimeError& e) {
        if (e.number() == rt::err::DialogCancelled) return nullptr;
        throw;
    }
}

}  // namespace tmm::qt
