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
