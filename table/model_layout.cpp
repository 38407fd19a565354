// What the outputs ask of the table model: the areas of merged cells, the
// edges inside them, and which cells wrap.
#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "table/model.h"

namespace {

// Merged cells in order of their top-left cells.
bool CornerBefore(const TCellArea& a, const TCellArea& b) { return std::tie(a.top, a.left) < std::tie(b.top, b.left); }

}  // namespace

TTableModel TTableModel::Empty(std::vector<double> rowLines, std::vector<double> columnLines) {
    TTableModel model;
    if (rowLines.size() < 2 || columnLines.size() < 2) return model;  // no cells: no lines either
    model.rowLines = std::move(rowLines);
    model.columnLines = std::move(columnLines);
    const auto rows = static_cast<std::size_t>(model.Rows());
    const auto columns = static_cast<std::size_t>(model.Columns());
    model.rowHeights.assign(rows, 0.0);
    model.columnWidths.assign(columns, 0.0);
    model.cells.resize(rows * columns);
    model.horizontalBorders.resize((rows + 1) * columns);
    model.verticalBorders.resize(rows * (columns + 1));
    return model;
}

void TTableModel::Merge(const TCellArea& area) {
    const bool inside = area.top >= 0 && area.left >= 0 && area.top <= area.bottom && area.left <= area.right &&
                        area.bottom < Rows() && area.right < Columns();
    if (!inside || (area.top == area.bottom && area.left == area.right))
        throw std::invalid_argument("a merged cell lies inside the table and covers two cells or more");
    for (int row = area.top; row <= area.bottom; ++row)
        for (int column = area.left; column <= area.right; ++column)
            if (OwnerOf(row, column) != kAlone) throw std::invalid_argument("merged cells do not overlap");
    if (ownerOf_.empty()) ownerOf_.assign(cells.size(), kAlone);
    const auto owner = static_cast<std::uint32_t>(CellIndex(area.top, area.left));
    for (int row = area.top; row <= area.bottom; ++row)
        for (int column = area.left; column <= area.right; ++column) {
            ownerOf_[CellIndex(row, column)] = owner;
            if (row > area.top) HorizontalBorder(row, column) = {};
            if (column > area.left) VerticalBorder(row, column) = {};
        }
    merges_.insert(std::upper_bound(merges_.begin(), merges_.end(), area, CornerBefore), area);
}

std::uint32_t TTableModel::OwnerOf(int row, int column) const {
    return ownerOf_.empty() ? kAlone : ownerOf_[CellIndex(row, column)];
}

TCellArea TTableModel::AreaOf(int row, int column) const {
    const std::uint32_t owner = OwnerOf(row, column);
    if (owner == kAlone) return {row, column, row, column};
    const TCellArea corner{static_cast<int>(owner / Columns()), static_cast<int>(owner % Columns()), 0, 0};
    return *std::lower_bound(merges_.begin(), merges_.end(), corner, CornerBefore);
}

bool TTableModel::StartsArea(int row, int column) const {
    const std::uint32_t owner = OwnerOf(row, column);
    return owner == kAlone || owner == CellIndex(row, column);
}

bool TTableModel::HorizontalEdgeInside(int line, int column) const {
    if (line <= 0 || line >= Rows()) return false;
    const std::uint32_t owner = OwnerOf(line, column);
    return owner != kAlone && owner == OwnerOf(line - 1, column);
}

bool TTableModel::VerticalEdgeInside(int row, int line) const {
    if (line <= 0 || line >= Columns()) return false;
    const std::uint32_t owner = OwnerOf(row, line);
    return owner != kAlone && owner == OwnerOf(row, line - 1);
}

bool TTableModel::Wraps(int row, int column) const { return Cell(row, column).text.find(u'\n') != Text::npos; }
