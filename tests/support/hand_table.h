#pragma once
// Table models built by hand, for the tests of what writes them out.
#include <cstddef>

#include "platform/text.h"
#include "table/model.h"

namespace test_support {

// rows x columns cells without text, merges or drawn edges.
inline TTableModel EmptyTable(int rows, int columns) {
    TTableModel model;
    for (int i = 0; i <= rows; ++i) model.rowLines.push_back(100.0 * (rows - i));
    for (int i = 0; i <= columns; ++i) model.columnLines.push_back(100.0 * i);
    model.cells.resize(static_cast<std::size_t>(rows) * columns);
    model.horizontalBorders.resize(static_cast<std::size_t>(rows + 1) * columns);
    model.verticalBorders.resize(static_cast<std::size_t>(rows) * (columns + 1));
    return model;
}

inline void SetText(TTableModel& model, int row, int column, const Text& text, THorizontalAlign align = THorizontalAlign::Left) {
    model.cells[static_cast<std::size_t>(row) * model.Columns() + column] = {text, align, align == THorizontalAlign::Right};
}

// The four edges of one cell: top, bottom, left, right.
inline void SetEdges(TTableModel& model, int row, int column, TBorder top, TBorder bottom, TBorder left,
                     TBorder right) {
    const auto columns = static_cast<std::size_t>(model.Columns());
    model.horizontalBorders[row * columns + column] = top;
    model.horizontalBorders[(row + 1) * columns + column] = bottom;
    model.verticalBorders[row * (columns + 1) + column] = left;
    model.verticalBorders[row * (columns + 1) + column + 1] = right;
}

inline void DrawBox(TTableModel& model, int row, int column, TBorder border) {
    SetEdges(model, row, column, border, border, border, border);
}

}  // namespace test_support
