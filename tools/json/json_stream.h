#pragma once
// The one JSON writer of the tools: compact JSON written straight to a stream
// as it is produced, so that a large table never becomes a tree in memory.
// Commas are placed by the writer, and every string is escaped the one way
// JSON asks. Output is gathered in a buffer and handed on in pieces; the rest
// goes when the writer goes.
#include <concepts>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

class TJsonStream {
public:
    explicit TJsonStream(std::ostream& out) : out_(out) {}
    ~TJsonStream() { Flush(); }
    TJsonStream(const TJsonStream&) = delete;
    TJsonStream& operator=(const TJsonStream&) = delete;

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The key of the next member of the open object.
    void Key(std::string_view key);

    template <std::integral Integer>
    void Value(Integer v) {
        if constexpr (std::same_as<Integer, bool>)
            Literal(v ? "true" : "false");
        else
            Whole(static_cast<std::int64_t>(v));
    }
    void Value(double v);  // shortest form that reads back the same; whole numbers end in ".0"; null when not finite
    void Value(std::string_view utf8);
    void Value(const char* utf8) { Value(std::string_view(utf8)); }
    void Value(std::u16string_view text);  // as UTF-8; a broken character becomes U+FFFD
    void Null() { Literal("null"); }

    // A member of the open object: its key and value.
    template <class V>
    void Member(std::string_view key, const V& value) {
        Key(key);
        Value(value);
    }

    // Every value of a range, as an array.
    template <class Range>
    void Array(const Range& values) {
        BeginArray();
        for (const auto& v : values) Value(v);
        EndArray();
    }

private:
    void Open(char bracket);
    void Close(char bracket);
    void BeforeValue();
    void Literal(std::string_view json);
    void Whole(std::int64_t v);
    void Quoted(std::string_view utf8);
    void Put(std::string_view s);
    void Flush();

    std::ostream& out_;
    std::string buffer_;  // what is written, handed to the stream in large pieces
    std::vector<bool> first_;  // per open bracket: no member written yet
    bool afterKey_ = false;
};

// The JSON text that `write` writes with a writer of its own.
template <class Write>
std::string JsonText(Write write) {
    std::ostringstream text;
    {
        TJsonStream json(text);
        write(json);
    }
    return text.str();
}
