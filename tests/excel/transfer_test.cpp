// Writing a table into a worksheet of the in-memory Excel: the
// calls made, in order, and what the sheet holds afterwards.
#include "excel/transfer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "excel/connection.h"
#include "fakes/excel.h"
#include "table/cells.h"
#include "tests/support/hand_table.h"
#include "tests/support/sheet_values.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::TCellText;

// A text as recognition places it: row and column from the top left.
struct TPlacedText {
    int row;
    int column;
    const char16_t* text;
};

// The calls that read the start cell from the selection, and those that fit
// the sheet: every transfer begins and ends with them.
const Lines kStartCellCalls = {
    "application.Selection get", "range.Cells(I4 1) get", "range.Column get",
    "range.Cells(I4 1) get",     "range.Row get",
};
const Lines kFitCalls = {
    "worksheet.Rows(I4 1) get",    "range.EntireColumn get", "range.AutoFit call",
    "worksheet.Columns(I4 1) get", "range.EntireRow get",    "range.AutoFit call",
};

Lines Joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The first worksheet of a new workbook in a new Excel, as the first way of
// reaching Excel leaves it, with the calls so far forgotten.
class TransferTest : public testing::Test {
protected:
    TransferTest() {
        application_ = platform::Variant(excel_.CreateObject(kExcelClass));
        worksheet_ = application_.Get(u"Workbooks").Get(u"Add").Get(u"WorkSheets", {1});
        excel_.ClearCalls();
    }

    // Transfers a table of rows x columns cells with the texts in it, the
    // numbers among them right-aligned.
    void Transfer(int rows, int columns, const std::vector<TPlacedText>& texts) {
        TTableModel table = test_support::EmptyTable(rows, columns);
        for (const TPlacedText& t : texts)
            test_support::SetText(table, t.row, t.column, t.text, IsNumericText(t.text) ? TAlign::Right : TAlign::Left);
        TransferTable(application_, worksheet_, table, progress_);
    }

    fakes::TExcelApplication& Application() { return *excel_.Applications().back(); }
    fakes::TExcelSheet& FirstSheet() { return Application().activeWorkbook->sheets[0]; }
    std::vector<TCellText> Values() { return test_support::SheetValues(FirstSheet()); }

    fakes::TMemoryExcel excel_;
    TTransferProgress progress_;
    platform::Variant application_;
    platform::Variant worksheet_;
};

TEST_F(TransferTest, TableGoesToTheSelectedCellFormattedFilledAlignedAndFitted) {
    Application().Select(u"C5");
    Transfer(3, 4,
             {
                 {0, 0, u"品名"},
                 {0, 1, u"1,234"},
                 {1, 2, u"-5.5"},
                 {2, 3, u"１２３"},
                 {2, 0, u"12 34"},
             });
    EXPECT_EQ(excel_.CallLines(), Joined({kStartCellCalls,
                                          {
                                              "worksheet.Range(BSTR \"C5\", BSTR \"F7\") get",
                                              "range.NumberFormatLocal = BSTR \"@\"",
                                              "worksheet.Cells(I4 5, I4 3) get",
                                              "range.Value = BSTR \"品名\"",
                                              "worksheet.Cells(I4 5, I4 4) get",
                                              "range.Value = BSTR \"1,234\"",
                                              "worksheet.Cells(I4 5, I4 4) get",
                                              "range.HorizontalAlignment = I2 -4152",
                                              "worksheet.Cells(I4 6, I4 5) get",
                                              "range.Value = BSTR \"-5.5\"",
                                              "worksheet.Cells(I4 6, I4 5) get",
                                              "range.HorizontalAlignment = I2 -4152",
                                              "worksheet.Cells(I4 7, I4 3) get",
                                              "range.Value = BSTR \"12 34\"",
                                              "worksheet.Cells(I4 7, I4 6) get",
                                              "range.Value = BSTR \"１２３\"",
                                              "worksheet.Cells(I4 7, I4 6) get",
                                              "range.HorizontalAlignment = I2 -4152",
                                          },
                                          kFitCalls}));
    EXPECT_EQ(FirstSheet().formats.size(), 12u);
    for (const auto& [cell, format] : FirstSheet().formats) {
        EXPECT_TRUE(cell.row >= 5 && cell.row <= 7 && cell.column >= 3 && cell.column <= 6);
        EXPECT_EQ(format, u"@");
    }
    EXPECT_EQ(FirstSheet().alignments.size(), 3u);
}

TEST_F(TransferTest, ACellIsWrittenOnceWithItsWholeText) {
    Transfer(1, 1, {{0, 0, u"10円"}});
    EXPECT_EQ(Values(), (std::vector<TCellText>{{1, 1, "10円"}}));
    EXPECT_TRUE(FirstSheet().alignments.empty());  // "10円" is no number
}

// After an error, another attempt writes only the cells not written yet.
TEST_F(TransferTest, CellsAlreadyWrittenAreNotWrittenAgain) {
    progress_.written = {true, false, true, false};
    Transfer(2, 2, {{0, 0, u"a"}, {0, 1, u"b"}, {1, 0, u"7"}});
    EXPECT_EQ(Values(), (std::vector<TCellText>{{1, 2, "b"}}));
    EXPECT_TRUE(FirstSheet().alignments.empty());
}

TEST_F(TransferTest, ColumnsPastZGetTwoLetterNames) {
    Application().Select(u"Y5");
    Transfer(2, 3, {});
    const Lines calls = excel_.CallLines();
    EXPECT_EQ(calls[5], "worksheet.Range(BSTR \"Y5\", BSTR \"AA6\") get");
}

TEST_F(TransferTest, ASelectedBlockStartsTheTableAtItsTopLeftCell) {
    Application().Select(u"D9:B4");
    Transfer(1, 1, {{0, 0, u"007"}});
    EXPECT_EQ(Values(), (std::vector<TCellText>{{4, 2, "007"}}));
    EXPECT_EQ(FirstSheet().alignments.at(fakes::TCellPos{4, 2}), -4152);
}

// Fewer than two positions either way make no cell; the sheet is fitted all the same.
TEST_F(TransferTest, ATableWithoutCellsStillFitsTheSheet) {
    const std::pair<int, int> positions[] = {{1, 0}, {0, 0}, {2, 1}, {1, 3}};  // row and column lines
    for (const auto& [rowLines, columnLines] : positions) {
        SCOPED_TRACE(std::to_string(rowLines) + " x " + std::to_string(columnLines));
        excel_.ClearCalls();
        TTableModel table;
        table.rowLines.assign(static_cast<std::size_t>(rowLines), 0.0);
        table.columnLines.assign(static_cast<std::size_t>(columnLines), 0.0);
        TransferTable(application_, worksheet_, table, progress_);
        EXPECT_EQ(excel_.CallLines(), Joined({kStartCellCalls, kFitCalls}));
    }
}

}  // namespace
