#pragma once
// The texts of a block of Excel's sheet read back from the selection's
// top-left cell: what the update of a drawn table compares with its cells.
#include "common/cell_names.h"
#include "platform/automation.h"
#include "table/text_update.h"

// The block of rows x columns from the top-left cell of Excel's selection,
// its values read as one array (a merged cell holds its value in its top-left
// cell); a value that is not a text (a number typed over the text format, a
// date, TRUE) is read as Excel shows it, cell by cell. `start` takes the
// selection's top-left cell.
TSheetTexts ReadSelectionTexts(const platform::Variant& application, int rows, int columns, TA1Cell& start);
