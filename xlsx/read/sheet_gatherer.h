#pragma once
// What a reader of sheets finds, gathered cell by cell in any order and made
// into a range at the end: only what falls in the wanted area is kept, and
// no more cells than a table holds, so a large sheet costs no more memory
// than the range read from it.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "xlsx/read/sheet_range.h"

// An area of no cells: the range of an empty sheet.
inline constexpr TCellArea kNoCells{0, 0, -1, -1};

// What a source sets for the columns, rows and cells it says nothing of;
// sizes of 0 for a source without sizes.
struct TSheetDefaults {
    TWidthUnit widthUnit = TWidthUnit::Characters;
    double columnWidth = 0;
    double rowHeight = 0;
    TRangeCellLook look;
};

class TSheetGatherer {
public:
    explicit TSheetGatherer(std::optional<TCellArea> wanted);

    // Whether a cell there is kept: a reader need not make the others.
    bool Wants(TSheetPosition position) const;

    // Each false, with the reason, when the source holds more than a range
    // may; a later cell at a taken position replaces the earlier one.
    bool AddCell(TSheetPosition position, TRangeCell cell, Text& reason);
    bool SetColumnWidths(int first, int last, double width, Text& reason);
    bool SetRowHeights(int first, int last, double height, Text& reason);
    bool AddMerge(const TCellArea& area, Text& reason);

    // The cells and merged areas gathered: their bounding rectangle; nothing
    // when there are none.
    std::optional<TCellArea> UsedArea() const;

    // The range over the area (the wanted one where there is one), the
    // gathered cells moved into it. False, with the reason, when it holds
    // more cells than a table may.
    bool Finish(const TCellArea& area, const TSheetDefaults& defaults, TSheetRange& range, Text& reason);

private:
    struct TSpan {
        int first;
        int last;
        double size;
    };

    bool Wanted(const TCellArea& area) const;

    std::optional<TCellArea> wanted_;
    std::vector<std::pair<TSheetPosition, TRangeCell>> cells_;
    std::vector<TCellArea> merges_;
    std::vector<TSpan> columnWidths_;
    std::vector<TSpan> rowHeights_;
};

// Runs a reader into the range: nothing on success, else the reason, the
// running out of memory among them; the range is empty then.
std::optional<Text> ReadGuarded(TSheetRange& range, const std::function<bool(Text& reason)>& read);

// The whole range of a source whose cells all count, from A1 on: the used
// area widened to the top-left cell; an empty one for no cells.
TCellArea FromFirstCell(const std::optional<TCellArea>& used);
