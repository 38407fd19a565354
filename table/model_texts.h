#pragma once
// The texts of one cell of the table model: joined in reading order, and the
// alignment where they sit in the cell.
#include <span>

#include "platform/text.h"
#include "table/model.h"

// A text of the drawing as the model sees it, sizes in drawing units.
struct TCellText {
    double x = 0, y = 0;      // start point
    double dx = 0, dy = 0;    // baseline, as long as the text
    double height = 0;        // character height
    double width = 0;         // character width
    const Text* text = nullptr;
};

// Joins the texts of one cell (in store order) in reading order: top to
// bottom, a text starting a new line when it lies below the line's first text
// by half that text's height or more; a line left to right. Lines are split by
// "\n"; two texts of a line by one blank when the gap between them is wider
// than a character of the second. Texts at equal places keep their order.
Text JoinInReadingOrder(std::span<TCellText> texts);

// Where texts sit between the cell's left and right borders: centred when the
// gaps on either side differ by less than `unit` (the table's character
// height) or by less than a fifth of the larger gap; against the right border
// when the right gap is under `unit` and the left one wider; left otherwise.
THorizontalAlign AlignmentInCell(std::span<const TCellText> texts, double left, double right, double unit);
