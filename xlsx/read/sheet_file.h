#pragma once
// A sheet read from a file of either kind: a CSV file by its extension
// ".csv" in any case, else an .xlsx workbook.
#include <optional>

#include "platform/text.h"
#include "xlsx/read/sheet_range.h"

// The range as ReadCsvRange or ReadWorkbookRange reads it: nothing on
// success, else the reason; the range is then empty.
std::optional<Text> ReadSheetFile(const Text& fileName, const TSheetReadOptions& options, TSheetRange& range);
