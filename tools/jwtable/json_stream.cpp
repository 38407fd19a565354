#include "tools/jwtable/json_stream.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/textfile.h"

void TJsonStream::Open(char bracket) {
    BeforeValue();
    out_.put(bracket);
    first_.push_back(true);
}

void TJsonStream::Close(char bracket) {
    first_.pop_back();
    out_.put(bracket);
}

void TJsonStream::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (first_.empty()) return;
    if (!first_.back()) out_.put(',');
    first_.back() = false;
}

void TJsonStream::Key(std::string_view key) {
    BeforeValue();
    Quoted(key);
    out_.put(':');
    afterKey_ = true;
}

void TJsonStream::Value(int v) {
    BeforeValue();
    out_ << v;
}

void TJsonStream::Value(double v) {
    BeforeValue();
    if (!std::isfinite(v)) {
        out_ << "null";  // JSON has no such numbers
        return;
    }
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    const std::string_view shown(buffer, static_cast<std::size_t>(end - buffer));
    out_ << shown;
    if (shown.find_first_of(".e") == std::string_view::npos) out_ << ".0";
}

void TJsonStream::Value(bool v) {
    BeforeValue();
    out_ << (v ? "true" : "false");
}

void TJsonStream::Value(std::string_view ascii) {
    BeforeValue();
    Quoted(ascii);
}

void TJsonStream::Value(const Text& text) {
    BeforeValue();
    Quoted(platform::TextToUtf8(text));
}

void TJsonStream::Quoted(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_.put('"');
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"': out_ << "\\\""; break;
        case '\\': out_ << "\\\\"; break;
        case '\b': out_ << "\\b"; break;
        case '\f': out_ << "\\f"; break;
        case '\n': out_ << "\\n"; break;
        case '\r': out_ << "\\r"; break;
        case '\t': out_ << "\\t"; break;
        default:
            if (byte < 0x20)
                out_ << "\\u00" << kHex[byte >> 4] << kHex[byte & 0xF];
            else
                out_.put(ch);
        }
    }
    out_.put('"');
}
