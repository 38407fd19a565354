#pragma once
// A block of a sheet of the in-memory spreadsheet program as Range.Value(11)
// gives it: XML Spreadsheet text (the SpreadsheetML of Excel 2002) of one
// worksheet whose table starts at the block's top-left cell (R1C1), with a
// style for each look its cells have: number format, alignment, wrapping,
// orientation, font size and borders (a merged area's style holds the
// area's outline, and only its first cell is written, as Excel does), the
// merged areas cut to the block, the columns' widths and the rows' heights
// in points.
#include "fakes/excel_state.h"
#include "platform/text.h"

namespace fakes {

Text XmlSpreadsheetOf(const TExcelApplication& application, const TExcelSheet& sheet, const TCellBlock& block);

}  // namespace fakes
