// The cells as they land in the sheet: the one place that decides what a
// cell receives and how it is aligned.
#include "table/cells.h"

#include <algorithm>

#include "common/MyFunc.h"

namespace {

bool IsBlankOrControl(char16_t c) { return c <= u' '; }

// The text without blanks and control characters at either end.
Text Trimmed(const Text& s) {
    const auto first = std::find_if_not(s.begin(), s.end(), IsBlankOrControl);
    const auto last = std::find_if_not(s.rbegin(), s.rend(), IsBlankOrControl).base();
    return first < last ? Text(first, last) : Text();
}

}  // namespace

bool IsNumericText(const Text& s) { return NumericPart(s) == Trimmed(s); }

std::vector<std::vector<TTableCell>> TableCells(int lhn, int lvn, int mn, const std::vector<TMojiMoji>& mm) {
    const int rows = std::max(lhn - 1, 0);
    const int columns = std::max(lvn - 1, 0);
    const std::vector<TTableCell> emptyRow(static_cast<size_t>(columns));
    std::vector<std::vector<TTableCell>> cells(static_cast<size_t>(rows), emptyRow);
    const int placed = std::min(mn, static_cast<int>(mm.size()));
    for (int k = 0; k < placed; ++k) {
        const TMojiMoji& e = mm[k];
        if (!e.f || e.y < 0 || e.y >= rows || e.x < 0 || e.x >= columns) continue;
        TTableCell& cell = cells[e.y][e.x];
        cell.m += e.m;
        cell.entries.push_back(k);
    }
    for (auto& row : cells)
        for (TTableCell& cell : row) cell.right = !cell.m.empty() && IsNumericText(cell.m);
    return cells;
}
