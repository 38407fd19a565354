#pragma once
// The command lines a store has queued, and a readable form of them for
// failure messages.
#include <string>
#include <vector>

#include "jww/JwwGaibu.h"
#include "platform/textfile.h"

using Lines = std::vector<Text>;

inline Lines Queued(const TJGdata& d) { return Lines(d.t_Mem.begin(), d.t_Mem.begin() + d.t_MemN); }

inline std::string Show(const Lines& lines) {
    std::string s;
    for (const Text& line : lines) s += "[" + platform::TextToUtf8(line) + "]";
    return s;
}
