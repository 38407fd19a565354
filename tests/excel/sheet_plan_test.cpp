// The steps planned for a table: which blocks of the sheet get what, grouped
// so that a uniform table takes a handful of steps whatever its size.
#include "excel/sheet_plan.h"

#include <gtest/gtest.h>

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

// A step as "Kind first-last [value] [edge:style/weight ...]".
std::string Describe(const TSheetStep& step) {
    static const char* const kKinds[] = {"Format", "Values", "Merge", "Align", "Wrap", "Borders", "Fit"};
    std::string line = std::string(kKinds[static_cast<int>(step.kind)]) + " " + Name(step.area.first) + "-" +
                       Name(step.area.last);
    if (step.value.GetKind() == Variant::Array) {
        line += " array " + std::to_string(step.value.AsArray().rows) + "x" + std::to_string(step.value.AsArray().columns);
    } else if (!step.value.IsEmpty()) {
        line += " " + platform::TextToUtf8(step.value.ToText());
    }
    for (const TEdgeLine& edge : step.edges)
        line += " " + std::to_string(edge.edge) + ":" + std::to_string(edge.lineStyle) + "/" + std::to_string(edge.weight);
    return line;
}

Lines Plan(const TTableModel& table, TSheetCell start, bool blockIsEmpty) {
    Lines lines;
    for (const TSheetStep& step : PlanTransfer(table, start, blockIsEmpty)) lines.push_back(Describe(step));
    return lines;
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
        const std::string last = std::to_string(rows + 4) + ",22";
        const std::string edges = rows == 1 ? " 8:1/2 9:1/2 7:1/2 11:1/2 10:1/2" : " 8:1/2 12:1/2 9:1/2 7:1/2 11:1/2 10:1/2";
        EXPECT_EQ(Plan(BoxedTable(rows, 20, kThin), {.row = 5, .column = 3}, true),
                  (Lines{"Format 5,3-" + last, "Values 5,3-" + last + " array " + std::to_string(rows) + "x20",
                         "Borders 5,3-" + last + edges, "Fit 5,3-" + last}));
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
                                               "Fit 1,1-2,4",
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
                                             "Fit 1,1-4,3",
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
                                             "Fit 1,1-3,3",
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
                                             "Fit 1,1-1,2",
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
                                             "Fit 1,1-4,4",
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
                                             "Fit 1,1-3,3",
                                         }));
}

TEST(SheetPlanTest, BordersPassOverEdgesInsideMergedCells) {
    // Three rows of three boxed cells; the middle row's last two cells merged.
    TTableModel table = BoxedTable(3, 3, kThin);
    table.Merge({1, 1, 1, 2});
    table.verticalBorders[1 * 4 + 2] = {};
    EXPECT_EQ(Plan(table, {1, 1}, true)[3], "Borders 1,1-3,3 8:1/2 12:1/2 9:1/2 7:1/2 11:1/2 10:1/2");
}

TEST(SheetPlanTest, StylesWeightsAndAlignmentsGoAsExcelsNumbers) {
    for (const auto& [style, excel] : test_support::kExcelLineStyles)
        EXPECT_EQ(ExcelLineStyle(style), excel) << "line style " << static_cast<int>(style);
    for (const auto& [weight, excel] : test_support::kExcelWeights)
        EXPECT_EQ(ExcelWeight(weight), excel) << "weight " << static_cast<int>(weight);
    for (const auto& [align, excel] : test_support::kExcelAlignments)
        EXPECT_EQ(ExcelAlignment(align), excel) << "alignment " << static_cast<int>(align);
}

TEST(SheetPlanTest, ATableWithoutCellsPlansNothing) {
    TTableModel table;
    table.rowLines = {0.0, 1.0};
    EXPECT_TRUE(PlanTransfer(table, {1, 1}, true).empty());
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
