#pragma once
// The recognised table as it lands in the sheet: the text of every cell and
// whether the cell is right-aligned.
#include <vector>

#include "platform/text.h"
#include "table/grid.h"

struct TTableCell {
    Text m;                    // the texts placed in the cell, joined in store order; empty when none
    bool right = false;        // numeric: written right-aligned
    std::vector<int> entries;  // the indices in mm of the texts joined here
};

// Rows from the top (lhn - 1 of them), each with its cells from the left
// (lvn - 1). Only pending texts among the first mn of mm count; several in
// one cell are joined without a separator, and the joined text decides the
// alignment.
std::vector<std::vector<TTableCell>> TableCells(int lhn, int lvn, int mn, const std::vector<TMojiMoji>& mm);

inline std::vector<std::vector<TTableCell>> TableCells(const TTableGrid& grid) {
    return TableCells(grid.lhn, grid.lvn, grid.mn, grid.mm);
}

// A text is numeric when its digits and number signs, half or full width, are
// all there is to it apart from blanks and control characters at either end
// ("1,234", " -5.5", "123" in full width; not "12 34" nor a number followed by
// its unit). A blank text passes too, but a cell without text is never
// right-aligned.
bool IsNumericText(const Text& s);
