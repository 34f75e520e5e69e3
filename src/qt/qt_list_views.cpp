// The views of the list controls: combo boxes and list boxes.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>

#include "qt/qt_control_views.h"
#include "qt/qt_form_peer.h"
#include "qt/qt_support.h"

namespace tmm::qt {

namespace {

// Style 2: a drop-down list without an editor. An editor takes the text as the user types it: Enter
// adds no row to the list (the control's items are the screen's own), and no item completes the
// text typed (0.03 stays 0.03, never becomes the item 0.0381). Qt gives a new editor a completer
// of its own, so both are set wherever the box becomes editable.
void SetEditable(QComboBox* box, const ui::ComboBox& cb) {
    box->setEditable(cb.Style() != 2);
    box->setInsertPolicy(QComboBox::NoInsert);
    if (box->isEditable()) box->setCompleter(nullptr);
}

QComboBox* MakeComboWidget(const ui::ComboBox& cb, QWidget* parent) {
    auto* box = new QComboBox(parent);
    SetEditable(box, cb);
    return box;
}

class ComboBoxView final : public WidgetView {
public:
    ComboBoxView(ui::ComboBox& cb, QWidget* parent, QtFormPeer& peer)
        : WidgetView(cb, MakeComboWidget(cb, parent), peer, true), cb_(cb) {
        // The editor gets the keys; they are the combo box's.
        if (box()->lineEdit()) peer.RouteInput(cb, box()->lineEdit());
        PeerGuard* g = peer.guard();
        QObject::connect(box(), &QComboBox::activated, g, [g, &cb](int i) {
            if (g->UserActs()) cb.UserSelect(i);
        });
        QObject::connect(box(), &QComboBox::editTextChanged, g, [g, &cb](const QString& s) {
            if (g->UserActs()) cb.UserSetText(S(s));
        });
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget_); }
    void Apply(ui::Prop p) override {
        QComboBox* b = box();
        if (p == ui::Prop::Items) {
            b->clear();
            for (const auto& item : cb_.items()) b->addItem(Q(item));
        }
        if (p == ui::Prop::Items || p == ui::Prop::Value || p == ui::Prop::Text) {
            // The field shows the text already while the user types it.
            const bool typed = b->isEditable() && b->currentText() == Q(cb_.Text());
            b->setCurrentIndex(cb_.ListIndex());
            if (b->isEditable() && b->currentText() != Q(cb_.Text())) {
                b->setEditText(Q(cb_.Text()));
                // A text the screen writes shows from its start, as a text box's does: a level
                // longer than the field reads "0.0012283", never ".228346".
                if (!typed) b->lineEdit()->setCursorPosition(0);
            }
        }
        if (p == ui::Prop::Appearance) {
            SetEditable(b, cb_);
            // The field shows the box's colours (a focused list turns light yellow as boxes do);
            // its drop-down button keeps the button face.
            SetFieldColors(b, cb_.BackColor(), cb_.ForeColor());
            if (QLineEdit* editor = b->lineEdit()) SetFieldColors(editor, cb_.BackColor(), cb_.ForeColor());
        }
    }

    ui::ComboBox& cb_;
};

// The list's items: one that is only current, not chosen, is drawn as every other item. (A list
// taking the focus makes its first item current, and the style marks the focused current item
// with a pale highlight, which reads as a choice the user never made.)
class ListItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected)) option->state &= ~QStyle::State_HasFocus;
    }
};

class ListBoxView final : public WidgetView {
public:
    ListBoxView(ui::ListBox& lb, QWidget* parent, QtFormPeer& peer)
        : WidgetView(lb, new QListWidget(parent), peer, true), lb_(lb) {
        PeerGuard* g = peer.guard();
        // The user chooses an item by selecting it. The list's current row alone is no choice: a
        // list taking the keyboard focus makes its first item current without selecting it.
        QListWidget* l = list();
        l->setItemDelegate(new ListItemDelegate(l));
        QObject::connect(l, &QListWidget::itemSelectionChanged, g, [g, &lb, l] {
            if (!g->UserActs()) return;
            const QList<QListWidgetItem*> chosen = l->selectedItems();
            if (!chosen.isEmpty()) lb.UserSelect(l->row(chosen.front()));
        });
        // A list's mouse events go to its viewport, which the control's event filter does not see.
        QObject::connect(list(), &QListWidget::itemDoubleClicked, g, [g, &lb](QListWidgetItem*) {
            if (g->UserActs()) lb.DblClick();
        });
    }

private:
    QListWidget* list() const { return static_cast<QListWidget*>(widget_); }
    void Apply(ui::Prop p) override {
        QListWidget* l = list();
        if (p == ui::Prop::Items) {
            l->clear();
            for (const auto& item : lb_.items()) l->addItem(Q(item));
        }
        if (p == ui::Prop::Items || p == ui::Prop::Value) l->setCurrentRow(lb_.ListIndex());
        if (p == ui::Prop::Appearance) SetColors(l, lb_.BackColor(), lb_.ForeColor(), true, true);
    }

    ui::ListBox& lb_;
};

}  // namespace

std::unique_ptr<ControlView> MakeComboBoxView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<ComboBoxView>(static_cast<ui::ComboBox&>(c), parent, peer);
}

std::unique_ptr<ControlView> MakeListBoxView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<ListBoxView>(static_cast<ui::ListBox&>(c), parent, peer);
}

}  // namespace tmm::qt
