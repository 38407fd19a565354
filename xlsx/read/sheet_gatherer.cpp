#include "xlsx/read/sheet_gatherer.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "common/MyFunc.h"

namespace {

Text TooLarge() { return u"more than " + IntToText(static_cast<int>(kMostTableCells)) + u" cells to read"; }

// Keeps the item unless the list holds as many as a table has cells.
template <typename TItem>
bool Keep(std::vector<TItem>& items, TItem item, Text& reason) {
    if (static_cast<std::int64_t>(items.size()) >= kMostTableCells) {
        reason = TooLarge();
        return false;
    }
    items.push_back(std::move(item));
    return true;
}

std::int64_t CellCount(const TCellArea& area) {
    if (area.bottom < area.top || area.right < area.left) return 0;
    return std::int64_t{area.bottom - area.top + 1} * (area.right - area.left + 1);
}

bool Overlap(const TCellArea& a, const TCellArea& b) {
    return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right;
}

TCellArea Union(const TCellArea& a, const TCellArea& b) {
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

// The sizes of count lines from first on: the default, then each span in the
// order the source set them.
template <typename TSpans>
std::vector<double> Sizes(const TSpans& spans, int first, int count, double fallback) {
    std::vector<double> sizes(static_cast<std::size_t>(count), fallback);
    for (const auto& span : spans)
        for (int i = std::max(span.first, first); i <= std::min(span.last, first + count - 1); ++i)
            sizes[static_cast<std::size_t>(i - first)] = span.size;
    return sizes;
}

}  // namespace

TSheetGatherer::TSheetGatherer(std::optional<TCellArea> wanted) : wanted_(wanted) {}

bool TSheetGatherer::Wanted(const TCellArea& area) const { return !wanted_ || Overlap(*wanted_, area); }

bool TSheetGatherer::Wants(TSheetPosition position) const {
    return Wanted({position.row, position.column, position.row, position.column});
}

bool TSheetGatherer::AddCell(TSheetPosition position, TRangeCell cell, Text& reason) {
    return !Wants(position) ||
           Keep(cells_, std::pair(position, std::move(cell)), reason);
}

bool TSheetGatherer::SetColumnWidths(int first, int last, double width, Text& reason) {
    return (wanted_ && (last < wanted_->left || first > wanted_->right)) ||
           Keep(columnWidths_, TSpan{first, last, width}, reason);
}

bool TSheetGatherer::SetRowHeights(int first, int last, double height, Text& reason) {
    return (wanted_ && (last < wanted_->top || first > wanted_->bottom)) ||
           Keep(rowHeights_, TSpan{first, last, height}, reason);
}

bool TSheetGatherer::AddMerge(const TCellArea& area, Text& reason) {
    return !Wanted(area) || Keep(merges_, area, reason);
}

std::optional<TCellArea> TSheetGatherer::UsedArea() const {
    std::optional<TCellArea> used;
    for (const auto& [position, cell] : cells_) {
        const TCellArea one{position.row, position.column, position.row, position.column};
        used = used ? Union(*used, one) : one;
    }
    for (const TCellArea& merge : merges_) used = used ? Union(*used, merge) : merge;
    return used;
}

bool TSheetGatherer::Finish(const TCellArea& area, const TSheetDefaults& defaults, TSheetRange& range,
                            Text& reason) {
    const TCellArea whole = wanted_.value_or(area);
    if (CellCount(whole) > kMostTableCells) {
        reason = TooLarge();
        return false;
    }
    range = {};
    range.origin = {whole.top, whole.left};
    range.rows = std::max(0, whole.bottom - whole.top + 1);
    range.columns = range.rows == 0 ? 0 : std::max(0, whole.right - whole.left + 1);
    if (range.columns == 0) range.rows = 0;
    range.cells.assign(static_cast<std::size_t>(CellCount(whole)), TRangeCell{{}, {}, TCellKind::Empty, defaults.look});
    for (auto& [position, cell] : cells_) {
        const int row = position.row - whole.top;
        const int column = position.column - whole.left;
        if (row < 0 || row >= range.rows || column < 0 || column >= range.columns) continue;
        range.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(range.columns) +
                    static_cast<std::size_t>(column)] = std::move(cell);
    }
    for (const TCellArea& merge : merges_) {
        const TCellArea cut{std::max(merge.top, whole.top) - whole.top, std::max(merge.left, whole.left) - whole.left,
                            std::min(merge.bottom, whole.bottom) - whole.top,
                            std::min(merge.right, whole.right) - whole.left};
        if (CellCount(cut) > 1) range.merges.push_back(cut);
    }
    std::sort(range.merges.begin(), range.merges.end(), [](const TCellArea& a, const TCellArea& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    range.widthUnit = defaults.widthUnit;
    if (defaults.columnWidth > 0)
        range.columnWidths = Sizes(columnWidths_, whole.left, range.columns, defaults.columnWidth);
    if (defaults.rowHeight > 0) range.rowHeights = Sizes(rowHeights_, whole.top, range.rows, defaults.rowHeight);
    return true;
}

std::optional<Text> ReadGuarded(TSheetRange& range, const std::function<bool(Text& reason)>& read) {
    range = {};
    Text reason;
    try {
        if (read(reason)) return std::nullopt;
    } catch (const std::bad_alloc&) {
        reason = u"not enough memory";
    }
    range = {};
    return reason;
}

TCellArea FromFirstCell(const std::optional<TCellArea>& used) {
    if (!used) return kNoCells;
    return {0, 0, used->bottom, used->right};
}
