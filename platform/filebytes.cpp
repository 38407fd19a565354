// Whole files and files in pieces, over the backend's byte source and sink.
#include "platform/filebytes.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>

#include "platform/textfile.h"

namespace platform {
namespace {

std::u16string_view Words(TFileErrorKind kind) {
    switch (kind) {
    case TFileErrorKind::None: return u"no error";
    case TFileErrorKind::BadName: return u"not a file name";
    case TFileErrorKind::Missing: return u"no such file";
    case TFileErrorKind::Folder: return u"a folder, not a file";
    case TFileErrorKind::NotAFile: return u"not a regular file";
    case TFileErrorKind::NoPermission: return u"no permission";
    case TFileErrorKind::Exists: return u"a file of that name is there";
    case TFileErrorKind::DiskFull: return u"the disk is full";
    case TFileErrorKind::ReadError: return u"read error";
    case TFileErrorKind::WriteError: return u"write error";
    case TFileErrorKind::Stopped: return u"reading stopped";
    case TFileErrorKind::OutOfMemory: return u"not enough memory";
    case TFileErrorKind::Other: break;
    }
    return u"cannot open";
}

// Fills the buffer as far as the file goes: how many bytes were read, nothing
// on failure. Fewer than the buffer holds means the end of the file.
std::optional<std::size_t> ReadFull(TByteSource& source, std::span<char> buffer, TFileError& error) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const std::optional<std::size_t> count = source.Read(buffer.subspan(done), error);
        if (!count) return std::nullopt;
        if (*count == 0) break;
        done += *count;
    }
    return done;
}

}  // namespace

Text FileErrorText(const TFileError& error) {
    Text text(Words(error.kind));
    if (!error.message.empty()) text += u" (" + error.message + u")";
    return text;
}

TFileError ErrnoError(int code) {
    const Text message = Utf8ToText(std::generic_category().message(code));
    switch (code) {
    case ENOENT:
    case ENOTDIR: return {TFileErrorKind::Missing, message};
    case EISDIR: return {TFileErrorKind::Folder, message};
    case EACCES:
    case EPERM: return {TFileErrorKind::NoPermission, message};
    case EEXIST: return {TFileErrorKind::Exists, message};
    case ENOSPC: return {TFileErrorKind::DiskFull, message};
    default: return {TFileErrorKind::Other, message};
    }
}

TFileError StoppedReading() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return {TFileErrorKind::OutOfMemory, {}};
    } catch (...) {
        return {TFileErrorKind::Stopped, {}};
    }
}

bool IsFileName(const Text& fileName) { return !fileName.empty() && fileName.find(u'\0') == Text::npos; }

bool ReadFileBytes(const Text& fileName, std::string& bytes) {
    bytes.clear();
    TFileError error;
    const std::unique_ptr<TByteSource> source = OpenByteSource(fileName, error);
    if (!source) return false;
    bytes.resize(static_cast<std::size_t>(source->Size()));
    const std::optional<std::size_t> count = ReadFull(*source, bytes, error);
    bytes.resize(count.value_or(0));  // shorter when the file shrank meanwhile
    return count.has_value();
}

bool ReadFilePieces(const Text& fileName, std::size_t pieceSize,
                    const std::function<void(std::string_view)>& onPiece, TFileError& error) {
    error = {};
    const std::unique_ptr<TByteSource> source = OpenByteSource(fileName, error);
    if (!source) return false;
    // A small file needs no full piece; one byte more than its size sees the end.
    const std::uintmax_t wanted = std::clamp<std::uintmax_t>(source->Size() + 1, 1, std::max<std::size_t>(pieceSize, 1));
    std::string buffer(static_cast<std::size_t>(wanted), '\0');
    for (;;) {
        const std::optional<std::size_t> count = ReadFull(*source, buffer, error);
        if (!count) return false;
        if (*count > 0) onPiece(std::string_view(buffer).substr(0, *count));
        if (*count < buffer.size()) return true;
    }
}

bool WriteAllBytes(TByteSink& sink, std::string_view bytes, TFileError& error) {
    while (!bytes.empty()) {
        const std::optional<std::size_t> count = sink.Write(bytes, error);
        if (!count) return false;
        bytes.remove_prefix(*count);
    }
    return true;
}

bool WriteFileBytes(const Text& fileName, std::string_view bytes, TFileError& error) {
    const std::unique_ptr<TByteSink> sink = CreateByteSink(fileName, error);
    return sink && WriteAllBytes(*sink, bytes, error) && sink->Close(error);
}

bool WriteFileBytes(const Text& fileName, std::string_view bytes) {
    TFileError error;
    return WriteFileBytes(fileName, bytes, error);
}

}  // namespace platform
