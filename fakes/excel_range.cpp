#include "fakes/excel_range.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "fakes/excel_border.h"
#include "fakes/excel_cells.h"
#include "fakes/excel_font.h"
#include "fakes/excel_sheet.h"
#include "fakes/excel_xml_spreadsheet.h"

namespace fakes {

using platform::EOleError;
using platform::TArguments;
using platform::TVariantArray;
using platform::Variant;

namespace {

constexpr char16_t kTypeMismatch[] = u"Type mismatch.";
constexpr char16_t kAlignmentFailed[] = u"Unable to set the HorizontalAlignment property of the Range class";
constexpr char16_t kVerticalAlignmentFailed[] = u"Unable to set the VerticalAlignment property of the Range class";
constexpr char16_t kAutoFitFailed[] = u"AutoFit method of Range class failed";
constexpr char16_t kOrientationFailed[] = u"Unable to set the Orientation property of the Range class";
constexpr char16_t kColumnWidthFailed[] = u"Unable to set the ColumnWidth property of the Range class";
constexpr char16_t kRowHeightFailed[] = u"Unable to set the RowHeight property of the Range class";
// Merging cells that hold more than one value asks the user first, in a box
// that waits for an answer until alerts are switched off.
constexpr char16_t kMergeQuestion[] =
    u"A question was shown: merging cells keeps only the upper-left value and discards the other values.";
constexpr char16_t kNotAvailable[] = u"#N/A";

constexpr char16_t kGeneralFormat[] = u"G/標準";
// The alignments a cell takes; any other number is refused.
constexpr std::int32_t kAlignments[] = {xlGeneral, xlLeft, xlCenter, xlRight, xlFill,
                                        xlJustify, xlCenterAcrossSelection, xlDistributed};
constexpr std::int32_t kVerticalAlignments[] = {xlTop, xlCenter, xlBottom, xlJustify, xlDistributed};
constexpr std::int32_t kOrientations[] = {xlHorizontal, xlVertical, xlUpward, xlDownward};
// Besides those, a cell's text may turn by whole degrees up to a right angle either way.
constexpr std::int32_t kMostDegrees = 90;

// What all the lines first..last of a map by column or row hold (a line not
// in the map holds `standard`); empty when they differ.
Variant SharedSize(const std::map<std::int32_t, double>& sizes, std::int32_t first, std::int32_t last,
                   double standard) {
    std::optional<double> common;
    for (std::int32_t line = first; line <= last; ++line) {
        const auto held = sizes.find(line);
        const double size = held == sizes.end() ? standard : held->second;
        if (common && *common != size) return Variant();
        common = size;
    }
    return *common;
}

// The lines first..last all get the size.
void SetSizes(std::map<std::int32_t, double>& sizes, std::int32_t first, std::int32_t last, double size) {
    if (std::int64_t{last} - first + 1 > kMostCellsTouched) throw EOleError(kTooManyCells);
    for (std::int32_t line = first; line <= last; ++line) sizes[line] = size;
}

// A cell holds neither an object nor an array.
bool IsCellValue(const Variant& value) {
    return value.GetKind() != Variant::Object && value.GetKind() != Variant::Array;
}

// The item of the array a cell of a block gets, by its place in the block:
// an array of one row repeats down the block and one of one column across
// it; cells beyond the array get "#N/A".
Variant ItemFor(const TVariantArray& array, std::int64_t row, std::int64_t column) {
    const std::int64_t itemRow = array.rows == 1 ? 0 : row;
    const std::int64_t itemColumn = array.columns == 1 ? 0 : column;
    if (itemRow >= array.rows || itemColumn >= array.columns) return Variant(kNotAvailable);
    return array.At(static_cast<std::int32_t>(itemRow), static_cast<std::int32_t>(itemColumn));
}

// EOleError unless the array holds what cells can: rows x columns plain values.
void RequireCellValues(const TVariantArray& array) {
    const bool sized = array.rows >= 0 && array.columns >= 0 &&
                       array.items.size() == static_cast<std::size_t>(array.rows) * static_cast<std::size_t>(array.columns);
    if (!sized || !std::all_of(array.items.begin(), array.items.end(), IsCellValue)) throw EOleError(kTypeMismatch);
}

// The areas Merge makes of the block: the block, or each of its rows; a
// single cell is no area.
std::vector<TCellBlock> MergeAreas(const TCellBlock& block, bool across) {
    std::vector<TCellBlock> areas;
    if (!across) {
        if (block.Count() > 1) areas.push_back(block);
        return areas;
    }
    if (block.Width() < 2) return areas;
    for (std::int32_t row = block.first.row; row <= block.last.row; ++row)
        areas.push_back({{row, block.first.column}, {row, block.last.column}});
    return areas;
}

// The area becomes one merged cell: the areas it overlaps are undone, and
// only the value of its top-left cell stays.
void MergeArea(TExcelSheet& sheet, const TCellBlock& area) {
    std::erase_if(sheet.merges, [&](const TCellBlock& merged) { return merged.Overlaps(area); });
    sheet.merges.push_back(area);
    for (const TCellPos cell : HeldIn(sheet.values, area))
        if (!(cell == area.first)) sheet.values.erase(cell);
}

class TRangeObject final : public TExcelObject<TRangeObject> {
public:
    static constexpr const char* kKind = "range";

    TRangeObject(TPlace place, std::size_t sheet, TCellBlock block, std::optional<TFitKind> whole)
        : TExcelObject(std::move(place)), sheet_(sheet), block_(block), whole_(whole) {}

    static std::span<const TMember<TRangeObject>> Members() {
        static constexpr TMember<TRangeObject> members[] = {
            {u"Cells", false, 0, 2, &TRangeObject::Cells, nullptr},
            {u"Column", false, 0, 0, &TRangeObject::Column, nullptr},
            {u"Row", false, 0, 0, &TRangeObject::Row, nullptr},
            {u"EntireColumn", false, 0, 0, &TRangeObject::EntireColumn, nullptr},
            {u"EntireRow", false, 0, 0, &TRangeObject::EntireRow, nullptr},
            {u"Value", false, 0, 1, &TRangeObject::Value, &TRangeObject::SetValue},
            {u"Value2", false, 0, 0, &TRangeObject::Value, nullptr},  // dates would come as numbers
            {u"Text", false, 0, 0, &TRangeObject::ShownText, nullptr},
            {u"NumberFormatLocal", false, 0, 0, &TRangeObject::NumberFormatLocal,
             &TRangeObject::SetNumberFormatLocal},
            {u"HorizontalAlignment", false, 0, 0, &TRangeObject::HorizontalAlignment,
             &TRangeObject::SetHorizontalAlignment},
            {u"VerticalAlignment", false, 0, 0, &TRangeObject::VerticalAlignment,
             &TRangeObject::SetVerticalAlignment},
            {u"WrapText", false, 0, 0, &TRangeObject::WrapText, &TRangeObject::SetWrapText},
            {u"Worksheet", false, 0, 0, &TRangeObject::Worksheet, nullptr},
            {u"Borders", false, 1, 1, &TRangeObject::Borders, nullptr},
            {u"Font", false, 0, 0, &TRangeObject::Font, nullptr},
            {u"Orientation", false, 0, 0, &TRangeObject::Orientation, &TRangeObject::SetOrientation},
            {u"ColumnWidth", false, 0, 0, &TRangeObject::ColumnWidth, &TRangeObject::SetColumnWidth},
            {u"Width", false, 0, 0, &TRangeObject::Width, nullptr},
            {u"RowHeight", false, 0, 0, &TRangeObject::RowHeight, &TRangeObject::SetRowHeight},
            {u"AutoFit", true, 0, 0, &TRangeObject::AutoFit, nullptr},
            {u"Merge", true, 0, 1, &TRangeObject::Merge, nullptr},
        };
        return members;
    }

private:
    Variant Cells(const TArguments& arguments) { return Range(ItemOf(block_, arguments)); }
    Variant Column(const TArguments&) { return block_.first.column; }
    Variant Row(const TArguments&) { return block_.first.row; }
    Variant EntireColumn(const TArguments&) {
        return Range(WholeColumns(block_.first.column, block_.last.column), TFitKind::Columns);
    }
    Variant EntireRow(const TArguments&) { return Range(WholeRows(block_.first.row, block_.last.row), TFitKind::Rows); }

    // One cell gives its value; a block, an array of its cells' values;
    // Value(xlRangeValueXMLSpreadsheet), the block as XML Spreadsheet text.
    Variant Value(const TArguments& arguments) {
        if (!arguments.empty() && arguments[0].ToInt() == xlRangeValueXMLSpreadsheet)
            return XmlSpreadsheetOf(Application(), Sheet(), block_);
        if (block_.Count() == 1) {
            const auto held = Sheet().values.find(block_.first);
            return held == Sheet().values.end() ? Variant() : held->second;
        }
        RequireFewCells(block_);
        TVariantArray array(static_cast<std::int32_t>(block_.Height()), static_cast<std::int32_t>(block_.Width()));
        ForEachIn(Sheet().values, block_, [&](TCellPos cell, const Variant& value) {
            array.At(cell.row - block_.first.row, cell.column - block_.first.column) = value;
        });
        return array;
    }
    // A value goes into every cell, an array item by item (ItemFor); empty clears.
    void SetValue(const Variant& value) {
        if (value.GetKind() == Variant::Array) return SetValues(value.AsArray());
        if (!IsCellValue(value)) throw EOleError(kTypeMismatch);
        Fill(Sheet().values, block_, value.IsEmpty() ? std::nullopt : std::optional<Variant>(value));
    }
    void SetValues(const TVariantArray& array) {
        RequireCellValues(array);
        RequireFewCells(block_);
        std::map<TCellPos, Variant>& values = Sheet().values;
        for (std::int32_t row = block_.first.row; row <= block_.last.row; ++row) {
            for (std::int32_t column = block_.first.column; column <= block_.last.column; ++column) {
                const Variant item = ItemFor(array, row - block_.first.row, column - block_.first.column);
                if (item.IsEmpty()) {
                    values.erase({row, column});
                } else {
                    values[{row, column}] = item;
                }
            }
        }
    }
    // What the cells show, when they all show the same: a number as a test
    // says its format shows it, TRUE or FALSE for a Boolean, anything else as
    // its value's text (the General format).
    Variant ShownText(const TArguments&) {
        RequireFewCells(block_);
        const TExcelSheet& sheet = Sheet();
        const auto shown = [&](TCellPos cell) -> Text {
            if (const auto text = sheet.shownTexts.find(cell); text != sheet.shownTexts.end()) return text->second;
            const auto value = sheet.values.find(cell);
            if (value == sheet.values.end()) return Text();
            if (value->second.GetKind() == Variant::Boolean) return std::get<bool>(value->second.Held()) ? u"TRUE" : u"FALSE";
            return value->second.ToText();
        };
        const Text first = shown(block_.first);
        for (std::int32_t row = block_.first.row; row <= block_.last.row; ++row)
            for (std::int32_t column = block_.first.column; column <= block_.last.column; ++column)
                if (shown({row, column}) != first) return Variant();
        return first;
    }
    Variant NumberFormatLocal(const TArguments&) { return Shared(Sheet().formats, block_, Text(kGeneralFormat)); }
    void SetNumberFormatLocal(const Variant& value) { Fill(Sheet().formats, block_, std::optional<Text>(value.ToText())); }
    Variant HorizontalAlignment(const TArguments&) { return Shared(Sheet().alignments, block_, xlGeneral); }
    void SetHorizontalAlignment(const Variant& value) {
        Fill(Sheet().alignments, block_, std::optional(OneOf(value, kAlignments, kAlignmentFailed)));
    }
    Variant VerticalAlignment(const TArguments&) { return Shared(Sheet().verticalAlignments, block_, xlBottom); }
    void SetVerticalAlignment(const Variant& value) {
        Fill(Sheet().verticalAlignments, block_, std::optional(OneOf(value, kVerticalAlignments, kVerticalAlignmentFailed)));
    }
    Variant WrapText(const TArguments&) { return Shared(Sheet().wraps, block_, false); }
    void SetWrapText(const Variant& value) { Fill(Sheet().wraps, block_, std::optional(ToBool(value))); }

    // The sheet the range is on.
    Variant Worksheet(const TArguments&) { return NewWorksheet(In(Workbook()), sheet_); }
    Variant Borders(const TArguments& arguments) {
        return NewBorder(In(Workbook()), sheet_, block_, arguments[0].ToInt());
    }

    Variant Font(const TArguments&) { return NewFont(In(Workbook()), sheet_, block_); }
    Variant Orientation(const TArguments&) { return Shared(Sheet().orientations, block_, xlHorizontal); }
    void SetOrientation(const Variant& value) {
        const std::int32_t n = value.ToInt();
        const bool degrees = n >= -kMostDegrees && n <= kMostDegrees;
        const std::int32_t orientation = degrees ? n : OneOf(value, kOrientations, kOrientationFailed);
        Fill(Sheet().orientations, block_, std::optional(orientation));
    }

    // The block's columns: their width in characters when they share one,
    // and their width in points all together.
    Variant ColumnWidth(const TArguments&) {
        return SharedSize(Sheet().columnWidths, block_.first.column, block_.last.column, kStandardColumnWidth);
    }
    void SetColumnWidth(const Variant& value) {
        SetSizes(Sheet().columnWidths, block_.first.column, block_.last.column,
                 Within(value, 0, kMostColumnWidth, kColumnWidthFailed));
    }
    Variant Width(const TArguments&) {
        double points = 0;
        for (std::int32_t column = block_.first.column; column <= block_.last.column; ++column) {
            const auto held = Sheet().columnWidths.find(column);
            points += ColumnPoints(held == Sheet().columnWidths.end() ? kStandardColumnWidth : held->second);
        }
        return points;
    }
    // The block's rows, by their height in points.
    Variant RowHeight(const TArguments&) {
        return SharedSize(Sheet().rowHeights, block_.first.row, block_.last.row, kStandardRowHeight);
    }
    void SetRowHeight(const Variant& value) {
        SetSizes(Sheet().rowHeights, block_.first.row, block_.last.row,
                 Within(value, 0, kMostRowPoints, kRowHeightFailed));
    }

    // Across: each row on its own. Values besides the top-left one are lost,
    // which the program asks about first unless alerts are off.
    Variant Merge(const TArguments& arguments) {
        RequireFewCells(block_);
        const std::vector<TCellBlock> areas = MergeAreas(block_, !arguments.empty() && ToBool(arguments[0]));
        const auto losesValues = [&](const TCellBlock& area) { return HeldIn(Sheet().values, area).size() > 1; };
        if (Application().displayAlerts && std::any_of(areas.begin(), areas.end(), losesValues))
            throw EOleError(kMergeQuestion);
        for (const TCellBlock& area : areas) MergeArea(Sheet(), area);
        return Variant();
    }

    Variant AutoFit(const TArguments&) {
        if (!whole_) throw EOleError(kAutoFitFailed);
        Sheet().fits.push_back(*whole_ == TFitKind::Columns
                                   ? TExcelFit{TFitKind::Columns, block_.first.column, block_.last.column}
                                   : TExcelFit{TFitKind::Rows, block_.first.row, block_.last.row});
        return Variant();
    }

    TExcelSheet& Sheet() const { return Workbook()->sheets[sheet_]; }
    Variant Range(const TCellBlock& block, std::optional<TFitKind> whole = std::nullopt) const {
        return NewRange(In(Workbook()), sheet_, block, whole);
    }

    std::size_t sheet_;
    TCellBlock block_;
    std::optional<TFitKind> whole_;
};

}  // namespace

platform::TAutoObjectPtr NewRange(TPlace place, std::size_t sheet, TCellBlock block, std::optional<TFitKind> whole) {
    return NewObject<TRangeObject>(std::move(place), sheet, block, whole);
}

TCellBlock ItemOf(const TCellBlock& block, const TArguments& arguments) {
    if (arguments.empty()) return block;
    std::int64_t row = block.first.row;
    std::int64_t column = block.first.column;
    if (arguments.size() == 1) {
        const std::int64_t index = std::int64_t{arguments[0].ToInt()} - 1;
        if (index < 0) throw EOleError(kOffSheet);
        row += index / block.Width();
        column += index % block.Width();
    } else {
        row += std::int64_t{arguments[0].ToInt()} - 1;
        column += std::int64_t{arguments[1].ToInt()} - 1;
    }
    if (row < 1 || row > kSheetRows || column < 1 || column > kSheetColumns) throw EOleError(kOffSheet);
    return Single({static_cast<std::int32_t>(row), static_cast<std::int32_t>(column)});
}

}  // namespace fakes
