#include "excel/read_selection.h"

#include <algorithm>
#include <variant>

#include "excel/excel_constants.h"
#include "xlsx/read/sheet_model.h"
#include "xlsx/read/xml_spreadsheet.h"

using platform::Variant;

namespace {

// What Excel displays in the cell at (row, column) of a sheet or range, 1-based.
Text DisplayedText(const Variant& cells, int row, int column) {
    return cells.Get(u"Cells", {row, column}).Get(u"Text").ToText();
}

// The value at (row, column) of the block: one cell's value comes alone,
// not as an array.
const Variant& ValueAt(const Variant& values, int row, int column) {
    static const Variant kEmpty;
    if (values.GetKind() != Variant::Array) return row == 0 && column == 0 ? values : kEmpty;
    const platform::TVariantArray& array = values.AsArray();
    return row < array.rows && column < array.columns ? array.At(row, column) : kEmpty;
}

Text TextOf(const Variant& worksheet, const Variant& value, TA1Cell cell) {
    if (value.IsEmpty()) return {};
    if (value.GetKind() == Variant::String) return std::get<Text>(value.Held());
    return DisplayedText(worksheet, cell.row, cell.column);
}

// What a column too narrow for its number shows instead of it.
bool IsOverflowMark(const Text& shown) {
    return !shown.empty() && std::all_of(shown.begin(), shown.end(), [](char16_t c) { return c == u'#'; });
}

// Whether a General number's every character fits its column: each as wide
// as a digit of its font (7 pixels at 11 points), the column's padding and
// one digit to spare. Excel shows fewer digits in a narrower column.
bool GeneralFits(const TSheetRange& range, int column, const TRangeCell& cell) {
    if (range.columnWidths.empty()) return false;
    const double width = range.columnWidths[static_cast<std::size_t>(column)];
    const double points = range.widthUnit == TWidthUnit::Points ? width : PointsOfCharacters(width);
    const double digit = 7 * kPointsPerPixel * cell.look.fontSize / kStandardFontSize;
    return static_cast<double>(cell.shown.size() + 1) * digit + kColumnPaddingPixels * kPointsPerPixel <= points;
}

// Whether the cell's shown text is what Excel shows, without asking it: a
// number in a format the reader follows whole (in General, where it fits).
bool ShownAsExcelShowsIt(const TSheetRange& range, int column, const TRangeCell& cell) {
    if (cell.kind != TCellKind::Number) return false;
    return cell.display == TNumberDisplay::Exact ||
           (cell.display == TNumberDisplay::General && GeneralFits(range, column, cell));
}

// Numbers and dates as Excel displays them: the displayed text replaces the
// one the number format gives, but for a column too narrow to show it. Where
// the reader already has Excel's text, Excel is not asked: a call a cell is
// what reading a range costs out of process.
void TakeDisplayedTexts(const Variant& selection, TSheetRange& range) {
    for (int r = 0; r < range.rows; ++r)
        for (int c = 0; c < range.columns; ++c) {
            const TCellKind kind = range.Cell(r, c).kind;
            if (kind != TCellKind::Number && kind != TCellKind::Date) continue;
            if (ShownAsExcelShowsIt(range, c, range.Cell(r, c))) continue;
            const Text shown = DisplayedText(selection, r + 1, c + 1);
            if (!IsOverflowMark(shown)) range.Cell(r, c).shown = shown;
        }
}

}  // namespace

TSheetTexts ReadSelectionTexts(const Variant& application, int rows, int columns, TA1Cell& start) {
    const Variant selection = application.Get(u"Selection");
    const Variant worksheet = selection.Get(u"Worksheet");
    start = {selection.Get(u"Row").ToInt(), selection.Get(u"Column").ToInt()};
    TSheetTexts texts{rows, columns, {}};
    if (rows <= 0 || columns <= 0) return texts;
    const TA1Cell last{start.row + rows - 1, start.column + columns - 1};
    // Value2 gives dates and currencies as plain numbers, which are then read as shown.
    const Variant values = worksheet.Get(u"Range", {A1CellName(start) + u":" + A1CellName(last)}).Get(u"Value2");
    texts.values.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            texts.values.push_back(
                TextOf(worksheet, ValueAt(values, row, column), {start.row + row, start.column + column}));
    return texts;
}

std::optional<Text> ReadSelection(const Variant& application, TSheetRange& range) {
    const Variant selection = application.Get(u"Selection");
    const TSheetPosition origin{selection.Get(u"Row").ToInt() - 1, selection.Get(u"Column").ToInt() - 1};
    const Text xml = selection.Get(u"Value", {xlRangeValueXMLSpreadsheet}).ToText();
    if (std::optional<Text> reason = ReadXmlSpreadsheet(xml, origin, range)) return reason;
    TakeDisplayedTexts(selection, range);
    return std::nullopt;
}
