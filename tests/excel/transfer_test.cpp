// Writing a table into the in-memory Excel: what the sheet of the selection
// shows afterwards (texts, text format, merged cells, borders, alignment,
// wrapping, fitting), how few calls it takes, and going on after an error.
#include "excel/transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "excel/excel_constants.h"
#include "fakes/excel.h"
#include "jww/JwwGaibu.h"
#include "tests/support/excel_numbers.h"
#include "tests/support/hand_table.h"
#include "tests/support/samples.h"
#include "tests/support/sheet_values.h"

namespace {

using fakes::TCellPos;
using fakes::TExcelBorder;
using fakes::TExcelSheet;
using test_support::ExcelNumber;
using test_support::kExcelAlignments;
using test_support::kExcelLineStyles;
using test_support::kExcelWeights;

constexpr TBorder kThin{TLineStyle::Continuous, TBorderWeight::Thin};
constexpr TBorder kMediumDot{TLineStyle::Dot, TBorderWeight::Medium};
constexpr TBorder kThickDashDot{TLineStyle::DashDot, TBorderWeight::Thick};

void ExpectEdge(const std::map<TCellPos, TExcelBorder>& edges, TCellPos at, const TBorder& border) {
    SCOPED_TRACE("edge at row " + std::to_string(at.row) + ", column " + std::to_string(at.column));
    const auto found = edges.find(at);
    if (!border.Shown()) {
        EXPECT_EQ(found, edges.end());
        return;
    }
    ASSERT_NE(found, edges.end());
    EXPECT_EQ(found->second,
              (TExcelBorder{ExcelNumber(kExcelLineStyles, border.style), ExcelNumber(kExcelWeights, border.weight)}));
}

// The sheet shows the table from `start` on as the model has it.
void ExpectSheetShows(const TExcelSheet& sheet, const TTableModel& table, TCellPos start) {
    for (int r = 0; r < table.Rows(); ++r) {
        for (int c = 0; c < table.Columns(); ++c) {
            SCOPED_TRACE("cell " + std::to_string(r) + ", " + std::to_string(c));
            const TCellPos at{start.row + r, start.column + c};
            const TModelCell& cell = table.Cell(r, c);
            EXPECT_EQ(sheet.formats.at(at), u"@");
            EXPECT_EQ(sheet.verticalAlignments.at(at), xlCenter);
            if (cell.text.empty()) continue;
            EXPECT_EQ(sheet.values.at(at), platform::Variant(cell.text));
            const auto aligned = sheet.alignments.find(at);
            const std::int32_t alignment = aligned == sheet.alignments.end() ? xlGeneral : aligned->second;
            if (cell.align == THorizontalAlign::Left) {
                EXPECT_TRUE(alignment == xlGeneral || alignment == xlLeft) << alignment;  // general shows texts left
            } else {
                EXPECT_EQ(alignment, ExcelNumber(kExcelAlignments, cell.align));
            }
            const bool wraps = sheet.wraps.contains(at) && sheet.wraps.at(at);
            EXPECT_EQ(wraps, cell.text.find(u'\n') != Text::npos);
        }
    }
    std::vector<fakes::TCellBlock> merges;
    for (const TCellArea& m : table.Merges())
        merges.push_back({{start.row + m.top, start.column + m.left}, {start.row + m.bottom, start.column + m.right}});
    std::vector<fakes::TCellBlock> sheetMerges = sheet.merges;
    const auto byCorner = [](const fakes::TCellBlock& a, const fakes::TCellBlock& b) { return a.first < b.first; };
    std::sort(sheetMerges.begin(), sheetMerges.end(), byCorner);
    std::sort(merges.begin(), merges.end(), byCorner);
    EXPECT_EQ(sheetMerges, merges);
    for (int line = 0; line <= table.Rows(); ++line)
        for (int c = 0; c < table.Columns(); ++c)
            if (!table.HorizontalEdgeInside(line, c))
                ExpectEdge(sheet.horizontalEdges, {start.row + line, start.column + c}, table.HorizontalBorder(line, c));
    for (int r = 0; r < table.Rows(); ++r)
        for (int line = 0; line <= table.Columns(); ++line)
            if (!table.VerticalEdgeInside(r, line))
                ExpectEdge(sheet.verticalEdges, {start.row + r, start.column + line}, table.VerticalBorder(r, line));
    EXPECT_EQ(sheet.fits.size(), 2u);
}

// A 3 x 4 table: a title merged over the first row, a tall label merged over
// two rows, numbers, a centred heading, a text of two lines, borders in three
// styles and an edge not drawn.
TTableModel DrawnTable() {
    TTableModel table = test_support::EmptyTable(3, 4);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) test_support::DrawBox(table, r, c, kThin);
    table.Merge({0, 0, 0, 3});
    table.Merge({1, 0, 2, 0});
    for (int c = 1; c < 4; ++c) table.verticalBorders[c] = {};                 // inside the title
    table.horizontalBorders[2 * 4 + 0] = {};                                   // inside the label
    for (int c = 0; c < 4; ++c) table.horizontalBorders[c] = kThickDashDot;  // the title's top
    table.verticalBorders[1 * 5 + 2] = kMediumDot;
    table.verticalBorders[2 * 5 + 4] = {};  // the last cell's right edge not drawn
    test_support::SetText(table, 0, 0, u"仕上表", THorizontalAlign::Center);
    test_support::SetText(table, 1, 0, u"事\n務\n所", THorizontalAlign::Center);
    test_support::SetText(table, 1, 1, u"床", THorizontalAlign::Left);
    test_support::SetText(table, 1, 2, u"1,234", THorizontalAlign::Right);
    test_support::SetText(table, 2, 2, u"007", THorizontalAlign::Right);
    test_support::SetText(table, 2, 3, u"壁：胴縁\n目透かし", THorizontalAlign::Left);
    return table;
}

// A new workbook in a new Excel, with the calls so far forgotten.
class TransferTest : public testing::Test {
protected:
    TransferTest() {
        application_ = platform::Variant(excel_.CreateObject(kExcelClass));
        application_.Get(u"Workbooks").Get(u"Add");
        excel_.ClearCalls();
    }

    fakes::TExcelApplication& Application() { return *excel_.Applications().back(); }
    fakes::TExcelWorkbook& Workbook() { return *Application().activeWorkbook; }
    TExcelSheet& Sheet(std::size_t n) { return Workbook().sheets[n]; }

    void Transfer(const TTableModel& table) { TransferTable(application_, table, progress_); }

    fakes::TMemoryExcel excel_;
    TTransferProgress progress_;
    platform::Variant application_;
};

TEST_F(TransferTest, TheSheetShowsTheTableAsDrawnFromTheSelectedCell) {
    Application().Select(u"C5");
    Transfer(DrawnTable());
    ExpectSheetShows(Sheet(0), DrawnTable(), {5, 3});
    EXPECT_EQ(Sheet(0).values.size(), 6u);
    EXPECT_TRUE(Application().screenUpdating && Application().displayAlerts);
}

TEST_F(TransferTest, TheTableGoesToTheSheetOfTheSelection) {
    // The user went to the third sheet, or to a workbook of their own, and selected there.
    for (const bool otherWorkbook : {false, true}) {
        SCOPED_TRACE(otherWorkbook ? "another workbook" : "the third sheet");
        progress_ = {};
        if (otherWorkbook) Application().OpenWorkbook(u"C:\\見積.xlsx");
        Workbook().activeSheet = 2;
        Application().Select(u"B2");
        Transfer(DrawnTable());
        ExpectSheetShows(Sheet(2), DrawnTable(), {2, 2});
        EXPECT_TRUE(Sheet(0).values.empty() && Sheet(0).merges.empty() && Sheet(0).formats.empty());
    }
    EXPECT_TRUE(Application().workbooks[0]->sheets[0].values.empty());
}

TEST_F(TransferTest, CellsThatReceiveNoTextKeepWhatTheyHeld) {
    Application().Select(u"A1");
    Sheet(0).values[{3, 2}] = platform::Variant(u"=SUM(A1:A2)");  // beside "007", outside any merge
    Sheet(0).values[{3, 1}] = platform::Variant(u"消える");          // inside the tall label
    Transfer(DrawnTable());
    ExpectSheetShows(Sheet(0), DrawnTable(), {1, 1});
    EXPECT_EQ(Sheet(0).values.at({3, 2}), platform::Variant(u"=SUM(A1:A2)"));
    EXPECT_FALSE(Sheet(0).values.contains({3, 1}));  // a merged cell keeps its top-left value, ours
}

TEST_F(TransferTest, TextsGoAsOneArrayIntoAnEmptyBlockAndByRunsIntoAnother) {
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty" : "holding a value");
        progress_ = {};
        Application().selection = {{1, 1}, {1, 1}};
        Sheet(1).values.clear();
        Workbook().activeSheet = 1;
        if (!empty) Sheet(1).values[{3, 2}] = platform::Variant(u"メモ");  // a cell the table leaves empty
        excel_.ClearCalls();
        Transfer(DrawnTable());
        std::vector<std::string> values;
        for (const std::string& call : excel_.CallLines())
            if (call.rfind("range.Value", 0) == 0) values.push_back(call);
        const std::vector<std::string> expected =
            empty ? std::vector<std::string>{"range.Value = ARRAY 3x4"}
                  : std::vector<std::string>{"range.Value = BSTR \"仕上表\"", "range.Value = ARRAY 1x3",
                                             "range.Value = ARRAY 1x2"};
        EXPECT_EQ(values, expected);
    }
}

TEST_F(TransferTest, ScreenUpdatingAndAlertsAreOffWhileWritingAndBackAfterAFailure) {
    Application().displayAlerts = false;  // as the user had it
    excel_.FailNextCallOf(u"Merge", u"結合できません");
    EXPECT_THROW(Transfer(DrawnTable()), platform::EOleError);
    EXPECT_TRUE(Application().screenUpdating);
    EXPECT_FALSE(Application().displayAlerts);
    const std::vector<std::string> calls = excel_.CallLines();
    const auto put = [&](const std::string& line) { return std::find(calls.begin(), calls.end(), line) - calls.begin(); };
    EXPECT_LT(put("application.ScreenUpdating = BOOL False"), put("range.NumberFormatLocal = BSTR \"@\""));
    EXPECT_LT(put("application.DisplayAlerts = BOOL False"), put("range.NumberFormatLocal = BSTR \"@\""));
}

// After an error, another attempt goes on with the step that failed, in the
// same sheet from the same cell, whatever is selected by then.
TEST_F(TransferTest, AnotherAttemptGoesOnWhereTheFirstStopped) {
    Application().Select(u"C5");
    excel_.FailNextCallOf(u"Borders", u"保護されています");
    EXPECT_THROW(Transfer(DrawnTable()), platform::EOleError);
    EXPECT_EQ(Sheet(0).merges.size(), 2u);
    Application().Select(u"A1");
    excel_.ClearCalls();
    Transfer(DrawnTable());
    ExpectSheetShows(Sheet(0), DrawnTable(), {5, 3});
    for (const std::string& call : excel_.CallLines()) {
        EXPECT_EQ(call.find("Selection"), std::string::npos) << call;
        EXPECT_EQ(call.find("Merge"), std::string::npos) << call;
        EXPECT_EQ(call.find("Value"), std::string::npos) << call;
    }
}

TEST_F(TransferTest, ATableWithoutCellsMakesNoCall) {
    TTableModel table;
    table.rowLines = {0.0, 1.0};
    Transfer(table);
    EXPECT_TRUE(excel_.Calls().empty());
}

TEST_F(TransferTest, AFullyFilledTableTakesAFewDozenCallsWhateverItsSize) {
    for (const int rows : {10, 500}) {
        SCOPED_TRACE(rows);
        progress_ = {};
        TTableModel table = test_support::EmptyTable(rows, 20);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 20; ++c) {
                test_support::DrawBox(table, r, c, kThin);
                test_support::SetText(table, r, c, c % 3 == 2 ? u"12" : u"洋室", c % 3 == 2 ? THorizontalAlign::Right : THorizontalAlign::Left);
            }
        Sheet(0) = {};
        excel_.ClearCalls();
        Transfer(table);
        ExpectSheetShows(Sheet(0), table, {1, 1});
        EXPECT_LE(excel_.Calls().size(), 60u);
    }
}

TEST_F(TransferTest, TheFinishScheduleTakesAtMostHundredAndFiftyCalls) {
    SKIP_WITHOUT_SAMPLES(test_support::kFinishSchedule);
    TJGdata jg;
    jg.OpenTempFile(test_support::SamplePath(test_support::kFinishSchedule).u16string());
    const TTableModel table = BuildTableModel(jg);
    Application().Select(u"B2");
    Transfer(table);
    ExpectSheetShows(Sheet(0), table, {2, 2});
    EXPECT_LE(excel_.Calls().size(), 150u);
}

}  // namespace
