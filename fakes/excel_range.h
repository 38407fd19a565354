#pragma once
// A range of the in-memory spreadsheet program: a block of cells of one
// sheet, whose values, formats, alignments, orientation, fonts, borders and
// sizes of columns and rows it reads and sets, which it merges, and whose
// whole columns or rows it fits.
//   Cells([i | row, column]), Column, Row, EntireColumn, EntireRow, Worksheet, Borders(index), Font,
//   Width, Text: get;
//   Value([type]), NumberFormatLocal, HorizontalAlignment, VerticalAlignment, WrapText, Orientation,
//   ColumnWidth, RowHeight: get, put;
//   AutoFit(), Merge([across]): method
#include <cstddef>
#include <optional>

#include "fakes/excel_object.h"

namespace fakes {

// The range of `block` on sheet `sheet` (0-based) of the place's workbook.
// `whole`: the block is whole columns or whole rows, which AutoFit fits.
platform::TAutoObjectPtr NewRange(TPlace place, std::size_t sheet, TCellBlock block,
                                  std::optional<TFitKind> whole = std::nullopt);

// Cells() is the block itself; Cells(i) counts row by row from the top-left
// cell, going on below the block; Cells(row, column) counts from the top-left cell.
TCellBlock ItemOf(const TCellBlock& block, const platform::TArguments& arguments);

}  // namespace fakes
