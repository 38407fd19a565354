// The ANSI code page on Linux: code page 932 through glibc's iconv.
#include "platform/textfile.h"

#include <algorithm>
#include <bit>
#include <cerrno>

#include <iconv.h>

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

}  // namespace platform
