// Text files on Windows: ANSI is the system code page (CP_ACP); file names are
// passed to the wide API.
#include "platform/textfile.h"

#include <algorithm>
#include <optional>

#include <windows.h>

namespace platform {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

constexpr char16_t kReplacement = u'\uFFFD';
// The conversion functions take int lengths: long input goes in pieces of this size.
constexpr std::size_t kPiece = std::size_t{1} << 28;
// Reads and writes go in pieces that fit a DWORD.
constexpr std::size_t kIoPiece = std::size_t{1} << 30;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The next piece of text, never splitting a surrogate pair.
std::size_t TextPieceLength(std::u16string_view rest) {
    if (rest.size() <= kPiece) return rest.size();
    return IsHighSurrogate(rest[kPiece - 1]) ? kPiece - 1 : kPiece;
}

// The next piece of bytes, cut after a byte below 0x40 where there is one: such
// a byte is never part of a double-byte character.
std::size_t BytePieceLength(std::string_view rest) {
    if (rest.size() <= kPiece) return rest.size();
    for (std::size_t length = kPiece; length > kPiece / 2; --length) {
        if (static_cast<unsigned char>(rest[length - 1]) < 0x40) return length;
    }
    return kPiece;
}

// Decodes character by character, so that each undecodable byte becomes
// U+FFFD and the bytes after it are still read.
void AppendAnsiByCharacter(std::string_view bytes, Text& text) {
    while (!bytes.empty()) {
        const bool lead = IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(bytes[0])) && bytes.size() >= 2;
        const int length = lead ? 2 : 1;
        wchar_t units[2];
        const int count = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), length, units, 2);
        if (count > 0) {
            text.append(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(count));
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
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), length,
                        reinterpret_cast<wchar_t*>(text.data() + start), count);
}

void AppendTextPiece(std::u16string_view text, std::string& bytes) {
    const auto* units = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const int count = WideCharToMultiByte(CP_ACP, 0, units, length, nullptr, 0, "?", nullptr);
    if (count <= 0) return;
    const std::size_t start = bytes.size();
    bytes.resize(start + static_cast<std::size_t>(count));
    WideCharToMultiByte(CP_ACP, 0, units, length, bytes.data() + start, count, "?", nullptr);
}

// The file name for the wide API; nothing for a name with a NUL in it.
std::optional<std::wstring> SystemName(const Text& fileName) {
    if (fileName.find(u'\0') != Text::npos) return std::nullopt;
    return std::wstring(fileName.begin(), fileName.end());
}

bool ReadOpenFile(HANDLE file, std::string& bytes) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) return false;
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto wanted = static_cast<DWORD>(std::min(bytes.size() - done, kIoPiece));
        DWORD count = 0;
        if (!ReadFile(file, bytes.data() + done, wanted, &count, nullptr)) return false;
        if (count == 0) break;  // the file got shorter meanwhile
        done += count;
    }
    bytes.resize(done);
    return true;
}

// Fills the buffer as far as the file goes; false on a failed read.
bool ReadFull(HANDLE file, std::string& buffer, std::size_t& done) {
    done = 0;
    while (done < buffer.size()) {
        const auto wanted = static_cast<DWORD>(std::min(buffer.size() - done, kIoPiece));
        DWORD count = 0;
        if (!ReadFile(file, buffer.data() + done, wanted, &count, nullptr)) return false;
        if (count == 0) break;
        done += count;
    }
    return true;
}

bool ReadOpenFilePieces(HANDLE file, std::size_t pieceSize, const std::function<void(std::string_view)>& onPiece) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) return false;
    // A small file needs no full piece; one byte more than its size sees the end.
    const auto fileSize = static_cast<std::size_t>(size.QuadPart);
    std::string buffer(std::clamp<std::size_t>(fileSize + 1, 1, std::max<std::size_t>(pieceSize, 1)), '\0');
    for (;;) {
        std::size_t count = 0;
        if (!ReadFull(file, buffer, count)) return false;
        if (count > 0) onPiece(std::string_view(buffer).substr(0, count));
        if (count < buffer.size()) return true;
    }
}

bool WriteOpenFile(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto wanted = static_cast<DWORD>(std::min(bytes.size(), kIoPiece));
        DWORD count = 0;
        if (!WriteFile(file, bytes.data(), wanted, &count, nullptr) || count == 0) return false;
        bytes.remove_prefix(count);
    }
    return true;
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
    std::u16string_view rest(text);
    while (!rest.empty()) {
        const std::size_t length = TextPieceLength(rest);
        AppendTextPiece(rest.substr(0, length), bytes);
        rest.remove_prefix(length);
    }
    return bytes;
}

bool ReadFileBytes(const Text& fileName, std::string& bytes) {
    bytes.clear();
    const std::optional<std::wstring> name = SystemName(fileName);
    if (!name) return false;
    const HANDLE file = CreateFileW(name->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool read = ReadOpenFile(file, bytes);
    CloseHandle(file);
    if (!read) bytes.clear();
    return read;
}

bool ReadFilePieces(const Text& fileName, std::size_t pieceSize,
                    const std::function<void(std::string_view)>& onPiece) {
    const std::optional<std::wstring> name = SystemName(fileName);
    if (!name) return false;
    const HANDLE file = CreateFileW(name->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool read = ReadOpenFilePieces(file, pieceSize, onPiece);
    CloseHandle(file);
    return read;
}

bool WriteFileBytes(const Text& fileName, std::string_view bytes) {
    const std::optional<std::wstring> name = SystemName(fileName);
    if (!name) return false;
    const HANDLE file = CreateFileW(name->c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool written = WriteOpenFile(file, bytes);
    return CloseHandle(file) && written;
}

}  // namespace platform
