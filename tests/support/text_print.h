#pragma once
// Texts in test failures as readable UTF-8: a failed comparison of Texts shows
// u"表" where GoogleTest alone shows u"\x8868", and Utf8(text) gives a text
// for a failure message or for a comparison of UTF-8 strings.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text.h"
#include "platform/textfile.h"
#include "platform/utf16.h"

namespace test_support {

// The text as UTF-8. GoogleTest's messages take no Text: they look up `<<`
// where they are defined, before any header of ours.
inline std::string Utf8(std::u16string_view text) { return platform::TextToUtf8(Text(text)); }

// Characters that print as nothing or as a plain space, so that a failure
// tells them from each other: C0 and C1 controls, the no-break, ideographic
// and typographic spaces, zero-width and direction marks, the byte-order mark.
inline bool PrintsUnseen(char32_t character) {
    const std::pair<char32_t, char32_t> ranges[] = {
        {0x0000, 0x001F}, {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x1680, 0x1680}, {0x2000, 0x200F},
        {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF},
    };
    for (const auto& [first, last] : ranges)
        if (first <= character && character <= last) return true;
    return false;
}

// How a character is written between the quotes when not as itself: quotes
// and backslashes as in a literal, unseen characters and lone surrogates by
// their number; empty when it prints as itself.
inline std::string Escape(char32_t character) {
    switch (character) {
    case U'"': return "\\\"";
    case U'\\': return "\\\\";
    case U'\n': return "\\n";
    case U'\r': return "\\r";
    case U'\t': return "\\t";
    }
    const bool loneSurrogate = platform::IsHighSurrogate(character) || platform::IsLowSurrogate(character);
    if (!PrintsUnseen(character) && !loneSurrogate) return {};
    char number[16];
    std::snprintf(number, sizeof number, "\\x{%X}", static_cast<unsigned>(character));
    return number;
}

// The text as u"..." in UTF-8, escaped where it would not read unambiguously.
inline void PrintText(std::u16string_view text, std::ostream& out) {
    out << "u\"";
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t at = i;
        const std::string escape = Escape(platform::TakeCodePoint(text, i));
        if (escape.empty()) continue;
        out << Utf8(text.substr(plainFrom, at - plainFrom)) << escape;
        plainFrom = i + 1;
    }
    out << Utf8(text.substr(plainFrom)) << '"';
}

}  // namespace test_support

// GoogleTest prints std::u16string through its own PrintTo in
// testing::internal, every non-ASCII unit as an escape. A PrintTo found beside
// Text would have to live in namespace std, which is closed to additions, and
// would tie with that one; so its printer class, which every comparison,
// container and optional goes through, is specialised for Text and its view.
namespace testing::internal {

template <>
class UniversalPrinter<std::u16string> {
public:
    static void Print(const std::u16string& text, std::ostream* out) { test_support::PrintText(text, *out); }
};

template <>
class UniversalPrinter<std::u16string_view> {
public:
    static void Print(std::u16string_view text, std::ostream* out) { test_support::PrintText(text, *out); }
};

}  // namespace testing::internal
