#pragma once
// The font of a range of the in-memory spreadsheet program: the size of its
// cells' characters, which it reads and sets.
//   Size: get, put
#include <cstddef>

#include "fakes/excel_object.h"

namespace fakes {

// The font of `block` on sheet `sheet` (0-based) of the place's workbook.
platform::TAutoObjectPtr NewFont(TPlace place, std::size_t sheet, TCellBlock block);

}  // namespace fakes
