#pragma once
// Values of XML attributes as numbers and flags, for the readers of sheets.
#include <optional>
#include <string_view>

#include "xlsx/read/xml_stream.h"

// The whole number of a text; nothing for another text.
std::optional<int> IntegerOf(std::string_view text);
// Whether an attribute's value says yes ("1" or "true").
bool IsTrue(std::optional<std::string_view> value);

// The attribute's number; nothing when it is absent or no number.
std::optional<int> IntegerAttribute(TXmlAttributes attributes, std::string_view name);
std::optional<double> NumberAttribute(TXmlAttributes attributes, std::string_view name);
