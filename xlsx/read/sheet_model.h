#pragma once
// A sheet's range as the table model the drawing takes: the cells as the sheet
// shows them, merged cells, borders and diagonals, alignment, vertical text,
// and sizes on paper by the same scale the sheet's proportions use the other
// way: the sheet's body font stands for the written text kind's height.
#include "table/model.h"
#include "xlsx/read/sheet_range.h"

// The model of the range for texts `textMillimetres` high on paper. A range
// without sizes (CSV) gets thin borders on every cell, columns as wide as
// their longest line and rows as high as their lines need.
TTableModel ModelOfSheet(const TSheetRange& range, double textMillimetres);

// A column width as Excel stores it (characters of the standard font's
// digits, seven pixels each, padding included) in points.
double PointsOfCharacters(double characters);
