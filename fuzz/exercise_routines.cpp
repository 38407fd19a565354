// The text and number routines on arbitrary input: they must never fail, and
// a number written by RealToText must read back within its 15 digits.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "common/MyFunc.h"
#include "fuzz/exercise.h"

namespace fuzz {
namespace {

void Require(bool rule) {
    if (!rule) std::abort();
}

// Takes the first bytes as a fixed-size value, zeros where the input ends.
template <class T>
T Take(std::string_view& bytes) {
    T value{};
    const size_t n = std::min(sizeof value, bytes.size());
    std::memcpy(&value, bytes.data(), n);
    bytes.remove_prefix(n);
    return value;
}

Text UnitsOf(std::string_view bytes) {
    Text text(bytes.size() / 2, u'\0');
    std::memcpy(text.data(), bytes.data(), 2 * text.size());
    return text;
}

// RealToText keeps 15 significant digits; reading them back may differ by
// half a unit in the fifteenth digit. The largest values round beyond the
// range of Double and are not read back.
void RequireReadsBack(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 1.79769313486231e308) return;
    const double back = TextToReal(RealToText(value));
    Require(std::fabs(back - value) <= std::fabs(value) * 1e-14);
}

}  // namespace

void ExerciseRoutines(std::string_view bytes) {
    const int a = Take<int32_t>(bytes);
    const int b = Take<int32_t>(bytes);
    const double d = Take<double>(bytes);
    const Text text = UnitsOf(bytes);

    TextToFlag(text);
    TextToInt(text);
    RequireReadsBack(TextToReal(text));
    RequireReadsBack(d);
    RoundDigits(d, a, b);
    PointDist(d, d, TextToReal(text), 0);

    Require(TextLen(TextMid(text, a, b)) <= std::max(0, b));
    Require(TextLen(TextFrom(text, a)) <= TextLen(text));
    Require(TextLen(TextCharAt(text, a)) <= 1);
    const int p = TextPos(TextMid(text, a, b), text);
    Require(p >= -1 && p < std::max(1, TextLen(text)));
    Require(TextLen(StripSpaces(text)) <= TextLen(text));
    Require(TextLen(NumericPart(text)) <= TextLen(text));
    IsHalfWidth(text);
    SurrogateKind(text);
    ColumnName(a);

    std::array<char16_t, 64> buffer{};
    TextToWBuf(std::span<char16_t>(buffer.data(), static_cast<size_t>(b & 63)), text);
}

}  // namespace fuzz
