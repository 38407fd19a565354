#include "fakes/excel_range.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <span>
#include <utility>

namespace fakes {

using platform::EOleError;
using platform::TArguments;
using platform::Variant;

namespace {

constexpr char16_t kTypeMismatch[] = u"Type mismatch.";
constexpr char16_t kAlignmentFailed[] = u"Unable to set the HorizontalAlignment property of the Range class";
constexpr char16_t kAutoFitFailed[] = u"AutoFit method of Range class failed";
constexpr char16_t kTooManyCells[] = u"Too many cells for the in-memory sheet";

constexpr char16_t kGeneralFormat[] = u"G/標準";
constexpr std::int32_t kGeneralAlignment = 1;
// General, left, center, right, fill, justify, center across selection, distributed.
constexpr std::int32_t kAlignments[] = {1, -4131, -4108, -4152, 5, -4130, 7, -4117};
// Setting values, formats or alignments touches every cell: whole rows and
// columns are there to be read and fitted, not filled.
constexpr std::int64_t kMostCellsSet = 1 << 16;

template <class T>
void Fill(std::map<TCellPos, T>& cells, const TCellBlock& block, const std::optional<T>& value) {
    if (block.Count() > kMostCellsSet) throw EOleError(kTooManyCells);
    for (std::int32_t row = block.first.row; row <= block.last.row; ++row) {
        for (std::int32_t column = block.first.column; column <= block.last.column; ++column) {
            if (value) {
                cells[{row, column}] = *value;
            } else {
                cells.erase({row, column});
            }
        }
    }
}

// What all cells of the block hold (a cell not in the map holds `absent`);
// empty when they differ.
template <class T>
Variant Shared(const std::map<TCellPos, T>& cells, const TCellBlock& block, const T& absent) {
    std::optional<T> common;
    std::int64_t held = 0;
    for (const auto& [cell, value] : cells) {
        if (!block.Contains(cell)) continue;
        if (common && !(*common == value)) return Variant();
        common = value;
        ++held;
    }
    if (held == block.Count()) return Variant(*common);
    return common && !(*common == absent) ? Variant() : Variant(absent);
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
            {u"Value", false, 0, 0, &TRangeObject::Value, &TRangeObject::SetValue},
            {u"NumberFormatLocal", false, 0, 0, &TRangeObject::NumberFormatLocal,
             &TRangeObject::SetNumberFormatLocal},
            {u"HorizontalAlignment", false, 0, 0, &TRangeObject::HorizontalAlignment,
             &TRangeObject::SetHorizontalAlignment},
            {u"AutoFit", true, 0, 0, &TRangeObject::AutoFit, nullptr},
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

    Variant Value(const TArguments&) { return Shared(Sheet().values, block_, Variant()); }
    void SetValue(const Variant& value) {
        if (value.GetKind() == Variant::Object) throw EOleError(kTypeMismatch);
        Fill(Sheet().values, block_, value.IsEmpty() ? std::nullopt : std::optional<Variant>(value));
    }
    Variant NumberFormatLocal(const TArguments&) { return Shared(Sheet().formats, block_, Text(kGeneralFormat)); }
    void SetNumberFormatLocal(const Variant& value) { Fill(Sheet().formats, block_, std::optional<Text>(value.ToText())); }
    Variant HorizontalAlignment(const TArguments&) { return Shared(Sheet().alignments, block_, kGeneralAlignment); }
    void SetHorizontalAlignment(const Variant& value) {
        const std::int32_t alignment = value.ToInt();
        if (std::find(std::begin(kAlignments), std::end(kAlignments), alignment) == std::end(kAlignments))
            throw EOleError(kAlignmentFailed);
        Fill(Sheet().alignments, block_, std::optional<std::int32_t>(alignment));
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
