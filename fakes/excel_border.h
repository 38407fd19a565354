#pragma once
// A border of a range of the in-memory spreadsheet program: the edges of one
// side of the block (or those between its columns or rows), whose line style
// and weight it reads and sets.
//   LineStyle, Weight: get, put
#include <cstddef>
#include <cstdint>

#include "fakes/excel_object.h"

namespace fakes {

// Border `index` of `block` on sheet `sheet` (0-based) of the place's
// workbook: 7 left, 8 top, 9 bottom, 10 right, 11 inside vertical, 12 inside
// horizontal; EOleError for any other.
platform::TAutoObjectPtr NewBorder(TPlace place, std::size_t sheet, TCellBlock block, std::int32_t index);

}  // namespace fakes
