#pragma once
// A worksheet part read as a stream into a gatherer: its cells, merged
// cells, column widths and row heights, and its defaults.
#include <string>
#include <vector>

#include "xlsx/read/sheet_gatherer.h"
#include "xlsx/read/workbook_parts.h"
#include "xlsx/read/zip_package.h"

struct TWorksheetContext {
    const std::vector<Text>& sharedStrings;
    const TWorkbookStyles& styles;
    TDateSystem dateSystem;
};

// Cells are gathered that hold a value or have a style of their own. False, with the reason, when
// the part is missing, damaged or broken or holds more than a range may.
bool ReadWorksheet(TZipPackage& package, const std::string& part, const TWorksheetContext& context,
                   TSheetGatherer& gatherer, TSheetDefaults& defaults, Text& reason);
