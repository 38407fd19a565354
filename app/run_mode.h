#pragma once
// What a run of the program does, by the switch its launcher gives it: the
// first launcher sends the selected table to Excel (no switch), the second
// takes the texts edited in the sheet back into the selected table
// ("/update"), the third draws a sheet's range as a new table at an indicated
// point ("/draw").
#include <span>

#include "platform/text.h"

enum class TRunMode { Transfer, UpdateDrawing, DrawTable };

// The mode the program's arguments ask for (the program's own name not
// among them); switches are read in either case, an unknown word is passed
// over.
TRunMode RunModeOf(std::span<const Text> arguments);
