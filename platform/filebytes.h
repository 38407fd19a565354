#pragma once
// Files as bytes. Each backend opens a byte source (to read) and a byte sink
// (to write) and nothing more; reading a whole file, reading it in pieces and
// writing one are built on them once, here. A failure says why.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace platform {

enum class TFileErrorKind {
    None,
    BadName,       // a name no file can have (empty, a NUL in it, characters the system refuses)
    Missing,       // no such file, or no such folder on the way to it
    Folder,        // a folder where a file was wanted
    NotAFile,      // a device, a pipe or the like
    NoPermission,
    Exists,        // a file of that name is there already
    DiskFull,
    ReadError,
    WriteError,
    Stopped,       // the caller's handler threw while the file was read
    OutOfMemory,   // the caller's handler ran out of memory
    Other,         // any other reason the system gave for refusing the file
};

struct TFileError {
    TFileErrorKind kind = TFileErrorKind::None;
    Text message;  // the system's own words, where it gave any
};

// The reason in one line for people: what went wrong, then the system's words
// in brackets ("no such file (No such file or directory)").
Text FileErrorText(const TFileError& error);

// What an error code of the C library (errno) says of a file.
TFileError ErrnoError(int code);

// The reason for a reading that the caller's handler stopped by throwing (the
// store out of memory, say). Call it only inside the catch block; it asks for
// no memory, which may have run out.
TFileError StoppedReading() noexcept;

// True for a name a file can have: not empty, and without a NUL (the system
// would take the name only up to it). The one rule for every file name.
bool IsFileName(const Text& fileName);

// A regular file open for reading; it closes when the source goes.
class TByteSource {
public:
    explicit TByteSource(std::uintmax_t size) : size_(size) {}
    virtual ~TByteSource() = default;
    TByteSource(const TByteSource&) = delete;
    TByteSource& operator=(const TByteSource&) = delete;

    // The size the file had when it was opened.
    std::uintmax_t Size() const { return size_; }
    // Reads some bytes into the buffer: how many, 0 at the end of the file,
    // nothing on failure.
    virtual std::optional<std::size_t> Read(std::span<char> buffer, TFileError& error) = 0;

private:
    std::uintmax_t size_;
};

// A file created or emptied for writing; it closes when the sink goes.
class TByteSink {
public:
    virtual ~TByteSink() = default;
    // Writes some of the bytes: how many (at least one), nothing on failure.
    virtual std::optional<std::size_t> Write(std::string_view bytes, TFileError& error) = 0;
    // Closes the file now; false when the system says the bytes did not all arrive.
    virtual bool Close(TFileError& error) = 0;
};

// Made by the backend: nothing, and the reason in error, when the file cannot
// be opened (a folder, a device or a pipe is never opened as a source).
std::unique_ptr<TByteSource> OpenByteSource(const Text& fileName, TFileError& error);
std::unique_ptr<TByteSink> CreateByteSink(const Text& fileName, TFileError& error);
// A file that is there, open for writing as it is: neither created nor
// emptied (a device or a pipe, say).
std::unique_ptr<TByteSink> OpenByteSink(const Text& fileName, TFileError& error);

// Reads a whole file; false on any failure, and `bytes` is then empty.
bool ReadFileBytes(const Text& fileName, std::string& bytes);

// Reads a file in consecutive pieces of pieceSize bytes (the last may be
// shorter) without holding the whole file; false, with the reason in error,
// on any failure. What onPiece throws passes on; the file is closed by then.
bool ReadFilePieces(const Text& fileName, std::size_t pieceSize,
                    const std::function<void(std::string_view)>& onPiece, TFileError& error);

// Writes all the bytes into the sink; false, with the reason, on failure.
bool WriteAllBytes(TByteSink& sink, std::string_view bytes, TFileError& error);

// Writes a whole file, replacing one of that name; false on any failure, with
// the reason where asked for.
bool WriteFileBytes(const Text& fileName, std::string_view bytes, TFileError& error);
bool WriteFileBytes(const Text& fileName, std::string_view bytes);

// Creates an empty file of a name no file holds yet; false, with the reason
// in error, when it cannot (the name is taken, say). Made by the backend.
bool CreateNewFile(const Text& fileName, TFileError& error);

// Makes sure the file's bytes have reached the disk; false, with the reason,
// when they have not. Made by the backend.
bool FlushToDisk(const Text& fileName, TFileError& error);

// Puts the file `from` in the place of `to`, replacing a file there, whose
// permissions it takes; false, with the reason, when it cannot (`to` a
// folder, say). Made by the backend.
bool RenameOver(const Text& from, const Text& to, TFileError& error);

}  // namespace platform
