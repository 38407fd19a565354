#include "xlsx/read/sheet_range.h"

#include <algorithm>

std::optional<TCellArea> ParseAreaName(std::u16string_view name) {
    const std::size_t colon = name.find(u':');
    const std::optional<TSheetPosition> first = ParseCellName(name.substr(0, colon));
    const std::optional<TSheetPosition> last =
        colon == std::u16string_view::npos ? first : ParseCellName(name.substr(colon + 1));
    if (!first || !last) return std::nullopt;
    return TCellArea{std::min(first->row, last->row), std::min(first->column, last->column),
                     std::max(first->row, last->row), std::max(first->column, last->column)};
}
