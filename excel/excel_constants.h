#pragma once
// Excel's numbers and names as its documentation spells them, for everything
// that talks to Excel or stands in for it: the transfer, the in-memory Excel,
// the stand-in automation server, the window and its tests. Each group is one
// of Excel's documented enumerations; the values are pinned to the
// documentation by tests/excel/excel_constants_test.cpp.
#include <algorithm>
#include <cmath>
#include <cstdint>

// The class name Excel registers its application object under.
inline constexpr char16_t kExcelClass[] = u"Excel.Application";
// The window class of Excel's main window.
inline constexpr char16_t kExcelWindowClass[] = u"XLMAIN";
// The title of this program's window, which also captions its message boxes
// and by which the window tests find it.
inline constexpr char16_t kFormCaption[] = u"Vemo－EXCEL表作成";

// XlLineStyle: a border's line.
inline constexpr std::int32_t xlContinuous = 1;
inline constexpr std::int32_t xlDash = -4115;
inline constexpr std::int32_t xlDot = -4118;
inline constexpr std::int32_t xlDashDot = 4;
inline constexpr std::int32_t xlDashDotDot = 5;
inline constexpr std::int32_t xlDouble = -4119;
inline constexpr std::int32_t xlSlantDashDot = 13;
inline constexpr std::int32_t xlLineStyleNone = -4142;

// XlBorderWeight: a border's weight.
inline constexpr std::int32_t xlHairline = 1;
inline constexpr std::int32_t xlThin = 2;
inline constexpr std::int32_t xlMedium = -4138;
inline constexpr std::int32_t xlThick = 4;

// XlBordersIndex: which edges of a range a border draws.
inline constexpr std::int32_t xlDiagonalDown = 5;  // each cell's top left to bottom right
inline constexpr std::int32_t xlDiagonalUp = 6;    // each cell's bottom left to top right
inline constexpr std::int32_t xlEdgeLeft = 7;
inline constexpr std::int32_t xlEdgeTop = 8;
inline constexpr std::int32_t xlEdgeBottom = 9;
inline constexpr std::int32_t xlEdgeRight = 10;
inline constexpr std::int32_t xlInsideVertical = 11;
inline constexpr std::int32_t xlInsideHorizontal = 12;

// Alignments (Excel's Constants, as XlHAlign and XlVAlign number them):
// horizontal ones, vertical ones, and those that are both.
inline constexpr std::int32_t xlGeneral = 1;  // by the value's type: texts left, numbers right
inline constexpr std::int32_t xlLeft = -4131;
inline constexpr std::int32_t xlRight = -4152;
inline constexpr std::int32_t xlFill = 5;
inline constexpr std::int32_t xlCenterAcrossSelection = 7;
inline constexpr std::int32_t xlTop = -4160;
inline constexpr std::int32_t xlBottom = -4107;
inline constexpr std::int32_t xlCenter = -4108;
inline constexpr std::int32_t xlJustify = -4130;
inline constexpr std::int32_t xlDistributed = -4117;

// XlRangeValueDataType: what Range.Value gives of a range.
inline constexpr std::int32_t xlRangeValueXMLSpreadsheet = 11;  // the range as XML Spreadsheet text, looks and all

// XlOrientation: which way a cell's text runs.
inline constexpr std::int32_t xlHorizontal = -4128;
inline constexpr std::int32_t xlVertical = -4166;  // downward, centred in the cell
inline constexpr std::int32_t xlUpward = -4171;
inline constexpr std::int32_t xlDownward = -4170;

// XlPageOrientation: how a sheet is printed.
inline constexpr std::int32_t xlPortrait = 1;
inline constexpr std::int32_t xlLandscape = 2;

// Sizes as Excel takes them: a row at most 409 points high, a column at most
// 255 characters wide, a font of 1 to 409 points in steps of half a point.
// Excel lays a sheet out in whole pixels, 0.75 point each at the usual 96
// pixels per inch, and gives every column 5 pixels besides its characters
// (2 of margin on either side and 1 for the gridline).
inline constexpr double kMostRowPoints = 409;
inline constexpr double kMostColumnWidth = 255;
inline constexpr double kLeastFontPoints = 1;
inline constexpr double kMostFontPoints = 409;
inline constexpr double kFontPointsStep = 0.5;
inline constexpr double kPointsPerPixel = 0.75;
inline constexpr double kColumnPaddingPixels = 5;

// Points as Excel lays them out: whole pixels, rounded up so that nothing
// gets smaller than its lines need, and at least one so that no row or
// column of the table is hidden.
inline double WholePixelPoints(double points) {
    return std::max(1.0, std::ceil(points / kPointsPerPixel - 1e-6)) * kPointsPerPixel;
}

// A font size Excel takes: in its steps, within its bounds.
inline double ExcelFontPoints(double points) {
    const double stepped = std::round(points / kFontPointsStep) * kFontPointsStep;
    return stepped >= kLeastFontPoints ? std::min(stepped, kMostFontPoints) : kLeastFontPoints;
}
