// Variants as the automation layer converts them. The messages are the
// system's texts for the matching dispatch errors.
#include "platform/automation.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/textfile.h"

namespace platform {
namespace {

constexpr char16_t kTypeMismatch[] = u"Type mismatch.";
constexpr char16_t kOverflow[] = u"Out of present range.";
constexpr char16_t kObjectRequired[] = u"Object required.";

// Doubles round as the automation layer rounds them: halves to the even neighbour.
double RoundHalfEven(double value) {
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

std::int32_t Int32InRange(double value) {
    if (std::isnan(value)) throw EOleError(kTypeMismatch);
    const double rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        throw EOleError(kOverflow);
    return static_cast<std::int32_t>(rounded);
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// A whole decimal number with an optional sign, blanks around it allowed.
std::int32_t ParseWholeNumber(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == u'-';
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) text.remove_prefix(1);
    if (text.empty()) throw EOleError(kTypeMismatch);
    std::int64_t magnitude = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') throw EOleError(kTypeMismatch);
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > std::int64_t{1} << 31) throw EOleError(kOverflow);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) throw EOleError(kOverflow);
    return static_cast<std::int32_t>(value);
}

// Fifteen significant digits, as the automation layer writes a Double.
Text RealText(double value) {
    if (value == 0) return u"0";  // no "-0"
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    Text text = AsciiText(std::string_view(buffer, end - buffer));
    for (char16_t& c : text)
        if (c == u'e') c = u'E';
    return text;
}

}  // namespace

EOleError::EOleError(Text message, std::uint32_t code)
    : message_(std::move(message)), code_(code), utf8_(TextToUtf8(message_)) {}

bool IsBusy(const EOleError& error) {
    return error.Code() == ole_code::kCallRejected || error.Code() == ole_code::kRetryLater;
}

bool IsGone(const EOleError& error) {
    switch (error.Code()) {
    case ole_code::kDisconnected:
    case ole_code::kObjectNotConnected:
    case ole_code::kServerDied:
    case ole_code::kServerDiedUnsent:
    case ole_code::kCallFailed:
    case ole_code::kServerUnavailable: return true;
    default: return false;
    }
}

bool IsClassMissing(const EOleError& error) {
    return error.Code() == ole_code::kInvalidClassString || error.Code() == ole_code::kClassNotRegistered;
}

TVariantArray::TVariantArray(std::int32_t rows, std::int32_t columns)
    : rows(rows), columns(columns), items(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {}

Variant& TVariantArray::At(std::int32_t row, std::int32_t column) {
    return items[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
}

const Variant& TVariantArray::At(std::int32_t row, std::int32_t column) const {
    return items[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
}

bool operator==(const TVariantArray& a, const TVariantArray& b) {
    return a.rows == b.rows && a.columns == b.columns && a.items == b.items;
}

bool operator==(const Variant& a, const Variant& b) {
    if (a.GetKind() == Variant::Array && b.GetKind() == Variant::Array) return a.AsArray() == b.AsArray();
    return a.value_ == b.value_;
}

TAutoObject& Variant::AsObject() const {
    const auto* object = std::get_if<TAutoObjectPtr>(&value_);
    if (!object || !*object) throw EOleError(kObjectRequired);
    return **object;
}

const TVariantArray& Variant::AsArray() const {
    const auto* array = std::get_if<std::shared_ptr<const TVariantArray>>(&value_);
    if (!array) throw EOleError(kTypeMismatch);
    return **array;
}

Variant Variant::Get(const Text& member, const TArguments& arguments) const {
    return AsObject().Get(member, arguments);
}

Variant Variant::Call(const Text& member, const TArguments& arguments) const {
    return AsObject().Call(member, arguments);
}

void Variant::Put(const Text& member, const Variant& value) const { AsObject().Put(member, value); }

std::int32_t Variant::ToInt() const {
    switch (GetKind()) {
    case Boolean: return std::get<bool>(value_) ? -1 : 0;
    case Int16: return std::get<std::int16_t>(value_);
    case Int32: return std::get<std::int32_t>(value_);
    case Real: return Int32InRange(std::get<double>(value_));
    case String: return ParseWholeNumber(std::get<Text>(value_));
    default: throw EOleError(kTypeMismatch);
    }
}

double Variant::ToReal() const {
    switch (GetKind()) {
    case Real: return std::get<double>(value_);
    case Boolean:
    case Int16:
    case Int32: return ToInt();
    default: throw EOleError(kTypeMismatch);
    }
}

Text Variant::ToText() const {
    switch (GetKind()) {
    case Empty: return Text();
    case Boolean: return std::get<bool>(value_) ? u"True" : u"False";
    case Int16: return AsciiText(std::to_string(std::get<std::int16_t>(value_)));
    case Int32: return AsciiText(std::to_string(std::get<std::int32_t>(value_)));
    case Real: return RealText(std::get<double>(value_));
    case String: return std::get<Text>(value_);
    default: throw EOleError(kTypeMismatch);
    }
}

}  // namespace platform
