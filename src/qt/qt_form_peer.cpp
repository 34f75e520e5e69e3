#include "qt/qt_form_peer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "qt/qt_rich_text.h"
#include "qt/qt_support.h"
#include "ui/app.h"

namespace tmm::qt {

// Receives the widgets' events and is the context of their signal connections. It outlives the
// peer a little (deleted later), so a widget's event that unloads its own form never runs into
// a destroyed object: `peer` is simply cleared.
class PeerGuard : public QObject {
public:
    QtFormPeer* peer = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override { return peer ? peer->Filter(o, e) : false; }
};

class FormWindowWidget : public QWidget {
public:
    QtFormPeer* peer = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override {
        // The form decides (QueryUnload); the window follows the form's state.
        e->ignore();
        if (peer) peer->UserClose();
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && peer) peer->UserActivated();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (peer) peer->UserMovedOrResized();
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        if (peer) peer->UserMovedOrResized();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!peer) return;
        ui::Form& f = peer->form();
        int code = KeyCode(*e), ascii = KeyAscii(*e);
        if (code == 0 && ascii == 0) return QWidget::keyPressEvent(e);
        // With a control focused, its widget's filter has dispatched the key already; what reaches
        // the window then is the same key passed up by a widget that did not use it (an arrow key
        // in a line edit), which must not reach the control a second time.
        if (f.ActiveControl()) return QWidget::keyPressEvent(e);
        f.PressKey(code, ShiftBits(e->modifiers()), ascii);
    }
};

// The surface the controls sit on. A move over it (not over a control) is the form's; a control's
// widget passes up the moves it does not use, and those belong to the control.
class FormClientWidget : public QWidget {
public:
    explicit FormClientWidget(FormWindowWidget* window) : QWidget(window), window_(window) {
        setMouseTracking(true);
    }

protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        QWidget::mouseMoveEvent(e);
        QtFormPeer* peer = window_->peer;
        const QPoint at = e->position().toPoint();
        if (!peer || childAt(at)) return;
        const int button = (e->buttons() & Qt::LeftButton)    ? ui::LeftButton
                           : (e->buttons() & Qt::RightButton) ? ui::RightButton
                                                              : 0;
        peer->form().MouseMove(button, ShiftBits(e->modifiers()), Twips(at.x()), Twips(at.y()));
    }
    // Likewise a click: one released over a control (a label passes its release up) is the
    // control's, and the control has had it.
    void mouseReleaseEvent(QMouseEvent* e) override {
        QWidget::mouseReleaseEvent(e);
        QtFormPeer* peer = window_->peer;
        if (peer && e->button() == Qt::LeftButton && !childAt(e->position().toPoint())) peer->form().Click();
    }

private:
    FormWindowWidget* window_;
};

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

bool IsTextEditing(ui::ControlKind k) {
    return k == ui::ControlKind::TextBox || k == ui::ControlKind::ComboBox || k == ui::ControlKind::ListBox;
}

// Model text uses CR LF between lines; Qt's editors use LF.
QString ToEditor(const std::string& s) {
    QString q = Q(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return q;
}

std::string FromEditor(const QString& q) {
    QString t = q;
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return S(t);
}

void SetColors(QWidget* w, ui::Color back, ui::Color fore, bool fill, bool evenSystem) {
    QPalette pal = w->palette();
    if (evenSystem || !ui::IsSystemColor(back)) {
        QColor b = ToQColor(back);
        pal.setColor(QPalette::Window, b);
        pal.setColor(QPalette::Base, b);
        pal.setColor(QPalette::Button, b);
    }
    if (evenSystem || !ui::IsSystemColor(fore)) {
        QColor f = ToQColor(fore);
        pal.setColor(QPalette::WindowText, f);
        pal.setColor(QPalette::Text, f);
        pal.setColor(QPalette::ButtonText, f);
    }
    w->setPalette(pal);
    w->setAutoFillBackground(fill);
}

Qt::Alignment LabelAlignment(int a) {
    switch (a) {
        case ui::AlignRight:
            return Qt::AlignRight | Qt::AlignTop;
        case ui::AlignCenter:
            return Qt::AlignHCenter | Qt::AlignTop;
        default:
            return Qt::AlignLeft | Qt::AlignTop;
    }
}

}  // namespace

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

class BuiltinView : public ControlView {
public:
    BuiltinView(ui::Control& c, QWidget* w, QtFormPeer& p) : c_(c), w_(w), p_(p) {}
    QWidget* widget() const override { return w_; }
    void Update(ui::Prop prop) override { p_.UpdateBuiltin(c_, w_, prop); }

private:
    ui::Control& c_;
    QWidget* w_;
    QtFormPeer& p_;
};

// A menu item: an action on the menu bar or in its parent's menu, with a menu of its own when it
// has items.
class MenuView : public ControlView {
public:
    MenuView(ui::Menu& m, QAction* a, QMenu* sub) : m_(m), action_(a), sub_(sub) {}
    QWidget* widget() const override { return sub_; }
    QAction* action() const { return action_; }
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

private:
    ui::Menu& m_;
    QAction* action_;
    QMenu* sub_;
};

QtFormPeer::QtFormPeer(ui::Form& f, QtBackend& backend) : form_(f), backend_(backend) {
    guard_ = new PeerGuard;
    guard_->peer = this;
    window_ = new FormWindowWidget;
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->setObjectName(Q(f.Name()));
    client_ = new FormClientWidget(window_);
    client_->setObjectName(QStringLiteral("client"));
    ++applying_;
    for (ui::Control* c : f.controls()) {
        if (c->kind() == ui::ControlKind::Menu) continue;
        views_.emplace_back(c, MakeView(*c));
    }
    RebuildMenus();
    for (auto& [c, v] : views_) UpdateAll(*c);
    ApplyTabOrder();
    ApplyWindowFlags();
    FormChanged(ui::Prop::Caption);
    FormChanged(ui::Prop::Appearance);
    FormChanged(ui::Prop::Picture);
    FormChanged(ui::Prop::Enabled);
    ApplyGeometry();
    --applying_;
    window_->peer = this;
}

QtFormPeer::~QtFormPeer() {
    guard_->peer = nullptr;
    guard_->deleteLater();
    views_.clear();
    if (window_) {
        window_->peer = nullptr;
        window_->hide();
        window_->deleteLater();
    }
    backend_.FormGone(&form_);
    backend_.CheckModalLoops();
}

QWidget* QtFormPeer::window() const {
    return window_.data();
}

QWidget* QtFormPeer::WidgetOf(const ui::Control& c) const {
    for (const auto& [ctl, v] : views_)
        if (ctl == &c) return v ? v->widget() : nullptr;
    return nullptr;
}

QWidget* QtFormPeer::ContainerWidget(const ui::Control& c) const {
    if (c.container())
        if (QWidget* w = WidgetOf(*c.container())) return w;
    return client_;
}

std::unique_ptr<ControlView> QtFormPeer::MakeView(ui::Control& c) {
    if (const ViewFactory* factory = QtBackend::FindView(std::type_index(typeid(c)))) {
        auto v = (*factory)(c, ContainerWidget(c), *this);
        if (v && v->widget()) v->widget()->setObjectName(Q(c.Name()));
        return v;
    }
    QWidget* parent = ContainerWidget(c);
    QWidget* w = nullptr;
    PeerGuard* g = guard_;
    switch (c.kind()) {
        case ui::ControlKind::CommandButton: {
            auto& b = static_cast<ui::CommandButton&>(c);
            QAbstractButton* btn;
            if (b.Graphical()) {
                auto* tb = new QToolButton(parent);
                tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                btn = tb;
            } else {
                auto* pb = new QPushButton(parent);
                pb->setAutoDefault(false);
                btn = pb;
            }
            QObject::connect(btn, &QAbstractButton::clicked, g, [g, &b] {
                if (g->peer) b.Click();
            });
            w = btn;
            break;
        }
        case ui::ControlKind::Label: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            w = l;
            break;
        }
        case ui::ControlKind::TextBox: {
            auto& t = static_cast<ui::TextBox&>(c);
            if (t.MultiLine()) {
                auto* e = new QPlainTextEdit(parent);
                QObject::connect(e, &QPlainTextEdit::textChanged, g, [g, e, &t] {
                    if (!g->peer || g->peer->applying_ > 0) return;
                    t.UserSetText(FromEditor(e->toPlainText()));
                    if (g->peer) g->peer->SyncSelectionFromWidget(t);
                });
                QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, g, [g, &t] {
                    if (g->peer && g->peer->applying_ == 0) g->peer->SyncSelectionFromWidget(t);
                });
                w = e;
            } else {
                auto* e = new QLineEdit(parent);
                e->setFrame(true);
                QObject::connect(e, &QLineEdit::textEdited, g, [g, &t](const QString& s) {
                    if (!g->peer || g->peer->applying_ > 0) return;
                    t.UserSetText(S(s));
                    if (g->peer) g->peer->SyncSelectionFromWidget(t);
                });
                QObject::connect(e, &QLineEdit::cursorPositionChanged, g, [g, &t] {
                    if (g->peer && g->peer->applying_ == 0) g->peer->SyncSelectionFromWidget(t);
                });
                QObject::connect(e, &QLineEdit::selectionChanged, g, [g, &t] {
                    if (g->peer && g->peer->applying_ == 0) g->peer->SyncSelectionFromWidget(t);
                });
                w = e;
            }
            break;
        }
        case ui::ControlKind::Image: {
            auto* l = new QLabel(parent);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = l;
            break;
        }
        case ui::ControlKind::Frame:
            w = new QGroupBox(parent);
            break;
        case ui::ControlKind::OptionButton: {
            auto* r = new QRadioButton(parent);
            r->setAutoExclusive(false);
            QObject::connect(r, &QAbstractButton::clicked, g, [g, &c] {
                if (!g->peer) return;
                c.Click();
                if (g->peer) g->peer->ControlChanged(c, ui::Prop::Value);
            });
            w = r;
            break;
        }
        case ui::ControlKind::CheckBox: {
            auto* x = new QCheckBox(parent);
            QObject::connect(x, &QAbstractButton::clicked, g, [g, &c] {
                if (!g->peer) return;
                c.Click();
                if (g->peer) g->peer->ControlChanged(c, ui::Prop::Value);
            });
            w = x;
            break;
        }
        case ui::ControlKind::RichTextBox: {
            auto* e = new QTextEdit(parent);
            e->setReadOnly(true);
            e->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            e->setFocusPolicy(Qt::StrongFocus);
            w = e;
            break;
        }
        case ui::ControlKind::ComboBox: {
            auto& cb = static_cast<ui::ComboBox&>(c);
            auto* box = new QComboBox(parent);
            QObject::connect(box, &QComboBox::activated, g, [g, &cb](int i) {
                if (g->peer && g->peer->applying_ == 0) cb.UserSelect(i);
            });
            QObject::connect(box, &QComboBox::editTextChanged, g, [g, &cb](const QString& s) {
                if (g->peer && g->peer->applying_ == 0) cb.UserSetText(S(s));
            });
            w = box;
            break;
        }
        case ui::ControlKind::ListBox: {
            auto& lb = static_cast<ui::ListBox&>(c);
            auto* list = new QListWidget(parent);
            QObject::connect(list, &QListWidget::currentRowChanged, g, [g, &lb](int i) {
                if (g->peer && g->peer->applying_ == 0) lb.UserSelect(i);
            });
            // A list's mouse events go to its viewport, which the control's event filter does not see.
            QObject::connect(list, &QListWidget::itemDoubleClicked, g, [g, &lb](QListWidgetItem*) {
                if (g->peer && g->peer->applying_ == 0) lb.DblClick();
            });
            w = list;
            break;
        }
        case ui::ControlKind::Line: {
            auto& l = static_cast<ui::Line&>(c);
            w = new PaintedWidget(parent, [&l](QPainter& p, QWidget& pw) { PaintLine(l, p, pw); });
            break;
        }
        case ui::ControlKind::Shape: {
            auto& sh = static_cast<ui::Shape&>(c);
            w = new PaintedWidget(parent, [&sh](QPainter& p, QWidget& pw) { PaintShape(sh, p, pw); });
            break;
        }
        case ui::ControlKind::Timer:
        case ui::ControlKind::Menu:
            return nullptr;
        case ui::ControlKind::Custom:
            w = new QWidget(parent);
            break;
    }
    if (!w) return nullptr;
    w->setObjectName(Q(c.Name()));
    InstallInput(c, w, IsTextEditing(c.kind()));
    return std::make_unique<BuiltinView>(c, w, *this);
}

void QtFormPeer::InstallInput(ui::Control& c, QWidget* w, bool textEditing) {
    controlOf_[w] = &c;
    textEditing_[&c] = textEditing;
    w->installEventFilter(guard_);
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        box->setEditable(static_cast<ui::ComboBox&>(c).Style() != 2);
        if (box->lineEdit()) {
            controlOf_[box->lineEdit()] = &c;
            box->lineEdit()->installEventFilter(guard_);
        }
    }
    if (c.OnMouseMove) w->setMouseTracking(true);
    if (!c.CanTakeFocus()) w->setFocusPolicy(Qt::NoFocus);
}

void QtFormPeer::SyncSelectionFromWidget(ui::Control& c) {
    if (c.kind() != ui::ControlKind::TextBox) return;
    auto& t = static_cast<ui::TextBox&>(c);
    QWidget* w = WidgetOf(c);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->hasSelectedText())
            t.UserSetSelection(e->selectionStart(), static_cast<int>(e->selectedText().size()));
        else
            t.UserSetSelection(e->cursorPosition(), 0);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        // Each line break of the editor is two characters of the text.
        QTextCursor cur = p->textCursor();
        auto modelPos = [p](int pos) {
            QString before = p->toPlainText().left(pos);
            return pos + static_cast<int>(before.count(QLatin1Char('\n')));
        };
        int a = modelPos(cur.selectionStart()), b = modelPos(cur.selectionEnd());
        t.UserSetSelection(a, b - a);
    }
}

// The nearest widget, from `w` upwards, that stands for one of this form's controls.
QObject* QtFormPeer::OwningWidget(QWidget* w) const {
    for (; w; w = w->parentWidget())
        if (controlOf_.count(w)) return w;
    return nullptr;
}

bool QtFormPeer::Filter(QObject* o, QEvent* e) {
    auto it = controlOf_.find(o);
    if (it == controlOf_.end()) return false;
    ui::Control& c = *it->second;
    PeerGuard* g = guard_;
    ui::App& app = form_.app();
    switch (e->type()) {
        case QEvent::FocusIn:
            if (applying_ == 0) form_.UserFocus(&c);
            return false;
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(e);
            int code = KeyCode(*ke), shift = ShiftBits(ke->modifiers()), ascii = KeyAscii(*ke);
            if (code == 0 && ascii == 0) return false;
            if (code == ui::KeyTab && ascii == 0) return false;  // Qt moves the focus
            // A key the focused control's widget did not use travels up to the widgets that hold
            // it; it was dispatched once already, at that control. A frame never has the keyboard
            // itself, so a key reaching it has always come up from a control inside it.
            if (c.kind() == ui::ControlKind::Frame) return false;
            if (QObject* owner = OwningWidget(QApplication::focusWidget());
                owner && owner != o && static_cast<QWidget*>(o)->isAncestorOf(static_cast<QWidget*>(owner)))
                return false;
            bool editing = textEditing_[&c];
            if (c.kind() == ui::ControlKind::TextBox) SyncSelectionFromWidget(c);
            ui::Form::KeyOutcome out;
            bool ran = false;
            ui::Form& f = form_;
            app.Dispatch([&] {
                if (!f.IsLoaded() || !c.ShownOnForm() || !c.EnabledOnForm()) return;
                if (!c.HasFocus()) c.SetFocus();
                out = f.DispatchKey(&c, code, shift, ascii, !editing);
                ran = true;
            });
            if (!g->peer || !ran) return true;  // the form went away, or the key was not for it
            if (ascii == 0) return out.keyCode == 0;
            if (!editing) return true;  // the control's own action ran in the layer
            if (out.keyAscii == 0) return true;
            if (out.keyAscii != ascii) {
                if (c.kind() == ui::ControlKind::TextBox)
                    app.Dispatch([&] { c.DefaultKeyAction(out.keyAscii); });
                return true;
            }
            if (ascii == ui::KeyReturn && c.kind() == ui::ControlKind::TextBox &&
                !static_cast<ui::TextBox&>(c).MultiLine())
                return true;
            return false;  // the editor inserts the character
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            int button = me->button() == Qt::LeftButton    ? ui::LeftButton
                         : me->button() == Qt::RightButton ? ui::RightButton
                                                           : ui::MiddleButton;
            QPointF pos = me->position();
            c.MouseUp(button, ShiftBits(me->modifiers()), Twips(static_cast<int>(pos.x())),
                      Twips(static_cast<int>(pos.y())));
            if (!g->peer) return true;
            auto k = c.kind();
            if (me->button() == Qt::LeftButton &&
                (k == ui::ControlKind::Label || k == ui::ControlKind::Image || k == ui::ControlKind::Frame ||
                 k == ui::ControlKind::Custom))
                c.Click();
            return false;
        }
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            int button = me->button() == Qt::LeftButton    ? ui::LeftButton
                         : me->button() == Qt::RightButton ? ui::RightButton
                                                           : ui::MiddleButton;
            QPointF pos = me->position();
            c.MouseDown(button, ShiftBits(me->modifiers()), Twips(static_cast<int>(pos.x())),
                        Twips(static_cast<int>(pos.y())));
            return false;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            int button = (me->buttons() & Qt::LeftButton)    ? ui::LeftButton
                         : (me->buttons() & Qt::RightButton) ? ui::RightButton
                                                             : 0;
            QPointF pos = me->position();
            c.MouseMove(button, ShiftBits(me->modifiers()), Twips(static_cast<int>(pos.x())),
                        Twips(static_cast<int>(pos.y())));
            return false;
        }
        case QEvent::MouseButtonDblClick:
            c.DblClick();
            return false;
        default:
            return false;
    }
}

void QtFormPeer::ApplyCommon(ui::Control& c, QWidget* w, ui::Prop p) {
    switch (p) {
        case ui::Prop::Geometry:
            w->setGeometry(Px(c.Left()), Px(c.Top()), Px(c.Width()), Px(c.Height()));
            break;
        case ui::Prop::Visible:
            w->setVisible(c.Visible());
            break;
        case ui::Prop::Enabled:
            w->setEnabled(c.Enabled());
            break;
        case ui::Prop::ToolTip:
            w->setToolTip(Q(c.ToolTipText()));
            break;
        case ui::Prop::ZOrder:
            if (c.ZOrderPosition() == 0)
                w->raise();
            else
                w->lower();
            break;
        case ui::Prop::Refresh:
            w->repaint();
            break;
        case ui::Prop::Appearance:
            w->setFont(ToQFont(c.font()));
            if (c.MousePointer() == ui::PointerDefault)
                w->unsetCursor();
            else
                w->setCursor(CursorShape(c.MousePointer()));
            break;
        default:
            break;
    }
}

void QtFormPeer::UpdateAll(ui::Control& c) {
    for (ui::Prop p : {ui::Prop::Appearance, ui::Prop::Geometry, ui::Prop::Caption, ui::Prop::Text,
                       ui::Prop::Picture, ui::Prop::Value, ui::Prop::Items, ui::Prop::Selection,
                       ui::Prop::ToolTip, ui::Prop::Document, ui::Prop::Enabled, ui::Prop::Visible})
        ControlChanged(c, p);
}

void QtFormPeer::UpdateBuiltin(ui::Control& c, QWidget* w, ui::Prop p) {
    ++applying_;
    if (c.kind() != ui::ControlKind::Line) ApplyCommon(c, w, p);
    switch (c.kind()) {
        case ui::ControlKind::Line: {
            auto& l = static_cast<ui::Line&>(c);
            if (p == ui::Prop::Geometry || p == ui::Prop::Appearance) {
                int m = std::max(1, l.BorderWidth());
                QRect box =
                    QRect(QPoint(Px(l.X1()), Px(l.Y1())), QPoint(Px(l.X2()), Px(l.Y2()))).normalized();
                w->setGeometry(box.adjusted(-m, -m, m, m));
                if (l.ZOrderPosition() != 0) w->lower();
                w->update();
            }
            if (p == ui::Prop::Visible) w->setVisible(l.Visible());
            if (p == ui::Prop::ZOrder) ApplyCommon(c, w, p);
            if (p == ui::Prop::Refresh) w->repaint();
            break;
        }
        case ui::ControlKind::Shape:
            if (p == ui::Prop::Geometry && c.ZOrderPosition() != 0) w->lower();
            w->update();
            break;
        case ui::ControlKind::CommandButton: {
            auto& b = static_cast<ui::CommandButton&>(c);
            auto* btn = static_cast<QAbstractButton*>(w);
            // A graphical button's caption breaks the same way, under its picture.
            if (p == ui::Prop::Caption || p == ui::Prop::Geometry || p == ui::Prop::Appearance)
                btn->setText(WrappedCaption(Q(b.Caption()), btn->font(), btn->width()));
            if (p == ui::Prop::Picture || p == ui::Prop::Appearance) {
                QImage img = LoadImage(b.picture());
                btn->setIcon(img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
                if (!img.isNull()) btn->setIconSize(img.size());
                SetColors(w, b.BackColor(), b.ForeColor(), !ui::IsSystemColor(b.BackColor()), false);
            }
            break;
        }
        case ui::ControlKind::Label: {
            auto& l = static_cast<ui::Label&>(c);
            auto* q = static_cast<QLabel*>(w);
            if (p == ui::Prop::Caption) q->setText(Q(l.Caption()));
            if (p == ui::Prop::Appearance) {
                q->setAlignment(LabelAlignment(l.Alignment()));
                q->setWordWrap(l.WordWrap());
                q->setFrameShape(l.BorderStyle() == 1 ? QFrame::Box : QFrame::NoFrame);
                SetColors(w, l.BackColor(), l.ForeColor(), l.BackStyle() == 1, true);
            }
            break;
        }
        case ui::ControlKind::TextBox: {
            auto& t = static_cast<ui::TextBox&>(c);
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                if ((p == ui::Prop::Text || p == ui::Prop::Selection) && e->text() != Q(t.Text())) {
                    e->setText(Q(t.Text()));
                    e->setCursorPosition(t.SelStart());
                }
                if (p == ui::Prop::Selection || p == ui::Prop::Text) {
                    if (t.SelLength() > 0)
                        e->setSelection(t.SelStart(), t.SelLength());
                    else if (p == ui::Prop::Selection)
                        e->setCursorPosition(t.SelStart());
                }
                if (p == ui::Prop::Appearance) {
                    e->setReadOnly(t.Locked());
                    e->setMaxLength(t.MaxLength() > 0 ? t.MaxLength() : 32767);
                    e->setEchoMode(t.PasswordChar() ? QLineEdit::Password : QLineEdit::Normal);
                    e->setAlignment(t.Alignment() == ui::AlignRight    ? Qt::AlignRight
                                    : t.Alignment() == ui::AlignCenter ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft);
                    SetColors(w, t.BackColor(), t.ForeColor(), true, true);
                }
            } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
                if (p == ui::Prop::Text && FromEditor(pe->toPlainText()) != t.Text())
                    pe->setPlainText(ToEditor(t.Text()));
                if (p == ui::Prop::Appearance) {
                    pe->setReadOnly(t.Locked());
                    // Without a horizontal scroll bar the box breaks lines at its width.
                    const bool horizontal = (t.ScrollBars() & 1) != 0, vertical = (t.ScrollBars() & 2) != 0;
                    pe->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
                    pe->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                    pe->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
                    SetColors(w, t.BackColor(), t.ForeColor(), true, true);
                }
            }
            break;
        }
        case ui::ControlKind::Image: {
            auto& im = static_cast<ui::Image&>(c);
            auto* q = static_cast<QLabel*>(w);
            if (p == ui::Prop::Picture || p == ui::Prop::Appearance) {
                QImage img = LoadImage(im.picture());
                q->setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
                q->setScaledContents(im.Stretch());
                q->setFrameShape(im.BorderStyle() == 1 ? QFrame::Box : QFrame::NoFrame);
            }
            break;
        }
        case ui::ControlKind::Frame: {
            auto& fr = static_cast<ui::Frame&>(c);
            auto* g = static_cast<QGroupBox*>(w);
            if (p == ui::Prop::Caption) g->setTitle(Q(fr.Caption()));
            if (p == ui::Prop::Appearance) {
                g->setFlat(fr.BorderStyle() == 0);
                SetColors(w, fr.BackColor(), fr.ForeColor(), true, true);
            }
            break;
        }
        case ui::ControlKind::OptionButton: {
            auto& o = static_cast<ui::OptionButton&>(c);
            auto* r = static_cast<QRadioButton*>(w);
            if (p == ui::Prop::Caption) r->setText(Q(o.Caption()));
            if (p == ui::Prop::Value) r->setChecked(o.Value());
            if (p == ui::Prop::Appearance) SetColors(w, o.BackColor(), o.ForeColor(), true, true);
            break;
        }
        case ui::ControlKind::CheckBox: {
            auto& x = static_cast<ui::CheckBox&>(c);
            auto* q = static_cast<QCheckBox*>(w);
            if (p == ui::Prop::Caption) q->setText(Q(x.Caption()));
            if (p == ui::Prop::Value) {
                q->setTristate(x.Value() == ui::Grayed);
                q->setCheckState(x.Value() == ui::Checked  ? Qt::Checked
                                 : x.Value() == ui::Grayed ? Qt::PartiallyChecked
                                                           : Qt::Unchecked);
            }
            if (p == ui::Prop::Appearance) SetColors(w, x.BackColor(), x.ForeColor(), true, true);
            break;
        }
        case ui::ControlKind::RichTextBox: {
            auto& r = static_cast<ui::RichTextBox&>(c);
            auto* e = static_cast<QTextEdit*>(w);
            if (p == ui::Prop::Document) {
                FillTextDocument(r.document(), *e->document());
                e->moveCursor(QTextCursor::Start);
            }
            if (p == ui::Prop::Appearance) SetColors(w, r.BackColor(), r.ForeColor(), true, true);
            break;
        }
        case ui::ControlKind::ComboBox: {
            auto& cb = static_cast<ui::ComboBox&>(c);
            auto* box = static_cast<QComboBox*>(w);
            if (p == ui::Prop::Items) {
                box->clear();
                for (const auto& item : cb.items()) box->addItem(Q(item));
            }
            if (p == ui::Prop::Items || p == ui::Prop::Value || p == ui::Prop::Text) {
                box->setCurrentIndex(cb.ListIndex());
                if (box->isEditable() && box->currentText() != Q(cb.Text())) box->setEditText(Q(cb.Text()));
            }
            if (p == ui::Prop::Appearance) box->setEditable(cb.Style() != 2);
            break;
        }
        case ui::ControlKind::ListBox: {
            auto& lb = static_cast<ui::ListBox&>(c);
            auto* list = static_cast<QListWidget*>(w);
            if (p == ui::Prop::Items) {
                list->clear();
                for (const auto& item : lb.items()) list->addItem(Q(item));
            }
            if (p == ui::Prop::Items || p == ui::Prop::Value) list->setCurrentRow(lb.ListIndex());
            if (p == ui::Prop::Appearance) SetColors(w, lb.BackColor(), lb.ForeColor(), true, true);
            break;
        }
        default:
            break;
    }
    --applying_;
}

void QtFormPeer::RebuildMenus() {
    auto tops = form_.menus();
    if (tops.empty()) return;
    if (!menuBar_) {
        menuBar_ = new QMenuBar(window_);
        menuBar_->setNativeMenuBar(false);
    }
    menuBar_->clear();
    std::erase_if(views_, [](const auto& v) { return v.first->kind() == ui::ControlKind::Menu; });
    PeerGuard* g = guard_;
    auto add = [&](auto& self, ui::Menu& m, QMenu* parentMenu) -> void {
        QAction* action = nullptr;
        QMenu* sub = nullptr;
        if (!m.items().empty()) {
            sub = parentMenu ? parentMenu->addMenu(Q(m.Caption())) : menuBar_->addMenu(Q(m.Caption()));
            action = sub->menuAction();
            QObject::connect(sub, &QMenu::aboutToShow, g, [g, &m] {
                if (g->peer) m.Click();
            });
            for (ui::Menu* item : m.items()) self(self, *item, sub);
        } else {
            action = parentMenu ? parentMenu->addAction(Q(m.Caption())) : menuBar_->addAction(Q(m.Caption()));
            QObject::connect(action, &QAction::triggered, g, [g, &m] {
                if (g->peer) m.Click();
            });
        }
        auto view = std::make_unique<MenuView>(m, action, sub);
        view->Update(ui::Prop::Other);
        views_.emplace_back(&m, std::move(view));
    };
    for (ui::Menu* m : tops) add(add, *m, nullptr);
}

// Tab walks the controls by their TabIndex (ties in the order they were made), not in the order
// their widgets happen to have been created.
void QtFormPeer::ApplyTabOrder() {
    std::vector<std::pair<int, QWidget*>> order;
    for (const auto& [c, v] : views_) {
        QWidget* w = v ? v->widget() : nullptr;
        if (w && (w->focusPolicy() & Qt::TabFocus)) order.emplace_back(c->TabIndex(), w);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1].second, order[i].second);
}

void QtFormPeer::ApplyWindowFlags() {
    if (!window_) return;
    Qt::WindowFlags flags = Qt::Window;
    switch (form_.BorderStyle()) {
        case ui::BorderNone:
            flags |= Qt::FramelessWindowHint;
            break;
        case ui::BorderFixedDialog:
        case ui::BorderFixedToolWindow:
        case ui::BorderSizableToolWindow:
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
            break;
        default:
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (form_.ControlBox()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (form_.MinButton()) flags |= Qt::WindowMinimizeButtonHint;
            if (form_.MaxButton() && form_.BorderStyle() == ui::BorderSizable)
                flags |= Qt::WindowMaximizeButtonHint;
            break;
    }
    bool visible = window_->isVisible();
    window_->setWindowFlags(flags);
    if (visible) window_->show();
}

void QtFormPeer::ApplyGeometry() {
    if (!window_) return;
    ++applying_;
    int mb = menuBar_ ? menuBar_->sizeHint().height() : 0;
    int w = Px(form_.Width()), h = Px(form_.Height());
    if (menuBar_) menuBar_->setGeometry(0, 0, w, mb);
    client_->setGeometry(0, mb, w, h);
    window_->move(Px(form_.Left()), Px(form_.Top()));
    bool fixed =
        form_.BorderStyle() != ui::BorderSizable && form_.BorderStyle() != ui::BorderSizableToolWindow;
    if (fixed) {
        window_->setFixedSize(w, h + mb);
    } else {
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->resize(w, h + mb);
    }
    --applying_;
}

void QtFormPeer::FormChanged(ui::Prop p) {
    if (!window_) return;
    switch (p) {
        case ui::Prop::Caption:
            window_->setWindowTitle(Q(form_.Caption()));
            break;
        case ui::Prop::Visible:
            if (form_.Visible()) {
                window_->setWindowModality(form_.IsModal() ? Qt::ApplicationModal : Qt::NonModal);
                if (form_.WindowState() == ui::WindowMinimized)
                    window_->showMinimized();
                else if (form_.WindowState() == ui::WindowMaximized)
                    window_->showMaximized();
                else
                    window_->show();
            } else {
                window_->hide();
                window_->setWindowModality(Qt::NonModal);
                backend_.CheckModalLoops();
            }
            break;
        case ui::Prop::Geometry:
            if (form_.Visible() && form_.WindowState() == ui::WindowMinimized)
                window_->showMinimized();
            else if (form_.Visible() && form_.WindowState() == ui::WindowMaximized)
                window_->showMaximized();
            else
                ApplyGeometry();
            break;
        case ui::Prop::Appearance: {
            QPalette pal = client_->palette();
            pal.setColor(QPalette::Window, ToQColor(form_.BackColor()));
            client_->setPalette(pal);
            client_->setAutoFillBackground(true);
            if (form_.MousePointer() == ui::PointerDefault)
                window_->unsetCursor();
            else
                window_->setCursor(CursorShape(form_.MousePointer()));
            if (!window_->isVisible()) ApplyWindowFlags();
            ApplyGeometry();
            break;
        }
        case ui::Prop::Picture: {
            QImage img = LoadImage(form_.Icon());
            window_->setWindowIcon(img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
            break;
        }
        case ui::Prop::Enabled:
            window_->setEnabled(form_.Enabled());
            break;
        default:
            break;
    }
}

void QtFormPeer::ControlChanged(ui::Control& c, ui::Prop p) {
    for (auto& [ctl, v] : views_) {
        if (ctl != &c) continue;
        if (!v) return;
        if (c.kind() == ui::ControlKind::TextBox && p == ui::Prop::Appearance) {
            // A text box that changes between one line and many needs the other editor.
            bool multi = static_cast<ui::TextBox&>(c).MultiLine();
            if (multi != (qobject_cast<QPlainTextEdit*>(v->widget()) != nullptr)) {
                QWidget* old = v->widget();
                controlOf_.erase(old);
                old->hide();
                old->deleteLater();
                ++applying_;
                v = MakeView(c);
                UpdateAll(c);
                --applying_;
                return;
            }
        }
        v->Update(p);
        return;
    }
}

void QtFormPeer::ControlAdded(ui::Control& c) {
    if (c.kind() == ui::ControlKind::Menu) {
        RebuildMenus();
        ApplyGeometry();
        return;
    }
    ++applying_;
    views_.emplace_back(&c, MakeView(c));
    UpdateAll(c);
    if (QWidget* w = WidgetOf(c)) w->show();
    --applying_;
}

void QtFormPeer::ControlRemoved(ui::Control& c) {
    for (auto it = views_.begin(); it != views_.end(); ++it) {
        if (it->first != &c) continue;
        QWidget* w = it->second ? it->second->widget() : nullptr;
        if (c.kind() == ui::ControlKind::Menu) {
            if (auto* mv = dynamic_cast<MenuView*>(it->second.get()); mv && mv->action())
                mv->action()->deleteLater();
            w = nullptr;
        }
        views_.erase(it);
        if (w) {
            std::erase_if(controlOf_, [&](const auto& e) { return e.second == &c; });
            w->hide();
            w->deleteLater();
        }
        break;
    }
    textEditing_.erase(&c);
}

void QtFormPeer::Activate() {
    if (!window_ || !window_->isVisible()) return;
    backend_.ExpectActivation(&form_);
    // The offscreen platform of the tests has no window stacking to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) window_->raise();
    window_->activateWindow();
}

void QtFormPeer::FocusChanged(ui::Control* c) {
    ++applying_;
    if (QWidget* w = c ? WidgetOf(*c) : nullptr)
        w->setFocus(Qt::OtherFocusReason);
    else if (client_)
        client_->setFocus(Qt::OtherFocusReason);
    --applying_;
}

void QtFormPeer::UserClose() {
    form_.Close();
}

void QtFormPeer::UserActivated() {
    if (!form_.Visible() || !backend_.AcceptActivation(&form_)) return;
    form_.app().UserActivated(form_);
}

void QtFormPeer::UserMovedOrResized() {
    if (applying_ > 0 || !window_ || !window_->isVisible()) return;
    int mb = menuBar_ ? menuBar_->height() : 0;
    int w = window_->width(), h = window_->height() - mb;
    if (menuBar_) menuBar_->setGeometry(0, 0, w, mb);
    client_->setGeometry(0, mb, w, h);
    form_.UserMoved(Twips(window_->x()), Twips(window_->y()), Twips(w), Twips(h));
}

}  // namespace tmm::qt
