#pragma once
// How a worksheet of the in-memory spreadsheet program prints: its print
// area, orientation and scaling, which it reads and sets.
//   PrintArea, Orientation, Zoom, FitToPagesWide, FitToPagesTall, CenterHorizontally: get, put
#include <cstddef>

#include "fakes/excel_object.h"

namespace fakes {

// The page setup of sheet `sheet` (0-based) of the place's workbook.
platform::TAutoObjectPtr NewPageSetup(TPlace place, std::size_t sheet);

}  // namespace fakes
