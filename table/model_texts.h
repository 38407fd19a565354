#pragma once
// The texts of one cell of the table model: joined in reading order, where
// they lie across the cell, and the alignment that follows.
#include <span>
#include <vector>

#include "platform/text.h"
#include "table/drawing.h"
#include "table/model.h"

// A text of the drawing as the model sees it, sizes in drawing units.
struct TCellText {
    double x = 0, y = 0;      // start point
    double dx = 0, dy = 0;    // baseline, as long as the text
    double height = 0;        // character height
    double width = 0;         // character width
    bool vertical = false;    // upright characters stacked along the baseline
    std::u16string_view text;
};

// A text of the drawing with its sizes in drawing units.
TCellText CellTextOf(const TTableDrawing& drawing, const TTableText& t);

// The texts of one cell (in store order) in reading order: lines, each a list
// of indices into `texts`. Horizontal texts read top to bottom, a text
// starting a new line when it lies below the line's first text by half that
// text's height or more, a line left to right. When all texts are vertical,
// columns read from right to left, a text starting a new column when it lies
// left of the column's first text by half that text's width or more, a column
// top to bottom. Texts at equal places keep their order.
using TReadingLines = std::vector<std::vector<std::size_t>>;
TReadingLines ReadingOrder(std::span<const TCellText> texts);

// The texts joined in reading order, lines split by "\n"; two texts of a line
// are parted by one blank where the gap between them is wider than a
// character of the second.
Text JoinInReadingOrder(std::span<const TCellText> texts);

// Whether every text stands vertically: the cell reads in columns.
bool AllVertical(std::span<const TCellText> texts);

// A vertical text as the horizontal text it reads like: its columns become
// lines (the rightmost first), its characters run along x (the topmost first).
TCellText Turned(const TCellText& t);

// Where a text lies along x: from its start to its end. A horizontal text
// stands on its baseline; a vertical one is a column one character wide
// beside its baseline, on the side a horizontal text turned a quarter
// clockwise stands on (right of the start point for a baseline pointing
// down, as Jw_cad writes vertical texts: the vector (0, -L)).
struct TTextSpan {
    double start = 0;
    double end = 0;

    double Middle() const { return (start + end) / 2; }
    double Width() const { return end - start; }
};
TTextSpan SpanAcross(const TCellText& t);
// The span of several texts together.
TTextSpan SpanAcross(std::span<const TCellText> texts);

// Where a text that spans `span` sits between the cell's borders, on its own:
// centred when it reaches within `snap` of both borders; left when it starts
// that close to the left border, right when it ends that close to the right
// one; else centred when the gaps on either side differ by less than `unit`
// (the table's character height) or by less than a fifth of the larger gap,
// right when the right gap is at most `unit` and the left one wider, left
// otherwise.
THorizontalAlign AlignmentInCell(TTextSpan span, double left, double right, double unit, double snap);
