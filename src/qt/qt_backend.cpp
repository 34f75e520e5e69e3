#include "qt/qt_backend.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QSet>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <utility>

#include "qt/qt_canvas_painter.h"
#include "qt/qt_drawing_views.h"
#include "qt/qt_form_peer.h"
#include <QColorDialog>

#include "qt/qt_support.h"
#include "ui/document_opener.h"

namespace tmm::qt {

namespace {

// The title often says what the prompt does not; a box as narrow as its prompt would have its
// title cut by the window manager. The message box fixes its own size whenever it lays itself
// out, so the width for the title is applied after it.
class TitledMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        Widen();
        FitPrompt();
        KeepOnScreen();
    }
    bool event(QEvent* e) override {
        const bool done = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::FontChange) Widen();
        return done;
    }

private:
    void Widen() {
        const int wanted = MessageBoxWidthForTitle(windowTitle(), font());
        if (isVisible() && width() < wanted) {
            setFixedWidth(wanted);
            KeepOnScreen();
        }
    }
    // The whole box on the screen, its title bar included: the title often holds the reason. Done
    // where the program places or widens the box, never on the moves the window manager makes
    // while it frames the box.
    void KeepOnScreen() {
        QScreen* s = screen();
        if (!isVisible() || !s) return;
        QRect frame = frameGeometry();
        // Until the window manager has framed the box its title bar is not counted: allowed for.
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 4;
        frame.setTop(std::min(frame.top(), geometry().top() - titleBar));
        const QPoint at = PlacedOnScreen(frame, s->availableGeometry());
        if (at == frame.topLeft()) return;
        setGeometry(QRect(geometry().topLeft() + (at - frame.topLeft()), geometry().size()));
    }
    // The prompt whole, once the box is shown, whatever it was sized for: a box laid out before
    // its fonts were settled (the first of a run) may be narrower or lower than its prompt.
    void FitPrompt() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label || label->text().isEmpty()) return;
        const int wider = label->wordWrap() ? 0 : label->sizeHint().width() - label->width();
        const int taller = label->wordWrap() ? label->heightForWidth(label->width()) - label->height() : 0;
        if (wider > 0 || taller > 0) setFixedSize(width() + std::max(0, wider), height() + std::max(0, taller));
    }
};

// The keys held down while a message box is open. A key whose press closes the box is still
// down when the box has gone; its repeats and its release must not reach the window beneath
// (Enter held on a summary would choose the first bearing of the list under it).
class HeldKeys : public QObject {
public:
    HeldKeys() { qApp->installEventFilter(this); }
    ~HeldKeys() override { qApp->removeEventFilter(this); }
    QSet<int> keys;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (!ke->isAutoRepeat()) keys.insert(ke->key());
        } else if (e->type() == QEvent::KeyRelease) {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (!ke->isAutoRepeat()) keys.remove(ke->key());
        }
        return false;
    }
};

// Swallows the repeats and the release of the keys still held when a message box closed, until
// each is let go; any other key press ends the swallowing (the user has moved on). A repeat the
// window system reports as a release and a new press (the two some milliseconds apart) is still
// a repeat: a press that follows the release that closely is swallowed too.
class SwallowHeldKeys : public QObject {
public:
    explicit SwallowHeldKeys(QSet<int> keys) : QObject(qApp), keys_(std::move(keys)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        if (!keys_.contains(ke->key())) {
            if (type == QEvent::KeyPress) Done();
            return false;
        }
        if (type == QEvent::KeyRelease) {
            if (!ke->isAutoRepeat()) releasedAt_[ke->key()] = ke->timestamp();
            return true;
        }
        const auto released = releasedAt_.constFind(ke->key());
        if (released == releasedAt_.constEnd()) return true;  // still held: a repeat
        if (ke->timestamp() - *released <= kRepeatGapMs) {
            if (type == QEvent::KeyPress) releasedAt_.remove(ke->key());
            return true;
        }
        // A new press of its own, after the key was let go.
        keys_.remove(ke->key());
        if (keys_.isEmpty()) Done();
        return false;
    }

private:
    static constexpr quint64 kRepeatGapMs = 60;
    void Done() {
        qApp->removeEventFilter(this);
        deleteLater();
    }
    QSet<int> keys_;
    QHash<int, quint64> releasedAt_;
};

}  // namespace

QPoint PlacedOnScreen(const QRect& frame, const QRect& screen) {
    // Right and bottom first, then left and top: a frame larger than the screen keeps its title
    // bar and its left edge on it.
    QPoint at = frame.topLeft();
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - frame.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - frame.height())));
    return at;
}

int MessageBoxWidthForTitle(const QString& title, const QFont& font) {
    // Window managers draw titles in a bold face of about the dialog's size, between the window's
    // icon or menu button on one side and its close box on the other.
    QFont bold = font;
    bold.setBold(true);
    constexpr int kTitleBarButtons = 120;
    int width = QFontMetrics(bold).horizontalAdvance(title) * 11 / 10 + kTitleBarButtons;
    if (QScreen* s = QGuiApplication::primaryScreen()) width = std::min(width, s->availableGeometry().width() - 40);
    return width;
}

QtBackend::QtBackend() {
    std::setlocale(LC_NUMERIC, "C");
}

std::optional<ui::FileDialogAnswer> QtBackend::ShowSaveDialog(const ui::FileDialogRequest& r) {
    QWidget* parent = r.owner ? FormWindow(*r.owner) : nullptr;
    std::optional<ui::FileDialogAnswer> answer;
    {
        ui::App::NestedLoop nested(*app_);
        answer = RunSaveDialog(r, parent && parent->isVisible() ? parent : nullptr);
    }
    OwnDialogClosed();
    return answer;
}

std::shared_ptr<ui::PrintDevice> QtBackend::ShowPrintDialog(const ui::PrintDialogRequest& r) {
    QWidget* parent = r.owner ? FormWindow(*r.owner) : nullptr;
    std::shared_ptr<ui::PrintDevice> device;
    {
        ui::App::NestedLoop nested(*app_);
        device = RunPrintDialog(r, parent && parent->isVisible() ? parent : nullptr);
    }
    OwnDialogClosed();
    return device;
}

std::filesystem::path QtBackend::DocumentsFolder() const {
    // The desktop names a documents folder whether or not there is one: used only when there is,
    // else the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    std::error_code ec;
    if (!documents.isEmpty() && std::filesystem::is_directory(std::filesystem::path(S(documents)), ec))
        return std::filesystem::path(S(documents));
    return ui::Backend::DocumentsFolder();
}

std::optional<ui::Color> QtBackend::ShowColorDialog(ui::Form* owner) {
    QWidget* parent = owner ? FormWindow(*owner) : nullptr;
    QColor c;
    {
        ui::App::NestedLoop nested(*app_);
        c = QColorDialog::getColor(Qt::white, parent && parent->isVisible() ? parent : nullptr);
    }
    OwnDialogClosed();
    if (!c.isValid()) return std::nullopt;
    return ui::RGB(c.red(), c.green(), c.blue());
}

const ui::CanvasRasterizer& QtBackend::Rasterizer() const {
    static const QtCanvasRasterizer rasterizer;
    return rasterizer;
}

QtBackend::~QtBackend() {
    for (auto& [t, timer] : timers_) delete timer;
    delete helperWatch_;
    if (overrideCursor_) QApplication::restoreOverrideCursor();
}

int QtBackend::Run() {
    if (app_ && (app_->Ended() || app_->Forms().empty())) return 0;
    // Windows are hidden, not closed, by the forms; the program runs while a form is loaded.
    QApplication::setQuitOnLastWindowClosed(false);
    return QApplication::exec();
}

void QtBackend::LastFormUnloaded() {
    QCoreApplication::quit();
}

const ui::TextMetrics& QtBackend::Metrics() const {
    static const QtTextMetrics metrics;
    return metrics;
}

bool QtBackend::TextBoxShowsWhole(const ui::TextBox& box, std::string_view text) const {
    // As the box's line edit lays its text out: the style's contents rectangle of a frame of the
    // box's size, less the text margins and the editor's own margin of 2 pixels a side; the text
    // shows whole, unscrolled, when it fits there with a pixel to spare for the caret.
    constexpr int kLineEditMargin = 2;
    auto* e = qobject_cast<QLineEdit*>(ControlWidget(box));
    QStyle* style = e ? e->style() : QApplication::style();
    QStyleOptionFrame opt;
    if (e) opt.initFrom(e);
    opt.rect = QRect(0, 0, Px(box.Width()), Px(box.Height()));
    opt.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    opt.features = QStyleOptionFrame::None;
    QRect r = style->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    if (e) r = r.marginsRemoved(e->textMargins());
    const QFont font = e ? e->font() : ToQFont(box.font());
    const qreal width = QFontMetricsF(font).horizontalAdvance(Q(std::string(text)));
    return qRound(width) + 1 <= r.width() - 2 * kLineEditMargin;
}

bool QtBackend::ComboBoxShowsWhole(const ui::ComboBox& box, std::string_view text) const {
    // As the box lays its editor out: the style's edit field of a box of its size, the drop-down
    // button left out; there the frameless editor keeps its text margins and its own margin of 2
    // pixels a side, and a pixel for the caret.
    constexpr int kLineEditMargin = 2;
    auto* c = qobject_cast<QComboBox*>(ControlWidget(box));
    QLineEdit* e = c ? c->lineEdit() : nullptr;
    QStyle* style = c ? c->style() : QApplication::style();
    QStyleOptionComboBox opt;
    if (c) opt.initFrom(c);
    opt.rect = QRect(0, 0, Px(box.Width()), Px(box.Height()));
    opt.editable = true;
    opt.frame = true;
    const QRect field = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    QStyleOptionFrame editor;
    if (e) editor.initFrom(e);
    editor.rect = QRect(QPoint(0, 0), field.size());
    editor.lineWidth = 0;
    editor.midLineWidth = 0;
    editor.features = QStyleOptionFrame::None;
    QRect r = style->subElementRect(QStyle::SE_LineEditContents, &editor, e);
    if (e) r = r.marginsRemoved(e->textMargins());
    const QFont font = e ? e->font() : c ? c->font() : ToQFont(box.font());
    const qreal width = QFontMetricsF(font).horizontalAdvance(Q(std::string(text)));
    return qRound(width) + 1 <= r.width() - 2 * kLineEditMargin;
}

std::unique_ptr<ui::FormPeer> QtBackend::CreatePeer(ui::Form& f) {
    return std::make_unique<QtFormPeer>(f, *this);
}

namespace {

// A prompt as the box shows it: a run of characters without a blank (a path, a long number) that
// no box is wide enough for gets places to wrap at (zero-width spaces), so it wraps within the box
// instead of running out of it; other text is shown as it stands.
QString WrappablePrompt(const QString& prompt) {
    constexpr int kLongestRun = 30;
    QString out;
    out.reserve(prompt.size() + prompt.size() / kLongestRun);
    int run = 0;
    for (const QChar c : prompt) {
        if (c.isSpace()) {
            run = 0;
        } else if (run == kLongestRun && !c.isLowSurrogate()) {
            out += QChar(0x200B);
            run = 0;
        }
        out += c;
        if (!c.isSpace() && !c.isHighSurrogate()) ++run;
    }
    return out;
}

}  // namespace

int QtBackend::MsgBox(const ui::MsgBoxRequest& r) {
    QWidget* parent = r.owner ? FormWindow(*r.owner) : nullptr;
    if (parent && !parent->isVisible()) parent = nullptr;
    TitledMessageBox box(parent);
    // A dialog with a close box only: no minimize or maximize button.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setWindowTitle(Q(r.title));
    box.setText(WrappablePrompt(Q(r.prompt)));
    box.setTextFormat(Qt::PlainText);
    switch (ui::MsgBoxIcon(r.buttons)) {
        case ui::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case ui::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case ui::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case ui::Information:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (int answer : ui::MsgBoxAnswers(r.buttons)) {
        QMessageBox::StandardButton sb = QMessageBox::Ok;
        switch (answer) {
            case ui::vbOK:
                sb = QMessageBox::Ok;
                break;
            case ui::vbCancel:
                sb = QMessageBox::Cancel;
                break;
            case ui::vbAbort:
                sb = QMessageBox::Abort;
                break;
            case ui::vbRetry:
                sb = QMessageBox::Retry;
                break;
            case ui::vbIgnore:
                sb = QMessageBox::Ignore;
                break;
            case ui::vbYes:
                sb = QMessageBox::Yes;
                break;
            case ui::vbNo:
                sb = QMessageBox::No;
                break;
        }
        buttons.emplace_back(box.addButton(sb), answer);
    }
    int def = ui::MsgBoxDefaultAnswer(r.buttons), close = ui::MsgBoxCloseAnswer(r.buttons);
    for (auto& [b, answer] : buttons) {
        if (answer == def) box.setDefaultButton(b);
        if (answer == close) box.setEscapeButton(b);
    }
    {
        HeldKeys held;
        box.exec();
        if (!held.keys.isEmpty()) new SwallowHeldKeys(held.keys);  // owned by the application
    }
    OwnDialogClosed();
    for (auto& [b, answer] : buttons)
        if (box.clickedButton() == b) return answer;
    return close != 0 ? close : def;
}

void QtBackend::RunModal(ui::Form& f) {
    if (!f.IsLoaded() || !f.Visible() || (app_ && app_->Ended())) return;
    QEventLoop loop;
    modalLoops_.push_back({&f, &loop});
    loop.exec();
    std::erase_if(modalLoops_, [&](const ModalLoop& m) { return m.loop == &loop; });
}

void QtBackend::CheckModalLoops() {
    bool ended = app_ && app_->Ended();
    for (auto& m : modalLoops_)
        if (ended || !m.form->IsLoaded() || !m.form->Visible()) m.loop->quit();
}

void QtBackend::ExpectActivation(const ui::Form* f) {
    expectedActive_ = f;
    expectedSince_.start();
}

bool QtBackend::AcceptActivation(const ui::Form* f) {
    if (std::exchange(afterOwnDialog_, false) && app_) {
        ui::Form* active = app_->ActiveForm();
        if (f != active) {
            if (active && active->Visible() && active->peer()) active->peer()->Activate();
            return false;
        }
    }
    if (!expectedActive_) return true;
    if (f == expectedActive_) {
        expectedActive_ = nullptr;
        return false;  // the window system caught up with the program
    }
    if (expectedSince_.elapsed() < 500) return false;
    expectedActive_ = nullptr;
    return true;
}

void QtBackend::OwnDialogClosed() {
    ui::Form* active = app_ ? app_->ActiveForm() : nullptr;
    QWidget* w = active ? FormWindow(*active) : nullptr;
    if (!w || !w->isVisible() || QApplication::activeWindow() == w) return;
    afterOwnDialog_ = true;
    active->peer()->Activate();
}

void QtBackend::FormGone(const ui::Form* f) {
    if (expectedActive_ == f) expectedActive_ = nullptr;
}

void QtBackend::DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtBackend::StartTimer(ui::Timer& t) {
    StopTimer(t);
    auto* q = new QTimer;
    q->setInterval(t.Interval());
    QObject::connect(q, &QTimer::timeout, q, [&t] { t.Tick(); });
    timers_[&t] = q;
    q->start();
}

void QtBackend::StopTimer(ui::Timer& t) {
    auto it = timers_.find(&t);
    if (it == timers_.end()) return;
    QTimer* q = it->second;
    timers_.erase(it);
    // The timer may be stopping inside its own tick: delete it once the tick is over.
    q->stop();
    q->disconnect();
    q->deleteLater();
}

bool QtBackend::TimerRunning(const ui::Timer& t) const {
    return timers_.count(&t) != 0;
}

int QtBackend::ScreenWidthPixels() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int QtBackend::ScreenHeightPixels() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

void QtBackend::SetScreenMousePointer(int pointer) {
    if (pointer == ui::PointerDefault) {
        if (overrideCursor_) QApplication::restoreOverrideCursor();
        overrideCursor_ = false;
        return;
    }
    if (overrideCursor_)
        QApplication::changeOverrideCursor(QCursor(CursorShape(pointer)));
    else
        QApplication::setOverrideCursor(QCursor(CursorShape(pointer)));
    overrideCursor_ = true;
}

void QtBackend::OpenDocument(const std::filesystem::path& file, std::function<void()> failed) {
    if (app_) ui::OpenWithDesktop(*app_, file, std::move(failed));
}

void QtBackend::WatchHelpers() {
    if (!helperWatch_) {
        helperWatch_ = new QTimer(QCoreApplication::instance());
        helperWatch_->setInterval(100);
        QObject::connect(helperWatch_, &QTimer::timeout, helperWatch_, [this] {
            if (app_) app_->PollHelpers();
            if (!app_ || !app_->helpers().AnyRunning()) helperWatch_->stop();
        });
    }
    if (!helperWatch_->isActive()) helperWatch_->start();
}

void QtBackend::Ended() {
    for (auto& [t, q] : timers_) {
        q->stop();
        q->disconnect();
        q->deleteLater();
    }
    timers_.clear();
    CheckModalLoops();
    QCoreApplication::exit(0);
}

QWidget* FormWindow(const ui::Form& f) {
    auto* peer = dynamic_cast<QtFormPeer*>(f.peer());
    return peer ? peer->window() : nullptr;
}

QWidget* ControlWidget(const ui::Control& c) {
    auto* peer = dynamic_cast<QtFormPeer*>(c.form().peer());
    return peer ? peer->WidgetOf(c) : nullptr;
}

QImage GrabForm(const ui::Form& f) {
    QWidget* w = FormWindow(f);
    if (!w) return {};
    if (!w->isVisible()) {
        // A hidden window is laid out and polished before it is rendered.
        w->ensurePolished();
        for (QWidget* child : w->findChildren<QWidget*>()) child->ensurePolished();
    }
    return w->grab().toImage();
}

Qt::CursorShape CursorShape(int pointer) {
    switch (pointer) {
        case ui::PointerCross:
            return Qt::CrossCursor;
        case ui::PointerIBeam:
            return Qt::IBeamCursor;
        case ui::PointerSizeAll:
            return Qt::SizeAllCursor;
        case ui::PointerHourglass:
            return Qt::WaitCursor;
        case ui::PointerNoDrop:
            return Qt::ForbiddenCursor;
        case ui::PointerArrowHourglass:
            return Qt::BusyCursor;
        case ui::PointerHand:
            return Qt::PointingHandCursor;
        default:
            return Qt::ArrowCursor;
    }
}

}  // namespace tmm::qt
