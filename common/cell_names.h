#pragma once
// Cells of a sheet named in A1 notation: the column's letters, then the row's
// number ("C5" is row 5, column 3), each with an optional "$" before it.
#include <optional>
#include <string_view>

#include "platform/text.h"

// A cell by its 1-based row and column.
struct TA1Cell {
    int row = 1;
    int column = 1;

    friend bool operator==(const TA1Cell&, const TA1Cell&) = default;
};

// The cell a name such as "C5", "c5" or "$C$5" names in a sheet whose last
// cell is `last`; nothing for a malformed name or one past the last row or
// column.
std::optional<TA1Cell> ParseA1Cell(std::u16string_view name, TA1Cell last);

// The name of a cell: "C5".
Text A1CellName(TA1Cell cell);
