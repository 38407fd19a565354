#include "xlsx/read/xml_values.h"

#include <charconv>

#include "platform/textfile.h"
#include "xlsx/read/number_format.h"

std::optional<int> IntegerOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsTrue(std::optional<std::string_view> value) { return value == "1" || value == "true"; }

std::optional<int> IntegerAttribute(TXmlAttributes attributes, std::string_view name) {
    const std::optional<std::string_view> value = FindAttribute(attributes, name);
    return value ? IntegerOf(*value) : std::nullopt;
}

std::optional<double> NumberAttribute(TXmlAttributes attributes, std::string_view name) {
    const std::optional<std::string_view> value = FindAttribute(attributes, name);
    return value ? NumberOf(platform::Utf8ToText(*value)) : std::nullopt;
}
