#include "fakes/excel_names.h"

#include <algorithm>

#include "common/cell_names.h"

namespace fakes {
namespace {

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

std::optional<TCellPos> ParseCell(std::u16string_view name) {
    const std::optional<TA1Cell> cell = ParseA1Cell(name, {kSheetRows, kSheetColumns});
    if (!cell) return std::nullopt;
    return TCellPos{cell->row, cell->column};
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
