#pragma once
// The command lines a store has queued.
#include <vector>

#include "jww/JwwGaibu.h"

using Lines = std::vector<Text>;

inline Lines Queued(const TJGdata& d) { return Lines(d.t_Mem.begin(), d.t_Mem.begin() + d.t_MemN); }
