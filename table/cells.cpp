// The numeric rule of cell texts.
#include "table/cells.h"

#include <algorithm>

#include "common/MyFunc.h"

namespace {

bool IsBlankOrControl(char16_t c) { return c <= u' '; }

// The text without blanks and control characters at either end.
Text Trimmed(const Text& s) {
    const auto first = std::find_if_not(s.begin(), s.end(), IsBlankOrControl);
    const auto last = std::find_if_not(s.rbegin(), s.rend(), IsBlankOrControl).base();
    return first < last ? Text(first, last) : Text();
}

}  // namespace

bool IsNumericText(const Text& s) { return NumericPart(s) == Trimmed(s); }

std::vector<std::u16string_view> LinesOfText(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
