#pragma once
// The table as an .xlsx workbook: one worksheet holding the table from a start
// cell, every cell formatted as text and holding its text as a string (so
// "007" and "1,234" stay as drawn), the merged cells, each cell's four edges
// in their border lines, horizontal alignment, vertical centring, wrapping
// where a text has a line break, font sizes, stacked characters and diagonals
// of the cells that have them, rows and columns in the drawing's proportions,
// and the table printed on one page wide.
#include <optional>
#include <ostream>

#include "common/cell_names.h"
#include "platform/text.h"
#include "table/model.h"

// The last cell of a workbook's sheet: 1,048,576 rows, columns A to XFD.
inline constexpr TA1Cell kLastSheetCell{1048576, 16384};

struct TWorkbookOptions {
    Text sheetName = u"表";
    TA1Cell start;  // where the table's top-left cell goes
};

// Writes the file whole or not at all. Nothing on success, else the reason.
std::optional<Text> SaveWorkbook(const TTableModel& model, const Text& fileName,
                                 const TWorkbookOptions& options = {});

// Writes the workbook's bytes to the stream, once it is whole. Nothing on
// success, else the reason.
std::optional<Text> PrintWorkbook(std::ostream& out, const TTableModel& model, const TWorkbookOptions& options = {});
