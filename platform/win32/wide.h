#pragma once
// Our text at the wide API: the same UTF-16 units seen as wchar_t, file names
// by the one rule of platform/filebytes.h, and long text in pieces for the
// functions that take int lengths.
#include <cstddef>
#include <string_view>

#include "platform/filebytes.h"
#include "platform/text.h"
#include "platform/utf16.h"

namespace platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

inline const wchar_t* Wide(const char16_t* units) { return reinterpret_cast<const wchar_t*>(units); }
inline wchar_t* Wide(char16_t* units) { return reinterpret_cast<wchar_t*>(units); }
// NUL-terminated, for the calls that take a wide string.
inline const wchar_t* Wide(const Text& text) { return Wide(text.c_str()); }

inline std::wstring_view WideView(std::u16string_view text) { return {Wide(text.data()), text.size()}; }
inline std::u16string_view TextView(std::wstring_view wide) {
    return {reinterpret_cast<const char16_t*>(wide.data()), wide.size()};
}

// The file name for the wide API; null for a name no file can have.
inline const wchar_t* SystemName(const Text& fileName) { return IsFileName(fileName) ? Wide(fileName) : nullptr; }

// The functions that take int lengths get long text in pieces of this size.
constexpr std::size_t kIntPiece = std::size_t{1} << 28;

// The next piece of text, never splitting a surrogate pair.
inline std::size_t TextPieceLength(std::u16string_view rest) {
    if (rest.size() <= kIntPiece) return rest.size();
    return IsHighSurrogate(rest[kIntPiece - 1]) ? kIntPiece - 1 : kIntPiece;
}

// Hands the text to onPiece in pieces that an int can measure.
template <class TOnPiece>
void ForEachTextPiece(std::u16string_view text, TOnPiece onPiece) {
    while (!text.empty()) {
        const std::size_t length = TextPieceLength(text);
        onPiece(text.substr(0, length));
        text.remove_prefix(length);
    }
}

}  // namespace platform
