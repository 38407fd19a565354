#pragma once
// The table in a selection: the distinct y positions of the horizontal lines
// and x positions of the vertical lines form a grid, and every non-blank text
// goes into the cell that holds its start point.
#include <optional>
#include <span>
#include <vector>

#include "table/drawing.h"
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

// Recognises the table in the drawing's lines and texts, or in the whole store's.
TTableGrid RecogniseGrid(const TTableDrawing& drawing, TGridProgress& progress);
TTableGrid RecogniseGrid(const TJGdata& jg, TGridProgress& progress);

// The line positions alone (lh and lv, sorted), reporting the stages up to
// the sorting; mm stays empty.
TTableGrid GridPositions(const TTableDrawing& drawing, TGridProgress& progress);

// The cell that holds a point, by line positions sorted as lv (ascending) and
// lh (descending); -1 when none. A column's left border is inclusive and its
// right border exclusive, both shifted left by 1e-10; a row's borders are both
// inclusive and widened by 1e-10, so a point on the line between two rows
// goes to the upper one.
int ColumnOf(std::span<const double> lv, double x);
int RowOf(std::span<const double> lh, double y);

// The cell that holds a text's start point, by line positions sorted as lv
// and lh; nothing when none does.
struct TGridCell {
    int row = 0;
    int column = 0;
};
std::optional<TGridCell> CellOf(std::span<const double> lv, std::span<const double> lh, double x, double y);
