#include "common/cell_names.h"

#include <cstdint>

#include "common/MyFunc.h"

namespace {

// A letter in either case, lower-cased: the cases differ in one bit only.
char16_t LowerCased(char16_t c) { return static_cast<char16_t>(c | 0x20); }
bool IsAsciiLetter(char16_t c) { return LowerCased(c) >= u'a' && LowerCased(c) <= u'z'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads one part of a name from `at`: an optional "$", then the run of units
// `accepts` takes, each adding to the number as `add` says. Reading stops once
// the number is past `most`, which the caller then refuses.
template <class Accepts, class Add>
std::int64_t ReadPart(std::u16string_view name, std::size_t& at, std::int64_t most, Accepts accepts, Add add) {
    if (at < name.size() && name[at] == u'$') ++at;
    std::int64_t number = 0;
    for (; at < name.size() && accepts(name[at]) && number <= most; ++at) number = add(number, name[at]);
    return number;
}

}  // namespace

std::optional<TA1Cell> ParseA1Cell(std::u16string_view name, TA1Cell last) {
    std::size_t at = 0;
    const std::int64_t column = ReadPart(name, at, last.column, IsAsciiLetter, [](std::int64_t n, char16_t c) {
        return n * 26 + (LowerCased(c) - u'a' + 1);  // A is 1, Z 26, AA 27
    });
    const std::int64_t row =
        ReadPart(name, at, last.row, IsDigit, [](std::int64_t n, char16_t c) { return n * 10 + (c - u'0'); });
    if (at != name.size() || column < 1 || column > last.column || row < 1 || row > last.row) return std::nullopt;
    return TA1Cell{static_cast<int>(row), static_cast<int>(column)};
}

Text A1CellName(TA1Cell cell) { return ColumnName(cell.column) + IntToText(cell.row); }
