#include "fakes/excel_page_setup.h"

#include <optional>
#include <span>
#include <utility>

#include "common/MyFunc.h"
#include "fakes/excel_names.h"

namespace fakes {

using platform::EOleError;
using platform::TArguments;
using platform::Variant;

namespace {

constexpr char16_t kPrintAreaFailed[] = u"Unable to set the PrintArea property of the PageSetup class";
constexpr char16_t kOrientationFailed[] = u"Unable to set the Orientation property of the PageSetup class";
constexpr char16_t kZoomFailed[] = u"Unable to set the Zoom property of the PageSetup class";
constexpr char16_t kFitFailed[] = u"Unable to set the FitToPages property of the PageSetup class";
constexpr std::int32_t kOrientations[] = {xlPortrait, xlLandscape};
constexpr std::int32_t kLeastZoom = 10;
constexpr std::int32_t kMostZoom = 400;
constexpr std::int32_t kMostPages = 32767;

// "$C$5", as Excel writes a cell of the print area.
Text AbsoluteName(TCellPos cell) { return u"$" + ColumnName(cell.column) + u"$" + IntToText(cell.row); }

// A number of percent or pages, or False for none; EOleError(refusal) for
// any other.
std::optional<std::int32_t> NumberOrFalse(const Variant& value, std::int32_t least, std::int32_t most,
                                          const char16_t* refusal) {
    if (value.GetKind() == Variant::Boolean && !ToBool(value)) return std::nullopt;
    return static_cast<std::int32_t>(Within(value, least, most, refusal));
}

std::optional<std::int32_t> Pages(const Variant& value) { return NumberOrFalse(value, 1, kMostPages, kFitFailed); }

Variant ToVariant(const std::optional<std::int32_t>& number) { return number ? Variant(*number) : Variant(false); }

class TPageSetupObject final : public TExcelObject<TPageSetupObject> {
public:
    static constexpr const char* kKind = "pagesetup";

    TPageSetupObject(TPlace place, std::size_t sheet) : TExcelObject(std::move(place)), sheet_(sheet) {}

    static std::span<const TMember<TPageSetupObject>> Members() {
        static constexpr TMember<TPageSetupObject> members[] = {
            {u"PrintArea", false, 0, 0, &TPageSetupObject::PrintArea, &TPageSetupObject::SetPrintArea},
            {u"Orientation", false, 0, 0, &TPageSetupObject::Orientation, &TPageSetupObject::SetOrientation},
            {u"Zoom", false, 0, 0, &TPageSetupObject::Zoom, &TPageSetupObject::SetZoom},
            {u"FitToPagesWide", false, 0, 0, &TPageSetupObject::FitToPagesWide, &TPageSetupObject::SetFitToPagesWide},
            {u"FitToPagesTall", false, 0, 0, &TPageSetupObject::FitToPagesTall, &TPageSetupObject::SetFitToPagesTall},
            {u"CenterHorizontally", false, 0, 0, &TPageSetupObject::CenterHorizontally,
             &TPageSetupObject::SetCenterHorizontally},
        };
        return members;
    }

private:
    // The area as "$C$5:$L$26"; "" for none, which a put of "" restores.
    Variant PrintArea(const TArguments&) {
        const std::optional<TCellBlock>& area = Setup().printArea;
        if (!area) return Text();
        return AbsoluteName(area->first) + u":" + AbsoluteName(area->last);
    }
    void SetPrintArea(const Variant& value) {
        const Text name = value.ToText();
        if (name.empty()) {
            Setup().printArea.reset();
            return;
        }
        const std::optional<TCellBlock> area = ParseCells(name);
        if (!area) throw EOleError(kPrintAreaFailed);
        Setup().printArea = area;
    }
    Variant Orientation(const TArguments&) { return Setup().orientation; }
    void SetOrientation(const Variant& value) { Setup().orientation = OneOf(value, kOrientations, kOrientationFailed); }
    Variant Zoom(const TArguments&) { return ToVariant(Setup().zoom); }
    void SetZoom(const Variant& value) { Setup().zoom = NumberOrFalse(value, kLeastZoom, kMostZoom, kZoomFailed); }
    Variant FitToPagesWide(const TArguments&) { return ToVariant(Setup().fitToPagesWide); }
    void SetFitToPagesWide(const Variant& value) { Setup().fitToPagesWide = Pages(value); }
    Variant FitToPagesTall(const TArguments&) { return ToVariant(Setup().fitToPagesTall); }
    void SetFitToPagesTall(const Variant& value) { Setup().fitToPagesTall = Pages(value); }
    Variant CenterHorizontally(const TArguments&) { return Setup().centerHorizontally; }
    void SetCenterHorizontally(const Variant& value) { Setup().centerHorizontally = ToBool(value); }

    TExcelPageSetup& Setup() const { return Workbook()->sheets[sheet_].pageSetup; }

    std::size_t sheet_;
};

}  // namespace

platform::TAutoObjectPtr NewPageSetup(TPlace place, std::size_t sheet) {
    return NewObject<TPageSetupObject>(std::move(place), sheet);
}

}  // namespace fakes
