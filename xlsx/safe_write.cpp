#include "xlsx/safe_write.h"

#include <memory>
#include <string>

#include "platform/filebytes.h"
#include "platform/interrupt.h"
#include "platform/system.h"

namespace {

// How many names a new file tries before it gives up.
constexpr int kTemporaryNames = 1000;
// Content is copied in pieces of this size.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

using platform::TFileError;
using platform::TFileErrorKind;

// A name in the folder that no other writing uses at the same time: this
// process's id and a number. A file left behind by a killed run moves the
// next writing on to the next number and never stops it. Short, so that it
// fits wherever the target's name fits.
Text TemporaryName(const Text& folder, int number) {
    const std::string name = ".~vemo-" + std::to_string(platform::ProcessId()) + "-" + std::to_string(number) + ".tmp";
    return folder + Text(name.begin(), name.end());
}

// Makes a new empty file in the folder: its name, or nothing with the reason.
std::optional<Text> NewFileIn(const Text& folder, Text& reason) {
    TFileError error;
    for (int number = 1; number <= kTemporaryNames; ++number) {
        Text name = TemporaryName(folder, number);
        if (platform::CreateNewFile(name, error)) return name;
        if (error.kind != TFileErrorKind::Exists) break;
    }
    reason = error.kind == TFileErrorKind::Missing ? u"the folder " + folder + u" is missing" : FileErrorText(error);
    return std::nullopt;
}

// The new file the content goes into: removed when the object goes unless it
// took the target's place, and when the program is interrupted meanwhile.
class TTemporaryFile {
public:
    explicit TTemporaryFile(Text name) : name_(std::move(name)), removal_(name_) {}
    ~TTemporaryFile() {
        if (!renamed_) platform::EraseFile(name_);
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    const Text& Name() const { return name_; }

    // On the disk first, then in the target's place.
    std::optional<Text> PutInPlaceOf(const Text& target) {
        TFileError error;
        renamed_ = platform::FlushToDisk(name_, error) && platform::RenameOver(name_, target, error);
        if (renamed_) return std::nullopt;
        return platform::FileErrorText(error);
    }

private:
    Text name_;
    platform::TRemovedOnInterrupt removal_;
    bool renamed_ = false;
};

// The content made in a new file of the folder, then handed on by `deliver`.
std::optional<Text> MakeIn(const Text& folder, const TContentWriter& writeContent,
                           const std::function<std::optional<Text>(TTemporaryFile&)>& deliver) {
    Text reason;
    const std::optional<Text> name = NewFileIn(folder, reason);
    if (!name) return reason;
    TTemporaryFile temporary(*name);
    if (std::optional<Text> failed = writeContent(temporary.Name())) return failed;
    return deliver(temporary);
}

// Hands the file's bytes to `put` piece by piece. Nothing on success, else the
// reason reading or `put` gave.
std::optional<Text> CopyOut(const Text& fileName, const std::function<std::optional<Text>(std::string_view)>& put) {
    std::optional<Text> putFailed;
    TFileError error;
    const bool read = platform::ReadFilePieces(
        fileName, kPieceSize,
        [&](std::string_view piece) {
            if (!putFailed) putFailed = put(piece);
        },
        error);
    if (putFailed) return putFailed;
    if (!read) return platform::FileErrorText(error);
    return std::nullopt;
}

// A device or a pipe, written as it is.
std::optional<Text> WriteInto(const Text& fileName, const TContentWriter& writeContent) {
    return MakeIn(platform::TemporaryFolder(), writeContent, [&](TTemporaryFile& temporary) -> std::optional<Text> {
        TFileError error;
        const std::unique_ptr<platform::TByteSink> sink = platform::OpenByteSink(fileName, error);
        if (!sink) return platform::FileErrorText(error);
        std::optional<Text> failed = CopyOut(temporary.Name(), [&](std::string_view piece) -> std::optional<Text> {
            if (platform::WriteAllBytes(*sink, piece, error)) return std::nullopt;
            return platform::FileErrorText(error);
        });
        if (!failed && !sink->Close(error)) failed = platform::FileErrorText(error);
        return failed;
    });
}

// A file, or none yet: replaced whole.
std::optional<Text> Replace(const Text& target, const TContentWriter& writeContent) {
    return MakeIn(platform::FolderOfFile(target), writeContent,
                  [&](TTemporaryFile& temporary) { return temporary.PutInPlaceOf(target); });
}

}  // namespace

std::optional<Text> WriteSafely(const Text& fileName, const TContentWriter& writeContent) {
    switch (platform::PathKind(fileName)) {
    case platform::TPathKind::Folder: return platform::FileErrorText({TFileErrorKind::Folder, {}});
    case platform::TPathKind::Other: return WriteInto(fileName, writeContent);
    case platform::TPathKind::File:
    case platform::TPathKind::Nothing: break;
    }
    return Replace(platform::FileBehindLinks(fileName), writeContent);
}

std::optional<Text> WriteToStream(std::ostream& out, const TContentWriter& writeContent) {
    return MakeIn(platform::TemporaryFolder(), writeContent, [&](TTemporaryFile& temporary) {
        return CopyOut(temporary.Name(), [&](std::string_view piece) -> std::optional<Text> {
            if (out.write(piece.data(), static_cast<std::streamsize>(piece.size()))) return std::nullopt;
            return u"the output could not be written";
        });
    });
}

std::optional<Text> WriteBytesSafely(const Text& fileName, std::string_view bytes) {
    return WriteSafely(fileName, [bytes](const Text& temporary) -> std::optional<Text> {
        platform::TFileError error;
        if (platform::WriteFileBytes(temporary, bytes, error)) return std::nullopt;
        return platform::FileErrorText(error);
    });
}
