// Excel's names hold what its documentation gives them: the program, the
// in-memory Excel and the tests all take them from the one header, so only
// this test compares them with the documented numbers.
#include "excel/excel_constants.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/text.h"

namespace {

TEST(ExcelConstantsTest, NamesHoldExcelsDocumentedNumbers) {
    struct Case {
        const char* name;
        std::int32_t value;
        std::int32_t documented;
    };
    const Case cases[] = {
        // XlLineStyle
        {"xlContinuous", xlContinuous, 1},
        {"xlDash", xlDash, -4115},
        {"xlDot", xlDot, -4118},
        {"xlDashDot", xlDashDot, 4},
        {"xlDashDotDot", xlDashDotDot, 5},
        {"xlDouble", xlDouble, -4119},
        {"xlSlantDashDot", xlSlantDashDot, 13},
        {"xlLineStyleNone", xlLineStyleNone, -4142},
        // XlBorderWeight
        {"xlHairline", xlHairline, 1},
        {"xlThin", xlThin, 2},
        {"xlMedium", xlMedium, -4138},
        {"xlThick", xlThick, 4},
        // XlBordersIndex
        {"xlDiagonalDown", xlDiagonalDown, 5},
        {"xlDiagonalUp", xlDiagonalUp, 6},
        {"xlEdgeLeft", xlEdgeLeft, 7},
        {"xlEdgeTop", xlEdgeTop, 8},
        {"xlEdgeBottom", xlEdgeBottom, 9},
        {"xlEdgeRight", xlEdgeRight, 10},
        {"xlInsideVertical", xlInsideVertical, 11},
        {"xlInsideHorizontal", xlInsideHorizontal, 12},
        // Constants (alignments)
        {"xlGeneral", xlGeneral, 1},
        {"xlLeft", xlLeft, -4131},
        {"xlRight", xlRight, -4152},
        {"xlFill", xlFill, 5},
        {"xlCenterAcrossSelection", xlCenterAcrossSelection, 7},
        {"xlTop", xlTop, -4160},
        {"xlBottom", xlBottom, -4107},
        {"xlCenter", xlCenter, -4108},
        {"xlJustify", xlJustify, -4130},
        {"xlDistributed", xlDistributed, -4117},
        // XlRangeValueDataType
        {"xlRangeValueXMLSpreadsheet", xlRangeValueXMLSpreadsheet, 11},
        // XlOrientation
        {"xlHorizontal", xlHorizontal, -4128},
        {"xlVertical", xlVertical, -4166},
        {"xlUpward", xlUpward, -4171},
        {"xlDownward", xlDownward, -4170},
        // XlPageOrientation
        {"xlPortrait", xlPortrait, 1},
        {"xlLandscape", xlLandscape, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.documented) << c.name;
    struct Size {
        const char* name;
        double value;
        double documented;
    };
    const Size sizes[] = {
        {"kMostRowPoints", kMostRowPoints, 409},
        {"kMostColumnWidth", kMostColumnWidth, 255},
        {"kLeastFontPoints", kLeastFontPoints, 1},
        {"kMostFontPoints", kMostFontPoints, 409},
        {"kFontPointsStep", kFontPointsStep, 0.5},
        {"kPointsPerPixel", kPointsPerPixel, 72.0 / 96},
        {"kColumnPaddingPixels", kColumnPaddingPixels, 2 + 2 + 1},
    };
    for (const Size& s : sizes) EXPECT_EQ(s.value, s.documented) << s.name;
    EXPECT_EQ(Text(kExcelClass), u"Excel.Application");
    EXPECT_EQ(Text(kExcelWindowClass), u"XLMAIN");
}

}  // namespace

// Font sizes and lengths as Excel (and a workbook) lays them out.
TEST(ExcelConstantsTest, FontSizesInHalfPointsFromOneTo409) {
    const std::pair<double, double> cases[] = {{18.33, 18.5}, {7.2, 7}, {0.2, 1}, {1000, 409}, {11, 11}};
    for (const auto& [points, taken] : cases) EXPECT_EQ(ExcelFontPoints(points), taken) << points;
}

TEST(ExcelConstantsTest, LengthsInWholePixelsRoundedUp) {
    const std::pair<double, double> cases[] = {{15, 15}, {15.1, 15.75}, {0, 0.75}, {0.2, 0.75}};
    for (const auto& [points, laidOut] : cases) EXPECT_DOUBLE_EQ(WholePixelPoints(points), laidOut) << points;
}
