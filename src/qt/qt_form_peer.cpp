#include "qt/qt_form_peer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "qt/qt_support.h"
#include "ui/app.h"

namespace tmm::qt {

bool PeerGuard::UserActs() const {
    return peer && peer->applying_ == 0;
}

bool PeerGuard::eventFilter(QObject* o, QEvent* e) {
    return peer ? peer->Filter(o, e) : false;
}

namespace {

// Tab and Shift+Tab walk the form's own tab order (Form::NextTabStop), which also reaches the
// controls on tabs that are not selected; Qt's chain knows only the widgets it can see. A control's
// widget hands its keys to the form through the peer's filter; this is for the window and its
// surface when no control has the focus.
bool TabKeyToForm(QtFormPeer& peer, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    if ((ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab) ||
        (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const bool back = ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier);
    if (QWidget* w = peer.window()) w->setAttribute(Qt::WA_KeyboardFocusChange);
    peer.form().PressKey(ui::KeyTab, back ? ui::ShiftMask : 0, 0);
    return true;
}

}  // namespace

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
    bool event(QEvent* e) override { return (peer && TabKeyToForm(*peer, e)) || QWidget::event(e); }
    void keyPressEvent(QKeyEvent* e) override {
        if (!peer) return;
        ui::Form& f = peer->form();
        int code = KeyCode(*e), ascii = KeyAscii(*e);
        if (code == 0 && ascii == 0) return QWidget::keyPressEvent(e);
        setAttribute(Qt::WA_KeyboardFocusChange);
        // With a control focused, its widget's filter has dispatched the key already; what reaches
        // the window then is the same key passed up by a widget that did not use it (an arrow key
        // in a line edit), which must not reach the control a second time. A key that comes to the
        // active window while no widget of it has the keyboard has reached no control yet.
        QWidget* keyboard = QApplication::focusWidget();
        const bool straightToWindow = keyboard == this || (keyboard == nullptr && isActiveWindow());
        if (f.ActiveControl() && !straightToWindow) return QWidget::keyPressEvent(e);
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
    // The form's own picture, painted over the background colour at the top left, unscaled.
    void SetBackgroundPicture(QImage image) {
        background_ = std::move(image);
        update();
    }

protected:
    bool event(QEvent* e) override {
        return (window_->peer && TabKeyToForm(*window_->peer, e)) || QWidget::event(e);
    }
    void paintEvent(QPaintEvent* e) override {
        QWidget::paintEvent(e);
        if (background_.isNull()) return;
        QPainter p(this);
        p.drawImage(QPoint(0, 0), background_);
    }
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
    QImage background_;
};

// Holds the client area when the window is taller or wider than the screen has room for: the
// window then fits the screen and the client area scrolls. A window that fits shows no scroll bar
// and looks as if it were not there. Keys pass up to the window (the form's own), not to scrolling.
class FormScrollArea : public QScrollArea {
public:
    explicit FormScrollArea(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
};

namespace {

// What a window manager adds around a window, when the window has not been shown with one yet: a
// title bar and thin borders.
constexpr int kAssumedTitleBar = 32;
constexpr int kAssumedBorder = 4;

}  // namespace

QtFormPeer::QtFormPeer(ui::Form& f, QtBackend& backend) : form_(f), backend_(backend) {
    // A control the backend has no view for stops the form before any window is made.
    for (ui::Control* c : f.controls())
        if (c->kind() != ui::ControlKind::Menu) ViewFactoryFor(*c);
    guard_ = new PeerGuard;
    guard_->peer = this;
    window_ = new FormWindowWidget;
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->setObjectName(Q(f.Name()));
    scroll_ = new FormScrollArea(window_);
    client_ = new FormClientWidget(window_);
    client_->setObjectName(QStringLiteral("client"));
    scroll_->setWidget(client_);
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

ControlView* QtFormPeer::ViewOf(const ui::Control& c) const {
    for (const auto& [ctl, v] : views_)
        if (ctl == &c) return v.get();
    return nullptr;
}

QWidget* QtFormPeer::ContainerWidget(const ui::Control& c) const {
    if (c.container())
        if (QWidget* w = WidgetOf(*c.container())) return w;
    return client_;
}

std::unique_ptr<ControlView> QtFormPeer::MakeView(ui::Control& c) {
    auto v = ViewFactoryFor(c)(c, ContainerWidget(c), *this);
    if (v && v->widget()) v->widget()->setObjectName(Q(c.Name()));
    return v;
}

void QtFormPeer::InstallInput(ui::Control& c, QWidget* w, bool textEditing) {
    controlOf_[w] = &c;
    textEditing_[&c] = textEditing;
    w->installEventFilter(guard_);
    if (c.OnMouseMove) w->setMouseTracking(true);
    if (!c.CanTakeFocus()) w->setFocusPolicy(Qt::NoFocus);
}

void QtFormPeer::InstallKeys(ui::Control& c, QWidget* w) {
    controlOf_[w] = &c;
    textEditing_[&c] = false;
    keysOnly_.insert(w);
    w->installEventFilter(guard_);
    w->setFocusPolicy(c.CanTakeFocus() ? Qt::StrongFocus : Qt::NoFocus);
}

void QtFormPeer::RouteInput(ui::Control& c, QWidget* w) {
    controlOf_[w] = &c;
    w->installEventFilter(guard_);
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
    const QEvent::Type type = e->type();
    if (keysOnly_.count(o) && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                               type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick))
        return false;  // the widget reports its mouse itself
    switch (type) {
        case QEvent::FocusIn:
            if (applying_ == 0) form_.UserFocus(&c);
            return false;
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(e);
            int code = KeyCode(*ke), shift = ShiftBits(ke->modifiers()), ascii = KeyAscii(*ke);
            if (ke->key() == Qt::Key_Backtab) shift |= ui::ShiftMask;
            if (code == 0 && ascii == 0) return false;
            // The keyboard is in use: the focus is shown from now on (until a click), as on the
            // desktop, also where a handler moves it.
            if (window_) window_->setAttribute(Qt::WA_KeyboardFocusChange);
            // A key the focused control's widget did not use travels up to the widgets that hold
            // it; it was dispatched once already, at that control. A frame never has the keyboard
            // itself, so a key reaching it has always come up from a control inside it.
            if (c.kind() == ui::ControlKind::Frame && !c.CanTakeFocus()) return false;
            if (QObject* owner = OwningWidget(QApplication::focusWidget());
                owner && owner != o && static_cast<QWidget*>(o)->isAncestorOf(static_cast<QWidget*>(owner)))
                return false;
            bool editing = textEditing_[&c];
            if (ControlView* v = ViewOf(c)) v->SyncFromWidget();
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
            if (ascii == 0 && out.keyAscii != 0) {
                // The layer made a character of the key (Ctrl+Tab in a box of many lines).
                if (editing && c.kind() == ui::ControlKind::TextBox)
                    app.Dispatch([&] { c.DefaultKeyAction(out.keyAscii); });
                return true;
            }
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

void QtFormPeer::UpdateAll(ui::Control& c) {
    for (ui::Prop p : {ui::Prop::Appearance, ui::Prop::Geometry, ui::Prop::Caption, ui::Prop::Text,
                       ui::Prop::Picture, ui::Prop::Value, ui::Prop::Items, ui::Prop::Selection,
                       ui::Prop::ToolTip, ui::Prop::Document, ui::Prop::Enabled, ui::Prop::Visible})
        ControlChanged(c, p);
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
    AddMenuViews(*menuBar_, tops, guard_, views_);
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

// The form's client area keeps its size; the window shows as much of it as the screen has room for
// (the rest scrolls) and is placed so that its title bar and edges lie on the screen.
void QtFormPeer::ApplyGeometry() {
    if (!window_) return;
    ++applying_;
    int mb = menuBar_ ? menuBar_->sizeHint().height() : 0;
    int w = Px(form_.Width()), h = Px(form_.Height());
    client_->resize(w, h);
    QRect room(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (screen) room = screen->availableGeometry();
    // The window manager's decoration: as measured once the window has been shown with a title
    // bar, else assumed.
    const QRect frame = window_->frameGeometry(), inner = window_->geometry();
    int extraW = frame.width() - inner.width(), extraH = frame.height() - inner.height();
    if (form_.BorderStyle() != ui::BorderNone && inner.top() - frame.top() < kAssumedTitleBar / 2) {
        extraW = 2 * kAssumedBorder;
        extraH = kAssumedTitleBar + kAssumedBorder;
    }
    const int roomW = std::max(1, room.width() - extraW), roomH = std::max(1, room.height() - extraH - mb);
    int viewW = std::min(w, roomW), viewH = std::min(h, roomH);
    const bool fixed =
        form_.BorderStyle() != ui::BorderSizable && form_.BorderStyle() != ui::BorderSizableToolWindow;
    if (fixed) {
        const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
        if (viewH < h) viewW = std::min(w + bar, roomW);
        if (viewW < w) viewH = std::min(viewH + bar, roomH);
    } else if (viewW < w || viewH < h) {
        // A sizable window larger than the screen is made smaller, as a window manager does, and
        // its form takes the new size (laying itself out again) once the window shows it.
        client_->resize(viewW, viewH);
        QTimer::singleShot(0, guard_, [g = guard_] {
            if (g->peer) g->peer->UserMovedOrResized();
        });
    }
    if (menuBar_) menuBar_->setGeometry(0, 0, viewW, mb);
    scroll_->setGeometry(0, mb, viewW, viewH);
    // Where the form puts it, moved onto the screen as far as it must be.
    int x = Px(form_.Left()), y = Px(form_.Top());
    x = std::max(room.left(), std::min(x, room.right() + 1 - (viewW + extraW)));
    y = std::max(room.top(), std::min(y, room.bottom() + 1 - (viewH + mb + extraH)));
    window_->move(x, y);
    if (fixed) {
        window_->setFixedSize(viewW, viewH + mb);
    } else {
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->resize(viewW, viewH + mb);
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
                else {
                    // A window the user minimised before it was hidden comes back normal.
                    RestoreFromMinimised();
                    window_->show();
                }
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
            static_cast<FormClientWidget*>(client_)->SetBackgroundPicture(LoadImage(form_.picture()));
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
        if (v->NeedsNewWidget(p)) {
            QWidget* old = v->widget();
            controlOf_.erase(old);
            keysOnly_.erase(old);
            old->hide();
            old->deleteLater();
            ++applying_;
            v = MakeView(c);
            UpdateAll(c);
            --applying_;
            return;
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
    std::unique_ptr<ControlView> view;
    try {
        view = MakeView(c);
    } catch (const std::logic_error& e) {
        // The control is still being made (this runs from its constructor): thrown on, the error
        // would leave the form holding half a control.
        qFatal("%s", e.what());
    }
    views_.emplace_back(&c, std::move(view));
    UpdateAll(c);
    if (QWidget* w = WidgetOf(c)) w->show();
    --applying_;
}

void QtFormPeer::ControlRemoved(ui::Control& c) {
    for (auto it = views_.begin(); it != views_.end(); ++it) {
        if (it->first != &c) continue;
        std::unique_ptr<ControlView> view = std::move(it->second);
        views_.erase(it);
        if (view) {
            std::erase_if(controlOf_, [&](const auto& e) { return e.second == &c; });
            // A control goes while it is destroyed: what its widget signals on the way out (a caret
            // moved as the widget goes) is nobody's doing, and must not reach the half-gone control.
            const ApplyingModel applying(*this);
            view->Remove();
        }
        break;
    }
    textEditing_.erase(&c);
}

void QtFormPeer::RestoreFromMinimised() {
    if (window_->windowState() & Qt::WindowMinimized)
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
}

void QtFormPeer::Activate() {
    if (!window_ || !window_->isVisible()) return;
    backend_.ExpectActivation(&form_);
    // Showing a form the user minimised brings it back (normal, or maximised as it was), in front.
    if (form_.WindowState() != ui::WindowMinimized) RestoreFromMinimised();
    // The offscreen platform of the tests has no window stacking to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) window_->raise();
    window_->activateWindow();
}

void QtFormPeer::FocusChanged(ui::Control* c) {
    ++applying_;
    if (QWidget* w = c ? WidgetOf(*c) : nullptr) {
        w->setFocus(Qt::OtherFocusReason);
        if (client_->isAncestorOf(w)) scroll_->ensureWidgetVisible(w);
    } else if (client_) {
        client_->setFocus(Qt::OtherFocusReason);
    }
    --applying_;
}

bool QtFormPeer::ScrollPage(bool down) {
    QScrollBar* bar = scroll_ ? scroll_->verticalScrollBar() : nullptr;
    if (!bar || bar->maximum() <= bar->minimum()) return false;
    bar->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
    return true;
}

void QtFormPeer::UserClose() {
    form_.Close();
}

void QtFormPeer::UserActivated() {
    // Under one of the program's own dialogs the window system's activations are not the user's.
    if (!form_.Visible() || form_.app().OwnDialogOpen() || !backend_.AcceptActivation(&form_)) return;
    form_.app().UserActivated(form_);
}

// A window the user resizes takes its form along; a fixed one only moves, and its form keeps the
// size of its whole client area also when the window shows part of it.
void QtFormPeer::UserMovedOrResized() {
    if (applying_ > 0 || !window_ || !window_->isVisible()) return;
    int mb = menuBar_ ? menuBar_->height() : 0;
    int w = window_->width(), h = window_->height() - mb;
    const bool sizable =
        form_.BorderStyle() == ui::BorderSizable || form_.BorderStyle() == ui::BorderSizableToolWindow;
    if (sizable) {
        if (menuBar_) menuBar_->setGeometry(0, 0, w, mb);
        scroll_->setGeometry(0, mb, w, h);
        client_->resize(w, h);
    } else {
        w = client_->width();
        h = client_->height();
    }
    form_.UserMoved(Twips(window_->x()), Twips(window_->y()), Twips(w), Twips(h));
}

}  // namespace tmm::qt
