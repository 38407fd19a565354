#pragma once
// Writing the recognised table into a worksheet: the cells of the table are
// formatted as text, filled, numeric ones right-aligned, and the sheet's
// columns and rows fitted.
#include <vector>

#include "platform/automation.h"
#include "table/model.h"

// A worksheet position, 1-based.
struct TSheetCell {
    int column = 1;
    int row = 1;
};

// The top-left cell of Excel's current selection.
TSheetCell SelectedCell(platform::TAutoObject& application);

// Formats the rows x columns block from start on as text; nothing when the
// block is empty.
void FormatAsText(platform::TAutoObject& worksheet, TSheetCell start, int rows, int columns);

// How far the transfer of a table got: the cells written so far, so that a
// second attempt after an error goes on where the first stopped.
struct TTransferProgress {
    std::vector<bool> written;  // by cell, row by row
};

// Writes every cell that receives text, row by row and column by column, from
// start on, and right-aligns the numeric ones; cells already written are
// passed over.
void WriteCells(platform::TAutoObject& worksheet, TSheetCell start, const TTableModel& table,
                TTransferProgress& progress);

// Fits the width of every column, then the height of every row.
void FitSheet(platform::TAutoObject& worksheet);

// The whole transfer of a table: from the top-left cell of the application's
// selection on, the block formatted as text, the cells written, the sheet
// fitted.
void TransferTable(const platform::Variant& application, const platform::Variant& worksheet,
                   const TTableModel& table, TTransferProgress& progress);
