// Files as bytes on Linux: descriptors, each owned by an object that closes it.
#include "platform/filebytes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/system_name.h"

namespace platform {
namespace {

// Owns one open file descriptor.
class TDescriptor {
public:
    explicit TDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~TDescriptor() { Close(); }
    TDescriptor(TDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    TDescriptor& operator=(TDescriptor&&) = delete;

    int Get() const { return descriptor_; }
    bool IsOpen() const { return descriptor_ >= 0; }
    // Closes now; false when the system reports a failure (the descriptor is
    // gone either way, so it is never closed twice).
    bool Close() { return descriptor_ < 0 || close(std::exchange(descriptor_, -1)) == 0; }

private:
    int descriptor_;
};

// What a failed read or write means, from its errno: a full disk is said as such.
TFileError InputOutputError(TFileErrorKind kind, int code) {
    const TFileError error = ErrnoError(code);
    return error.kind == TFileErrorKind::DiskFull ? error : TFileError{kind, error.message};
}

// Opens a file with the flags given; a closed descriptor, and the reason in
// error, when that fails.
TDescriptor OpenFile(const Text& fileName, int flags, TFileError& error) {
    const std::optional<std::string> name = SystemName(fileName);
    if (!name) {
        error = {TFileErrorKind::BadName, {}};
        return TDescriptor(-1);
    }
    TDescriptor file(open(name->c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666));
    if (!file.IsOpen()) error = ErrnoError(errno);
    return file;
}

class TFileSource final : public TByteSource {
public:
    TFileSource(TDescriptor descriptor, std::uintmax_t size) : TByteSource(size), file_(std::move(descriptor)) {}

    std::optional<std::size_t> Read(std::span<char> buffer, TFileError& error) override {
        const std::size_t wanted = std::min<std::size_t>(buffer.size(), SSIZE_MAX);
        for (;;) {
            const ssize_t count = read(file_.Get(), buffer.data(), wanted);
            if (count >= 0) return static_cast<std::size_t>(count);
            if (errno == EINTR) continue;
            error = InputOutputError(TFileErrorKind::ReadError, errno);
            return std::nullopt;
        }
    }

private:
    TDescriptor file_;
};

class TFileSink final : public TByteSink {
public:
    explicit TFileSink(TDescriptor descriptor) : file_(std::move(descriptor)) {}

    std::optional<std::size_t> Write(std::string_view bytes, TFileError& error) override {
        const std::size_t wanted = std::min<std::size_t>(bytes.size(), SSIZE_MAX);
        for (;;) {
            const ssize_t count = write(file_.Get(), bytes.data(), wanted);
            if (count > 0) return static_cast<std::size_t>(count);
            if (count < 0 && errno == EINTR) continue;
            error = count < 0 ? InputOutputError(TFileErrorKind::WriteError, errno)
                              : TFileError{TFileErrorKind::WriteError, {}};
            return std::nullopt;
        }
    }

    bool Close(TFileError& error) override {
        if (file_.Close()) return true;
        error = InputOutputError(TFileErrorKind::WriteError, errno);
        return false;
    }

private:
    TDescriptor file_;
};

// Gives a new file the permissions of the file it replaces, and its owners
// where the process may (only root may give a file away; others keep it).
void TakePermissions(const std::string& from, const std::string& to) {
    struct stat replaced;
    if (stat(to.c_str(), &replaced) != 0 || !S_ISREG(replaced.st_mode)) return;
    const bool ownersTaken = chown(from.c_str(), replaced.st_uid, replaced.st_gid) == 0;
    static_cast<void>(ownersTaken);
    chmod(from.c_str(), replaced.st_mode & 07777);
}

}  // namespace

std::unique_ptr<TByteSource> OpenByteSource(const Text& fileName, TFileError& error) {
    // Without waiting: a pipe would hold the open until a writer comes, and is
    // refused below anyway. Regular files read the same either way.
    TDescriptor file = OpenFile(fileName, O_RDONLY | O_NONBLOCK, error);
    if (!file.IsOpen()) return nullptr;
    struct stat info;
    if (fstat(file.Get(), &info) != 0) {
        error = InputOutputError(TFileErrorKind::ReadError, errno);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = {S_ISDIR(info.st_mode) ? TFileErrorKind::Folder : TFileErrorKind::NotAFile, {}};
        return nullptr;
    }
    return std::make_unique<TFileSource>(std::move(file), static_cast<std::uintmax_t>(info.st_size));
}

std::unique_ptr<TByteSink> CreateByteSink(const Text& fileName, TFileError& error) {
    TDescriptor file = OpenFile(fileName, O_WRONLY | O_CREAT | O_TRUNC, error);
    if (!file.IsOpen()) return nullptr;
    return std::make_unique<TFileSink>(std::move(file));
}

std::unique_ptr<TByteSink> OpenByteSink(const Text& fileName, TFileError& error) {
    TDescriptor file = OpenFile(fileName, O_WRONLY, error);
    if (!file.IsOpen()) return nullptr;
    return std::make_unique<TFileSink>(std::move(file));
}

bool CreateNewFile(const Text& fileName, TFileError& error) {
    return OpenFile(fileName, O_WRONLY | O_CREAT | O_EXCL, error).IsOpen();
}

bool FlushToDisk(const Text& fileName, TFileError& error) {
    TDescriptor file = OpenFile(fileName, O_RDONLY, error);
    if (!file.IsOpen()) return false;
    if (fsync(file.Get()) == 0) return true;
    error = InputOutputError(TFileErrorKind::WriteError, errno);
    return false;
}

bool RenameOver(const Text& from, const Text& to, TFileError& error) {
    const std::optional<std::string> fromName = SystemName(from);
    const std::optional<std::string> toName = SystemName(to);
    if (!fromName || !toName) {
        error = {TFileErrorKind::BadName, {}};
        return false;
    }
    TakePermissions(*fromName, *toName);
    if (rename(fromName->c_str(), toName->c_str()) == 0) return true;
    error = ErrnoError(errno);
    return false;
}

}  // namespace platform
