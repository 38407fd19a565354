#pragma once
// `jwtable grid`: the table recognised in a drawing, as one JSON object.
#include <ostream>

#include "table/drawing.h"

// Writes the line positions, the placed texts and the cells as they land in
// the sheet as compact UTF-8 JSON followed by a line break.
void WriteGrid(std::ostream& out, const TTableDrawing& drawing);
