#pragma once
// Rows and columns the table gains for texts outside its drawn lines: a
// title above it, captions, notes below or beside it. Each reading-order line
// of texts above or below gets a row of its own, hugging it with a margin
// (and an empty row between where it stands off the table or the next line);
// the texts left and right of the lines get one column on each side.
#include <vector>

#include "table/drawing.h"

// The table's outer model lines.
struct TTableExtent {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// The lines added beyond each outer line, each list top first or left first.
struct TAddedLines {
    std::vector<double> above;
    std::vector<double> below;
    std::vector<double> left;
    std::vector<double> right;
};

// Whether a text's start point lies outside the extent, and where: beyond
// the lines as the grid's cells see them (a point on the right or bottom
// line belongs to no cell of the drawn lines).
bool AboveTable(const TTableExtent& extent, const TTableText& t);
bool BelowTable(const TTableExtent& extent, const TTableText& t);
bool LeftOfTable(const TTableExtent& extent, const TTableText& t);
bool RightOfTable(const TTableExtent& extent, const TTableText& t);

TAddedLines LinesForTextsOutside(const TTableDrawing& drawing, const TTableExtent& extent, double margin);
