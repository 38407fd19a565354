#pragma once
// `jwtable dump`: the store as one JSON object, keys named as in the store.
#include <ostream>

#include "jww/JwwGaibu.h"

// Writes the header values, tables and the entities in their stored order as
// compact UTF-8 JSON followed by a line break.
void WriteDump(std::ostream& out, const TJGdata& jg);
