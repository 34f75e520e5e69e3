// The Qt view of the UI layer's grid control, made from the table of views (qt_control_views.cpp).

#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <memory>

#include "qt/qt_control_views.h"
#include "qt/qt_form_peer.h"
#include "qt/qt_support.h"
#include "ui/flex_grid.h"

namespace tmm::qt {

namespace {

// Maps each of the grid's nine alignment constants to the matching Qt flags. Any other value
// aligns by content: numeric-looking text goes right and other text goes left, both vertically
// centred.
Qt::Alignment ToQtAlignment(int a, bool numeric) {
    switch (a) {
        case ui::flexAlignLeftTop:
            return Qt::AlignLeft | Qt::AlignTop;
        case ui::flexAlignLeftCenter:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case ui::flexAlignLeftBottom:
            return Qt::AlignLeft | Qt::AlignBottom;
        case ui::flexAlignCenterTop:
            return Qt::AlignHCenter | Qt::AlignTop;
        case ui::flexAlignCenterCenter:
            return Qt::AlignCenter;
        case ui::flexAlignCenterBottom:
            return Qt::AlignHCenter | Qt::AlignBottom;
        case ui::flexAlignRightTop:
            return Qt::AlignRight | Qt::AlignTop;
        case ui::flexAlignRightCenter:
            return Qt::AlignRight | Qt::AlignVCenter;
        case ui::flexAlignRightBottom:
            return Qt::AlignRight | Qt::AlignBottom;
        default:
            return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}

// True only when the text has at least one digit and nothing besides digits, '.', ',', '-', '+',
// spaces and 'E'. So "1,234.5" and "2E-3" count as numeric, while "-" and "" do not, having no
// digit.
bool LooksNumeric(const std::string& s) {
    bool digit = false;
    for (char ch : s) {
        if (ch >= '0' && ch <= '9') {
            digit = true;
        } else if (ch != '.' && ch != ',' && ch != '-' && ch != '+' && ch != ' ' && ch != 'E') {
            return false;
        }
    }
    return digit;
}

// Solver runs rewrite every cell of a grid, hundreds of times in a catalogue search, mostly while
// the window is hidden: the widget is brought up to date once, when the program next idles,
// instead of once per cell.
class FlexGridView final : public ControlView {
public:
    // The table is read-only and shows no headers or selection. Rows default to 240 twips high. A
    // minimum section size of 1 lets very narrow rows and columns keep their size. The closing
    // Refresh fills the table at once instead of waiting for idle time.
    FlexGridView(ui::FlexGrid& g, QWidget* parent, QtFormPeer& peer) : grid_(g), peer_(peer) {
        table_ = new QTableWidget(parent);
        table_->horizontalHeader()->hide();
        table_->verticalHeader()->hide();
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSelectionMode(QAbstractItemView::NoSelection);
        table_->setWordWrap(false);
        table_->setTextElideMode(Qt::ElideNone);  // a cell too narrow for its text cuts it off
        table_->verticalHeader()->setDefaultSectionSize(Px(240));
        table_->verticalHeader()->setMinimumSectionSize(1);
        table_->horizontalHeader()->setMinimumSectionSize(1);
        peer.InstallInput(g, table_, false);
        Refresh();
    }

    // A single-shot refresh may still be queued after the view is gone. That callback holds its
    // own copy of this flag and checks it before touching the view.
    ~FlexGridView() override { *alive_ = false; }

    QWidget* widget() const override { return table_; }

    // table_ is a QPointer, so it becomes null once Qt has deleted the widget. A refresh is queued
    // only when the grid's revision differs from the one last shown.
    void Update(ui::Prop p) override {
        if (!table_) return;
        ApplyCommon(grid_, table_, p);
        if (grid_.Revision() != shown_) Schedule();
    }

private:
    // scheduled_ merges any number of changes into one zero-delay timer. The timer's context is
    // the table, so deleting the table cancels the timer.
    void Schedule() {
        if (scheduled_) return;
        scheduled_ = true;
        QTimer::singleShot(0, table_.data(), [this, alive = alive_] {
            if (!*alive || !table_) return;
            scheduled_ = false;
            Refresh();
        });
    }

    // shown_ is recorded before the loops run, and painting stays off until every cell is set.
    // Cells get items when first needed. A cell's text is replaced only when it differs, and cells
    // in the fixed rows or columns take the button-face colour.
    void Refresh() {
        shown_ = grid_.Revision();
        const int rows = grid_.Rows(), cols = grid_.Cols();
        table_->setUpdatesEnabled(false);
        table_->setRowCount(rows);
        table_->setColumnCount(cols);
        const QColor fixedBack = ToQColor(ui::SysButtonFace);
        const QColor back = ToQColor(grid_.BackColor());
        for (int c = 0; c < cols; ++c) {
            const int w = grid_.ColWidth(c);
            // A negative column width means the default of 960 twips.
            table_->setColumnWidth(c, Px(w < 0 ? 960 : w));
        }
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                QTableWidgetItem* item = table_->item(r, c);
                if (!item) {
                    item = new QTableWidgetItem;
                    table_->setItem(r, c, item);
                }
                const std::string& text = grid_.TextMatrix(r, c);
                const QString q = Q(text);
                if (item->text() != q) item->setText(q);
                const bool fixed = r < grid_.FixedRows() || c < grid_.FixedCols();
                item->setBackground(fixed ? fixedBack : back);
                item->setTextAlignment(ToQtAlignment(grid_.EffectiveAlignment(r, c), LooksNumeric(text)));
            }
        }
        // Clears the current cell so that no cell shows as current after a refresh.
        table_->setCurrentItem(nullptr);
        table_->setUpdatesEnabled(true);
    }

    ui::FlexGrid& grid_;
    QtFormPeer& peer_;
    QPointer<QTableWidget> table_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::uint64_t shown_ = 0;
    bool scheduled_ = false;
};

}  // namespace

std::unique_ptr<ControlView> MakeFlexGridView(ui::Control& c, QWidget* parent, QtFormPeer& peer) {
    return std::make_unique<FlexGridView>(static_cast<ui::FlexGrid&>(c), parent, peer);
}

}  // namespace tmm::qt
