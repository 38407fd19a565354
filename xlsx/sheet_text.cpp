#include "xlsx/sheet_text.h"

#include <cstdio>

#include "platform/textfile.h"
#include "platform/utf16.h"

namespace {

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

// "_xHHHH_" starts at `at`.
bool EscapeAt(const Text& text, std::size_t at) {
    if (text.compare(at, 2, u"_x") != 0 || at + 7 > text.size() || text[at + 6] != u'_') return false;
    for (std::size_t i = at + 2; i < at + 6; ++i)
        if (!IsHexDigit(text[i])) return false;
    return true;
}

// What XML cannot hold and libxlsxwriter leaves as it is.
bool NeedsEscape(char32_t codePoint) {
    return codePoint == 0 || codePoint == 0xFFFE || codePoint == 0xFFFF || platform::IsHighSurrogate(codePoint) ||
           platform::IsLowSurrogate(codePoint);
}

void AppendEscape(Text& escaped, char32_t unit) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "_x%04X_", static_cast<unsigned>(unit));
    escaped.append(hex, hex + 7);
}

}  // namespace

std::string SheetText(const Text& text) {
    Text escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t start = i;
        const char32_t codePoint = platform::TakeCodePoint(text, i);
        if (NeedsEscape(codePoint))
            AppendEscape(escaped, codePoint);
        else if (EscapeAt(text, start))
            AppendEscape(escaped, u'_');
        else
            escaped.append(text, start, i + 1 - start);
    }
    return platform::TextToUtf8(escaped);
}
