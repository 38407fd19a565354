#pragma once
// A range of a worksheet in an .xlsx workbook file, read with minizip's unzip
// and expat: its values, number formats, looks, merged cells and sizes.
#include <optional>

#include "platform/text.h"
#include "xlsx/read/sheet_range.h"

// Reads the named sheet (else the first in the workbook's order), the area
// given or else the used range; an empty sheet gives an empty range. Nothing
// on success, else the reason (a missing or unreadable file, no zip file, no
// such worksheet, a missing or damaged part, broken XML and its line, more
// cells than a table holds); the range is then empty.
std::optional<Text> ReadWorkbookRange(const Text& fileName, const TSheetReadOptions& options, TSheetRange& range);
