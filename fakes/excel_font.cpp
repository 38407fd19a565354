#include "fakes/excel_font.h"

#include <optional>
#include <span>
#include <utility>

#include "fakes/excel_cells.h"

namespace fakes {

using platform::TArguments;
using platform::Variant;

namespace {

constexpr char16_t kSizeFailed[] = u"Unable to set the Size property of the Font class";

class TFontObject final : public TExcelObject<TFontObject> {
public:
    static constexpr const char* kKind = "font";

    TFontObject(TPlace place, std::size_t sheet, TCellBlock block)
        : TExcelObject(std::move(place)), sheet_(sheet), block_(block) {}

    static std::span<const TMember<TFontObject>> Members() {
        static constexpr TMember<TFontObject> members[] = {
            {u"Size", false, 0, 0, &TFontObject::Size, &TFontObject::SetSize},
        };
        return members;
    }

private:
    Variant Size(const TArguments&) { return Shared(Sizes(), block_, Application().standardFontSize); }
    void SetSize(const Variant& value) {
        Fill(Sizes(), block_, std::optional(Within(value, kLeastFontPoints, kMostFontPoints, kSizeFailed)));
    }

    std::map<TCellPos, double>& Sizes() const { return Workbook()->sheets[sheet_].fontSizes; }

    std::size_t sheet_;
    TCellBlock block_;
};

}  // namespace

platform::TAutoObjectPtr NewFont(TPlace place, std::size_t sheet, TCellBlock block) {
    return NewObject<TFontObject>(std::move(place), sheet, block);
}

}  // namespace fakes
