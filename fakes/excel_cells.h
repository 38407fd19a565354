#pragma once
// What a block of cells does with one of a sheet's maps by cell (values,
// formats, alignments, edges): visit, set, clear and read what the block's
// cells share. A walk visits only the entries held inside the block, so that
// a large block of few entries is quick.
#include <cstdint>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

#include "fakes/excel_state.h"
#include "platform/automation.h"

namespace fakes {

inline constexpr char16_t kTooManyCells[] = u"Too many cells for the in-memory sheet";
// Setting (or reading as an array) touches every cell of a block: a table of
// any size fits, a whole column is there to be fitted, not filled.
inline constexpr std::int64_t kMostCellsTouched = kSheetRows / 2;

// EOleError when the block has more cells than may be touched one by one.
inline void RequireFewCells(const TCellBlock& block) {
    if (block.Count() > kMostCellsTouched) throw platform::EOleError(kTooManyCells);
}

// Calls visit(cell, value) for each entry of `cells` inside the block, row by row.
template <class TMap, class TVisit>
void ForEachIn(TMap& cells, const TCellBlock& block, TVisit visit) {
    if (block.Count() <= 0) return;
    auto at = cells.lower_bound(block.first);
    while (at != cells.end() && at->first.row <= block.last.row) {
        const TCellPos cell = at->first;
        if (cell.column < block.first.column) {
            at = cells.lower_bound({cell.row, block.first.column});
        } else if (cell.column > block.last.column) {
            at = cells.lower_bound({cell.row + 1, block.first.column});
        } else {
            visit(cell, at->second);
            ++at;
        }
    }
}

// The cells of the block that hold an entry.
template <class T>
std::vector<TCellPos> HeldIn(const std::map<TCellPos, T>& cells, const TCellBlock& block) {
    std::vector<TCellPos> held;
    ForEachIn(cells, block, [&](TCellPos cell, const T&) { held.push_back(cell); });
    return held;
}

// Takes every entry of the block out.
template <class T>
void ClearIn(std::map<TCellPos, T>& cells, const TCellBlock& block) {
    for (const TCellPos cell : HeldIn(cells, block)) cells.erase(cell);
}

// Calls change(entry) for every cell of the block, making the entries missing.
template <class T, class TChange>
void ChangeEach(std::map<TCellPos, T>& cells, const TCellBlock& block, TChange change) {
    RequireFewCells(block);
    for (std::int32_t row = block.first.row; row <= block.last.row; ++row)
        for (std::int32_t column = block.first.column; column <= block.last.column; ++column)
            change(cells[{row, column}]);
}

// Every cell of the block gets the value; none clears them.
template <class T>
void Fill(std::map<TCellPos, T>& cells, const TCellBlock& block, const std::optional<T>& value) {
    if (!value) {
        RequireFewCells(block);
        ClearIn(cells, block);
        return;
    }
    ChangeEach(cells, block, [&](T& entry) { entry = *value; });
}

// What all cells of the block hold, as read through `part` (a cell not in the
// map holds `absent`); empty when they differ.
template <class T, class TPart, class TValue = std::decay_t<std::invoke_result_t<TPart, const T&>>>
platform::Variant Shared(const std::map<TCellPos, T>& cells, const TCellBlock& block, const TValue& absent,
                         TPart part) {
    std::optional<TValue> common;
    bool differ = false;
    std::int64_t held = 0;
    ForEachIn(cells, block, [&](TCellPos, const T& entry) {
        differ = differ || (common && !(*common == part(entry)));
        common = part(entry);
        ++held;
    });
    if (differ) return platform::Variant();
    if (!common) return platform::Variant(absent);
    if (held < block.Count() && !(*common == absent)) return platform::Variant();
    return platform::Variant(*common);
}

template <class T>
platform::Variant Shared(const std::map<TCellPos, T>& cells, const TCellBlock& block, const T& absent) {
    return Shared(cells, block, absent, [](const T& entry) -> const T& { return entry; });
}

}  // namespace fakes
