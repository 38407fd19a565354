#include "tools/json/json_stream.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/textfile.h"

namespace {

constexpr std::size_t kPieceSize = 1 << 16;

bool NeedsEscape(char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == '"' || ch == '\\'; }

// How a character JSON does not take as it is gets written.
std::string Escape(char ch) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (ch) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: break;
    }
    const auto byte = static_cast<unsigned char>(ch);
    return {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
}

}  // namespace

void TJsonStream::Put(std::string_view s) {
    buffer_ += s;
    if (buffer_.size() >= kPieceSize) Flush();
}

void TJsonStream::Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

void TJsonStream::Open(char bracket) {
    BeforeValue();
    Put(std::string_view(&bracket, 1));
    first_.push_back(true);
}

void TJsonStream::Close(char bracket) {
    first_.pop_back();
    Put(std::string_view(&bracket, 1));
}

void TJsonStream::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (first_.empty()) return;
    if (!first_.back()) Put(",");
    first_.back() = false;
}

void TJsonStream::Key(std::string_view key) {
    BeforeValue();
    Quoted(key);
    Put(":");
    afterKey_ = true;
}

void TJsonStream::Literal(std::string_view json) {
    BeforeValue();
    Put(json);
}

void TJsonStream::Whole(std::int64_t v) { Literal(std::to_string(v)); }

void TJsonStream::Value(double v) {
    if (!std::isfinite(v)) return Null();  // JSON has no such numbers
    BeforeValue();
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    const std::string_view shown(buffer, static_cast<std::size_t>(end - buffer));
    Put(shown);
    if (shown.find_first_of(".e") == std::string_view::npos) Put(".0");
}

void TJsonStream::Value(std::string_view utf8) {
    BeforeValue();
    Quoted(utf8);
}

// In one pass: ASCII as it is or escaped, each run of other characters as UTF-8.
void TJsonStream::Value(std::u16string_view text) {
    BeforeValue();
    buffer_ += '"';
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < 0x80) {
            const char ch = static_cast<char>(text[i++]);
            if (NeedsEscape(ch)) buffer_ += Escape(ch);
            else buffer_ += ch;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] >= 0x80) ++end;
        buffer_ += platform::TextToUtf8(text.substr(i, end - i));
        i = end;
    }
    Put("\"");
}

void TJsonStream::Quoted(std::string_view utf8) {
    Put("\"");
    std::size_t plain = 0;  // the start of the run of characters written as they are
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!NeedsEscape(utf8[i])) continue;
        Put(utf8.substr(plain, i - plain));
        Put(Escape(utf8[i]));
        plain = i + 1;
    }
    Put(utf8.substr(plain));
    Put("\"");
}
