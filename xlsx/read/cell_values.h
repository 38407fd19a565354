#pragma once
// Cells as every reader of sheets makes them: the value as the source holds
// it, the text the sheet shows and the kind, in the look of the cell's style.
#include "platform/text.h"
#include "xlsx/read/number_format.h"
#include "xlsx/read/sheet_range.h"

// A cell style: how its cells look and show their numbers.
struct TCellStyle {
    TRangeCellLook look;
    Text numberFormat = u"General";
};

TRangeCell EmptyCell(const TCellStyle& style);
TRangeCell TextCell(Text text, const TCellStyle& style);
// A number as written ("12.5"), shown by the style's number format: a date
// where the format shows dates. A text cell when it holds no number.
TRangeCell NumberCell(Text written, const TCellStyle& style, TDateSystem system);
// An ISO 8601 date and time as written ("2024-03-05T00:00:00"), shown as
// yyyy/m/d; a text cell when it starts with no date.
TRangeCell DateCell(Text written, const TCellStyle& style);
TRangeCell BooleanCell(bool value, const TCellStyle& style);
TRangeCell ErrorCell(Text name, const TCellStyle& style);
