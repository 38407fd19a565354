#pragma once
// The texts of a block of a workbook or CSV file, as the update of a drawn
// table compares them with its cells: each cell's value as the file holds it
// (a number as written), a date as the sheet shows it.
#include <optional>

#include "common/cell_names.h"
#include "platform/text.h"
#include "table/text_update.h"

// Reads rows x columns cells from `start` of the file's first sheet (a CSV
// file by its name, else a workbook: ReadSheetFile). Nothing
// on success, else the reason; the texts are then empty.
std::optional<Text> ReadSheetTexts(const Text& fileName, TA1Cell start, int rows, int columns, TSheetTexts& texts);
