#pragma once
// `jwtable draw`: a sheet's range drawn as a new table, written as the answer
// Jw_cad reads back from an external transformation.
#include <optional>
#include <span>
#include <string_view>

#include "jww/JwwGaibu.h"
#include "platform/text.h"

// The words after "draw": SHEET --at X,Y [--range AREA] [EXCHANGE] [OUT],
// the options anywhere after SHEET.
struct TDrawWords {
    const char* sheet = nullptr;
    const char* at = nullptr;
    const char* range = nullptr;     // nothing: the first sheet's used range
    const char* exchange = nullptr;  // nothing: 1:1, text kind 3, the store's defaults
    const char* out = nullptr;       // nothing or "-": standard output
};

// Nothing when the words do not fit the command.
std::optional<TDrawWords> ParseDrawWords(std::span<char* const> words);

struct TDrawPoint {
    double x = 0, y = 0;
};

// "X,Y" in drawing units, "." as the decimal separator; nothing for
// anything else.
std::optional<TDrawPoint> ParseDrawPoint(std::string_view text);

// The write state of a drawing without an exchange file: every layer group
// at 1:1, text kind 3.
void UseDefaultWriteState(TJGdata& jg);

