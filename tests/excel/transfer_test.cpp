// Writing a table into the in-memory Excel: what the sheet of the selection
// shows afterwards (texts, text format, merged cells, borders, alignment,
// wrapping, fitting), how few calls it takes, and going on after an error.
#include "excel/transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "excel/excel_constants.h"
#include "fakes/excel.h"
#include "jww/JwwGaibu.h"
#include "table/sheet_sizes.h"
#include "tests/support/drawn_tables.h"
#include "tests/support/excel_numbers.h"
#include "tests/support/hand_table.h"
#include "tests/support/samples.h"
#include "tests/support/sheet_values.h"

namespace {

using fakes::TCellPos;
using fakes::TExcelBorder;
using fakes::TExcelPageSetup;
using fakes::TExcelSheet;
using test_support::ExcelNumber;
using test_support::ExcelWeightOf;
using test_support::kExcelAlignments;
using test_support::kExcelLineStyles;
using test_support::kExcelWeights;

constexpr TBorder kThin{TLineStyle::Continuous, TBorderWeight::Thin};
constexpr TBorder kMediumDot{TLineStyle::Dot, TBorderWeight::Medium};
constexpr TBorder kThickDashDot{TLineStyle::DashDot, TBorderWeight::Thick};
constexpr TBorder kDouble{TLineStyle::Double, TBorderWeight::Thin};

void ExpectEdge(const std::map<TCellPos, TExcelBorder>& edges, TCellPos at, const TBorder& border) {
    SCOPED_TRACE("edge at row " + std::to_string(at.row) + ", column " + std::to_string(at.column));
    const auto found = edges.find(at);
    if (!border.Shown()) {
        EXPECT_EQ(found, edges.end());
        return;
    }
    ASSERT_NE(found, edges.end());
    EXPECT_EQ(found->second, (TExcelBorder{ExcelNumber(kExcelLineStyles, border.style), ExcelWeightOf(border)}));
}

// What a cell shows in a map of the sheet: its own entry, else Excel's default.
template <class T>
T Shown(const std::map<TCellPos, T>& cells, TCellPos at, T standard) {
    const auto held = cells.find(at);
    return held == cells.end() ? standard : held->second;
}

// The cells of the sheet a table's cells top..bottom, left..right take.
fakes::TCellBlock SheetBlock(TCellPos start, const TCellArea& cells) {
    return {{start.row + cells.top, start.column + cells.left}, {start.row + cells.bottom, start.column + cells.right}};
}

// The table's diagonals as the sheet's are kept: on every cell of a merged cell.
std::map<TCellPos, TExcelBorder> ExpectedDiagonals(const TTableModel& table, TCellPos start,
                                                  TDiagonalDirection direction) {
    std::map<TCellPos, TExcelBorder> diagonals;
    for (const TDiagonal& d : table.diagonals) {
        if (d.direction != direction) continue;
        const fakes::TCellBlock block = SheetBlock(start, table.AreaOf(d.row, d.column));
        for (std::int32_t row = block.first.row; row <= block.last.row; ++row)
            for (std::int32_t column = block.first.column; column <= block.last.column; ++column)
                diagonals[{row, column}] = {ExcelNumber(kExcelLineStyles, d.border.style), ExcelWeightOf(d.border)};
    }
    return diagonals;
}

// How the sheet prints when the transfer sets it: the block, one page wide,
// centred; landscape when the block is wider than tall.
TExcelPageSetup ExpectedPageSetup(const TExcelSheet& sheet, const fakes::TCellBlock& block) {
    double wide = 0, tall = 0;
    for (std::int32_t column = block.first.column; column <= block.last.column; ++column)
        wide += fakes::ColumnPoints(sheet.columnWidths.at(column));
    for (std::int32_t row = block.first.row; row <= block.last.row; ++row) tall += sheet.rowHeights.at(row);
    return {.printArea = block, .orientation = wide > tall ? xlLandscape : xlPortrait, .zoom = std::nullopt,
            .fitToPagesWide = 1, .fitToPagesTall = std::nullopt, .centerHorizontally = true};
}

// The sheet's columns and rows in the drawing's proportions (table/sheet_sizes.h)
// as Excel lays them out, in whole pixels: none outside the table touched.
void ExpectSizes(const TExcelSheet& sheet, const TTableModel& table, TCellPos start, double bodyPoints) {
    const TSheetSizes sizes = SheetSizes(table, bodyPoints);
    std::vector<std::int32_t> columns, rows;
    for (const auto& [column, units] : sheet.columnWidths) columns.push_back(column);
    for (const auto& [row, points] : sheet.rowHeights) rows.push_back(row);
    std::vector<std::int32_t> tableColumns(table.Columns()), tableRows(table.Rows());
    std::iota(tableColumns.begin(), tableColumns.end(), start.column);
    std::iota(tableRows.begin(), tableRows.end(), start.row);
    ASSERT_EQ(columns, tableColumns);
    ASSERT_EQ(rows, tableRows);
    for (int c = 0; c < table.Columns(); ++c)
        EXPECT_NEAR(fakes::ColumnPoints(sheet.columnWidths.at(start.column + c)),
                    std::min(sizes.columnPoints[c], fakes::ColumnPoints(kMostColumnWidth)), 2 * kPointsPerPixel)
            << "column " << c;
    for (int r = 0; r < table.Rows(); ++r)
        EXPECT_NEAR(sheet.rowHeights.at(start.row + r), std::min(sizes.rowPoints[r], kMostRowPoints), kPointsPerPixel)
            << "row " << r;
    for (int r = 0; r < table.Rows(); ++r)
        for (int c = 0; c < table.Columns(); ++c) {
            if (table.Cell(r, c).text.empty()) continue;
            const double own = sizes.FontPoints(r, c, table.Columns());
            const double shown = Shown(sheet.fontSizes, {start.row + r, start.column + c}, bodyPoints);
            EXPECT_NEAR(shown, own > 0 ? own : bodyPoints, kFontPointsStep / 2)
                << "font of cell " << r << ", " << c;
        }
    EXPECT_TRUE(sheet.fits.empty());  // nothing fitted to what it holds
}

// The sheet shows the table from `start` on as the model has it, in the
// drawing's proportions for a standard font of `bodyPoints`; printed as the
// table when the sheet's page setup is the transfer's to set.
void ExpectSheetShows(const TExcelSheet& sheet, const TTableModel& table, TCellPos start, bool pageSetup,
                      double bodyPoints = fakes::kStandardFontSize) {
    for (int r = 0; r < table.Rows(); ++r) {
        for (int c = 0; c < table.Columns(); ++c) {
            SCOPED_TRACE("cell " + std::to_string(r) + ", " + std::to_string(c));
            const TCellPos at{start.row + r, start.column + c};
            const TModelCell& cell = table.Cell(r, c);
            EXPECT_EQ(sheet.formats.at(at), u"@");
            EXPECT_EQ(sheet.verticalAlignments.at(at), xlCenter);
            if (cell.text.empty()) continue;
            EXPECT_EQ(sheet.values.at(at), platform::Variant(cell.text));
            const std::int32_t alignment = Shown(sheet.alignments, at, xlGeneral);
            if (cell.align == THorizontalAlign::Left) {
                EXPECT_TRUE(alignment == xlGeneral || alignment == xlLeft) << alignment;  // general shows texts left
            } else {
                EXPECT_EQ(alignment, ExcelNumber(kExcelAlignments, cell.align));
            }
            EXPECT_EQ(Shown(sheet.wraps, at, false), cell.text.find(u'\n') != Text::npos);
            EXPECT_EQ(Shown(sheet.orientations, at, xlHorizontal), cell.vertical ? xlVertical : xlHorizontal);
        }
    }
    std::vector<fakes::TCellBlock> merges;
    for (const TCellArea& m : table.Merges()) merges.push_back(SheetBlock(start, m));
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
    EXPECT_EQ(sheet.diagonalsDown, ExpectedDiagonals(table, start, TDiagonalDirection::Down));
    EXPECT_EQ(sheet.diagonalsUp, ExpectedDiagonals(table, start, TDiagonalDirection::Up));
    ExpectSizes(sheet, table, start, bodyPoints);
    const fakes::TCellBlock block = SheetBlock(start, {0, 0, table.Rows() - 1, table.Columns() - 1});
    EXPECT_EQ(sheet.pageSetup, pageSetup ? ExpectedPageSetup(sheet, block) : TExcelPageSetup{});
}

void SetDrawnText(TTableModel& table, int row, int column, const Text& text, THorizontalAlign align,
                  double height = 3) {
    test_support::SetText(table, row, column, text, align);
    table.Cell(row, column).textHeight = height;
}

// A 3 x 4 table: a title in 5 mm characters merged over the first row, a
// double line under it, a vertical label merged over two rows, numbers, a
// text of two lines, borders in three styles, an edge not drawn and a cell
// struck out.
TTableModel DrawnTable() {
    TTableModel table = test_support::EmptyTable(3, 4);
    table.rowHeights = {12, 8, 8};
    table.columnWidths = {10, 20, 30, 25};
    table.textHeight = 3;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) test_support::DrawBox(table, r, c, kThin);
    table.Merge({0, 0, 0, 3});
    table.Merge({1, 0, 2, 0});
    for (int c = 1; c < 4; ++c) table.verticalBorders[c] = {};                 // inside the title
    table.horizontalBorders[2 * 4 + 0] = {};                                   // inside the label
    for (int c = 0; c < 4; ++c) table.horizontalBorders[c] = kThickDashDot;  // the title's top
    for (int c = 0; c < 4; ++c) table.horizontalBorders[4 + c] = kDouble;    // under the title
    table.verticalBorders[1 * 5 + 2] = kMediumDot;
    table.verticalBorders[2 * 5 + 4] = {};  // the last cell's right edge not drawn
    table.diagonals = {{2, 1, TDiagonalDirection::Down, kThin}};
    SetDrawnText(table, 0, 0, u"仕上表", THorizontalAlign::Center, 5);
    SetDrawnText(table, 1, 0, u"事務所", THorizontalAlign::Center);
    table.Cell(1, 0).vertical = true;
    SetDrawnText(table, 1, 1, u"床", THorizontalAlign::Left);
    SetDrawnText(table, 1, 2, u"1,234", THorizontalAlign::Right);
    SetDrawnText(table, 2, 2, u"007", THorizontalAlign::Right);
    SetDrawnText(table, 2, 3, u"壁：胴縁\n目透かし", THorizontalAlign::Left);
    return table;
}

// A new workbook in a new Excel, with the calls so far forgotten.
class TransferTest : public testing::Test {
protected:
    TransferTest() {
        application_ = platform::Variant(excel_.CreateObject(kExcelClass));
        addedWorkbook_ = application_.Get(u"Workbooks").Get(u"Add");
        excel_.ClearCalls();
    }

    fakes::TExcelApplication& Application() { return *excel_.Applications().back(); }
    fakes::TExcelWorkbook& Workbook() { return *Application().activeWorkbook; }
    TExcelSheet& Sheet(std::size_t n) { return Workbook().sheets[n]; }

    void Transfer(const TTableModel& table) { TransferTable(application_, table, progress_, addedWorkbook_); }

    // The calls that set how the sheet prints, and those that found out
    // whether it may: its workbook's name and the printer's switch.
    std::size_t PageSetupCalls() const {
        const auto pageSetup = [](const fakes::TExcelCall& call) {
            return call.object == "pagesetup" || call.member == u"PageSetup" || call.member == u"PrintCommunication" ||
                   call.member == u"Parent" || call.member == u"Name";
        };
        return static_cast<std::size_t>(std::count_if(excel_.Calls().begin(), excel_.Calls().end(), pageSetup));
    }

    fakes::TMemoryExcel excel_;
    TTransferProgress progress_;
    platform::Variant application_;
    platform::Variant addedWorkbook_;
};

TEST_F(TransferTest, TheSheetShowsTheTableAsDrawnFromTheSelectedCell) {
    Application().Select(u"C5");
    Transfer(DrawnTable());
    ExpectSheetShows(Sheet(0), DrawnTable(), {5, 3}, true);
    EXPECT_EQ(Sheet(0).values.size(), 6u);
    EXPECT_TRUE(Application().screenUpdating && Application().displayAlerts);
}

TEST_F(TransferTest, TheTableGoesToTheSheetOfTheSelection) {
    // The user went to the third sheet, or to a workbook of their own, and
    // selected there: that workbook keeps its page setup.
    for (const bool otherWorkbook : {false, true}) {
        SCOPED_TRACE(otherWorkbook ? "another workbook" : "the third sheet");
        progress_ = {};
        if (otherWorkbook) Application().OpenWorkbook(u"C:\\見積.xlsx");
        Workbook().activeSheet = 2;
        Application().Select(u"B2");
        Transfer(DrawnTable());
        ExpectSheetShows(Sheet(2), DrawnTable(), {2, 2}, !otherWorkbook);
        EXPECT_TRUE(Sheet(0).values.empty() && Sheet(0).merges.empty() && Sheet(0).formats.empty());
    }
    EXPECT_TRUE(Application().workbooks[0]->sheets[0].values.empty());
}

TEST_F(TransferTest, CellsThatReceiveNoTextKeepWhatTheyHeld) {
    Application().Select(u"A1");
    Sheet(0).values[{3, 2}] = platform::Variant(u"=SUM(A1:A2)");  // beside "007", outside any merge
    Sheet(0).values[{3, 1}] = platform::Variant(u"消える");          // inside the tall label
    Transfer(DrawnTable());
    ExpectSheetShows(Sheet(0), DrawnTable(), {1, 1}, true);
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
    ExpectSheetShows(Sheet(0), DrawnTable(), {5, 3}, true);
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

// The sizes follow the standard font size, read from Excel; the first
// column relates Excel's two units of width however wide the user made it.
TEST_F(TransferTest, TheStandardFontSizeSetsTheScaleAndAMeasuredColumnTheWidths) {
    struct Case {
        const char* what;
        double standardFontSize;
        double firstColumnWidth;  // ColumnWidth of column C before the transfer; 0: the standard one
    };
    const Case cases[] = {
        {"the standard sheet", 11, 0}, {"a larger standard font", 14, 0}, {"a column made wider", 11, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        progress_ = {};
        Sheet(0) = {};
        Application().standardFontSize = c.standardFontSize;
        if (c.firstColumnWidth > 0) Sheet(0).columnWidths[3] = c.firstColumnWidth;
        Application().Select(u"C5");
        Transfer(DrawnTable());
        ExpectSheetShows(Sheet(0), DrawnTable(), {5, 3}, true, c.standardFontSize);
    }
}

TEST_F(TransferTest, PrintingIsSetWithThePrintersCommunicationPausedWhereExcelHasIt) {
    for (const bool has : {true, false}) {
        SCOPED_TRACE(has ? "Excel 2010 and later" : "an older Excel");
        progress_ = {};
        Sheet(0) = {};
        Application().hasPrintCommunication = has;
        excel_.ClearCalls();
        Transfer(DrawnTable());
        ExpectSheetShows(Sheet(0), DrawnTable(), {1, 1}, true);
        EXPECT_TRUE(Application().printCommunication);
        std::vector<std::string> printing;
        for (const std::string& call : excel_.CallLines())
            if (call.find("PrintCommunication") != std::string::npos || call.rfind("pagesetup.PrintArea", 0) == 0)
                printing.push_back(call);
        const std::vector<std::string> expected =
            has ? std::vector<std::string>{"application.PrintCommunication get",
                                           "application.PrintCommunication = BOOL False",
                                           "pagesetup.PrintArea = BSTR \"A1:D3\"",
                                           "application.PrintCommunication = BOOL True"}
                : std::vector<std::string>{"application.PrintCommunication get -> error \"Unknown name.\"",
                                           "pagesetup.PrintArea = BSTR \"A1:D3\""};
        EXPECT_EQ(printing, expected);
    }
}

// Without a printer Excel may refuse a page setting: it stays as it was,
// the others are made, and the printer's communication is on again.
TEST_F(TransferTest, ARefusedPageSettingIsPassedOver) {
    TTableModel table = DrawnTable();
    table.Cell(1, 0).vertical = false;  // no cell's orientation to set before the page's
    excel_.FailNextCallOf(u"Orientation", u"Unable to set the Orientation property of the PageSetup class");
    Transfer(table);
    TExcelPageSetup expected = ExpectedPageSetup(Sheet(0), {{1, 1}, {3, 4}});
    expected.orientation = xlPortrait;
    EXPECT_EQ(Sheet(0).pageSetup, expected);
    EXPECT_TRUE(Application().printCommunication && Application().screenUpdating && Application().displayAlerts);
}

TEST_F(TransferTest, AnExcelGoneDuringThePageSetupLeavesItForTheNextAttempt) {
    excel_.FailNextCallOf(u"CenterHorizontally", u"The RPC server is unavailable.",
                          platform::ole_code::kServerUnavailable);
    EXPECT_THROW(Transfer(DrawnTable()), platform::EOleError);
    EXPECT_FALSE(Sheet(0).pageSetup.centerHorizontally);
    EXPECT_TRUE(Application().printCommunication);
}

// A uniform table takes the same calls whatever its size: one block of each
// setting, one run of columns and one of rows.
TEST_F(TransferTest, AFullyFilledTableTakesTheSameFewCallsWhateverItsSize) {
    std::vector<std::size_t> calls;
    for (const int rows : {10, 500}) {
        SCOPED_TRACE(rows);
        progress_ = {};
        TTableModel table = test_support::EmptyTable(rows, 20);
        table.rowHeights.assign(rows, 8);
        table.columnWidths.assign(20, 20);
        table.textHeight = 3;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 20; ++c) {
                test_support::DrawBox(table, r, c, kThin);
                const bool number = c % 3 == 2;
                SetDrawnText(table, r, c, number ? u"12" : u"洋室",
                             number ? THorizontalAlign::Right : THorizontalAlign::Left);
            }
        Sheet(0) = {};
        excel_.ClearCalls();
        Transfer(table);
        ExpectSheetShows(Sheet(0), table, {1, 1}, true);
        calls.push_back(excel_.Calls().size());
    }
    EXPECT_EQ(calls[0], calls[1]);
    EXPECT_LE(calls[1], 400u);
}

// Within 150 calls, and two for each column and each run of rows of one
// height besides, and the page setup's.
std::size_t CallBudget(const TTableModel& table, const TTransferProgress& progress, std::size_t pageSetupCalls) {
    const auto rowRuns = std::count_if(progress.steps.begin(), progress.steps.end(),
                                       [](const TSheetStep& step) { return step.kind == TStepKind::RowHeight; });
    return 150 + 2 * static_cast<std::size_t>(table.Columns() + rowRuns) + pageSetupCalls;
}

TEST_F(TransferTest, TheFinishScheduleStaysWithinItsCalls) {
    SKIP_WITHOUT_SAMPLES(test_support::kFinishSchedule);
    TJGdata jg;
    jg.OpenTempFile(test_support::SamplePath(test_support::kFinishSchedule).u16string());
    const TTableModel table = BuildTableModel(jg);
    Application().Select(u"B2");
    Transfer(table);
    ExpectSheetShows(Sheet(0), table, {2, 2}, true);
    EXPECT_LE(excel_.Calls().size(), CallBudget(table, progress_, PageSetupCalls()));
}

// The drawn tables of the fixtures as their models have them: vertical
// labels, struck-out cells, a double line, texts around the tables and a
// title in larger characters.
TEST_F(TransferTest, EveryDrawnTableLandsAsItsModel) {
    for (const char* name : test_support::kDrawnTables) {
        SCOPED_TRACE(name);
        TJGdata jg;
        ASSERT_TRUE(jg.OpenTempFile(test_support::DrawnTablePath(name).u16string()));
        const TTableModel table = BuildTableModel(jg);
        progress_ = {};
        Sheet(0) = {};
        Application().Select(u"B2");
        excel_.ClearCalls();
        Transfer(table);
        ExpectSheetShows(Sheet(0), table, {2, 2}, true);
        EXPECT_LE(excel_.Calls().size(), CallBudget(table, progress_, PageSetupCalls()));
    }
}

}  // namespace
