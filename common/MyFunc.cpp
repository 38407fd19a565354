#include "common/MyFunc.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/system.h"
#include "platform/utf16.h"

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The half-width units: printable ASCII, and the half-width katakana and
// punctuation.
struct TUnitRange {
    char16_t first, last;
};
constexpr TUnitRange kHalfWidthRanges[] = {{u' ', u'~'}, {u'｡', u'ﾟ'}};

bool IsHalfWidthUnit(char16_t c) {
    return std::any_of(std::begin(kHalfWidthRanges), std::end(kHalfWidthRanges),
                       [c](const TUnitRange& r) { return c >= r.first && c <= r.last; });
}

int HexDigitValue(char16_t c) {
    if (IsDigit(c)) return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

size_t SkipBlanks(const Text& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    return i;
}

// Length of the hexadecimal prefix at position i ("$", "x", "X", "0x", "0X"), 0 when none.
size_t HexPrefixLength(const Text& s, size_t i) {
    if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) return 1;
    if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) return 2;
    return 0;
}

// Up to 8 hexadecimal digits to the end of the text, taken as a 32-bit pattern.
bool ParseHex(const Text& s, size_t i, uint32_t& pattern) {
    size_t digits = s.size() - i;
    if (digits == 0 || digits > 8) return false;
    pattern = 0;
    for (; i < s.size(); ++i) {
        int d = HexDigitValue(s[i]);
        if (d < 0) return false;
        pattern = pattern << 4 | static_cast<uint32_t>(d);
    }
    return true;
}

// Decimal digits to the end of the text; the magnitude may reach 2^31 for a negative value.
bool ParseDecimal(const Text& s, size_t i, bool negative, uint32_t& magnitude) {
    if (i == s.size()) return false;
    const uint64_t limit = negative ? 2147483648u : 2147483647u;
    uint64_t value = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return false;
        value = value * 10 + static_cast<uint64_t>(s[i] - u'0');
        if (value > limit) return false;
    }
    magnitude = static_cast<uint32_t>(value);
    return true;
}

// A real literal taken apart: the value is mantissa x 10^scale while the
// mantissa holds every significant digit (at most 19 fit).
struct TRealLiteral {
    bool negative = false;
    uint64_t mantissa = 0;
    int digits = 0;  // significant digits, also those the mantissa could not take
    long long scale = 0;
};

void AddDigit(TRealLiteral& r, int d, bool fraction) {
    if (r.digits == 0 && d == 0) {  // a leading zero only moves the point
        r.scale -= fraction;
        return;
    }
    if (++r.digits <= 19) {
        r.mantissa = r.mantissa * 10 + static_cast<uint64_t>(d);
        r.scale -= fraction;
    }
}

// Checks the real literal grammar: blanks, sign, digits with an optional
// point and fraction, an optional exponent; nothing after it.
bool ParseRealLiteral(const Text& s, TRealLiteral& r) {
    size_t i = SkipBlanks(s);
    auto sign = [&] {
        const bool negative = i < s.size() && s[i] == u'-';
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
        return negative;
    };
    r.negative = sign();
    int seen = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++seen) AddDigit(r, s[i] - u'0', false);
    if (i < s.size() && s[i] == u'.')
        for (++i; i < s.size() && IsDigit(s[i]); ++i, ++seen) AddDigit(r, s[i] - u'0', true);
    if (seen == 0) return false;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e')) {
        ++i;
        const bool negativeExponent = sign();
        long long exponent = 0;
        const size_t start = i;
        for (; i < s.size() && IsDigit(s[i]); ++i) exponent = std::min(exponent * 10 + (s[i] - u'0'), 1000000LL);
        if (i == start) return false;
        r.scale += negativeExponent ? -exponent : exponent;
    }
    return i == s.size();
}

// Powers of ten that extended precision holds exactly (5^27 < 2^64).
constexpr int kExactPowers = 27;
constexpr std::array<long double, kExactPowers + 1> kPow10 = [] {
    std::array<long double, kExactPowers + 1> p{};
    p[0] = 1.0L;
    for (int k = 1; k <= kExactPowers; ++k) p[k] = p[k - 1] * 10.0L;
    return p;
}();

// The literal's value in extended precision, rounded once. With an exact
// mantissa and an exact power of ten one multiplication or division does it;
// anything else goes through the C library.
long double ExtendedValue(const Text& s, const TRealLiteral& r) {
    if (r.digits <= 19 && r.scale >= -kExactPowers && r.scale <= kExactPowers) {
        const long double m = static_cast<long double>(r.mantissa);
        const long double v = r.scale < 0 ? m / kPow10[-r.scale] : m * kPow10[r.scale];
        return r.negative ? -v : v;
    }
    const std::string ascii(s.begin(), s.end());  // the grammar admits ASCII only
    return std::strtold(ascii.c_str(), nullptr);
}

}  // namespace

bool TextToFlag(const Text& s) {
    static const std::array<Text, 10> accepted = {u"T",  u"TR", u"TRU", u"TRUE", u"1",
                                                  u"１", u"○",  u"ON",  u"真",   u"正"};
    const Text upper = platform::UpperCase(s);
    return std::find(accepted.begin(), accepted.end(), upper) != accepted.end();
}

Text FlagToText(bool flag) { return flag ? u"1" : u"0"; }

int TextToInt(const Text& s) {
    size_t i = SkipBlanks(s);
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    uint32_t magnitude = 0;
    const size_t prefix = HexPrefixLength(s, i);
    const bool ok = prefix ? ParseHex(s, i + prefix, magnitude) : ParseDecimal(s, i, negative, magnitude);
    if (!ok) return 0;
    // Unsigned negation wraps, so "-$80000000" and "-2147483648" stay defined.
    return static_cast<int>(negative ? 0u - magnitude : magnitude);
}

Text IntToText(int value) { return platform::AsciiText(std::to_string(value)); }

double TextToReal(const Text& s) {
    TRealLiteral literal;
    if (!ParseRealLiteral(s, literal)) return 0.0;
    const long double value = ExtendedValue(s, literal);
    if (!(std::fabs(value) <= static_cast<long double>(DBL_MAX))) return 0.0;
    return static_cast<double>(value);
}

Text RealToText(double value) {
    if (std::isnan(value)) return u"NAN";
    if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";
    if (value == 0) return u"0";
    // d.dddddddddddddde±x: 15 significant digits, correctly rounded.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const std::string scientific = buffer;
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, 14);
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1) + 1;
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string out = value < 0 ? "-" : "";
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            out += "0." + std::string(static_cast<size_t>(-exponent), '0') + digits;
        } else if (digits.size() <= static_cast<size_t>(exponent)) {
            out += digits + std::string(static_cast<size_t>(exponent) - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(exponent)) + "." +
                   digits.substr(static_cast<size_t>(exponent));
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent - 1);
    }
    return platform::AsciiText(out);
}

double RoundDigits(double value, int digits, int mode) {
    long double f = 1.0L;
    if (digits >= 1 && digits <= 14)
        for (int k = 0; k < digits; ++k) f *= 10.0L;
    const long double a = std::fabs(static_cast<long double>(value)) * f;
    const long double bump = mode == kRoundCut ? 0.0L : mode == kRoundUp ? 0.9L : 0.5L;
    const long double r = std::trunc(a + bump);
    const double result = static_cast<double>(r / f);
    return value < 0 ? -result : result;
}

void SwapReal(double& a, double& b) { std::swap(a, b); }

double PointDist(double x1, double y1, double x2, double y2) {
    const long double dx = static_cast<long double>(x2) - x1;
    const long double dy = static_cast<long double>(y2) - y1;
    return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

int TextLen(const Text& s) { return static_cast<int>(s.size()); }

Text TextCharAt(const Text& s, int index) {
    if (index < 0 || static_cast<size_t>(index) >= s.size()) return Text();
    return Text(1, s[static_cast<size_t>(index)]);
}

int TextPos(const Text& sub, const Text& s) {
    if (sub.empty() || s.empty()) return -1;
    const size_t p = s.find(sub);
    return p == Text::npos ? -1 : static_cast<int>(p);
}

Text TextFrom(const Text& s, int index) {
    if (index <= 0) return s;
    if (static_cast<size_t>(index) >= s.size()) return Text();
    return s.substr(static_cast<size_t>(index));
}

Text TextMid(const Text& s, int index, int count) {
    if (count <= 0) return Text();
    const size_t from = static_cast<size_t>(std::max(index, 0));
    if (from >= s.size()) return Text();
    return s.substr(from, static_cast<size_t>(count));
}

Text StripSpaces(const Text& s) {
    Text kept;
    kept.reserve(s.size());
    for (char16_t c : s)
        if (c > u' ' && c != u'\u3000') kept.push_back(c);
    return kept;
}

Text NumericPart(const Text& s) {
    Text result;
    bool digitSeen = false;
    for (char16_t c : s) {
        const bool half = IsHalfWidthUnit(c);
        const char16_t zero = half ? u'0' : u'０';
        const bool digit = c >= zero && c <= zero + 9;
        const bool sign = half ? (c == u'.' || c == u'-' || c == u',') : (c == u'．' || c == u'－' || c == u'，');
        if (digit || sign) result.push_back(c);
        digitSeen = digitSeen || digit;
    }
    return digitSeen ? result : Text();
}

// The whole text against the ends of each range, unit by unit.
bool IsHalfWidth(const Text& s) {
    const std::u16string_view text = s;
    return std::any_of(std::begin(kHalfWidthRanges), std::end(kHalfWidthRanges), [text](const TUnitRange& r) {
        return text >= std::u16string_view(&r.first, 1) && text <= std::u16string_view(&r.last, 1);
    });
}

int SurrogateKind(const Text& s) {
    if (s.empty()) return kNoSurrogate;
    if (platform::IsHighSurrogate(s[0])) return kHighSurrogate;
    if (platform::IsLowSurrogate(s[0])) return kLowSurrogate;
    return kNoSurrogate;
}

void TextToWBuf(std::span<char16_t> buffer, const Text& s) {
    if (buffer.empty()) return;
    const size_t n = std::min(s.size(), buffer.size() - 1);
    std::copy_n(s.begin(), n, buffer.begin());
    buffer[n] = u'\0';
}

Text ColumnName(int column) {
    Text result;
    for (int n = column; n > 0; n = (n - 1) / 26) result.insert(result.begin(), static_cast<char16_t>(u'A' + (n - 1) % 26));
    return result;
}

bool FileThere(const Text& fileName) { return !fileName.empty() && platform::IsFile(fileName); }

bool RemoveFile(const Text& fileName) { return !fileName.empty() && platform::EraseFile(fileName); }

bool EscapeDown() { return platform::EscapeKeyDown(); }

int MakeColorRef(int r, int g, int b) { return platform::RGBColor(r, g, b); }
