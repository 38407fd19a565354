#include "xlsx/csv.h"

#include <algorithm>

#include "platform/textfile.h"
#include "xlsx/safe_write.h"

namespace {

bool NeedsQuotes(const Text& text) { return text.find_first_of(u",\"\r\n") != Text::npos; }

// Spaces, tabs and line breaks, which spreadsheets may pass over before a formula.
constexpr std::u16string_view kBlanks = u" \t\r\n\u3000";
constexpr std::u16string_view kFormulaStarts = u"=+-@";

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsSign(char16_t c) { return c == u'+' || c == u'-'; }

// Where the run of units of `set` that starts at `at` ends.
std::size_t RunEnd(std::u16string_view text, std::size_t at, std::u16string_view set) {
    return std::min(text.find_first_not_of(set, at), text.size());
}

// A number as spreadsheets read one: a sign, digits with "," and "." among
// them, an exponent ("-1,234.5", "+3", "-2e5").
bool IsPlainNumber(std::u16string_view text) {
    std::size_t at = !text.empty() && IsSign(text[0]) ? 1 : 0;
    const std::size_t mantissa = RunEnd(text, at, u"0123456789,.");
    if (std::none_of(text.begin() + at, text.begin() + mantissa, IsDigit)) return false;
    at = mantissa;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        const std::size_t digits = at + 1 < text.size() && IsSign(text[at + 1]) ? at + 2 : at + 1;
        at = RunEnd(text, digits, u"0123456789");
        if (at == digits) return false;
    }
    return at == text.size();
}

// A text a spreadsheet would run as a formula when it opens the file: one that
// begins, past any blanks, with "=", "+", "-" or "@" and something after it,
// and is no plain number.
bool RunsAsFormula(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::u16string_view::npos || kFormulaStarts.find(text[first]) == std::u16string_view::npos)
        return false;
    const std::u16string_view rest = text.substr(first);
    const std::size_t last = rest.find_last_not_of(kBlanks);
    return last > 0 && !IsPlainNumber(rest.substr(0, last + 1));
}

Text Quoted(const Text& text) {
    Text field = u"\"";
    for (const char16_t unit : text) {
        if (unit == u'"') field += u'"';
        field += unit;
    }
    return field + u'"';
}

}  // namespace

Text CsvField(const Text& text) {
    const Text kept = RunsAsFormula(text) ? u"'" + text : text;
    return NeedsQuotes(kept) ? Quoted(kept) : kept;
}

std::string CsvBytes(const TTableModel& model) {
    Text csv = u"\uFEFF";
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            if (column > 0) csv += u',';
            csv += CsvField(model.Cell(row, column).text);
        }
        csv += u"\r\n";
    }
    return platform::TextToUtf8(csv);
}

std::optional<Text> SaveCsv(const TTableModel& model, const Text& fileName) {
    return WriteBytesSafely(fileName, CsvBytes(model));
}
