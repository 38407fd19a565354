#include "app/run_mode.h"

#include <algorithm>

namespace {

struct TSwitch {
    const char16_t* word;
    TRunMode mode;
};

constexpr TSwitch kSwitches[] = {
    {u"/update", TRunMode::UpdateDrawing},
    {u"/draw", TRunMode::DrawTable},
};

Text LowerAscii(Text word) {
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; });
    return word;
}

}  // namespace

TRunMode RunModeOf(std::span<const Text> arguments) {
    for (const Text& argument : arguments)
        for (const TSwitch& s : kSwitches)
            if (LowerAscii(argument) == s.word) return s.mode;
    return TRunMode::Transfer;
}
