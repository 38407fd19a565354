#include "xlsx/read/sheet_texts.h"

#include "xlsx/read/sheet_file.h"

namespace {

// A date typed in the sheet comes back as the user sees it, not as its serial number.
Text TextOf(const TRangeCell& cell) { return cell.kind == TCellKind::Date ? cell.shown : cell.value; }

}  // namespace

std::optional<Text> ReadSheetTexts(const Text& fileName, TA1Cell start, int rows, int columns, TSheetTexts& texts) {
    texts = {};
    TSheetReadOptions options;
    options.area = TCellArea{start.row - 1, start.column - 1, start.row - 2 + rows, start.column - 2 + columns};
    TSheetRange range;
    if (std::optional<Text> reason = ReadSheetFile(fileName, options, range)) return reason;
    texts.rows = rows;
    texts.columns = columns;
    texts.values.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int row = 0; row < rows && row < range.rows; ++row)
        for (int column = 0; column < columns && column < range.columns; ++column)
            texts.values[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)] =
                TextOf(range.Cell(row, column));
    return std::nullopt;
}
