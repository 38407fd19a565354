#include "xlsx/read/xml_stream.h"

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

#include <expat.h>

#include "common/MyFunc.h"
#include "platform/textfile.h"

namespace {

// Expat gives a namespaced name as its namespace, this character and its
// local name.
constexpr char kNamespaceEnd = '\x01';

std::string_view LocalName(const XML_Char* name) {
    const std::string_view whole(name);
    const std::size_t end = whole.rfind(kNamespaceEnd);
    return end == std::string_view::npos ? whole : whole.substr(end + 1);
}

}  // namespace

std::optional<std::string_view> FindAttribute(TXmlAttributes attributes, std::string_view name) {
    for (const TXmlAttribute& attribute : attributes)
        if (attribute.name == name) return attribute.value;
    return std::nullopt;
}

struct TXmlStream::TParser {
    TParser(TXmlHandler& handler, const char* encoding)
        : handler(handler), parser(XML_ParserCreateNS(encoding, kNamespaceEnd)) {
        if (!parser) throw std::bad_alloc();
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &TParser::OnStart, &TParser::OnEnd);
        XML_SetCharacterDataHandler(parser, &TParser::OnCharacters);
    }
    ~TParser() { XML_ParserFree(parser); }

    // Stops the parser once the handler has failed.
    void CheckHandler() {
        if (handler.failure) XML_StopParser(parser, XML_FALSE);
    }

    static void OnStart(void* data, const XML_Char* name, const XML_Char** pairs) {
        auto& self = *static_cast<TParser*>(data);
        self.attributes.clear();
        for (; pairs[0]; pairs += 2) self.attributes.push_back({LocalName(pairs[0]), pairs[1]});
        self.handler.Start(LocalName(name), self.attributes);
        self.CheckHandler();
    }
    static void OnEnd(void* data, const XML_Char* name) {
        auto& self = *static_cast<TParser*>(data);
        self.handler.End(LocalName(name));
        self.CheckHandler();
    }
    static void OnCharacters(void* data, const XML_Char* text, int length) {
        auto& self = *static_cast<TParser*>(data);
        self.handler.Characters(std::string_view(text, static_cast<std::size_t>(length)));
        self.CheckHandler();
    }

    TXmlHandler& handler;
    XML_Parser parser;
    std::vector<TXmlAttribute> attributes;  // kept between elements to spare allocations
};

TXmlStream::TXmlStream(TXmlHandler& handler, const char* encoding)
    : parser_(std::make_unique<TParser>(handler, encoding)), handler_(handler) {}

TXmlStream::~TXmlStream() = default;

bool TXmlStream::Feed(std::string_view piece, bool last) {
    // Expat takes an int length: a longer piece goes in parts.
    do {
        const std::size_t part = std::min<std::size_t>(piece.size(), INT_MAX);
        const bool final = last && part == piece.size();
        if (XML_Parse(parser_->parser, piece.data(), static_cast<int>(part), final) != XML_STATUS_OK) return false;
        piece.remove_prefix(part);
    } while (!piece.empty());
    return !handler_.failure;
}

Text TXmlStream::Reason() const {
    if (handler_.failure) return *handler_.failure;
    const XML_Error code = XML_GetErrorCode(parser_->parser);
    if (code == XML_ERROR_NO_MEMORY) return u"not enough memory";
    return u"broken XML at line " + IntToText(static_cast<int>(XML_GetCurrentLineNumber(parser_->parser))) + u" (" +
           platform::Utf8ToText(XML_ErrorString(code)) + u")";
}
