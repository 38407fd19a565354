#pragma once
// The table in a selection: the distinct y positions of the horizontal lines
// and x positions of the vertical lines form a grid, and every non-blank text
// goes into the cell that holds its start point.
#include <algorithm>
#include <span>
#include <vector>

#include "jww/JwwGaibu.h"
#include "platform/text.h"

// One text placed in a cell.
struct TMojiMoji {
    int x = 0;       // column, 0 at the left
    int y = 0;       // row, 0 at the top
    Text m;          // the text as read, spaces included
    bool f = false;  // pending: true once placed, false once written to the sheet
};

// The recognised table, as it is kept until the transfer. Row r lies
// between lh[r] (top) and lh[r + 1] (bottom), column c between lv[c] (left)
// and lv[c + 1] (right). lh and lv grow in blocks of 100, so their length runs
// ahead of lhn and lvn.
struct TTableGrid {
    int lhn = 0;                // distinct horizontal line positions
    int lvn = 0;                // distinct vertical line positions
    int mn = 0;                 // texts placed
    std::vector<double> lh;     // y of the horizontal lines, descending
    std::vector<double> lv;     // x of the vertical lines, ascending
    std::vector<TMojiMoji> mm;  // one entry per text read; the first mn are the placed texts, in store order
};

// The stages of the recognition, in the order they run.
enum class TGridPhase { CollectingLines, Sorting, PlacingTexts, Done };

// What the recognition counts: the distinct positions of each direction, the
// texts read from the store and the texts placed in the grid.
enum class TGridCount { HorizontalPositions, VerticalPositions, TextsRead, TextsPlaced };

// What the recognition reports while it works, in this order: CollectingLines,
// the horizontal and the vertical positions, Sorting, PlacingTexts, the texts
// read, Done, the texts placed.
class TGridProgress {
public:
    virtual ~TGridProgress() = default;
    virtual void Phase(TGridPhase phase) = 0;
    virtual void Count(TGridCount what, int n) = 0;
};

// For callers that show no progress: reports nowhere.
class TQuietProgress : public TGridProgress {
public:
    void Phase(TGridPhase) override {}
    void Count(TGridCount, int) override {}
};

// Recognises the table in the store's lines and texts.
TTableGrid RecogniseGrid(const TJGdata& jg, TGridProgress& progress);

// The first count entries of an array, never more than it holds.
template <class T>
std::span<const T> Used(const std::vector<T>& a, int count) {
    return std::span<const T>(a).first(std::min(a.size(), static_cast<std::size_t>(std::max(count, 0))));
}

// How a line bounds cells: horizontal when it runs along x (within 1e-10 in
// y, longer than that in x), vertical likewise along y; any other line plays
// no part.
enum class TLineDirection { Horizontal, Vertical, None };
TLineDirection DirectionOf(const TJwwEntLine& e);

// The cell that holds a point, by line positions sorted as lv (ascending) and
// lh (descending); -1 when none. A column's left border is inclusive and its
// right border exclusive, both shifted left by 1e-10; a row's borders are both
// inclusive and widened by 1e-10, so a point on the line between two rows
// goes to the upper one.
int ColumnOf(std::span<const double> lv, double x);
int RowOf(std::span<const double> lh, double y);
