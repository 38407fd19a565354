#pragma once
// Excel's XML Spreadsheet text of a range (the SpreadsheetML of Excel 2002,
// what Range.Value(11) gives), read with expat: the first worksheet's table
// with its styles (alignment, rotation, stacked text, borders, font size,
// number format), merged cells, column widths and row heights in points.
#include <optional>
#include <string_view>

#include "platform/text.h"
#include "xlsx/read/sheet_range.h"

// The table from its first cell (R1C1) to its expanded row and column
// counts, reported at origin (where the range stands in its sheet). Nothing
// on success, else the reason (broken XML and its line); the range is then
// empty.
std::optional<Text> ReadXmlSpreadsheet(std::u16string_view xml, TSheetPosition origin, TSheetRange& range);
