#pragma once
// Table models built by hand, for the tests of what writes them out.
#include <cstddef>
#include <vector>

#include "platform/text.h"
#include "table/model.h"

namespace test_support {

// rows x columns cells without text, merges or drawn edges.
inline TTableModel EmptyTable(int rows, int columns) {
    std::vector<double> rowLines, columnLines;
    for (int i = 0; i <= rows; ++i) rowLines.push_back(100.0 * (rows - i));
    for (int i = 0; i <= columns; ++i) columnLines.push_back(100.0 * i);
    return TTableModel::Empty(std::move(rowLines), std::move(columnLines));
}

inline void SetText(TTableModel& model, int row, int column, const Text& text,
                    THorizontalAlign align = THorizontalAlign::Left) {
    TModelCell& cell = model.Cell(row, column);
    cell.text = text;
    cell.align = align;
    cell.numeric = align == THorizontalAlign::Right;
}

// The four edges of one cell: top, bottom, left, right.
inline void SetEdges(TTableModel& model, int row, int column, TBorder top, TBorder bottom, TBorder left,
                     TBorder right) {
    model.HorizontalBorder(row, column) = top;
    model.HorizontalBorder(row + 1, column) = bottom;
    model.VerticalBorder(row, column) = left;
    model.VerticalBorder(row, column + 1) = right;
}

inline void DrawBox(TTableModel& model, int row, int column, TBorder border) {
    SetEdges(model, row, column, border, border, border, border);
}

}  // namespace test_support
