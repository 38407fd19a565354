#include "fakes/excel_sheet.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "fakes/excel_application.h"
#include "fakes/excel_page_setup.h"
#include "fakes/excel_range.h"

namespace fakes {

using platform::EOleError;
using platform::TArguments;
using platform::Variant;

namespace {

constexpr char16_t kRangeFailed[] = u"Method 'Range' of object '_Worksheet' failed";

// A number from 1 to `most`, as row and column numbers are.
std::int32_t Numbered(const Variant& value, std::int32_t most) {
    const std::int32_t n = value.ToInt();
    if (n < 1 || n > most) throw EOleError(kOffSheet);
    return n;
}

class TWorksheetObject final : public TExcelObject<TWorksheetObject> {
public:
    static constexpr const char* kKind = "worksheet";

    TWorksheetObject(TPlace place, std::size_t sheet) : TExcelObject(std::move(place)), sheet_(sheet) {}

    static std::span<const TMember<TWorksheetObject>> Members() {
        static constexpr TMember<TWorksheetObject> members[] = {
            {u"Range", false, 1, 2, &TWorksheetObject::Range, nullptr},
            {u"Cells", false, 0, 2, &TWorksheetObject::Cells, nullptr},
            {u"Rows", false, 1, 1, &TWorksheetObject::Rows, nullptr},
            {u"Columns", false, 1, 1, &TWorksheetObject::Columns, nullptr},
            {u"Activate", true, 0, 0, &TWorksheetObject::Activate, nullptr},
            {u"PageSetup", false, 0, 0, &TWorksheetObject::PageSetup, nullptr},
            {u"Parent", false, 0, 0, &TWorksheetObject::Parent, nullptr},
        };
        return members;
    }

private:
    Variant Range(const TArguments& arguments) {
        TCellBlock block = Named(arguments[0]);
        if (arguments.size() == 2) block = Around(block, Named(arguments[1]));
        return Cells(block);
    }
    Variant Cells(const TArguments& arguments) { return Cells(ItemOf(kWholeSheet, arguments)); }
    Variant Rows(const TArguments& arguments) {
        const std::int32_t n = Numbered(arguments[0], kSheetRows);
        return Cells(WholeRows(n, n), TFitKind::Rows);
    }
    Variant Columns(const TArguments& arguments) {
        const std::int32_t n = Numbered(arguments[0], kSheetColumns);
        return Cells(WholeColumns(n, n), TFitKind::Columns);
    }
    Variant Activate(const TArguments&) {
        Workbook()->activeSheet = sheet_;
        Application().activeWorkbook = Workbook();
        return Variant();
    }

    Variant PageSetup(const TArguments&) { return NewPageSetup(In(Workbook()), sheet_); }
    // The workbook the sheet is in.
    Variant Parent(const TArguments&) { return NewWorkbook(In(Workbook())); }

    static TCellBlock Named(const Variant& name) {
        const std::optional<TCellBlock> block = ParseCells(name.ToText());
        if (!block) throw EOleError(kRangeFailed);
        return *block;
    }
    Variant Cells(const TCellBlock& block, std::optional<TFitKind> whole = std::nullopt) const {
        return NewRange(In(Workbook()), sheet_, block, whole);
    }

    std::size_t sheet_;
};

}  // namespace

platform::TAutoObjectPtr NewWorksheet(TPlace place, std::size_t sheet) {
    return NewObject<TWorksheetObject>(std::move(place), sheet);
}

}  // namespace fakes
