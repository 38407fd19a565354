#pragma once
// `jwtable grid`: the table recognised in a drawing, as one JSON object.
#include <optional>
#include <ostream>

#include "tools/jwtable/export.h"

// Writes the line positions, the placed texts and the cells as they land in
// the sheet as compact UTF-8 JSON followed by a line break. Never fails.
std::optional<Text> PrintGrid(std::ostream& out, const TTableRead& table, const TOutputFile&);
