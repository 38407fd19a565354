// The texts of each cell, gathered in two passes (counting, then placing) so
// that a large table needs no list per cell.
#include "table/cell_texts.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <tuple>

#include "table/grid.h"

namespace {

constexpr std::size_t kNoCell = static_cast<std::size_t>(-1);

}  // namespace

TTextsOfCells::TTextsOfCells(const TTableDrawing& drawing, const TTableModel& model)
    : columns_(model.Columns()), start_(model.cells.size() + 1, 0) {
    const std::vector<TTableText>& texts = drawing.texts;
    std::vector<std::size_t> cellOf(texts.size(), kNoCell);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::optional<TGridCell> cell = CellOf(model.columnLines, model.rowLines, texts[k].x, texts[k].y);
        if (!cell) {
            unplaced_.push_back(k);
            continue;
        }
        const TCellArea area = model.AreaOf(cell->row, cell->column);
        cellOf[k] = static_cast<std::size_t>(area.top) * static_cast<std::size_t>(columns_) +
                    static_cast<std::size_t>(area.left);
        ++start_[cellOf[k] + 1];
    }
    std::partial_sum(start_.begin(), start_.end(), start_.begin());
    texts_.resize(start_.back());
    std::vector<std::size_t> next(start_.begin(), start_.end() - 1);
    for (std::size_t k = 0; k < texts.size(); ++k)
        if (cellOf[k] != kNoCell) texts_[next[cellOf[k]]++] = k;
}

std::span<const std::size_t> TTextsOfCells::Of(int row, int column) const {
    const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                             static_cast<std::size_t>(column);
    return std::span<const std::size_t>(texts_).subspan(start_[cell], start_[cell + 1] - start_[cell]);
}

std::vector<std::size_t> WithoutCopies(const TTableDrawing& drawing, std::span<const std::size_t> texts) {
    std::vector<std::size_t> kept(texts.begin(), texts.end());
    if (kept.size() < 2) return kept;
    const auto key = [&](std::size_t k) {
        const TTableText& t = drawing.texts[k];
        return std::tuple(t.x, t.y, drawing.TextOf(t));
    };
    std::vector<std::size_t> order = kept;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    std::vector<std::size_t> copies;
    for (std::size_t i = 1; i < order.size(); ++i)
        if (key(order[i]) == key(order[i - 1])) copies.push_back(order[i]);
    std::sort(copies.begin(), copies.end());
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [&](std::size_t k) { return std::binary_search(copies.begin(), copies.end(), k); }),
               kept.end());
    return kept;
}
