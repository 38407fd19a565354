// The system on Windows: module path, file attributes, the asynchronous key
// state and the user's locale.
#include "platform/system.h"

#include <optional>

#include <windows.h>

#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

std::optional<bool> escapeOverride;

// What a name reaches, opened for no access at all (opening a name follows
// links; a folder opens only so).
TKernelHandle OpenToAsk(const wchar_t* name) {
    return TKernelHandle(CreateFileW(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// Facts of a file on the disk that a name reaches; nothing for no such file,
// a device or a pipe.
std::optional<BY_HANDLE_FILE_INFORMATION> DiskFileInformation(const Text& fileName) {
    const wchar_t* name = SystemName(fileName);
    const TKernelHandle file = name ? OpenToAsk(name) : TKernelHandle();
    BY_HANDLE_FILE_INFORMATION info;
    if (!file || GetFileType(file.Get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.Get(), &info))
        return std::nullopt;
    return info;
}

// Attributes of what a link points to.
DWORD TargetAttributes(const wchar_t* name) {
    const TKernelHandle file = OpenToAsk(name);
    BY_HANDLE_FILE_INFORMATION info;
    if (!file || !GetFileInformationByHandle(file.Get(), &info)) return INVALID_FILE_ATTRIBUTES;
    return info.dwFileAttributes;
}

// A final path as the system gives it ("\\?\C:\..." or "\\?\UNC\server\...") in
// the form other programs show.
Text WithoutLongPrefix(Text path) {
    if (path.rfind(u"\\\\?\\UNC\\", 0) == 0) return u"\\\\" + path.substr(8);
    if (path.rfind(u"\\\\?\\", 0) == 0) return path.substr(4);
    return path;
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

TPathKind PathKind(const Text& name) {
    const wchar_t* systemName = SystemName(name);
    const TKernelHandle file = systemName ? OpenToAsk(systemName) : TKernelHandle();
    if (!file) return TPathKind::Nothing;
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) return TPathKind::Other;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file.Get(), &info)) return TPathKind::Nothing;
    return info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? TPathKind::Folder : TPathKind::File;
}

Text FileBehindLinks(const Text& fileName) {
    const wchar_t* name = SystemName(fileName);
    const DWORD attributes = name ? GetFileAttributesW(name) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return fileName;
    const TKernelHandle file = OpenToAsk(name);
    Text path(MAX_PATH, u'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD length =
            file ? GetFinalPathNameByHandleW(file.Get(), Wide(path.data()), size, FILE_NAME_NORMALIZED) : 0;
        if (length == 0) return fileName;
        if (length < size) {
            path.resize(length);
            return WithoutLongPrefix(path);
        }
        path.resize(length);  // the size asked for, its NUL included
    }
}

bool SameFile(const Text& a, const Text& b) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> first = DiskFileInformation(a);
    const std::optional<BY_HANDLE_FILE_INFORMATION> second = DiskFileInformation(b);
    return first && second && first->dwVolumeSerialNumber == second->dwVolumeSerialNumber &&
           first->nFileIndexHigh == second->nFileIndexHigh && first->nFileIndexLow == second->nFileIndexLow;
}

Text FolderOfFile(const Text& fileName) {
    const std::size_t delimiter = fileName.find_last_of(u"\\/:");
    return delimiter == Text::npos ? Text() : fileName.substr(0, delimiter + 1);
}

Text TemporaryFolder() {
    char16_t folder[MAX_PATH + 2];
    const DWORD length = GetTempPathW(MAX_PATH + 1, Wide(folder));
    return length > 0 && length <= MAX_PATH + 1 ? Text(folder, length) : Text(u".\\");
}

unsigned long ProcessId() { return GetCurrentProcessId(); }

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
