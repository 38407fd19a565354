#pragma once
// What Excel calls each line style, border weight and alignment of the table
// model: what the tests of the transfer expect, written apart from the
// program's own mapping (excel/sheet_plan.h) so that a wrong one fails.
#include <cstdint>

#include <gtest/gtest.h>

#include "excel/excel_constants.h"
#include "table/model.h"

namespace test_support {

template <class TKey>
struct TExcelNumber {
    TKey key;
    std::int32_t excel;
};

inline constexpr TExcelNumber<TLineStyle> kExcelLineStyles[] = {
    {TLineStyle::Continuous, xlContinuous}, {TLineStyle::Dash, xlDash},           {TLineStyle::Dot, xlDot},
    {TLineStyle::DashDot, xlDashDot},       {TLineStyle::DashDotDot, xlDashDotDot}, {TLineStyle::Double, xlDouble},
};
// Excel gives a double line one weight, whatever the drawing's.
inline constexpr std::int32_t kDoubleLineWeight = xlThick;
inline constexpr TExcelNumber<TBorderWeight> kExcelWeights[] = {
    {TBorderWeight::Thin, xlThin}, {TBorderWeight::Medium, xlMedium}, {TBorderWeight::Thick, xlThick}};
inline constexpr TExcelNumber<THorizontalAlign> kExcelAlignments[] = {
    {THorizontalAlign::Left, xlLeft}, {THorizontalAlign::Center, xlCenter}, {THorizontalAlign::Right, xlRight}};

// Excel's number for the key, by one of the tables above.
template <class TKey, std::size_t N>
std::int32_t ExcelNumber(const TExcelNumber<TKey> (&table)[N], TKey key) {
    for (const TExcelNumber<TKey>& entry : table)
        if (entry.key == key) return entry.excel;
    ADD_FAILURE() << "no Excel number for " << static_cast<int>(key);
    return 0;
}

// Excel's weight of a border: a double line has the one weight Excel gives it.
inline std::int32_t ExcelWeightOf(const TBorder& border) {
    return border.style == TLineStyle::Double ? kDoubleLineWeight : ExcelNumber(kExcelWeights, border.weight);
}

}  // namespace test_support
