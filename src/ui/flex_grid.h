#pragma once
// A grid of text cells: fixed header rows at the top and fixed columns at the left, column widths
// in twips, an alignment per column and, where set, per cell. Only code writes the cells; the
// grid is a display (it takes the focus for scrolling only).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls.h"

namespace tmm::ui {

// Cell and column alignments, as the grid numbers them.
inline constexpr int flexAlignLeftTop = 0;
inline constexpr int flexAlignLeftCenter = 1;
inline constexpr int flexAlignLeftBottom = 2;
inline constexpr int flexAlignCenterTop = 3;
inline constexpr int flexAlignCenterCenter = 4;
inline constexpr int flexAlignCenterBottom = 5;
inline constexpr int flexAlignRightTop = 6;
inline constexpr int flexAlignRightCenter = 7;
inline constexpr int flexAlignRightBottom = 8;
// Text left and centred vertically, numbers right: the grid's default.
inline constexpr int flexAlignGeneral = 9;

class FlexGrid : public Control {
public:
    FlexGrid(Container where, std::string name);

    // Row and column counts. Growing adds empty cells; shrinking drops the cells beyond. Fewer
    // rows or columns than the fixed ones, or a negative count, raise run-time error 5.
    int Rows() const { return rows_; }
    void SetRows(int n);
    int Cols() const { return cols_; }
    void SetCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);

    // Width of a column in twips; -1 is the default width.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);
    // A cell's own alignment, or -1 when it follows its column.
    int CellAlignment(int row, int col) const;
    void SetCellAlignment(int row, int col, int alignment);
    // The alignment a cell is drawn with (its own, else its column's).
    int EffectiveAlignment(int row, int col) const;

    // A cell's text. A row or column outside the grid raises run-time error 9.
    const std::string& TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, std::string_view text);

    // Grows on every change of cells, layout or counts: lets a backend redraw once for a batch
    // of changes instead of once per cell.
    std::uint64_t Revision() const { return revision_; }

    bool CanTakeFocus() const override { return true; }

private:
    struct Cell {
        std::string text;
        int alignment = -1;
    };
    std::size_t Index(int row, int col) const;
    void Resize(int rows, int cols);
    void Touch(Prop p);

    int rows_ = 2;
    int cols_ = 2;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    std::vector<Cell> cells_;
    std::vector<int> colWidths_;
    std::vector<int> colAlignments_;
    std::uint64_t revision_ = 0;
};

}  // namespace tmm::ui
