#pragma once
// A border of a range of the in-memory spreadsheet program: the edges of one
// side of the block (or those between its columns or rows), or the diagonal
// lines of its cells, whose line style and weight it reads and sets.
//   LineStyle, Weight: get, put
#include <cstddef>
#include <cstdint>

#include "fakes/excel_object.h"

namespace fakes {

// Border `index` of `block` on sheet `sheet` (0-based) of the place's
// workbook: a diagonal, an edge or the inside edges (xlDiagonalDown to
// xlInsideHorizontal); EOleError for any other. A diagonal of a merged cell
// is set on each of its cells and drawn across the whole of it.
platform::TAutoObjectPtr NewBorder(TPlace place, std::size_t sheet, TCellBlock block, std::int32_t index);

}  // namespace fakes
