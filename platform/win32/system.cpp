// The system on Windows: module path, file attributes, the asynchronous key
// state and the user's locale.
#include "platform/system.h"

#include <windows.h>

#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

std::optional<bool> escapeOverride;

// Attributes of what a link points to (opening a name follows links).
DWORD TargetAttributes(const wchar_t* name) {
    const TKernelHandle file(CreateFileW(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file || !GetFileInformationByHandle(file.Get(), &info)) return INVALID_FILE_ATTRIBUTES;
    return info.dwFileAttributes;
}

// The system's words for the last error of this thread.
Text LastErrorText() {
    const DWORD code = GetLastError();
    wchar_t* buffer = nullptr;
    constexpr DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD length = FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    Text text(reinterpret_cast<const char16_t*>(buffer), length);
    LocalFree(buffer);
    while (!text.empty() && text.back() <= u' ') text.pop_back();  // the message ends with a line break
    if (!text.empty()) return text;
    const std::string number = "error " + std::to_string(code);
    return Text(number.begin(), number.end());
}

void AppendUpperPiece(std::u16string_view text, Text& upper) {
    constexpr DWORD flags = LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING;
    const wchar_t* units = Wide(text.data());
    const int length = static_cast<int>(text.size());
    const int count =
        LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, units, length, nullptr, 0, nullptr, nullptr, 0);
    if (count <= 0) {
        upper += text;
        return;
    }
    const std::size_t start = upper.size();
    upper.resize(start + static_cast<std::size_t>(count));
    LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, units, length, Wide(upper.data() + start), count, nullptr,
                  nullptr, 0);
}

}  // namespace

Text ProgramPath() {
    Text path(MAX_PATH, u'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD length = GetModuleFileNameW(nullptr, Wide(path.data()), size);
        if (length == 0) return {};
        if (length < size) {
            path.resize(length);
            return path;
        }
        path.resize(2 * path.size());  // the name was cut short
    }
}

bool IsFile(const Text& fileName) {
    const wchar_t* name = SystemName(fileName);
    if (!name) return false;
    DWORD attributes = GetFileAttributesW(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        attributes = TargetAttributes(name);
    }
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::uintmax_t> FileBytes(const Text& fileName) {
    const wchar_t* name = SystemName(fileName);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!name || !GetFileAttributesExW(name, GetFileExInfoStandard, &data)) return std::nullopt;
    return static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

bool EraseFile(const Text& fileName) {
    const wchar_t* name = SystemName(fileName);
    // DeleteFileW never removes a folder.
    return name && DeleteFileW(name);
}

std::optional<Text> CreateNewFile(const Text& fileName) {
    const wchar_t* name = SystemName(fileName);
    if (!name) {
        SetLastError(ERROR_INVALID_NAME);
        return LastErrorText();
    }
    const TKernelHandle file(CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file ? std::nullopt : std::optional<Text>(LastErrorText());
}

std::optional<Text> RenameOver(const Text& from, const Text& to) {
    const wchar_t* fromName = SystemName(from);
    const wchar_t* toName = SystemName(to);
    if (!fromName || !toName) {
        SetLastError(ERROR_INVALID_NAME);
        return LastErrorText();
    }
    if (MoveFileExW(fromName, toName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return std::nullopt;
    }
    return LastErrorText();
}

bool EscapeKeyDown() {
    if (escapeOverride) return *escapeOverride;
    return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

void OverrideEscapeKey(std::optional<bool> state) { escapeOverride = state; }

Text UpperCase(const Text& text) {
    Text upper;
    upper.reserve(text.size());
    ForEachTextPiece(text, [&](std::u16string_view piece) { AppendUpperPiece(piece, upper); });
    return upper;
}

}  // namespace platform
