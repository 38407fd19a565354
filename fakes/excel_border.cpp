#include "fakes/excel_border.h"

#include <map>
#include <span>
#include <utility>

#include "fakes/excel_cells.h"

namespace fakes {

using platform::EOleError;
using platform::TArguments;
using platform::Variant;

namespace {

constexpr char16_t kNoSuchBorder[] = u"Unable to get the Item property of the Borders class";
constexpr char16_t kLineStyleFailed[] = u"Unable to set the LineStyle property of the Border class";
constexpr char16_t kWeightFailed[] = u"Unable to set the Weight property of the Border class";

// The line styles and weights a border takes; any other number is refused.
constexpr std::int32_t kLineStyles[] = {xlContinuous, xlDash,   xlDot,          xlDashDot,
                                        xlDashDotDot, xlDouble, xlSlantDashDot, xlLineStyleNone};
constexpr std::int32_t kWeights[] = {xlHairline, xlThin, xlMedium, xlThick};

// The edges a border names: a block of keys in one of the sheet's maps of
// edges (excel_state.h).
struct TEdges {
    std::map<TCellPos, TExcelBorder> TExcelSheet::*map;
    TCellBlock keys;  // no keys at all for the inside of a single column or row
};

TEdges EdgesOf(const TCellBlock& b, std::int32_t index) {
    const std::int32_t top = b.first.row, bottom = b.last.row, left = b.first.column, right = b.last.column;
    switch (index) {
    case xlDiagonalDown: return {&TExcelSheet::diagonalsDown, b};
    case xlDiagonalUp: return {&TExcelSheet::diagonalsUp, b};
    case xlEdgeLeft: return {&TExcelSheet::verticalEdges, {{top, left}, {bottom, left}}};
    case xlEdgeTop: return {&TExcelSheet::horizontalEdges, {{top, left}, {top, right}}};
    case xlEdgeBottom: return {&TExcelSheet::horizontalEdges, {{bottom + 1, left}, {bottom + 1, right}}};
    case xlEdgeRight: return {&TExcelSheet::verticalEdges, {{top, right + 1}, {bottom, right + 1}}};
    case xlInsideVertical: return {&TExcelSheet::verticalEdges, {{top, left + 1}, {bottom, right}}};
    case xlInsideHorizontal: return {&TExcelSheet::horizontalEdges, {{top + 1, left}, {bottom, right}}};
    default: throw EOleError(kNoSuchBorder);
    }
}

class TBorderObject final : public TExcelObject<TBorderObject> {
public:
    static constexpr const char* kKind = "border";

    TBorderObject(TPlace place, std::size_t sheet, TEdges edges)
        : TExcelObject(std::move(place)), sheet_(sheet), edges_(edges) {}

    static std::span<const TMember<TBorderObject>> Members() {
        static constexpr TMember<TBorderObject> members[] = {
            {u"LineStyle", false, 0, 0, &TBorderObject::LineStyle, &TBorderObject::SetLineStyle},
            {u"Weight", false, 0, 0, &TBorderObject::Weight, &TBorderObject::SetWeight},
        };
        return members;
    }

private:
    Variant LineStyle(const TArguments&) {
        return Shared(Edges(), edges_.keys, xlLineStyleNone, [](const TExcelBorder& edge) { return edge.lineStyle; });
    }
    // No line takes the edges out; a double line comes thick (the one weight
    // Excel gives it); any other keeps their weights.
    void SetLineStyle(const Variant& value) {
        const std::int32_t style = OneOf(value, kLineStyles, kLineStyleFailed);
        if (style == xlLineStyleNone) return Fill(Edges(), edges_.keys, std::optional<TExcelBorder>());
        ChangeEach(Edges(), edges_.keys, [&](TExcelBorder& edge) {
            edge.lineStyle = style;
            if (style == xlDouble) edge.weight = xlThick;
        });
    }
    Variant Weight(const TArguments&) {
        return Shared(Edges(), edges_.keys, xlThin, [](const TExcelBorder& edge) { return edge.weight; });
    }
    // A weight draws a continuous line where there was none; any weight but
    // thick turns a double line into a continuous one.
    void SetWeight(const Variant& value) {
        const std::int32_t weight = OneOf(value, kWeights, kWeightFailed);
        ChangeEach(Edges(), edges_.keys, [&](TExcelBorder& edge) {
            if (edge.lineStyle == xlDouble && weight != xlThick) edge.lineStyle = xlContinuous;
            edge.weight = weight;
        });
    }

    std::map<TCellPos, TExcelBorder>& Edges() const { return Workbook()->sheets[sheet_].*edges_.map; }

    std::size_t sheet_;
    TEdges edges_;
};

}  // namespace

platform::TAutoObjectPtr NewBorder(TPlace place, std::size_t sheet, TCellBlock block, std::int32_t index) {
    return NewObject<TBorderObject>(std::move(place), sheet, EdgesOf(block, index));
}

}  // namespace fakes
