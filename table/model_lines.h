#pragma once
// The lines of the table model: grid positions snapped into model lines, and
// which cell edges the drawing's lines draw, in which border style.
#include <span>
#include <vector>

#include "table/drawing.h"
#include "table/model.h"

// Model lines from the grid's positions (sorted, top or left first): a
// position closer than `reach` to the one before it belongs to that one's
// model line, so a chain of close positions goes to its first.
struct TSnappedLines {
    std::vector<double> lines;      // the model lines
    std::vector<int> lineOfPosition;  // for each grid position, its model line
};
TSnappedLines SnapPositions(std::span<const double> positions, double reach);

// The border a line of the given type, colour and width number draws.
TBorder BorderOfLine(int lineType, int color, int width);

// The edges on the model lines of one direction. Lines on model line i (by
// their grid position) draw edge k of it, between crossLines[k] and
// crossLines[k + 1], when together they cover more than half of it; the line
// covering most of it gives its border.
struct TEdges {
    std::vector<bool> drawn;       // lines x (crossLines - 1), line by line
    std::vector<TBorder> borders;  // likewise; none where not drawn
};
TEdges DrawEdges(std::span<const TTableLine* const> lines, std::span<const double> positions, const TSnappedLines& snapped,
                 std::span<const double> crossLines);
