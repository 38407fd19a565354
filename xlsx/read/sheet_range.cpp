#include "xlsx/read/sheet_range.h"

#include <algorithm>

#include "common/cell_names.h"

std::optional<TSheetPosition> ParseCellName(std::u16string_view name) {
    const std::optional<TA1Cell> cell = ParseA1Cell(name, kLastSheetCell);
    if (!cell) return std::nullopt;
    return TSheetPosition{cell->row - 1, cell->column - 1};
}

std::optional<TCellArea> ParseAreaName(std::u16string_view name) {
    const std::size_t colon = name.find(u':');
    const std::optional<TSheetPosition> first = ParseCellName(name.substr(0, colon));
    const std::optional<TSheetPosition> last =
        colon == std::u16string_view::npos ? first : ParseCellName(name.substr(colon + 1));
    if (!first || !last) return std::nullopt;
    return TCellArea{std::min(first->row, last->row), std::min(first->column, last->column),
                     std::max(first->row, last->row), std::max(first->column, last->column)};
}
