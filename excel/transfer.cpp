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

void WriteCells(TAutoObject& worksheet, TSheetCell start, const TTableModel& table, TTransferProgress& progress) {
    progress.written.resize(table.cells.size(), false);
    for (int r = 0; r < table.Rows(); ++r) {
        for (int c = 0; c < table.Columns(); ++c) {
            const TModelCell& cell = table.Cell(r, c);
            const std::size_t index = static_cast<std::size_t>(r) * table.Columns() + c;
            if (cell.text.empty() || progress.written[index]) continue;
            const int row = start.row + r;
            const int column = start.column + c;
            Cell(worksheet, row, column).Put(u"Value", cell.text);
            if (cell.numeric) AlignRight(worksheet, row, column);
            progress.written[index] = true;
        }
    }
}

void FitSheet(TAutoObject& worksheet) {
    worksheet.Get(u"Rows", {1}).Get(u"EntireColumn").Call(u"AutoFit");
    worksheet.Get(u"Columns", {1}).Get(u"EntireRow").Call(u"AutoFit");
}

void TransferTable(const platform::Variant& application, const platform::Variant& worksheet,
                   const TTableModel& table, TTransferProgress& progress) {
    const TSheetCell start = SelectedCell(application.AsObject());
    FormatAsText(worksheet.AsObject(), start, table.Rows(), table.Columns());
    WriteCells(worksheet.AsObject(), start, table, progress);
    FitSheet(worksheet.AsObject());
}
