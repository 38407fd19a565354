#pragma once
// XML read with expat as a stream of events: each element's start with its
// attributes, its end, and the characters between, handed to a handler that
// keeps only what it needs. Names are local names (a namespace or prefix
// dropped); names, values and characters are UTF-8.
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/text.h"

struct TXmlAttribute {
    std::string_view name;
    std::string_view value;
};
using TXmlAttributes = std::span<const TXmlAttribute>;

// The value of the attribute of that local name; nothing when it is absent.
std::optional<std::string_view> FindAttribute(TXmlAttributes attributes, std::string_view name);

class TXmlHandler {
public:
    virtual ~TXmlHandler() = default;
    virtual void Start(std::string_view name, TXmlAttributes attributes) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Characters(std::string_view text) = 0;

    // Set by the handler to stop the reading; the reading then fails with it.
    std::optional<Text> failure;
};

class TXmlStream {
public:
    // encoding: the one the document declares when nullptr, else this one
    // whatever it declares.
    explicit TXmlStream(TXmlHandler& handler, const char* encoding = nullptr);
    ~TXmlStream();
    TXmlStream(const TXmlStream&) = delete;
    TXmlStream& operator=(const TXmlStream&) = delete;

    // Reads the next piece of the document (last: the document ends with it).
    // False once the XML is broken or the handler failed: Reason() says why.
    bool Feed(std::string_view piece, bool last);

    // "broken XML at line 3 (mismatched tag)", or the handler's failure.
    Text Reason() const;

private:
    struct TParser;
    std::unique_ptr<TParser> parser_;
    TXmlHandler& handler_;
};
