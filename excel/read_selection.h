#pragma once
// Reading back from Excel's selection: the texts of a block, which the update
// of a drawn table compares with its cells; and the whole range as the sheet
// shows it, which is drawn as a new table. Cells holding a number or a date
// are read as Excel displays them, one call a cell.
#include <optional>

#include "common/cell_names.h"
#include "platform/automation.h"
#include "platform/text.h"
#include "table/text_update.h"
#include "xlsx/read/sheet_range.h"

// The block of rows x columns from the top-left cell of Excel's selection,
// its values read as one array (a merged cell holds its value in its top-left
// cell); a value that is not a text (a number typed over the text format, a
// date, TRUE) is read as Excel shows it, cell by cell. `start` takes the
// selection's top-left cell.
TSheetTexts ReadSelectionTexts(const platform::Variant& application, int rows, int columns, TA1Cell& start);

// The selection of Excel's application with its merged cells, borders,
// alignment, orientation, fonts, column widths and row heights, from one call
// for its XML Spreadsheet text. Nothing on success, else the reason its text
// could not be read (the range is then empty); automation errors pass on.
std::optional<Text> ReadSelection(const platform::Variant& application, TSheetRange& range);
