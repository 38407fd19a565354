// The ANSI code page on Windows: the system's (CP_ACP).
#include "platform/textfile.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// The next piece of bytes, cut after a byte below 0x40 where there is one: such
// a byte is never part of a double-byte character.
std::size_t BytePieceLength(std::string_view rest) {
    if (rest.size() <= kIntPiece) return rest.size();
    for (std::size_t length = kIntPiece; length > kIntPiece / 2; --length) {
        if (static_cast<unsigned char>(rest[length - 1]) < 0x40) return length;
    }
    return kIntPiece;
}

// Decodes character by character, so that each undecodable byte becomes
// U+FFFD and the bytes after it are still read.
void AppendAnsiByCharacter(std::string_view bytes, Text& text) {
    while (!bytes.empty()) {
        const bool lead = IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(bytes[0])) && bytes.size() >= 2;
        const int length = lead ? 2 : 1;
        char16_t units[2];
        const int count = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), length, Wide(units), 2);
        if (count > 0) {
            text.append(units, static_cast<std::size_t>(count));
            bytes.remove_prefix(static_cast<std::size_t>(length));
        } else {
            text.push_back(kReplacement);
            bytes.remove_prefix(1);
        }
    }
}

void AppendAnsiPiece(std::string_view bytes, Text& text) {
    const int length = static_cast<int>(bytes.size());
    const int count = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (count <= 0) {
        AppendAnsiByCharacter(bytes, text);
        return;
    }
    const std::size_t start = text.size();
    text.resize(start + static_cast<std::size_t>(count));
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), length, Wide(text.data() + start), count);
}

void AppendTextPiece(std::u16string_view text, std::string& bytes) {
    const int length = static_cast<int>(text.size());
    const int count = WideCharToMultiByte(CP_ACP, 0, Wide(text.data()), length, nullptr, 0, "?", nullptr);
    if (count <= 0) return;
    const std::size_t start = bytes.size();
    bytes.resize(start + static_cast<std::size_t>(count));
    WideCharToMultiByte(CP_ACP, 0, Wide(text.data()), length, bytes.data() + start, count, "?", nullptr);
}

}  // namespace

Text AnsiToText(std::string_view bytes) {
    if (GetACP() == CP_UTF8) return Utf8ToText(bytes);
    Text text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = BytePieceLength(bytes);
        AppendAnsiPiece(bytes.substr(0, length), text);
        bytes.remove_prefix(length);
    }
    return text;
}

std::string TextToAnsi(const Text& text) {
    if (GetACP() == CP_UTF8) return TextToUtf8(text);
    std::string bytes;
    bytes.reserve(text.size());
    ForEachTextPiece(text, [&](std::u16string_view piece) { AppendTextPiece(piece, bytes); });
    return bytes;
}

}  // namespace platform
