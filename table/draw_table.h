#pragma once
// A table model drawn as Jw_cad's own lines and texts, the kind of table the
// recognition reads: from an indicated top-left corner to the right and
// downward, rows and columns as high and wide as the model has them on paper.
#include <vector>

#include "platform/text.h"
#include "table/model.h"

// How the drawing is written: where, at which scale, and the write state's
// text kind (its size on paper).
struct TDrawStyle {
    double left = 0, top = 0;   // the table's top-left corner, drawing units
    double scale = 1;           // of the layer group written to
    double charWidth = 3;       // the text kind's character width, height and spacing, paper millimetres
    double charHeight = 3;
    double charSpacing = 0;
};

// A line: a run of cell edges of one border on one grid line, a line of a
// double border, or a diagonal.
struct TDrawnLine {
    double x1, y1, x2, y2;
    TBorder border;  // Double stands for one of the two lines
};

// A text: one line of a cell's text. `height` and `width` are its character
// size on paper: the write state's text kind, or a size of its own (text
// kind 0) for a cell whose characters differ from the typical ones by more
// than a tenth.
struct TDrawnText {
    double x, y;    // start point
    double dx, dy;  // baseline, as long as Jw_cad makes it
    bool vertical;  // "cv": characters stacked downward
    bool ownSize;
    double width, height;
    Text text;
};

struct TDrawnTable {
    std::vector<TDrawnLine> lines;
    std::vector<TDrawnText> texts;
};

// The lines: every cell edge with a border, one line per run of edges of the
// same border on one grid line, none inside merged cells; a double border as
// two lines a third of a character height apart, the first on the edge and
// the second below it or right of it; diagonals corner to corner. The texts:
// each cell's lines, placed by its alignment (left: one character width in
// from the left border; right: ending one character width from the right
// border; centre: centred) and centred down the cell, lines 1.5 text heights
// apart or closer, down to the text height, where the cell is too low; a
// vertical cell's lines as columns from right to left, centred across as its
// alignment says and down the cell.
TDrawnTable DrawTable(const TTableModel& model, const TDrawStyle& style);

class TJGdata;

// The drawn table as output commands for Jw_cad, on its write layer: lines
// in the write state's colour, with its line type and width unless their
// border asks for others; texts in the write state's text kind, or in a size
// of their own (text kind 0) in its colour.
void EmitDrawnTable(TJGdata& jg, const TDrawnTable& table);
