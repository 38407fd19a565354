#pragma once
// Compact JSON written straight to a stream as it is produced, so that a
// large table never becomes a tree in memory. Commas are placed by the writer.
// Output is gathered in a buffer and handed on in pieces; the rest goes when
// the writer goes.
#include <ostream>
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

    void Value(int v);
    void Value(double v);  // shortest form that reads back the same; whole numbers end in ".0"
    void Value(bool v);
    void Value(std::string_view ascii);  // a plain ASCII string
    void Value(std::u16string_view text);  // as UTF-8; a broken character becomes U+FFFD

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
    void Quoted(std::string_view utf8);
    void Put(std::string_view s);
    void Flush();

    std::ostream& out_;
    std::string buffer_;  // what is written, handed to the stream in large pieces
    std::vector<bool> first_;  // per open bracket: no member written yet
    bool afterKey_ = false;
};
