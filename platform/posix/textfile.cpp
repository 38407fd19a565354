// Text files on Linux: ANSI is code page 932 through glibc's iconv; file names
// are UTF-8.
#include "platform/textfile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr const char* kAnsiName = "CP932";
// Text in memory: UTF-16 units in the machine's byte order, without a mark.
constexpr const char* kTextName = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // When the converter could not be opened, glibc's iconv fails with EBADF
    // and every input sequence counts as undecodable.
    iconv_t Handle() const { return handle_; }

private:
    iconv_t handle_;
};

// Converts the whole input. Where the converter stops at a sequence it cannot
// take, `substitute` is written in its place, `skip` input bytes are passed
// over and conversion goes on.
std::string Convert(const Converter& converter, std::string_view input, std::string_view substitute,
                    std::size_t skip) {
    std::string output(2 * input.size() + substitute.size(), '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t written = 0;
    while (inLeft > 0) {
        char* out = output.data() + written;
        std::size_t outLeft = output.size() - written;
        const std::size_t result = iconv(converter.Handle(), &in, &inLeft, &out, &outLeft);
        const int error = errno;
        written = static_cast<std::size_t>(out - output.data());
        if (result != static_cast<std::size_t>(-1)) break;
        if (error == E2BIG || output.size() - written < substitute.size()) {
            output.resize(2 * output.size());
            continue;
        }
        output.replace(written, substitute.size(), substitute);
        written += substitute.size();
        const std::size_t skipped = std::min(skip, inLeft);
        in += skipped;
        inLeft -= skipped;
    }
    output.resize(written);
    return output;
}

// Code page 932 keeps ASCII as it is: runs of it need no converter.
std::size_t EndOfAscii(std::string_view bytes, std::size_t i) {
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    return i;
}

// Widens ASCII in place (an append of a byte range would first build a
// temporary text of it).
void AppendAscii(std::string_view ascii, Text& text) {
    const std::size_t at = text.size();
    text.resize(at + ascii.size());
    std::copy(ascii.begin(), ascii.end(), text.begin() + static_cast<std::ptrdiff_t>(at));
}

bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// The end of a run of characters outside ASCII. A lead byte takes the next
// byte with it whatever that is, since a trail byte may look like ASCII.
std::size_t EndOfNonAscii(std::string_view bytes, std::size_t i) {
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x80)
        i += IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
    return std::min(i, bytes.size());
}

// Decodes code page 932 into UTF-16 units appended to text; a sequence the
// converter cannot take becomes U+FFFD and decoding goes on at the next byte.
void AppendConverted(const Converter& converter, std::string_view input, Text& text) {
    char16_t units[512];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char* out = reinterpret_cast<char*>(units);
        std::size_t outLeft = sizeof units;
        const std::size_t result = iconv(converter.Handle(), &in, &inLeft, &out, &outLeft);
        const int error = errno;
        text.append(units, static_cast<std::size_t>(reinterpret_cast<char16_t*>(out) - units));
        if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
        text.push_back(u'\uFFFD');
        ++in;
        --inLeft;
    }
}

// The file name as the system takes it; nothing for a name with a NUL in it.
std::optional<std::string> SystemName(const Text& fileName) {
    if (fileName.find(u'\0') != Text::npos) return std::nullopt;
    return TextToUtf8(fileName);
}

bool ReadOpenFile(int descriptor, std::string& bytes) {
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = read(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        if (count == 0) break;  // the file got shorter meanwhile
        done += static_cast<std::size_t>(count);
    }
    bytes.resize(done);
    return true;
}

// Fills the buffer as far as the file goes; the number of bytes read, or -1.
ssize_t ReadFull(int descriptor, std::string& buffer) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t count = read(descriptor, buffer.data() + done, buffer.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return -1;
        if (count == 0) break;
        done += static_cast<std::size_t>(count);
    }
    return static_cast<ssize_t>(done);
}

bool ReadOpenFilePieces(int descriptor, std::size_t pieceSize,
                        const std::function<void(std::string_view)>& onPiece) {
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // A small file needs no full piece; one byte more than its size sees the end.
    const auto fileSize = static_cast<std::size_t>(info.st_size);
    std::string buffer(std::clamp<std::size_t>(fileSize + 1, 1, std::max<std::size_t>(pieceSize, 1)), '\0');
    for (;;) {
        const ssize_t count = ReadFull(descriptor, buffer);
        if (count < 0) return false;
        if (count > 0) onPiece(std::string_view(buffer).substr(0, static_cast<std::size_t>(count)));
        if (static_cast<std::size_t>(count) < buffer.size()) return true;
    }
}

bool WriteOpenFile(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

}  // namespace

Text AnsiToText(std::string_view bytes) {
    const Converter converter(kTextName, kAnsiName);
    Text text;
    text.reserve(bytes.size());  // no byte gives more than one unit
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t asciiEnd = EndOfAscii(bytes, i);
        AppendAscii(bytes.substr(i, asciiEnd - i), text);
        const std::size_t runEnd = EndOfNonAscii(bytes, asciiEnd);
        AppendConverted(converter, bytes.substr(asciiEnd, runEnd - asciiEnd), text);
        i = runEnd;
    }
    return text;
}

std::string TextToAnsi(const Text& text) {
    const std::string_view units(reinterpret_cast<const char*>(text.data()), 2 * text.size());
    // One '?' per UTF-16 unit the code page lacks, as Windows writes them.
    return Convert(Converter(kAnsiName, kTextName), units, "?", 2);
}

bool ReadFileBytes(const Text& fileName, std::string& bytes) {
    bytes.clear();
    const std::optional<std::string> name = SystemName(fileName);
    if (!name) return false;
    const int descriptor = open(name->c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool read = ReadOpenFile(descriptor, bytes);
    close(descriptor);
    if (!read) bytes.clear();
    return read;
}

bool ReadFilePieces(const Text& fileName, std::size_t pieceSize,
                    const std::function<void(std::string_view)>& onPiece) {
    const std::optional<std::string> name = SystemName(fileName);
    if (!name) return false;
    const int descriptor = open(name->c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool read = ReadOpenFilePieces(descriptor, pieceSize, onPiece);
    close(descriptor);
    return read;
}

bool WriteFileBytes(const Text& fileName, std::string_view bytes) {
    const std::optional<std::string> name = SystemName(fileName);
    if (!name) return false;
    const int descriptor = open(name->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    const bool written = WriteOpenFile(descriptor, bytes);
    return close(descriptor) == 0 && written;
}

}  // namespace platform
