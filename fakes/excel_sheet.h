#pragma once
// A worksheet of the in-memory spreadsheet program: it hands out ranges of
// its cells, rows and columns, its page setup and its workbook, and becomes
// the active sheet.
//   Range(a1 [, a1]), Cells([i | row, column]), Rows(n), Columns(n), PageSetup, Parent: get;
//   Activate(): method
#include <cstddef>

#include "fakes/excel_object.h"

namespace fakes {

// Sheet `sheet` (0-based) of the place's workbook.
platform::TAutoObjectPtr NewWorksheet(TPlace place, std::size_t sheet);

}  // namespace fakes
