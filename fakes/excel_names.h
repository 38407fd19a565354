#pragma once
// The names the in-memory spreadsheet program reads: member names, which
// match in any case as dispatch names do, and cells in A1 notation.
#include <optional>
#include <string_view>

#include "fakes/excel_state.h"

namespace fakes {

// Member names match in any case, as dispatch names do.
bool SameMemberName(std::u16string_view a, std::u16string_view b);

// Cells in A1 notation: "C5", "$C$5", "B2:D4" (letters in any case, corners
// in any order); nothing for a malformed name or one off the sheet.
std::optional<TCellBlock> ParseCells(std::u16string_view a1);

}  // namespace fakes
