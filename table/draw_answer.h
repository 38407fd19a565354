#pragma once
// A new table drawn as the answer to Jw_cad: where and how large the write
// state draws it, and its lines and texts queued on the write layer.
#include "jww/JwwGaibu.h"
#include "table/draw_table.h"

// The style of the file's write state with the table's top-left corner at
// (left, top): the scale of the write layer group, and the size of the
// current text kind (a text kind 1 to 10 as the header sizes it, else the
// free size of "cn0"). A scale or a size that is no positive number gives
// way to 1:1 and 3 mm.
TDrawStyle WriteStateStyle(const TJGdata& jg, double left, double top);

// Whether the table draws nothing at all: no line, no text.
inline bool DrawsNothing(const TDrawnTable& table) { return table.lines.empty() && table.texts.empty(); }

// The write layer group and layer, then the table's lines and texts.
void QueueDrawnTable(TJGdata& jg, const TDrawnTable& table);
