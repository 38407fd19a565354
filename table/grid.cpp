// Grid recognition. Line positions are merged through a sorted set, so each
// line costs a logarithmic look-up, and a text finds its column and row by
// binary search over the sorted positions.
#include "table/grid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <set>
#include <span>

#include "jww/JwwGaibu.h"

namespace {

constexpr double kBorder = 1e-10;  // how far outside a cell its borders still hold a point
constexpr double kSame = 0.1;      // lines this close share one position
constexpr int kGridBlock = 100;    // growth of lh and lv

// The positions of one direction, filled as they are found: a value is kept
// unless it lies within kSame of a value kept before it, so of near-equal
// lines the first in store order gives the position. The nearest kept values
// on either side decide that, because the distance only grows with the gap.
class TPositions {
public:
    TPositions(int& n, std::vector<double>& a) : n_(n), a_(a) {}

    void Add(double v) {
        const auto above = kept_.lower_bound(v);
        if (above != kept_.end() && std::fabs(*above - v) <= kSame) return;
        if (above != kept_.begin() && std::fabs(*std::prev(above) - v) <= kSame) return;
        kept_.insert(above, v);
        ++n_;
        GrowInBlocks(a_, n_, kGridBlock);
        a_[n_ - 1] = v;
    }

private:
    int& n_;
    std::vector<double>& a_;
    std::set<double> kept_;
};

// Collects the horizontal lines' y and the vertical lines' x.
void CollectLines(const TTableDrawing& drawing, TTableGrid& g) {
    TPositions horizontal(g.lhn, g.lh);
    TPositions vertical(g.lvn, g.lv);
    for (const TTableLine& line : drawing.lines)
        (line.direction == TLineDirection::Horizontal ? horizontal : vertical).Add(line.at);
}

// Rows from the top, columns from the left.
void SortPositions(TTableGrid& g) {
    std::sort(g.lh.begin(), g.lh.begin() + g.lhn, std::greater<>());
    std::sort(g.lv.begin(), g.lv.begin() + g.lvn);
}

// Gives every non-blank text inside the grid its cell, in store order; mm
// has an entry for every text read.
void PlaceTexts(const TTableDrawing& drawing, TTableGrid& g) {
    g.mn = 0;
    g.mm.assign(static_cast<std::size_t>(drawing.textsRead), TMojiMoji{});
    for (const TTableText& t : drawing.texts)
        if (const std::optional<TGridCell> cell = CellOf(Used(g.lv, g.lvn), Used(g.lh, g.lhn), t.x, t.y))
            g.mm[g.mn++] = TMojiMoji{cell->column, cell->row, Text(drawing.TextOf(t)), true};
}

}  // namespace

int ColumnOf(std::span<const double> lv, double x) {
    if (lv.size() < 2) return -1;
    // The first column whose right border lies beyond x; no column before it
    // can hold x, and none after it either if this one does not.
    const auto right = std::partition_point(lv.begin() + 1, lv.end(), [x](double e) { return !(x < e - kBorder); });
    if (right == lv.end()) return -1;
    const auto c = static_cast<int>(right - lv.begin()) - 1;
    return lv[c] - kBorder <= x ? c : -1;
}

int RowOf(std::span<const double> lh, double y) {
    if (lh.size() < 2) return -1;
    // The first row whose bottom border reaches down to y.
    const auto bottom = std::partition_point(lh.begin() + 1, lh.end(), [y](double e) { return !(e - kBorder <= y); });
    if (bottom == lh.end()) return -1;
    const auto r = static_cast<int>(bottom - lh.begin()) - 1;
    return y <= lh[r] + kBorder ? r : -1;
}

std::optional<TGridCell> CellOf(std::span<const double> lv, std::span<const double> lh, double x, double y) {
    const int column = ColumnOf(lv, x);
    const int row = column < 0 ? -1 : RowOf(lh, y);
    if (row < 0) return std::nullopt;
    return TGridCell{row, column};
}

TTableGrid GridPositions(const TTableDrawing& drawing, TGridProgress& progress) {
    TTableGrid g;
    progress.Phase(TGridPhase::CollectingLines);
    CollectLines(drawing, g);
    progress.Count(TGridCount::HorizontalPositions, g.lhn);
    progress.Count(TGridCount::VerticalPositions, g.lvn);

    progress.Phase(TGridPhase::Sorting);
    SortPositions(g);
    return g;
}

TTableGrid RecogniseGrid(const TTableDrawing& drawing, TGridProgress& progress) {
    TTableGrid g = GridPositions(drawing, progress);
    progress.Phase(TGridPhase::PlacingTexts);
    progress.Count(TGridCount::TextsRead, drawing.textsRead);
    PlaceTexts(drawing, g);

    progress.Phase(TGridPhase::Done);
    progress.Count(TGridCount::TextsPlaced, g.mn);
    return g;
}

TTableGrid RecogniseGrid(const TJGdata& jg, TGridProgress& progress) { return RecogniseGrid(DrawingOf(jg), progress); }
