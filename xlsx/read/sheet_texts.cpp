#include "xlsx/read/sheet_texts.h"

#include "xlsx/read/csv_reader.h"
#include "xlsx/read/workbook_reader.h"

namespace {

bool IsCsvExtension(std::u16string_view extension) {
    if (extension.size() != 4 || extension[0] != u'.') return false;
    const std::u16string_view wanted = u"csv";
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if ((extension[i + 1] | 0x20) != wanted[i]) return false;
    return true;
}

// A date typed in the sheet comes back as the user sees it, not as its serial number.
Text TextOf(const TRangeCell& cell) { return cell.kind == TCellKind::Date ? cell.shown : cell.value; }

}  // namespace

bool IsCsvFileName(const Text& fileName) {
    return fileName.size() >= 4 && IsCsvExtension(std::u16string_view(fileName).substr(fileName.size() - 4));
}

std::optional<Text> ReadSheetTexts(const Text& fileName, TA1Cell start, int rows, int columns, TSheetTexts& texts) {
    texts = {};
    TSheetReadOptions options;
    options.area = TCellArea{start.row - 1, start.column - 1, start.row - 2 + rows, start.column - 2 + columns};
    TSheetRange range;
    const std::optional<Text> reason = IsCsvFileName(fileName) ? ReadCsvRange(fileName, options, range)
                                                               : ReadWorkbookRange(fileName, options, range);
    if (reason) return reason;
    texts.rows = rows;
    texts.columns = columns;
    texts.values.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int row = 0; row < rows && row < range.rows; ++row)
        for (int column = 0; column < columns && column < range.columns; ++column)
            texts.values[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)] =
                TextOf(range.Cell(row, column));
    return std::nullopt;
}
