#include "excel/transfer.h"

#include <cstdint>

#include "common/MyFunc.h"

using platform::TAutoObject;

namespace {

// Excel's right alignment, as the 16-bit integer Excel declares it.
constexpr std::int16_t kAlignRight = -4152;

Text CellName(int column, int row) { return ColumnName(column) + IntToText(row); }

platform::Variant Cell(TAutoObject& worksheet, int row, int column) {
    return worksheet.Get(u"Cells", {row, column});
}

// Right alignment is a nicety: a cell that refuses it keeps its value.
void AlignRight(TAutoObject& worksheet, int row, int column) {
    try {
        Cell(worksheet, row, column).Put(u"HorizontalAlignment", kAlignRight);
    } catch (const platform::EOleError&) {
    }
}

}  // namespace

TSheetCell SelectedCell(TAutoObject& application) {
    const platform::Variant selection = application.Get(u"Selection");
    TSheetCell cell;
    cell.column = selection.Get(u"Cells", {1}).Get(u"Column").ToInt();
    cell.row = selection.Get(u"Cells", {1}).Get(u"Row").ToInt();
    return cell;
}

void FormatAsText(TAutoObject& worksheet, TSheetCell start, int rows, int columns) {
    if (rows < 1 || columns < 1) return;
    const Text first = CellName(start.column, start.row);
    const Text last = CellName(start.column + columns - 1, start.row + rows - 1);
    worksheet.Get(u"Range", {first, last}).Put(u"NumberFormatLocal", u"@");
}

void WriteCells(TAutoObject& worksheet, TSheetCell start, const std::vector<std::vector<TTableCell>>& cells,
                std::vector<TMojiMoji>& mm) {
    for (std::size_t r = 0; r < cells.size(); ++r) {
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            const TTableCell& cell = cells[r][c];
            if (cell.entries.empty()) continue;
            const int row = start.row + static_cast<int>(r);
            const int column = start.column + static_cast<int>(c);
            Cell(worksheet, row, column).Put(u"Value", cell.m);
            if (cell.right) AlignRight(worksheet, row, column);
            for (int k : cell.entries) mm[k].f = false;
        }
    }
}

void FitSheet(TAutoObject& worksheet) {
    worksheet.Get(u"Rows", {1}).Get(u"EntireColumn").Call(u"AutoFit");
    worksheet.Get(u"Columns", {1}).Get(u"EntireRow").Call(u"AutoFit");
}

void TransferTable(const platform::Variant& application, const platform::Variant& worksheet, int lhn, int lvn,
                   int mn, std::vector<TMojiMoji>& mm) {
    const TSheetCell start = SelectedCell(application.AsObject());
    FormatAsText(worksheet.AsObject(), start, lhn - 1, lvn - 1);
    WriteCells(worksheet.AsObject(), start, TableCells(lhn, lvn, mn, mm), mm);
    FitSheet(worksheet.AsObject());
}
