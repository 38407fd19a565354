#include "excel/read_selection.h"

#include <variant>

using platform::Variant;

namespace {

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
    return worksheet.Get(u"Cells", {cell.row, cell.column}).Get(u"Text").ToText();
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
