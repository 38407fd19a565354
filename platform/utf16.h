#pragma once
// UTF-16 units and the code points they stand for: the one place that knows
// how a surrogate pair is made.
#include <cstddef>
#include <string_view>

namespace platform {

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The character at text[i]; a surrogate pair is taken whole, i then stands on
// its second unit. A lone surrogate comes back as it is.
constexpr char32_t TakeCodePoint(std::u16string_view text, std::size_t& i) {
    const char32_t unit = text[i];
    if (!IsHighSurrogate(unit) || i + 1 >= text.size() || !IsLowSurrogate(text[i + 1])) return unit;
    ++i;
    return 0x10000 + ((unit - 0xD800) << 10) + (text[i] - 0xDC00);
}

// Writes a code point as one unit or a surrogate pair; the end of what was written.
constexpr char16_t* PutCodePoint(char32_t codePoint, char16_t* out) {
    if (codePoint < 0x10000) {
        *out++ = static_cast<char16_t>(codePoint);
        return out;
    }
    *out++ = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    return out;
}

}  // namespace platform
