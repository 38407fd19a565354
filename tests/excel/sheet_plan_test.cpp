// The steps planned for a table: which blocks of the sheet get what, grouped
// so that a uniform table takes a handful of steps whatever its size.
#include "excel/sheet_plan.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "excel/grouping.h"
#include "tests/support/excel_numbers.h"
#include "tests/support/hand_table.h"

namespace {

using platform::Variant;
using Lines = std::vector<std::string>;

constexpr TBorder kThin{TLineStyle::Continuous, TBorderWeight::Thin};
constexpr TBorder kThickDash{TLineStyle::Dash, TBorderWeight::Thick};

std::string Name(TSheetCell cell) { return std::to_string(cell.row) + "," + std::to_string(cell.column); }

// A step as "Kind first-last".
std::string KindAndArea(const TSheetStep& step) {
    static const char* const kKinds[] = {"Format",   "Values",  "Merge",       "Align",     "Wrap",     "Orientation",
                                         "FontSize", "Borders", "ColumnWidth", "RowHeight", "PageSetup"};
    return std::string(kKinds[static_cast<int>(step.kind)]) + " " + Name(step.area.first) + "-" + Name(step.area.last);
}

// A step as "Kind first-last [value] [edge:style/weight ...]".
std::string Describe(const TSheetStep& step) {
    std::string line = KindAndArea(step);
    if (step.value.GetKind() == Variant::Array) {
        line += " array " + std::to_string(step.value.AsArray().rows) + "x" + std::to_string(step.value.AsArray().columns);
    } else if (!step.value.IsEmpty()) {
        line += " " + platform::TextToUtf8(step.value.ToText());
    }
    for (const TEdgeLine& edge : step.edges)
        line += " " + std::to_string(edge.edge) + ":" + std::to_string(edge.lineStyle) + "/" + std::to_string(edge.weight);
    return line;
}

// A sheet whose standard font is 11 points and whose columns are 8.375
// digits of 6 points (and 3.75 points of padding) wide.
TSheetFacts Sheet(TSheetCell start = {1, 1}, bool blockIsEmpty = true) {
    return {.start = start, .blockIsEmpty = blockIsEmpty, .bodyPoints = 11, .column = {54, 8.375}};
}

bool IsSize(const TSheetStep& step) {
    return step.kind == TStepKind::ColumnWidth || step.kind == TStepKind::RowHeight;
}

// The plan but for the sizes of columns and rows, which have tests of their own.
Lines Plan(const TTableModel& table, TSheetCell start, bool blockIsEmpty) {
    Lines lines;
    for (const TSheetStep& step : PlanTransfer(table, Sheet(start, blockIsEmpty)))
        if (!IsSize(step)) lines.push_back(Describe(step));
    return lines;
}

// The steps of one kind.
Lines StepsOf(const TTableModel& table, TStepKind kind, const TSheetFacts& sheet = Sheet()) {
    Lines lines;
    for (const TSheetStep& step : PlanTransfer(table, sheet))
        if (step.kind == kind) lines.push_back(Describe(step));
    return lines;
}

// rows x columns cells drawn 8 mm high and 20 mm wide, characters 3 mm high:
// 11 points over 3 mm make rows 29.33 points high, 39.1 pixels, so 30
// points; columns 73.33 points wide, 97.8 pixels, so 73.5 points.
TTableModel DrawnTable(int rows, int columns) {
    TTableModel table = test_support::EmptyTable(rows, columns);
    table.rowHeights.assign(rows, 8);
    table.columnWidths.assign(columns, 20);
    table.textHeight = 3;
    return table;
}

void SetDrawnText(TTableModel& table, int row, int column, const Text& text, double height = 3) {
    test_support::SetText(table, row, column, text);
    table.Cell(row, column).textHeight = height;
}

TTableModel BoxedTable(int rows, int columns, TBorder border) {
    TTableModel table = test_support::EmptyTable(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            test_support::DrawBox(table, r, c, border);
            test_support::SetText(table, r, c, u"x");
        }
    return table;
}

TEST(SheetPlanTest, AUniformTableTakesTheSameFewStepsWhateverItsSize) {
    for (const int rows : {1, 2, 500}) {
        SCOPED_TRACE(rows);
        TTableModel table = DrawnTable(rows, 20);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 20; ++c) {
                test_support::DrawBox(table, r, c, kThin);
                SetDrawnText(table, r, c, u"x");
            }
        const std::string last = std::to_string(rows + 4) + ",22";
        const std::string edges = rows == 1 ? " 8:1/2 9:1/2 7:1/2 11:1/2 10:1/2" : " 8:1/2 12:1/2 9:1/2 7:1/2 11:1/2 10:1/2";
        Lines plan;
        for (const TSheetStep& step : PlanTransfer(table, Sheet({.row = 5, .column = 3})))
            plan.push_back(step.kind == TStepKind::Borders ? Describe(step) : KindAndArea(step));
        EXPECT_EQ(plan, (Lines{"Format 5,3-" + last, "Values 5,3-" + last, "Borders 5,3-" + last + edges,
                               "ColumnWidth 5,3-5,22", "RowHeight 5,3-" + std::to_string(rows + 4) + ",3"}));
    }
}

TEST(SheetPlanTest, OnASheetThatHoldsSomethingOnlyCellsWithTextAreWritten) {
    TTableModel table = test_support::EmptyTable(2, 4);
    test_support::SetText(table, 0, 0, u"a");
    test_support::SetText(table, 0, 1, u"b");
    test_support::SetText(table, 0, 3, u"c");
    test_support::SetText(table, 1, 2, u"12", THorizontalAlign::Right);
    EXPECT_EQ(Plan(table, {1, 1}, false), (Lines{
                                               "Format 1,1-2,4",
                                               "Values 1,1-1,2 array 1x2",
                                               "Values 1,4-1,4 c",
                                               "Values 2,3-2,3 12",
                                               "Align 2,1-2,4 -4152",  // over cells without text
                                           }));
}

TEST(SheetPlanTest, MergedCellsOneRowHighOverTheSameColumnsAreMergedAcross) {
    TTableModel table = test_support::EmptyTable(4, 3);
    table.Merge({0, 0, 1, 0});
    table.Merge({0, 1, 0, 2});
    table.Merge({1, 1, 1, 2});
    table.Merge({3, 1, 3, 2});
    EXPECT_EQ(Plan(table, {1, 1}, true), (Lines{
                                             "Format 1,1-4,3",
                                             "Values 1,1-4,3 array 4x3",
                                             "Merge 1,1-2,1 False",
                                             "Merge 1,2-2,3 True",
                                             "Merge 4,2-4,3 False",
                                         }));
}

TEST(SheetPlanTest, AlignmentsAndWrappingGoToBlocksOfCellsThatShareThem) {
    TTableModel table = test_support::EmptyTable(3, 3);
    for (int r = 0; r < 3; ++r) test_support::SetText(table, r, 2, u"1", THorizontalAlign::Right);  // a column of numbers
    test_support::SetText(table, 0, 0, u"見出し", THorizontalAlign::Center);
    test_support::SetText(table, 0, 1, u"見出し", THorizontalAlign::Center);
    test_support::SetText(table, 1, 0, u"二\n行", THorizontalAlign::Left);
    test_support::SetText(table, 2, 0, u"二\n行", THorizontalAlign::Left);
    EXPECT_EQ(Plan(table, {1, 1}, true), (Lines{
                                             "Format 1,1-3,3",
                                             "Values 1,1-3,3 array 3x3",
                                             "Align 1,1-1,2 -4108",
                                             "Align 1,3-1,3 -4152",
                                             "Align 2,2-3,3 -4152",  // over cells without text
                                             "Wrap 2,1-3,2 True",
                                         }));
}

TEST(SheetPlanTest, BordersFollowTheDrawnEdgesInTheirStyles) {
    // Two cells side by side: the left one boxed thin, the right one has a thick
    // dashed bottom only; the edge they share is the left box's.
    TTableModel table = test_support::EmptyTable(1, 2);
    test_support::DrawBox(table, 0, 0, kThin);
    test_support::SetEdges(table, 0, 1, {}, kThickDash, kThin, {});
    EXPECT_EQ(Plan(table, {1, 1}, true), (Lines{
                                             "Format 1,1-1,2",
                                             "Values 1,1-1,2 array 1x2",
                                             "Borders 1,1-1,1 8:1/2 9:1/2 7:1/2 10:1/2",
                                             "Borders 1,2-1,2 9:-4115/4",
                                         }));
}

TEST(SheetPlanTest, AlignmentsGoAsColumnsWhereThatTakesFewerSteps) {
    // Four rows of: centred, left, centred, right; the right column blank in the middle.
    TTableModel table = test_support::EmptyTable(4, 4);
    for (int r = 0; r < 4; ++r) {
        test_support::SetText(table, r, 0, u"中", THorizontalAlign::Center);
        test_support::SetText(table, r, 1, u"左", THorizontalAlign::Left);
        test_support::SetText(table, r, 2, u"中", THorizontalAlign::Center);
        if (r != 1) test_support::SetText(table, r, 3, u"9", THorizontalAlign::Right);
    }
    EXPECT_EQ(Plan(table, {1, 1}, true), (Lines{
                                             "Format 1,1-4,4",
                                             "Values 1,1-4,4 array 4x4",
                                             "Align 1,1-4,1 -4108",
                                             "Align 1,3-4,3 -4108",
                                             "Align 1,4-4,4 -4152",
                                         }));
}

TEST(SheetPlanTest, AMostlyCentredTableIsCentredFirst) {
    TTableModel table = test_support::EmptyTable(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) test_support::SetText(table, r, c, u"中", THorizontalAlign::Center);
    test_support::SetText(table, 1, 1, u"左", THorizontalAlign::Left);
    EXPECT_EQ(Plan(table, {1, 1}, true), (Lines{
                                             "Format 1,1-3,3",
                                             "Values 1,1-3,3 array 3x3",
                                             "Align 1,1-3,3 -4108",
                                             "Align 2,2-2,2 -4131",
                                         }));
}

TEST(SheetPlanTest, BordersPassOverEdgesInsideMergedCells) {
    // Three rows of three boxed cells; the middle row's last two cells merged.
    TTableModel table = BoxedTable(3, 3, kThin);
    table.Merge({1, 1, 1, 2});
    table.verticalBorders[1 * 4 + 2] = {};
    EXPECT_EQ(Plan(table, {1, 1}, true)[3], "Borders 1,1-3,3 8:1/2 12:1/2 9:1/2 7:1/2 11:1/2 10:1/2");
}

// Each column and row as drawn (in whole pixels, rounded up), never smaller
// than its texts need; neighbours of one size go together.
TEST(SheetPlanTest, ColumnsAndRowsInTheDrawingsProportionsByRunsOfOneSize) {
    TTableModel table = DrawnTable(3, 4);
    table.columnWidths = {20, 20, 30, 20};  // 73.5 and 110.25 points: 11.625 and 17.75 digits
    table.rowHeights = {8, 8, 4};           // 30 and 15 points
    SetDrawnText(table, 2, 3, u"長い備考欄の十文字目");  // 10 characters of 11 points and a margin: 121 points
    EXPECT_EQ(StepsOf(table, TStepKind::ColumnWidth),
              (Lines{"ColumnWidth 1,1-1,2 11.625", "ColumnWidth 1,3-1,3 17.75", "ColumnWidth 1,4-1,4 19.625"}));
    EXPECT_EQ(StepsOf(table, TStepKind::RowHeight), (Lines{"RowHeight 1,1-2,1 30", "RowHeight 3,1-3,1 15"}));
}

TEST(SheetPlanTest, SizesStayWithinWhatExcelTakes) {
    TTableModel table = DrawnTable(2, 2);
    table.rowHeights = {200, 0};       // 733 points; none at all
    table.columnWidths = {2000, 0};
    EXPECT_EQ(StepsOf(table, TStepKind::RowHeight), (Lines{"RowHeight 1,1-1,1 409", "RowHeight 2,1-2,1 0.75"}));
    for (const double nonsense : {0.0, -11.0, 1e9, std::numeric_limits<double>::quiet_NaN()}) {
        TSheetFacts sheet = Sheet();
        sheet.bodyPoints = nonsense;  // no standard font size Excel has: 11 points
        EXPECT_EQ(StepsOf(DrawnTable(2, 2), TStepKind::RowHeight, sheet),
                  StepsOf(DrawnTable(2, 2), TStepKind::RowHeight));
    }
    const Lines widths = StepsOf(table, TStepKind::ColumnWidth);
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_EQ(widths[0], "ColumnWidth 1,1-1,1 255");
    EXPECT_EQ(widths[1], "ColumnWidth 1,2-1,2 0.0769230769230769");  // one pixel: 0.75 of 6 + 3.75 points
}

// Excel's unit of width is a digit of its standard font, measured on a
// column: a column is so many digits and 5 pixels of padding, and under one
// digit wide so many times a digit and the padding. A column narrower than a
// digit measures too coarsely (in whole pixels) to tell one.
TEST(SheetPlanTest, ColumnWidthsInExcelsUnitFollowTheMeasuredColumn) {
    struct Case {
        const char* what;
        TColumnMeasure measured;
        double points;
        double units;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"a standard column, as wide", {54, 8.375}, 54, 8.375},
        {"a standard column, twenty digits", {54, 8.375}, 123.75, 20},
        {"a standard column, under one digit", {54, 8.375}, 4.875, 0.5},
        {"a column under one digit: half the body font", {4.875, 0.5}, 58.75, 10},
        {"a wider column of a larger font", {84.75, 10}, 84.75, 10},
        {"a hidden column: half the body font", {0, 0}, 58.75, 10},
        {"no numbers: half the body font", {nan, nan}, 58.75, 10},
        {"wider than Excel takes", {54, 8.375}, 10000, 255},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ColumnWidthUnits(c.points, c.measured, 11), c.units) << c.what;
}

// Characters much larger or smaller than the typical ones keep their size
// on paper: the title's 5 mm are 18.5 points, a note's 2.5 mm 9 points.
TEST(SheetPlanTest, CellsWithCharactersOfTheirOwnSizeGetThatFontSizeByBlocks) {
    TTableModel table = DrawnTable(2, 3);
    SetDrawnText(table, 0, 0, u"仕上表", 5);
    SetDrawnText(table, 0, 1, u"内部", 5);
    SetDrawnText(table, 1, 0, u"床", 3.2);  // within a tenth: the body font
    SetDrawnText(table, 1, 1, u"※注記", 2.5);
    SetDrawnText(table, 1, 2, u"極小", 0.2);  // 0.73 points: Excel's smallest
    EXPECT_EQ(StepsOf(table, TStepKind::FontSize),
              (Lines{"FontSize 1,1-1,3 18.5", "FontSize 2,2-2,2 9", "FontSize 2,3-2,3 1"}));
}

TEST(SheetPlanTest, VerticalCellsStandVertically) {
    TTableModel table = DrawnTable(3, 2);
    for (int r = 0; r < 3; ++r) {
        SetDrawnText(table, r, 0, u"縦書");
        SetDrawnText(table, r, 1, u"横書");
    }
    table.Cell(0, 0).vertical = table.Cell(1, 0).vertical = true;
    EXPECT_EQ(StepsOf(table, TStepKind::Orientation), (Lines{"Orientation 1,1-2,1 -4166"}));
}

// A merged cell's diagonal goes across its whole area; single cells with the
// same diagonals go by blocks; a double line is Excel's double (and thick).
TEST(SheetPlanTest, DiagonalsGoAcrossMergedCellsAndByBlocksOfSingleCells) {
    TTableModel table = DrawnTable(2, 4);
    table.Merge({0, 2, 1, 3});
    constexpr TBorder kDouble{TLineStyle::Double, TBorderWeight::Thin};
    table.diagonals = {{0, 0, TDiagonalDirection::Down, kThin},
                       {0, 1, TDiagonalDirection::Down, kThin},
                       {0, 2, TDiagonalDirection::Down, kThin},
                       {0, 2, TDiagonalDirection::Up, kThickDash},
                       {1, 0, TDiagonalDirection::Up, kDouble}};
    EXPECT_EQ(StepsOf(table, TStepKind::Borders), (Lines{"Borders 1,3-2,4 5:1/2 6:-4115/4", "Borders 1,1-1,2 5:1/2",
                                                         "Borders 2,1-2,1 6:-4119/4"}));
}

TEST(SheetPlanTest, DoubleLinesAreExcelsDoubleBorders) {
    TTableModel table = DrawnTable(2, 1);
    table.HorizontalBorder(1, 0) = {TLineStyle::Double, TBorderWeight::Medium};
    EXPECT_EQ(StepsOf(table, TStepKind::Borders), (Lines{"Borders 2,1-2,1 8:-4119/4"}));
}

// Only on a sheet of a workbook this program added: printed as the block,
// landscape when the block is wider than tall.
TEST(SheetPlanTest, ThePageSetupOfAnAddedWorkbookFollowsTheBlocksShape) {
    TSheetFacts added = Sheet({2, 3});
    added.setsPageSetup = true;
    EXPECT_EQ(StepsOf(DrawnTable(2, 4), TStepKind::PageSetup, added), (Lines{"PageSetup 2,3-3,6 2"}));
    EXPECT_EQ(StepsOf(DrawnTable(10, 3), TStepKind::PageSetup, added), (Lines{"PageSetup 2,3-11,5 1"}));
    EXPECT_EQ(PlanTransfer(DrawnTable(2, 4), added).back().kind, TStepKind::PageSetup);  // after the sizes it measures
    EXPECT_TRUE(StepsOf(DrawnTable(2, 4), TStepKind::PageSetup).empty());
}

TEST(SheetPlanTest, StylesWeightsAndAlignmentsGoAsExcelsNumbers) {
    for (const auto& [style, excel] : test_support::kExcelLineStyles)
        EXPECT_EQ(ExcelLineStyle(style), excel) << "line style " << static_cast<int>(style);
    for (const auto& [weight, excel] : test_support::kExcelWeights)
        EXPECT_EQ(ExcelWeight({TLineStyle::Continuous, weight}), excel) << "weight " << static_cast<int>(weight);
    for (const TBorderWeight weight : {TBorderWeight::Thin, TBorderWeight::Medium, TBorderWeight::Thick})
        EXPECT_EQ(ExcelWeight({TLineStyle::Double, weight}), test_support::kDoubleLineWeight);
    for (const auto& [align, excel] : test_support::kExcelAlignments)
        EXPECT_EQ(ExcelAlignment(align), excel) << "alignment " << static_cast<int>(align);
}

TEST(SheetPlanTest, ATableWithoutCellsPlansNothing) {
    TTableModel table;
    table.rowLines = {0.0, 1.0};
    EXPECT_TRUE(PlanTransfer(table, Sheet()).empty());
}

TEST(GroupingTest, RunsStackOnlyWhenTheirExtentAndKeyAgree) {
    // Keys by line: "aab", "aab", "abb", ".b.".
    const std::vector<std::string> lines = {"aab", "aab", "abb", ".b."};
    const auto keyAt = [&](int line, int position) {
        const char key = lines[line][position];
        return key == '.' ? std::nullopt : std::optional<char>(key);
    };
    std::vector<std::string> stacks;
    for (const TStack<char>& s : Stacked(RunsOf<char>(4, 3, keyAt)))
        stacks.push_back(std::string(1, s.key) + " lines " + std::to_string(s.first) + "-" + std::to_string(s.last) +
                         " at " + std::to_string(s.from) + "-" + std::to_string(s.to));
    EXPECT_EQ(stacks, (std::vector<std::string>{"a lines 0-1 at 0-1", "b lines 0-1 at 2-2", "a lines 2-2 at 0-0",
                                                "b lines 2-2 at 1-2", "b lines 3-3 at 1-1"}));
}

}  // namespace
