#pragma once
// A sheet's range drawn as a new table in Jw_cad: sized by the write state's
// text kind and the write layer group's scale, its top-left corner at an
// indicated point, its lines and texts queued as the answer on the write
// layer.
#include "jww/JwwGaibu.h"
#include "xlsx/read/sheet_range.h"

// False, nothing queued, when the range draws nothing at all (no border, no
// text).
bool QueueSheetRange(TJGdata& jg, const TSheetRange& range, double left, double top);
