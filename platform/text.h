#pragma once
// The program's one text type: UTF-16, lengths and positions in UTF-16 units.
#include <string>

using Text = std::u16string;
