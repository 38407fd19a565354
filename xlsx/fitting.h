#pragma once
// Column widths and row heights as a spreadsheet's fitting makes them, for a
// workbook file, which cannot fit itself when it is opened. Like that fitting,
// a merged cell widens no column when it spans several columns, and heightens
// no row when it spans several rows.
#include <optional>
#include <string_view>
#include <vector>

#include "table/model.h"

// A line's width in half-width characters: a full-width character counts two.
int DisplayWidth(std::u16string_view line);

// The width of every column of the table in characters of the sheet's default
// font: its widest line with a little room; nothing for a column without text.
std::vector<std::optional<double>> ColumnWidths(const TTableModel& model);

// The height of every row of the table in points: its most lines.
std::vector<double> RowHeights(const TTableModel& model);
