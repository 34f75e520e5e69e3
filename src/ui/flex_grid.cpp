/*
 * Keeps a grid of text cells in one row-major vector of cols_ cells per row, with column widths
 * and alignments beside it. Each setter checks its arguments, raising run-time errors on bad ones,
 * and only a real change bumps revision_ and tells the backend through Touch. Resize is the one
 * place that reshapes the storage. The row and column counts may never drop below the fixed
 * counts.
 */
#include "ui/flex_grid.h"

#include <algorithm>

#include "runtime/errors.h"

namespace tmm::ui {

FlexGrid::FlexGrid(Container where, std::string name)
    : Control(where, ControlKind::Custom, std::move(name)) {
    SetBackColor(SysWindowBackground);
    SetForeColor(SysWindowText);
    // cells_ is still empty here, so Resize takes the rebuilding branch.
    Resize(rows_, cols_);
}

// Row-major: in a grid of 3 columns, cell (2, 1) sits at 2*3+1 = 7.
std::size_t FlexGrid::Index(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) rt::Raise(rt::err::SubscriptOutOfRange);
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
}

void FlexGrid::Resize(int rows, int cols) {
    // A new column count changes each row's stride, so the vector is rebuilt and the overlapping
    // cells are moved across. Going from 3 columns to 2, cell (1, 1) moves from slot 4 to slot 3.
    if (cols != cols_ || cells_.empty()) {
        std::vector<Cell> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
        // While cells_ is empty, nothing is read from it.
        const int keepRows = cells_.empty() ? 0 : std::min(rows, rows_);
        const int keepCols = std::min(cols, cols_);
        for (int r = 0; r < keepRows; ++r)
            for (int c = 0; c < keepCols; ++c)
                cells[static_cast<std::size_t>(r) * cols + c] =
                    std::move(cells_[static_cast<std::size_t>(r) * cols_ + c]);
        cells_ = std::move(cells);
    } else {
        // Same columns: rows are contiguous, so resizing keeps the cells that stay.
        cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    }
    // New columns get width -1 and general alignment; fewer columns drop the trailing entries.
    colWidths_.resize(static_cast<std::size_t>(cols), -1);
    colAlignments_.resize(static_cast<std::size_t>(cols), flexAlignGeneral);
    rows_ = rows;
    cols_ = cols;
}

void FlexGrid::Touch(Prop p) {
    ++revision_;
    Changed(p);
}

void FlexGrid::SetRows(int n) {
    // Equal counts return before Resize, so no notice goes out.
    if (n < 0 || n < fixedRows_) rt::Raise(rt::err::InvalidCall);
    if (n == rows_) return;
    Resize(n, cols_);
    Touch(Prop::Other);
}

void FlexGrid::SetCols(int n) {
    if (n < 0 || n < fixedCols_) rt::Raise(rt::err::InvalidCall);
    if (n == cols_) return;
    Resize(rows_, n);
    Touch(Prop::Other);
}

void FlexGrid::SetFixedRows(int n) {
    if (n < 0 || n > rows_) rt::Raise(rt::err::InvalidCall);
    // AssignChanged returns false when the value already matches, which skips Touch.
    if (!AssignChanged(fixedRows_, n)) return;
    Touch(Prop::Appearance);
}

void FlexGrid::SetFixedCols(int n) {
    if (n < 0 || n > cols_) rt::Raise(rt::err::InvalidCall);
    if (!AssignChanged(fixedCols_, n)) return;
    Touch(Prop::Appearance);
}

int FlexGrid::ColWidth(int col) const {
    if (col < 0 || col >= cols_) rt::Raise(rt::err::SubscriptOutOfRange);
    return colWidths_[static_cast<std::size_t>(col)];
}

void FlexGrid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= cols_) rt::Raise(rt::err::SubscriptOutOfRange);
    int& w = colWidths_[static_cast<std::size_t>(col)];
    if (w == twips) return;
    w = twips;
    Touch(Prop::Geometry);
}

int FlexGrid::ColAlignment(int col) const {
    if (col < 0 || col >= cols_) rt::Raise(rt::err::SubscriptOutOfRange);
    return colAlignments_[static_cast<std::size_t>(col)];
}

void FlexGrid::SetColAlignment(int col, int alignment) {
    if (col < 0 || col >= cols_) rt::Raise(rt::err::SubscriptOutOfRange);
    if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral) rt::Raise(rt::err::InvalidCall);
    int& a = colAlignments_[static_cast<std::size_t>(col)];
    if (a == alignment) return;
    a = alignment;
    Touch(Prop::Appearance);
}

int FlexGrid::CellAlignment(int row, int col) const {
    return cells_[Index(row, col)].alignment;
}

void FlexGrid::SetCellAlignment(int row, int col, int alignment) {
    // -1 is allowed here, unlike for a column: it leaves the cell to its column's alignment.
    if (alignment < -1 || alignment > flexAlignGeneral) rt::Raise(rt::err::InvalidCall);
    int& a = cells_[Index(row, col)].alignment;
    if (a == alignment) return;
    a = alignment;
    Touch(Prop::Appearance);
}

// An own alignment of 0 or more wins; -1 falls back to the column. CellAlignment checks both
// indexes first, so the column lookup stays in range.
int FlexGrid::EffectiveAlignment(int row, int col) const {
    const int own = CellAlignment(row, col);
    return own >= 0 ? own : colAlignments_[static_cast<std::size_t>(col)];
}

const std::string& FlexGrid::TextMatrix(int row, int col) const {
    return cells_[Index(row, col)].text;
}

void FlexGrid::SetTextMatrix(int row, int col, std::string_view text) {
    std::string& t = cells_[Index(row, col)].text;
    // Writing the same text returns early, so revision_ stays and the backend hears nothing.
    if (t == text) return;
    t.assign(text);
    Touch(Prop::Text);
}

}  // namespace tmm::ui
