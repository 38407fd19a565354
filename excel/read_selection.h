#pragma once
// Reading back the range the user selected in Excel, as the sheet shows it:
// one call gives its XML Spreadsheet text (merged cells, borders, alignment,
// orientation, fonts, column widths and row heights), and each cell holding
// a number or a date gives the text Excel displays for it, one call a cell.
#include <optional>

#include "platform/automation.h"
#include "platform/text.h"
#include "xlsx/read/sheet_range.h"

// The selection of Excel's application. Nothing on success, else the reason
// its text could not be read (the range is then empty); automation errors
// pass on.
std::optional<Text> ReadSelection(const platform::Variant& application, TSheetRange& range);
