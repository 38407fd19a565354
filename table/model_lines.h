#pragma once
// The lines of the table model: the printed lines' positions snapped into
// model lines, and which cell edges the lines draw, in which border style.
#include <optional>
#include <span>
#include <vector>

#include "table/drawing.h"
#include "table/model.h"

// The distinct positions of lines running one way, top or left first: lines
// closer than 0.1 to the one before them share its position (a line drawn
// twice is one line).
struct TLinePositions {
    std::vector<double> values;       // top first (descending y) or left first (ascending x)
    std::vector<int> positionOfLine;  // for each line, its position
};
TLinePositions PositionsOf(std::span<const TTableLine* const> lines, bool topFirst);

// For each position, whether a text starts strictly between it and the
// position before it: `along` is the texts' coordinate across the lines.
std::vector<bool> TextsBetween(const TLinePositions& positions, const TTableDrawing& drawing, double TTableText::*along);

// How positions join into model lines. A position joins the model line of
// the position before it when it lies closer than `reach`, or when the two
// are a double line: closer than `doubleReach`, their lines overlapping along
// more than half of the shorter one's length. Never when a text starts
// between them: that is a row or column of its own, however thin.
struct TSnapRule {
    double reach = 0;
    double doubleReach = 0;
    std::vector<bool> textBetween;  // for each position, as TextsBetween gives it
};

// Model lines from the positions: a chain of joined positions goes to its
// first.
struct TSnappedLines {
    std::vector<double> lines;        // the model lines
    std::vector<int> lineOfPosition;  // for each position, its model line
};
TSnappedLines SnapPositions(const TLinePositions& positions, std::span<const TTableLine* const> lines,
                            const TSnapRule& rule);

// The border a line of the given type, colour and width number draws; none
// for a line that is not printed.
TBorder BorderOfLine(int lineType, int color, int width);

// How a line is drawn to show a border, the way back of BorderOfLine: a
// dashed, dotted or chained style by its line type (2, 4, 5, 7), a medium
// weight as 2 printer dots wide, a thick one as 4; nothing where the write
// state's own type or width serves (a continuous line, a thin one).
struct TLinePen {
    std::optional<int> lineType;
    std::optional<int> width;
};
TLinePen PenOf(const TBorder& border);

// The edges on the model lines of one direction, between crossLines[k] and
// crossLines[k + 1] (ascending). A model line draws an edge when the union
// of its lines covers more than half of it. Where two of its positions each
// cover more than half, the edge is a double line; else the line covering
// most of it gives the border.
struct TEdges {
    std::vector<bool> drawn;       // model lines x (crossLines - 1), line by line
    std::vector<TBorder> borders;  // likewise; none where not drawn
};
TEdges DrawEdges(std::span<const TTableLine* const> lines, const TLinePositions& positions,
                 const TSnappedLines& snapped, std::span<const double> crossLines);

// The index of the value nearest to v among values sorted either way; none
// empty.
std::size_t NearestValue(std::span<const double> values, double v);
