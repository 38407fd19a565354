// A range read back from Excel and drawn: a drawn table sent to Excel, then
// selected there and drawn again, is the table it was; numbers are drawn as
// Excel displays them.
#include "excel/read_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cell_names.h"
#include "excel/excel_constants.h"
#include "excel/transfer.h"
#include "fakes/excel.h"
#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "table/model.h"
#include "table/sheet_sizes.h"
#include "tests/jww/private_access.h"
#include "tests/support/drawn_tables.h"
#include "tests/support/samples.h"
#include "xlsx/read/sheet_drawing.h"

namespace {

// Each row and column as a part of the table's width: the table's shape.
std::vector<double> Shares(const std::vector<double>& heights, const std::vector<double>& widths) {
    double width = 0;
    for (const double w : widths) width += w;
    std::vector<double> shares;
    for (const double h : heights) shares.push_back(h / width);
    for (const double w : widths) shares.push_back(w / width);
    return shares;
}

// The same table as it went to the sheet: cells, merges, borders, diagonals,
// vertical cells, alignment, and every row and column within a tenth of its
// share on the sheet. The sheet keeps the drawing's proportions but where a
// row or column is too small for its lines; a text that runs past its
// column drawn aligned left may come back otherwise once the column holds
// it.
void ExpectSameTable(const TTableModel& drawn, const TTableModel& read) {
    ASSERT_EQ(read.Rows(), drawn.Rows());
    ASSERT_EQ(read.Columns(), drawn.Columns());
    EXPECT_EQ(read.Merges(), drawn.Merges());
    EXPECT_EQ(read.horizontalBorders, drawn.horizontalBorders);
    EXPECT_EQ(read.verticalBorders, drawn.verticalBorders);
    EXPECT_EQ(read.diagonals, drawn.diagonals);
    const TSheetSizes sheet = SheetSizes(drawn, kStandardFontSize);
    const auto widened = [&](const TCellArea& area) {
        double drawnWidth = 0, sheetWidth = 0;
        for (int c = area.left; c <= area.right; ++c) {
            drawnWidth += drawn.columnWidths[c] * sheet.pointsPerMillimetre;
            sheetWidth += sheet.columnPoints[c];
        }
        return sheetWidth > drawnWidth * 1.001;
    };
    for (int r = 0; r < drawn.Rows(); ++r)
        for (int c = 0; c < drawn.Columns(); ++c) {
            if (!drawn.StartsArea(r, c)) continue;
            SCOPED_TRACE("cell " + std::to_string(r) + ", " + std::to_string(c));
            EXPECT_EQ(read.Cell(r, c).text, drawn.Cell(r, c).text);
            if (drawn.Cell(r, c).text.empty()) continue;
            if (!widened(drawn.AreaOf(r, c))) {
                EXPECT_EQ(read.Cell(r, c).align, drawn.Cell(r, c).align);
            }
            EXPECT_EQ(read.Cell(r, c).vertical, drawn.Cell(r, c).vertical);
        }
    // Rows and columns between drawn lines; those of texts around the table
    // are where the texts put them.
    const auto rowLine = [&](int line) {
        for (int c = 0; c < drawn.Columns(); ++c)
            if (drawn.HorizontalBorder(line, c).Shown()) return true;
        return false;
    };
    const auto columnLine = [&](int line) {
        for (int r = 0; r < drawn.Rows(); ++r)
            if (drawn.VerticalBorder(r, line).Shown()) return true;
        return false;
    };
    std::vector<bool> betweenLines;
    for (int r = 0; r < drawn.Rows(); ++r) betweenLines.push_back(rowLine(r) && rowLine(r + 1));
    for (int c = 0; c < drawn.Columns(); ++c) betweenLines.push_back(columnLine(c) && columnLine(c + 1));
    const std::vector<double> sheetShares = Shares(sheet.rowPoints, sheet.columnPoints);
    const std::vector<double> readShares = Shares(read.rowHeights, read.columnWidths);
    for (std::size_t i = 0; i < sheetShares.size(); ++i)
        if (betweenLines[i]) {
            EXPECT_NEAR(readShares[i], sheetShares[i], sheetShares[i] / 10) << "row or column " << i;
        }
}

class SelectionDrawnTest : public testing::Test {
protected:
    SelectionDrawnTest() { application_ = platform::Variant(excel_.CreateObject(kExcelClass)); }

    fakes::TExcelApplication& Application() { return *excel_.Applications().back(); }
    fakes::TExcelSheet& Sheet() { return Application().activeWorkbook->sheets[0]; }

    TSheetRange Selected(const Text& cells) {
        Application().Select(cells);
        TSheetRange range;
        EXPECT_EQ(ReadSelection(application_, range), std::nullopt);
        return range;
    }

    // The table drawn in the file sent to a new workbook from B2, its block
    // selected there and drawn in the file's write state at the same corner,
    // then read back from the answer as Jw_cad reads it.
    void ExpectDrawnBackTheSame(const std::filesystem::path& file) {
        TJGdata jg;
        ASSERT_TRUE(jg.OpenTempFile(file.u16string()));
        const TTableModel table = BuildTableModel(jg);
        ExpectSameTable(table, DrawnBack(file, table));
    }

    TTableModel DrawnBack(const std::filesystem::path& file, const TTableModel& table) {
        const platform::Variant workbook = application_.Get(u"Workbooks").Get(u"Add");
        Application().Select(u"B2");
        TTransferProgress progress;
        TransferTable(application_, table, progress, workbook);
        const TSheetRange range = Selected(u"B2:" + A1CellName({table.Rows() + 1, table.Columns() + 1}));

        TJGdata drawing, read;
        platform::TextFileContent content;
        EXPECT_TRUE(platform::LoadTextFile(file.u16string(), content));
        for (const Text& line : content.lines)
            if (line.starts_with(u'h')) TJGdataInspector::Parse(drawing, {line}), TJGdataInspector::Parse(read, {line});
        drawing.S_Init();
        EXPECT_TRUE(QueueSheetRange(drawing, range, table.columnLines.front(), table.rowLines.front()));
        for (int i = 0; i < drawing.t_MemN; ++i) TJGdataInspector::Parse(read, {drawing.t_Mem[i]});
        return BuildTableModel(read);
    }

    fakes::TMemoryExcel excel_;
    platform::Variant application_;
};

// The fixtures' drawn tables: vertical labels, struck-out cells, a double
// line, a title in larger characters, a table at 1:50, texts running past
// their cells.
TEST_F(SelectionDrawnTest, ADrawnTableThroughExcelIsTheSameTable) {
    for (const char* name : test_support::kDrawnTables) {
        SCOPED_TRACE(name);
        ExpectDrawnBackTheSame(test_support::DrawnTablePath(name));
    }
}

TEST_F(SelectionDrawnTest, TheFinishScheduleThroughExcelIsTheSameTable) {
    SKIP_WITHOUT_SAMPLES(test_support::kFinishSchedule);
    ExpectDrawnBackTheSame(test_support::SamplePath(test_support::kFinishSchedule));
}

// Numbers and dates as Excel shows them, but for a column too narrow to show
// one ("###"): the number format's text then; texts as they are.
TEST_F(SelectionDrawnTest, NumbersAreTakenAsExcelDisplaysThem) {
    Application().Select(u"A1");
    application_.Get(u"Workbooks").Get(u"Add");
    fakes::TExcelSheet& sheet = Sheet();
    sheet.values[{2, 2}] = platform::Variant(1234.5);  // a format read whole: not asked
    sheet.formats[{2, 2}] = u"#,##0.0";
    sheet.shownTexts[{2, 2}] = u"not asked for";
    sheet.values[{2, 3}] = platform::Variant(12345.678);  // a format read in part: asked
    sheet.formats[{2, 3}] = u"0.0E+0";
    sheet.shownTexts[{2, 3}] = u"1.2E+4";
    sheet.values[{3, 2}] = platform::Variant(u"12.50");
    sheet.shownTexts[{3, 2}] = u"not asked for";
    sheet.values[{3, 3}] = platform::Variant(3.14159265);  // General, too long for its column: asked
    sheet.shownTexts[{3, 3}] = u"###";                     // a column too narrow: the format's text stays
    sheet.values[{4, 2}] = platform::Variant(12.5);        // General, short: not asked
    sheet.shownTexts[{4, 2}] = u"not asked for";
    const TSheetRange range = Selected(u"B2:C4");
    ASSERT_EQ(range.rows, 3);
    ASSERT_EQ(range.columns, 2);
    EXPECT_EQ(range.origin, (TSheetPosition{1, 1}));
    EXPECT_EQ(range.Cell(0, 0).shown, u"1,234.5");
    EXPECT_EQ(range.Cell(0, 1).shown, u"1.2E+4");
    EXPECT_EQ(range.Cell(1, 0).shown, u"12.50");
    EXPECT_EQ(range.Cell(1, 1).shown, u"3.14159265");
    EXPECT_EQ(range.Cell(2, 0).shown, u"12.5");
    const auto asked = [&](std::u16string_view member) {
        return std::count_if(excel_.Calls().begin(), excel_.Calls().end(),
                             [&](const fakes::TExcelCall& call) { return call.member == member; });
    };
    EXPECT_EQ(asked(u"Text"), 2);   // one call for each number the reader cannot show as Excel does
    EXPECT_EQ(asked(u"Value"), 1);  // the rest in one text
}

// Merged areas the selection cuts are merged within it; the outline of an
// area, held by its first cell's style, shows on its right and bottom too.
TEST_F(SelectionDrawnTest, MergedAreasAreCutToTheSelection) {
    application_.Get(u"Workbooks").Get(u"Add");
    fakes::TExcelSheet& sheet = Sheet();
    sheet.merges.push_back({{1, 1}, {3, 2}});  // A1:B3
    sheet.values[{1, 1}] = platform::Variant(u"階");
    for (std::int32_t column = 1; column <= 2; ++column) {
        sheet.horizontalEdges[{1, column}] = {xlContinuous, xlMedium};
        sheet.horizontalEdges[{4, column}] = {xlContinuous, xlMedium};
    }
    for (std::int32_t row = 1; row <= 3; ++row) {
        sheet.verticalEdges[{row, 1}] = {xlContinuous, xlMedium};
        sheet.verticalEdges[{row, 3}] = {xlContinuous, xlMedium};
    }
    const TSheetRange range = Selected(u"B2:C4");
    ASSERT_EQ(range.rows, 3);
    ASSERT_EQ(range.columns, 2);
    EXPECT_EQ(range.merges, (std::vector<TCellArea>{{0, 0, 1, 0}}));
    const TBorder medium{TLineStyle::Continuous, TBorderWeight::Medium};
    EXPECT_EQ(range.Cell(1, 0).look.borders.bottom, medium);
    EXPECT_EQ(range.Cell(0, 0).look.borders.right, medium);
}

}  // namespace
