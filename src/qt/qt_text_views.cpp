// The views of the text controls: labels, text boxes (one line or many) and rich text boxes.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "qt/qt_control_views.h"
#include "qt/qt_form_peer.h"
#include "qt/qt_rich_text.h"
#include "qt/qt_support.h"

namespace tmm::qt {

namespace {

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

QLabel* MakeLabelWidget(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The desktop wraps a caption at blanks only, where Qt would also break after a hyphen
// ("Back-" / "to-Back"): a word joiner holds each hyphen of a wrapping label to what follows.
QString LabelText(const ui::Label& l) {
    QString q = Q(l.Caption());
    if (l.WordWrap()) q.replace(QLatin1Char('-'), QStringLiteral("-\u2060"));
    return q;
}

class LabelView final : public WidgetView {
public:
    LabelView(ui::Label& l, QWidget* parent, QtFormPeer& peer)
        : WidgetView(l, MakeLabelWidget(parent), peer, false), l_(l) {}

private:
    void Apply(ui::Prop p) override {
        auto* q = static_cast<QLabel*>(widget_);
        if (p == ui::Prop::Caption) q->setText(LabelText(l_));
        if (p == ui::Prop::Appearance) {
            q->setAlignment(LabelAlignment(l_.Alignment()));
            q->setWordWrap(l_.WordWrap());
            q->setText(LabelText(l_));
            q->setFrameShape(l_.BorderStyle() == 1 ? QFrame::Box : QFrame::NoFrame);
            SetColors(q, l_.BackColor(), l_.ForeColor(), l_.BackStyle() == 1, true);
        }
    }

    ui::Label& l_;
};

// A position in the text's characters (code points) as a position in the editor, where a line
// break is one character and a character beyond the 16-bit range two.
int EditorPosition(const std::string& text, int modelPos) {
    const QList<uint> chars = Q(text).toUcs4();
    int editor = 0;
    for (int i = 0; i < modelPos && i < chars.size(); ++i) {
        if (chars[i] == '\r' && i + 1 < chars.size() && chars[i + 1] == '\n') continue;  // CR LF is one
        editor += chars[i] > 0xFFFF ? 2 : 1;
    }
    return editor;
}

// The caret and selection of the box's editor, in the text's characters.
void SyncSelection(ui::TextBox& t, QWidget* w) {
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

// A box of one line is a line edit, a box of many lines a plain text editor.
QWidget* MakeEditor(ui::TextBox& t, QWidget* parent, PeerGuard* g) {
    if (t.MultiLine()) {
        auto* e = new QPlainTextEdit(parent);
        QObject::connect(e, &QPlainTextEdit::textChanged, g, [g, e, &t] {
            if (!g->UserActs()) return;
            t.UserSetText(FromEditor(e->toPlainText()));
            if (g->peer) SyncSelection(t, e);
        });
        QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, g, [g, e, &t] {
            if (g->UserActs()) SyncSelection(t, e);
        });
        return e;
    }
    auto* e = new QLineEdit(parent);
    e->setFrame(true);
    QObject::connect(e, &QLineEdit::textEdited, g, [g, e, &t](const QString& s) {
        if (!g->UserActs()) return;
        t.UserSetText(S(s));
        if (g->peer) SyncSelection(t, e);
    });
    QObject::connect(e, &QLineEdit::cursorPositionChanged, g, [g, e, &t] {
        if (g->UserActs()) SyncSelection(t, e);
    });
    QObject::connect(e, &QLineEdit::selectionChanged, g, [g, e, &t] {
        if (g->UserActs()) SyncSelection(t, e);
    });
    return e;
}

class TextBoxView final : public WidgetView {
public:
    TextBoxView(ui::TextBox& t, QWidget* parent, QtFormPeer& peer)
        : WidgetView(t, MakeEditor(t, parent, peer.guard()), peer, true), t_(t) {}

    void SyncFromWidget() override { SyncSelection(t_, widget_); }
    // A text box that changes between one line and many needs the other editor.
    bool NeedsNewWidget(ui::Prop p) const override {
        return p == ui::Prop::Appearance &&
               t_.MultiLine() != (qobject_cast<QPlainTextEdit*>(widget_) != nullptr);
    }

private:
    void Apply(ui::Prop p) override {
        if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
            if ((p == ui::Prop::Text || p == ui::Prop::Selection) && e->text() != Q(t_.Text())) {
                e->setText(Q(t_.Text()));
                e->setCursorPosition(t_.SelStart());
            }
            if (p == ui::Prop::Selection || p == ui::Prop::Text) {
                if (t_.SelLength() > 0)
                    e->setSelection(t_.SelStart(), t_.SelLength());
                else if (p == ui::Prop::Selection)
                    e->setCursorPosition(t_.SelStart());
            }
            if (p == ui::Prop::Appearance) {
                e->setReadOnly(t_.Locked());
                e->setMaxLength(t_.MaxLength() > 0 ? t_.MaxLength() : 32767);
                e->setEchoMode(t_.PasswordChar() ? QLineEdit::Password : QLineEdit::Normal);
                e->setAlignment(t_.Alignment() == ui::AlignRight    ? Qt::AlignRight
                                : t_.Alignment() == ui::AlignCenter ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft);
                SetColors(e, t_.BackColor(), t_.ForeColor(), true, true);
            }
        } else if (auto* pe = qobject_cast<QPlainTextEdit*>(widget_)) {
            if (p == ui::Prop::Text && FromEditor(pe->toPlainText()) != t_.Text()) {
                pe->setPlainText(ToEditor(t_.Text()));
                // The caret stays where the text was changed (a character the layer typed).
                QTextCursor cur = pe->textCursor();
                cur.setPosition(EditorPosition(t_.Text(), t_.SelStart()));
                pe->setTextCursor(cur);
            }
            if (p == ui::Prop::Appearance) {
                pe->setReadOnly(t_.Locked());
                pe->setTabChangesFocus(true);  // Tab leaves the box; Ctrl+Tab types a tab (the layer's)
                // Without a horizontal scroll bar the box breaks lines at its width.
                const bool horizontal = (t_.ScrollBars() & 1) != 0, vertical = (t_.ScrollBars() & 2) != 0;
                pe->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                pe->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                pe->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
                SetColors(pe, t_.BackColor(), t_.ForeColor(), true, true);
            }
        }
    }

    ui::TextBox& t_;
};

QTextEdit* MakeRichTextWidget(QWidget* parent) {
    auto* e = new QTextEdit(parent);
    e->setReadOnly(true);
    e->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    e->setFocusPolicy(Qt::StrongFocus);
    return e;
}

class RichTextBoxView final : public WidgetView {
public:
    RichTextBoxView(ui::RichTextBox& r, QWidget* parent, QtFormPeer& peer)
        : WidgetView(r, MakeRichTextWidget(parent), peer, false), r_(r) {}

private:
    void Apply(ui::Prop p) override {
        auto* e = static_cast<QTextEdit*>(widget_);
        if (p == ui::Prop::Document) {
            FillTextDocument(r_.document(), *e->document());
            e->moveCursor(QTextCursor::Start);
        }
        if (p == ui::Prop::Appearance) SetColors(e, r_.BackColor(), r_.ForeColor(), true, true);
    }

    ui::RichTextBox& r_;
};

}  // namespace

std::unique_ptr<ControlView> MakeLabelView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<LabelView>(static_cast<ui::Label&>(c), parent, peer);
}

std::unique_ptr<ControlView> MakeTextBoxView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<TextBoxView>(static_cast<ui::TextBox&>(c), parent, peer);
}

std::unique_ptr<ControlView> MakeRichTextBoxView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<RichTextBoxView>(static_cast<ui::RichTextBox&>(c), parent, peer);
}

}  // namespace tmm::qt
