#include "xlsx/read/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/MyFunc.h"

namespace {

struct TBuiltInFormat {
    int id;
    std::u16string_view code;
};

// Ids 27 to 36 and 50 to 58 are the Japanese locale's dates.
constexpr TBuiltInFormat kBuiltInFormats[] = {
    {1, u"0"},
    {2, u"0.00"},
    {3, u"#,##0"},
    {4, u"#,##0.00"},
    {9, u"0%"},
    {10, u"0.00%"},
    {14, u"yyyy/m/d"},
    {15, u"d-mmm-yy"},
    {16, u"d-mmm"},
    {17, u"mmm-yy"},
    {18, u"h:mm AM/PM"},
    {19, u"h:mm:ss AM/PM"},
    {20, u"h:mm"},
    {21, u"h:mm:ss"},
    {22, u"yyyy/m/d h:mm"},
    {27, u"[$-411]ge.m.d"},
    {28, u"[$-411]ggge\"年\"m\"月\"d\"日\""},
    {29, u"[$-411]ggge\"年\"m\"月\"d\"日\""},
    {30, u"m/d/yy"},
    {31, u"yyyy\"年\"m\"月\"d\"日\""},
    {32, u"h\"時\"mm\"分\""},
    {33, u"h\"時\"mm\"分\"ss\"秒\""},
    {34, u"yyyy\"年\"m\"月\""},
    {35, u"m\"月\"d\"日\""},
    {36, u"[$-411]ge.m.d"},
    {37, u"#,##0 ;(#,##0)"},
    {38, u"#,##0 ;[Red](#,##0)"},
    {39, u"#,##0.00;(#,##0.00)"},
    {40, u"#,##0.00;[Red](#,##0.00)"},
    {45, u"mm:ss"},
    {46, u"[h]:mm:ss"},
    {47, u"mmss.0"},
    {50, u"[$-411]ge.m.d"},
    {51, u"[$-411]ggge\"年\"m\"月\"d\"日\""},
    {52, u"yyyy\"年\"m\"月\""},
    {53, u"m\"月\"d\"日\""},
    {54, u"[$-411]ggge\"年\"m\"月\"d\"日\""},
    {55, u"yyyy\"年\"m\"月\""},
    {56, u"m\"月\"d\"日\""},
    {57, u"[$-411]ge.m.d"},
    {58, u"[$-411]ggge\"年\"m\"月\"d\"日\""},
};

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool StartsWithNoCase(std::u16string_view text, std::u16string_view start) {
    if (text.size() < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (Lower(text[i]) != Lower(start[i])) return false;
    return true;
}

bool IsDateLetter(char16_t c) { return std::u16string_view(u"ymdhsge").find(Lower(c)) != std::u16string_view::npos; }
bool IsPatternChar(char16_t c) { return std::u16string_view(u"0#?.,%").find(c) != std::u16string_view::npos; }

// The parts of a format code between semicolons (quotes, escapes and
// brackets may hold semicolons of their own).
std::vector<std::u16string_view> Sections(std::u16string_view code) {
    std::vector<std::u16string_view> sections;
    std::size_t start = 0;
    char16_t closing = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char16_t c = code[i];
        if (closing) {
            if (c == closing) closing = 0;
        } else if (c == u'"') {
            closing = u'"';
        } else if (c == u'[') {
            closing = u']';
        } else if (c == u'\\') {
            ++i;
        } else if (c == u';') {
            sections.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(code.substr(std::min(start, code.size())));
    return sections;
}

// One part of a format code taken apart: the number's placeholders and the
// literal texts around them.
struct TSectionShape {
    bool date = false;
    bool general = false;
    bool unsupported = false;  // fractions, scientific, text, literals among the digits
    Text prefix;
    Text suffix;
    Text pattern;  // the placeholders 0 # ? . , % in order
};

void AddLiteral(TSectionShape& shape, std::u16string_view literal) {
    (shape.pattern.empty() ? shape.prefix : shape.suffix) += literal;
}

void AddPattern(TSectionShape& shape, char16_t c) {
    if (!shape.suffix.empty()) shape.unsupported = true;
    shape.pattern += c;
}

// Brackets hold a colour, a condition or a locale, which change no text here,
// a currency symbol and its locale ([$¥-411]), or elapsed time ([h], [mm]).
void TakeBracket(TSectionShape& shape, std::u16string_view inside) {
    if (inside.starts_with(u'$')) AddLiteral(shape, inside.substr(1, inside.find(u'-') - 1));
    if (!inside.empty() && inside.find_first_not_of(u"hHmMsS") == std::u16string_view::npos) shape.date = true;
}

TSectionShape ShapeOf(std::u16string_view section) {
    TSectionShape shape;
    bool slash = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char16_t c = section[i];
        const std::u16string_view rest = section.substr(i);
        if (c == u'"') {
            const std::size_t end = std::min(section.find(u'"', i + 1), section.size());
            AddLiteral(shape, section.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == u'[') {
            const std::size_t end = std::min(section.find(u']', i + 1), section.size());
            TakeBracket(shape, section.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // An escaped character shows as itself, "_x" as a space of x's width, "*x" fills.
            if (c != u'*') AddLiteral(shape, c == u'\\' ? section.substr(i + 1, 1) : u" ");
            ++i;
        } else if (StartsWithNoCase(rest, u"General")) {
            shape.general = true;
            i += 6;
        } else if (StartsWithNoCase(rest, u"AM/PM") || StartsWithNoCase(rest, u"A/P")) {
            shape.date = true;
            i += StartsWithNoCase(rest, u"AM/PM") ? 4 : 2;
        } else if (Lower(c) == u'e' && rest.size() > 1 && (rest[1] == u'+' || rest[1] == u'-')) {
            shape.unsupported = true;
            ++i;
        } else if (IsDateLetter(c)) {
            shape.date = true;
        } else if (IsPatternChar(c)) {
            AddPattern(shape, c);
        } else if (c == u'@') {
            shape.unsupported = true;
        } else {
            slash = slash || c == u'/';
            AddLiteral(shape, rest.substr(0, 1));
        }
    }
    if (slash && !shape.date) shape.unsupported = true;
    return shape;
}

// A number's digits: 0.d1d2d3... x 10^point, 15 significant digits as Excel
// keeps them.
struct TDigits {
    std::string digits;
    int point = 0;
};

TDigits SignificantDigits(double magnitude) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);  // d.dddddddddddddde+XX
    const std::string_view text(buffer);
    const std::size_t e = text.find('e');
    TDigits result;
    result.digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
    result.point = std::atoi(buffer + e + 1) + 1;
    return result;
}

// The digits rounded half away from zero to that many places after the
// point, with at least one digit before it.
TDigits RoundedDigits(TDigits number, int decimals) {
    if (number.point < 1) {
        number.digits.insert(0, static_cast<std::size_t>(1 - number.point), '0');
        number.point = 1;
    }
    const std::size_t keep = static_cast<std::size_t>(number.point + decimals);
    if (number.digits.size() < keep) number.digits.append(keep - number.digits.size(), '0');
    const bool up = number.digits.size() > keep && number.digits[keep] >= '5';
    number.digits.resize(keep);
    for (std::size_t i = keep; up && i-- > 0;) {
        if (number.digits[i] != '9') {
            ++number.digits[i];
            return number;
        }
        number.digits[i] = '0';
    }
    if (up) {
        number.digits.insert(0, 1, '1');
        ++number.point;
    }
    return number;
}

Text Ascii(std::string_view text) { return Text(text.begin(), text.end()); }

// The integer digits without leading zeros ("" for zero).
std::string IntegerDigits(const TDigits& number) {
    const std::string integer = number.digits.substr(0, static_cast<std::size_t>(number.point));
    const std::size_t first = integer.find_first_not_of('0');
    return first == std::string::npos ? std::string() : integer.substr(first);
}

std::string WithoutTrailingZeros(std::string fraction, std::size_t keep) {
    while (fraction.size() > keep && fraction.back() == '0') fraction.pop_back();
    return fraction;
}

Text ScientificText(double magnitude) {
    const TDigits digits = SignificantDigits(magnitude);
    TDigits mantissa = RoundedDigits({digits.digits, 1}, 5);
    const int exponent = digits.point - 1 + (mantissa.point - 1);
    const std::string fraction = WithoutTrailingZeros(mantissa.digits.substr(1, 5), 0);
    char power[16];
    std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return Ascii(mantissa.digits.substr(0, 1) + (fraction.empty() ? "" : "." + fraction) + power);
}

Text GeneralMagnitude(double magnitude) {
    if (magnitude == 0) return u"0";
    const TDigits digits = SignificantDigits(magnitude);
    const int exponent = digits.point - 1;
    if (exponent < -4 || exponent > 10) return ScientificText(magnitude);
    const TDigits fixed = RoundedDigits(digits, std::clamp(9 - exponent, 0, 9));
    const std::string integer = IntegerDigits(fixed);
    if (integer.size() > 11) return ScientificText(magnitude);
    const std::string fraction = WithoutTrailingZeros(fixed.digits.substr(static_cast<std::size_t>(fixed.point)), 0);
    return Ascii((integer.empty() ? "0" : integer) + (fraction.empty() ? "" : "." + fraction));
}

std::string Grouped(const std::string& integer) {
    std::string grouped;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0) grouped += ',';
        grouped += integer[i];
    }
    return grouped;
}

// The number in a pattern of placeholders such as "0", "#,##0.00" or "0.0%";
// nothing for a pattern of another kind.
std::optional<Text> PatternText(double magnitude, std::u16string_view pattern) {
    std::size_t percents = 0;
    for (; !pattern.empty() && pattern.back() == u'%'; pattern.remove_suffix(1)) ++percents;
    const std::size_t point = pattern.find(u'.');
    const std::u16string_view integerPart = pattern.substr(0, point);
    const std::u16string_view fractionPart =
        point == std::u16string_view::npos ? std::u16string_view() : pattern.substr(point + 1);
    // A comma after the last digit scales by thousands, which is not shown here.
    if (integerPart.find_first_not_of(u"0#?,") != std::u16string_view::npos || integerPart.ends_with(u',') ||
        fractionPart.find_first_not_of(u"0#?") != std::u16string_view::npos)
        return std::nullopt;
    const auto required = static_cast<std::size_t>(std::count(fractionPart.begin(), fractionPart.end(), u'0'));
    const auto minimumDigits = static_cast<std::size_t>(std::count(integerPart.begin(), integerPart.end(), u'0'));
    TDigits digits = magnitude == 0 ? TDigits{"0", 1} : SignificantDigits(magnitude);
    digits.point += 2 * static_cast<int>(percents);
    const TDigits rounded = RoundedDigits(digits, static_cast<int>(fractionPart.size()));
    std::string integer = IntegerDigits(rounded);
    if (integer.size() < minimumDigits) integer.insert(0, minimumDigits - integer.size(), '0');
    if (integerPart.find(u',') != std::u16string_view::npos) integer = Grouped(integer);
    const std::string fraction =
        WithoutTrailingZeros(rounded.digits.substr(static_cast<std::size_t>(rounded.point)), required);
    const std::string decimals = point == std::u16string_view::npos ? "" : "." + fraction;
    return Ascii(integer + decimals + std::string(percents, '%'));
}

// civil date of a count of days from 1970-01-01 (proleptic Gregorian).
Text CivilDate(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return IntToText(static_cast<int>(year)) + u"/" + IntToText(static_cast<int>(month)) + u"/" +
           IntToText(static_cast<int>(day));
}

}  // namespace

std::u16string_view BuiltInFormatCode(int id) {
    for (const TBuiltInFormat& format : kBuiltInFormats)
        if (format.id == id) return format.code;
    return u"General";
}

bool IsDateFormat(std::u16string_view code) { return ShapeOf(Sections(code).front()).date; }

// No cell holds an infinite number or none; the sheet shows its error value instead.
constexpr std::u16string_view kNoNumber = u"#NUM!";

Text GeneralText(double value) {
    if (!std::isfinite(value)) return Text(kNoNumber);
    return (value < 0 ? u"-" : u"") + GeneralMagnitude(std::fabs(value));
}

std::optional<Text> DateText(double serial, TDateSystem system) {
    // Days from 1970-01-01 to day 0 of each system (1900's counted from 1899-12-31 up to its day 60).
    constexpr std::int64_t kDay0Of1900 = -25568;
    constexpr std::int64_t kDay0Of1904 = -24107;
    constexpr std::int64_t kLastDay = 2932896;  // 9999-12-31
    if (!(serial >= 0) || serial > 3e6) return std::nullopt;
    const auto day = static_cast<std::int64_t>(std::floor(serial));
    if (system == TDateSystem::From1904) {
        if (kDay0Of1904 + day > kLastDay) return std::nullopt;
        return CivilDate(kDay0Of1904 + day);
    }
    if (day == 0) return u"1900/1/0";
    if (day == 60) return u"1900/2/29";
    const std::int64_t civil = kDay0Of1900 + day - (day > 60 ? 1 : 0);
    if (civil > kLastDay) return std::nullopt;
    return CivilDate(civil);
}

std::optional<Text> IsoDateText(std::u16string_view iso) {
    int parts[3] = {};
    std::size_t i = 0;
    for (int part = 0; part < 3; ++part) {
        const std::size_t start = i;
        while (i < iso.size() && iso[i] >= u'0' && iso[i] <= u'9' && i - start < 4) parts[part] = parts[part] * 10 + (iso[i++] - u'0');
        const bool separated = part == 2 || (i < iso.size() && iso[i] == u'-');
        if (i == start || !separated) return std::nullopt;
        ++i;
    }
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31) return std::nullopt;
    return IntToText(parts[0]) + u"/" + IntToText(parts[1]) + u"/" + IntToText(parts[2]);
}

std::optional<double> NumberOf(std::u16string_view text) {
    std::string ascii;
    for (const char16_t c : text) {
        if (c > 0x7F) return std::nullopt;
        ascii += static_cast<char>(c);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

namespace {

// The part of the format that shows the number: a second part is for
// negative numbers (with its own sign, if any), a third for zero.
std::size_t PartFor(double value, const std::vector<std::u16string_view>& sections) {
    if (value < 0 && sections.size() >= 2) return 1;
    if (value == 0 && sections.size() >= 3) return 2;
    return 0;
}

// General or placeholders, with literal texts around them; a part of literal
// texts alone shows them alone. Anything else is shown as General.
bool ReadWhole(const TSectionShape& shape) {
    return !shape.unsupported && !shape.date && !(shape.general && !shape.pattern.empty());
}

}  // namespace

TNumberDisplay DisplayOf(double value, std::u16string_view code) {
    if (!std::isfinite(value)) return TNumberDisplay::Unsure;
    const std::vector<std::u16string_view> sections = Sections(code);
    const TSectionShape first = ShapeOf(sections.front());
    if (first.date) return TNumberDisplay::Unsure;
    const std::size_t part = PartFor(value, sections);
    const TSectionShape shape = part == 0 ? first : ShapeOf(sections[part]);
    if (!ReadWhole(shape)) return TNumberDisplay::Unsure;
    return shape.general ? TNumberDisplay::General : TNumberDisplay::Exact;
}

Text ShownNumber(double value, std::u16string_view code, TDateSystem system) {
    if (!std::isfinite(value)) return Text(kNoNumber);
    const std::vector<std::u16string_view> sections = Sections(code);
    const TSectionShape first = ShapeOf(sections.front());
    if (first.date) return DateText(value, system).value_or(GeneralText(value));
    const std::size_t part = PartFor(value, sections);
    const TSectionShape shape = part == 0 ? first : ShapeOf(sections[part]);
    const Text sign = value < 0 && part == 0 ? u"-" : u"";
    const double magnitude = std::fabs(value);
    if (!ReadWhole(shape)) return GeneralText(value);
    std::optional<Text> number;
    if (shape.general) number = GeneralMagnitude(magnitude);
    else if (!shape.pattern.empty()) number = PatternText(magnitude, shape.pattern);
    else number = Text();
    if (!number) return GeneralText(value);
    return sign + shape.prefix + *number + shape.suffix;
}
