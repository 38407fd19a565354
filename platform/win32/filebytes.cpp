// Files as bytes on Windows: file handles, each owned by an object that
// closes it.
#include "platform/filebytes.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <windows.h>

#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

// Reads and writes go in pieces that fit a DWORD.
constexpr std::size_t kIoPiece = std::size_t{1} << 30;

// The system's message for an error code, without the line break it ends in.
Text SystemMessage(DWORD code) {
    char16_t buffer[512];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        Wide(buffer), static_cast<DWORD>(std::size(buffer)), nullptr);
    Text message(buffer, length);
    while (!message.empty() && message.back() <= u' ') message.pop_back();
    return message;
}

// The last error of a read or write: a full disk is said as such.
TFileError LastError(TFileErrorKind kind) {
    const DWORD code = GetLastError();
    const bool full = code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL;
    return {full ? TFileErrorKind::DiskFull : kind, SystemMessage(code)};
}

// What a failed open means, from its error code.
TFileError OpenError(const wchar_t* name, DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return {TFileErrorKind::Missing, SystemMessage(code)};
    case ERROR_INVALID_NAME: return {TFileErrorKind::BadName, SystemMessage(code)};
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return {TFileErrorKind::Exists, SystemMessage(code)};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return {TFileErrorKind::DiskFull, SystemMessage(code)};
    case ERROR_ACCESS_DENIED: {
        // A folder is refused as a locked file is; its attributes tell them apart.
        const DWORD attributes = GetFileAttributesW(name);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return {TFileErrorKind::Folder, {}};
        return {TFileErrorKind::NoPermission, SystemMessage(code)};
    }
    default: return {TFileErrorKind::Other, SystemMessage(code)};
    }
}

// Opens a file as CreateFileW does; no handle, and the reason in error, when
// that fails.
TKernelHandle OpenFile(const Text& fileName, DWORD access, DWORD share, DWORD disposition, TFileError& error) {
    const wchar_t* name = SystemName(fileName);
    if (!name) {
        error = {TFileErrorKind::BadName, {}};
        return TKernelHandle();
    }
    TKernelHandle file(CreateFileW(name, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) error = OpenError(name, GetLastError());
    return file;
}

class TFileSource final : public TByteSource {
public:
    TFileSource(TKernelHandle file, std::uintmax_t size) : TByteSource(size), file_(std::move(file)) {}

    std::optional<std::size_t> Read(std::span<char> buffer, TFileError& error) override {
        const auto wanted = static_cast<DWORD>(std::min(buffer.size(), kIoPiece));
        DWORD count = 0;
        if (ReadFile(file_.Get(), buffer.data(), wanted, &count, nullptr)) return count;
        error = LastError(TFileErrorKind::ReadError);
        return std::nullopt;
    }

private:
    TKernelHandle file_;
};

class TFileSink final : public TByteSink {
public:
    explicit TFileSink(TKernelHandle file) : file_(std::move(file)) {}

    std::optional<std::size_t> Write(std::string_view bytes, TFileError& error) override {
        const auto wanted = static_cast<DWORD>(std::min(bytes.size(), kIoPiece));
        DWORD count = 0;
        if (!WriteFile(file_.Get(), bytes.data(), wanted, &count, nullptr)) {
            error = LastError(TFileErrorKind::WriteError);
            return std::nullopt;
        }
        if (count == 0) {
            error = {TFileErrorKind::WriteError, {}};
            return std::nullopt;
        }
        return count;
    }

    bool Close(TFileError& error) override {
        if (file_.Close()) return true;
        error = LastError(TFileErrorKind::WriteError);
        return false;
    }

private:
    TKernelHandle file_;
};

// Gives a new file the access rights and attributes of the file it replaces
// (but read-only, which would keep it from being removed should the
// replacing fail).
void TakePermissions(const wchar_t* from, const wchar_t* to) {
    const DWORD attributes = GetFileAttributesW(to);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    DWORD size = 0;
    GetFileSecurityW(to, DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    std::vector<unsigned char> descriptor(size);
    if (size > 0 && GetFileSecurityW(to, DACL_SECURITY_INFORMATION, descriptor.data(), size, &size))
        SetFileSecurityW(from, DACL_SECURITY_INFORMATION, descriptor.data());
    SetFileAttributesW(from, attributes & ~FILE_ATTRIBUTE_READONLY);
}

}  // namespace

std::unique_ptr<TByteSource> OpenByteSource(const Text& fileName, TFileError& error) {
    TKernelHandle file =
        OpenFile(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, error);
    if (!file) return nullptr;
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        error = {TFileErrorKind::NotAFile, {}};
        return nullptr;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size)) {
        error = LastError(TFileErrorKind::ReadError);
        return nullptr;
    }
    return std::make_unique<TFileSource>(std::move(file), static_cast<std::uintmax_t>(size.QuadPart));
}

std::unique_ptr<TByteSink> CreateByteSink(const Text& fileName, TFileError& error) {
    TKernelHandle file = OpenFile(fileName, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, error);
    if (!file) return nullptr;
    return std::make_unique<TFileSink>(std::move(file));
}

std::unique_ptr<TByteSink> OpenByteSink(const Text& fileName, TFileError& error) {
    TKernelHandle file = OpenFile(fileName, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, error);
    if (!file) return nullptr;
    return std::make_unique<TFileSink>(std::move(file));
}

bool CreateNewFile(const Text& fileName, TFileError& error) {
    return static_cast<bool>(OpenFile(fileName, GENERIC_WRITE, 0, CREATE_NEW, error));
}

bool FlushToDisk(const Text& fileName, TFileError& error) {
    const TKernelHandle file = OpenFile(fileName, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, error);
    if (!file) return false;
    if (FlushFileBuffers(file.Get())) return true;
    error = LastError(TFileErrorKind::WriteError);
    return false;
}

bool RenameOver(const Text& from, const Text& to, TFileError& error) {
    const wchar_t* fromName = SystemName(from);
    const wchar_t* toName = SystemName(to);
    if (!fromName || !toName) {
        error = {TFileErrorKind::BadName, {}};
        return false;
    }
    TakePermissions(fromName, toName);
    if (MoveFileExW(fromName, toName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    error = OpenError(toName, GetLastError());
    return false;
}

}  // namespace platform
