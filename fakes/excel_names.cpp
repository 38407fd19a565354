#include "fakes/excel_names.h"

#include <algorithm>
#include <cstdint>

namespace fakes {
namespace {

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }
bool IsAsciiLetter(char16_t c) { return AsciiUpper(c) >= u'A' && AsciiUpper(c) <= u'Z'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// "C5" or "$C$5".
std::optional<TCellPos> ParseCell(std::u16string_view name) {
    std::size_t at = 0;
    const auto skipDollar = [&] {
        if (at < name.size() && name[at] == u'$') ++at;
    };
    skipDollar();
    std::int64_t column = 0;
    for (; at < name.size() && IsAsciiLetter(name[at]) && column <= kSheetColumns; ++at)
        column = column * 26 + (AsciiUpper(name[at]) - u'A' + 1);
    skipDollar();
    std::int64_t row = 0;
    for (; at < name.size() && IsDigit(name[at]) && row <= kSheetRows; ++at) row = row * 10 + (name[at] - u'0');
    if (at != name.size() || column < 1 || column > kSheetColumns || row < 1 || row > kSheetRows)
        return std::nullopt;
    return TCellPos{static_cast<std::int32_t>(row), static_cast<std::int32_t>(column)};
}

}  // namespace

bool SameMemberName(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return AsciiUpper(x) == AsciiUpper(y); });
}

std::optional<TCellBlock> ParseCells(std::u16string_view a1) {
    const std::size_t colon = a1.find(u':');
    const std::optional<TCellPos> first = ParseCell(a1.substr(0, colon));
    if (!first) return std::nullopt;
    if (colon == std::u16string_view::npos) return Single(*first);
    const std::optional<TCellPos> last = ParseCell(a1.substr(colon + 1));
    if (!last) return std::nullopt;
    return Around(Single(*first), Single(*last));
}

}  // namespace fakes
