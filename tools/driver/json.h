#pragma once
// JSON text for the test tools: quoted strings and one-line objects and arrays
// built member by member (UTF-8).
#include <string>
#include <string_view>
#include <vector>

namespace tools {

inline std::string JsonEscaped(char c) {
    switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\r': return "\\r";
    case '\n': return "\\n";
    case '\t': return "\\t";
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20) return std::string(1, c);
    constexpr char kHex[] = "0123456789abcdef";
    return std::string("\\u00") + kHex[byte >> 4] + kHex[byte & 15];
}

inline std::string JsonString(std::string_view utf8) {
    std::string quoted = "\"";
    for (const char c : utf8) quoted += JsonEscaped(c);
    return quoted + "\"";
}

// One object, its members in the order added.
class TJsonObject {
public:
    TJsonObject& Member(std::string_view name, const std::string& json) {
        text_ += text_.empty() ? "{" : ",";
        text_ += JsonString(name) + ":" + json;
        return *this;
    }
    TJsonObject& String(std::string_view name, std::string_view utf8) { return Member(name, JsonString(utf8)); }
    TJsonObject& Number(std::string_view name, long long value) { return Member(name, std::to_string(value)); }
    TJsonObject& Flag(std::string_view name, bool value) { return Member(name, value ? "true" : "false"); }
    std::string Json() const { return text_.empty() ? "{}" : text_ + "}"; }

private:
    std::string text_;
};

inline std::string JsonArray(const std::vector<std::string>& items) {
    std::string text = "[";
    for (const std::string& item : items) text += (text.size() > 1 ? "," : "") + item;
    return text + "]";
}

}  // namespace tools
