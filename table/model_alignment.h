#pragma once
// The alignment a column shows: texts of different widths that start at the
// same x are aligned left, those that end at the same x right, those that
// share their middle centred.
#include <span>
#include <vector>

#include "table/model.h"
#include "table/model_texts.h"

// One single-line text of a cell of a column: where it lies, and how it sits
// in its cell on its own.
struct TColumnText {
    TTextSpan span;
    THorizontalAlign own = THorizontalAlign::None;
};

// For each text, the alignment its column shows for it; None where the column
// shows nothing. Texts whose starts (ends, middles) follow each other within
// `snap` form a group of that alignment when their widths differ by at least
// `characterWidth`. A text in several groups takes the largest (on a tie its
// own placement where that is one of them, else left, centre, right); a
// group that keeps fewer than two texts, or none of different widths, once
// every text has taken its group, shows nothing: a centre shared by chance
// with a text of a larger left-aligned group is no evidence.
std::vector<THorizontalAlign> ColumnAlignments(std::span<const TColumnText> texts, double snap, double characterWidth);
