// Text files: byte-order marks, UTF-8 and UTF-16, line breaks. The ANSI code
// page lives in the backends, the file access in platform/filebytes.h.
#include "platform/textfile.h"

#include <array>

#include "platform/utf16.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

struct ByteOrderMark {
    TextEncoding encoding;
    std::string_view bytes;
};

constexpr std::array<ByteOrderMark, 3> kMarks = {{
    {TextEncoding::Utf8, kUtf8Mark},
    {TextEncoding::Utf16LE, "\xFF\xFE"},
    {TextEncoding::Utf16BE, "\xFE\xFF"},
}};

// A UTF-8 lead byte: the length of its sequence and the range its second byte
// must fall in (which excludes overlong forms, surrogates and values past
// U+10FFFF); length 0 for a byte that cannot start a sequence.
struct Utf8Lead {
    std::size_t length;
    unsigned char low;
    unsigned char high;
};

Utf8Lead LeadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Decodes the multi-byte sequence at the start of `bytes` into `out` and
// returns the number of bytes used. A broken sequence gives one U+FFFD for its
// longest valid beginning (at least one byte), so decoding resumes at the
// offending byte. Never more units are written than bytes are used.
std::size_t DecodeUtf8Sequence(std::string_view bytes, char16_t*& out) {
    const Utf8Lead lead = LeadOf(static_cast<unsigned char>(bytes[0]));
    if (lead.length == 0) {
        *out++ = kReplacement;
        return 1;
    }
    char32_t codePoint = static_cast<unsigned char>(bytes[0]) & (0x7F >> lead.length);
    for (std::size_t k = 1; k < lead.length; ++k) {
        const unsigned char low = k == 1 ? lead.low : 0x80;
        const unsigned char high = k == 1 ? lead.high : 0xBF;
        const unsigned char byte = k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0;
        if (byte < low || byte > high) {
            *out++ = kReplacement;
            return k;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    out = PutCodePoint(codePoint, out);
    return lead.length;
}

void AppendUtf8Bytes(std::string& bytes, char32_t codePoint) {
    if (codePoint < 0x80) {
        bytes.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        bytes.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        bytes.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        bytes.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        bytes.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        bytes.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        bytes.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// Appends text as UTF-8; a lone surrogate is written as U+FFFD.
void AppendUtf8(std::string& bytes, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t codePoint = TakeCodePoint(text, i);
        const bool lone = IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint);
        AppendUtf8Bytes(bytes, lone ? kReplacement : codePoint);
    }
}

// UTF-16 units as they come; an odd byte at the end becomes U+FFFD.
Text Utf16ToText(std::string_view bytes, bool bigEndian) {
    Text text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    if (bytes.size() % 2 != 0) text.push_back(kReplacement);
    return text;
}

Text DecodeBody(std::string_view body, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8: return Utf8ToText(body);
    case TextEncoding::Utf16LE: return Utf16ToText(body, false);
    case TextEncoding::Utf16BE: return Utf16ToText(body, true);
    case TextEncoding::Ansi: break;
    }
    return AnsiToText(body);
}

// All lines joined, each followed by CR LF.
Text JoinLines(std::span<const Text> lines) {
    std::size_t length = 0;
    for (const Text& line : lines) length += line.size() + 2;
    Text joined;
    joined.reserve(length);
    for (const Text& line : lines) {
        joined += line;
        joined += u"\r\n";
    }
    return joined;
}

// The encoding named by a byte-order mark at the start, and the mark's length.
TextEncoding EncodingOf(std::string_view bytes, std::size_t& markLength) {
    for (const ByteOrderMark& mark : kMarks) {
        if (bytes.starts_with(mark.bytes)) {
            markLength = mark.bytes.size();
            return mark.encoding;
        }
    }
    markLength = 0;
    return TextEncoding::Ansi;
}

// Lines end at CR LF, a lone CR or a lone LF; a break at the very end adds no line.
void ForEachLine(std::u16string_view text, const std::function<void(std::u16string_view)>& onLine) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        if (end == text.size()) {
            onLine(text.substr(start));
            break;
        }
        onLine(text.substr(start, end - start));
        const bool crLf = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
        start = end + (crLf ? 2 : 1);
    }
}

}  // namespace

Text Utf8ToText(std::string_view bytes) {
    // Each byte gives at most one unit, so the text is sized once and cut to
    // what was written.
    Text text(bytes.size(), u'\0');
    char16_t* out = text.data();
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            *out++ = byte;
            ++i;
        } else {
            i += DecodeUtf8Sequence(bytes.substr(i), out);
        }
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

std::string TextToUtf8(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    AppendUtf8(bytes, text);
    return bytes;
}

TextFileContent DecodeTextFile(std::string_view bytes) {
    TextFileContent content;
    std::size_t markLength = 0;
    content.encoding = EncodingOf(bytes, markLength);
    bytes.remove_prefix(markLength);
    ForEachLine(DecodeBody(bytes, content.encoding), [&](std::u16string_view line) { content.lines.emplace_back(line); });
    return content;
}

std::string EncodeTextFile(std::span<const Text> lines, TextEncoding encoding) {
    if (encoding == TextEncoding::Ansi) return TextToAnsi(JoinLines(lines));
    std::string bytes(kUtf8Mark);
    for (const Text& line : lines) {
        AppendUtf8(bytes, line);
        bytes += "\r\n";
    }
    return bytes;
}

bool LoadTextFile(const Text& fileName, TextFileContent& content) {
    content = {};
    std::string bytes;
    if (!ReadFileBytes(fileName, bytes)) return false;
    content = DecodeTextFile(bytes);
    return true;
}

namespace {

// Where the bytes held so far can be cut so that only whole lines are decoded:
// after the last line break, searched from `from` on (the bytes before it hold
// none but perhaps a final CR). A CR at the very end stays, as an LF may follow;
// the rest of the file is decoded whole at its end.
std::size_t CutAfterLastBreak(std::string_view bytes, std::size_t from) {
    for (std::size_t i = bytes.size(); i > from; --i) {
        const char byte = bytes[i - 1];
        if (byte == '\n' || (byte == '\r' && i < bytes.size())) return i;
    }
    return 0;
}

// Cuts bytes read piece by piece into decoded lines. Line breaks are found
// among the bytes before decoding: in code page 932 and in UTF-8 no byte of a
// character is a CR or an LF. UTF-16 is gathered and decoded at the end.
class LineReader {
public:
    explicit LineReader(const std::function<void(std::u16string_view)>& onLine) : onLine_(onLine) {}

    void Take(std::string_view piece) {
        if (!started_) {
            started_ = true;
            std::size_t markLength = 0;
            encoding_ = EncodingOf(piece, markLength);
            piece.remove_prefix(markLength);
        }
        const std::size_t searchFrom = pending_.empty() ? 0 : pending_.size() - 1;
        pending_.append(piece);
        if (encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE) return;
        Decode(CutAfterLastBreak(pending_, searchFrom));
    }

    void Finish() { Decode(pending_.size()); }

    TextEncoding Encoding() const { return encoding_; }

private:
    void Decode(std::size_t length) {
        if (length == 0) return;
        ForEachLine(DecodeBody(std::string_view(pending_).substr(0, length), encoding_), onLine_);
        pending_.erase(0, length);
    }

    const std::function<void(std::u16string_view)>& onLine_;
    std::string pending_;
    TextEncoding encoding_ = TextEncoding::Ansi;
    bool started_ = false;
};

}  // namespace

bool ReadTextLines(const Text& fileName, TextEncoding& encoding,
                   const std::function<void(std::u16string_view)>& onLine, TFileError& error) {
    // Pieces this small keep the decoded text of each in memory the
    // allocator hands out again, instead of fresh pages for every piece.
    constexpr std::size_t kPieceSize = 1 << 16;
    LineReader reader(onLine);
    const auto onPiece = [&](std::string_view piece) { reader.Take(piece); };
    if (!ReadFilePieces(fileName, kPieceSize, onPiece, error)) return false;
    reader.Finish();
    encoding = reader.Encoding();
    return true;
}

bool SaveTextFile(const Text& fileName, std::span<const Text> lines, TextEncoding encoding) {
    return WriteFileBytes(fileName, EncodeTextFile(lines, encoding));
}

}  // namespace platform
