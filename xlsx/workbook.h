#pragma once
// The table as an .xlsx workbook: one worksheet holding the table from a start
// cell, every cell formatted as text and holding its text as a string (so
// "007" and "1,234" stay as drawn), the merged cells, each cell's four edges
// in their border lines, horizontal alignment, vertical centring, wrapping
// where a text has a line break, and columns and rows fitted.
#include <optional>
#include <string_view>

#include "platform/text.h"
#include "table/model.h"

// A cell of a sheet, 0-based: A1 is row 0, column 0.
struct TSheetPosition {
    int row = 0;
    int column = 0;

    friend bool operator==(const TSheetPosition&, const TSheetPosition&) = default;
};

// The cell a name such as "C5" (or "c5") names; nothing when the text names no
// cell of a sheet (1,048,576 rows, columns A to XFD).
std::optional<TSheetPosition> ParseCellName(std::u16string_view name);

struct TWorkbookOptions {
    Text sheetName = u"表";
    TSheetPosition start;  // where the table's top-left cell goes
};

// Writes the file whole or not at all. Nothing on success, else the reason.
std::optional<Text> SaveWorkbook(const TTableModel& model, const Text& fileName,
                                 const TWorkbookOptions& options = {});
