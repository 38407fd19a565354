#include "excel/read_selection.h"

#include <algorithm>

#include "excel/excel_constants.h"
#include "xlsx/read/xml_spreadsheet.h"

using platform::Variant;

namespace {

// What a column too narrow for its number shows instead of it.
bool IsOverflowMark(const Text& shown) {
    return !shown.empty() && std::all_of(shown.begin(), shown.end(), [](char16_t c) { return c == u'#'; });
}

// Numbers and dates as Excel displays them: the displayed text replaces the
// one the number format gives, but for a column too narrow to show it.
void TakeDisplayedTexts(const Variant& selection, TSheetRange& range) {
    for (int r = 0; r < range.rows; ++r)
        for (int c = 0; c < range.columns; ++c) {
            const TCellKind kind = range.Cell(r, c).kind;
            if (kind != TCellKind::Number && kind != TCellKind::Date) continue;
            const Text shown = selection.Get(u"Cells", {r + 1, c + 1}).Get(u"Text").ToText();
            if (!IsOverflowMark(shown)) range.Cell(r, c).shown = shown;
        }
}

}  // namespace

std::optional<Text> ReadSelection(const Variant& application, TSheetRange& range) {
    const Variant selection = application.Get(u"Selection");
    const TSheetPosition origin{selection.Get(u"Row").ToInt() - 1, selection.Get(u"Column").ToInt() - 1};
    const Text xml = selection.Get(u"Value", {xlRangeValueXMLSpreadsheet}).ToText();
    if (std::optional<Text> reason = ReadXmlSpreadsheet(xml, origin, range)) return reason;
    TakeDisplayedTexts(selection, range);
    return std::nullopt;
}
