// A sheet's range as the table model the drawing takes.
#include "xlsx/read/sheet_model.h"

#include <gtest/gtest.h>

namespace {

const TBorder kThin{TLineStyle::Continuous, TBorderWeight::Thin};
const TBorder kThick{TLineStyle::Continuous, TBorderWeight::Thick};
const TBorder kDash{TLineStyle::Dash, TBorderWeight::Medium};

TSheetRange Range(int rows, int columns) {
    TSheetRange range;
    range.rows = rows;
    range.columns = columns;
    range.cells.resize(static_cast<std::size_t>(rows) * columns);
    range.widthUnit = TWidthUnit::Points;
    range.columnWidths.assign(static_cast<std::size_t>(columns), 60);
    range.rowHeights.assign(static_cast<std::size_t>(rows), 22);
    range.bodyFontSize = 11;
    return range;
}

TRangeCell& At(TSheetRange& range, int row, int column) {
    return range.cells[static_cast<std::size_t>(row) * range.columns + column];
}

TEST(SheetModel, CellsAsTheSheetShowsThem) {
    TSheetRange range = Range(2, 3);
    At(range, 0, 0) = {u"見出し", u"見出し", TCellKind::Text, {}};
    At(range, 0, 0).look.align = THorizontalAlign::Center;
    range.merges = {{0, 0, 0, 1}};
    At(range, 1, 0) = {u"1234.5", u"1,234.50", TCellKind::Number, {}};
    At(range, 1, 1) = {u"a", u"a", TCellKind::Text, {}};
    At(range, 1, 2) = {u"縦", u"縦", TCellKind::Text, {}};
    At(range, 1, 2).look.verticalText = true;
    At(range, 1, 2).look.fontSize = 16.5;
    const TTableModel m = ModelOfSheet(range, 2.5);
    EXPECT_EQ(m.Merges(), (std::vector<TCellArea>{{0, 0, 0, 1}}));
    EXPECT_EQ(m.Cell(0, 0).text, u"見出し");
    EXPECT_EQ(m.Cell(0, 0).align, THorizontalAlign::Center);
    EXPECT_EQ(m.Cell(1, 0).text, u"1,234.50");
    EXPECT_EQ(m.Cell(1, 0).align, THorizontalAlign::Right);  // general: numbers right
    EXPECT_EQ(m.Cell(1, 1).align, THorizontalAlign::Left);
    EXPECT_TRUE(m.Cell(1, 2).vertical);
    EXPECT_DOUBLE_EQ(m.Cell(1, 2).textHeight, 16.5 / 11 * 2.5);
    EXPECT_DOUBLE_EQ(m.Cell(1, 1).textHeight, 2.5);
    EXPECT_EQ(m.textHeight, 2.5);
}

// k = 11 pt over 2.5 mm: 22 pt rows are 5 mm, 60 pt columns 13.64 mm;
// stored character widths are seven pixels each.
TEST(SheetModel, SizesOnPaper) {
    TSheetRange range = Range(1, 2);
    TTableModel m = ModelOfSheet(range, 2.5);
    EXPECT_DOUBLE_EQ(m.rowHeights[0], 5);
    EXPECT_DOUBLE_EQ(m.columnWidths[1], 60 / 4.4);
    EXPECT_EQ(m.rowLines, (std::vector<double>{0, -5}));
    range.widthUnit = TWidthUnit::Characters;
    range.columnWidths = {8.43, 16};
    m = ModelOfSheet(range, 2.5);
    EXPECT_DOUBLE_EQ(m.columnWidths[1], 16 * 7 * 0.75 / 4.4);
}

// An edge shows the heavier of its two cells' borders; merged cells have none
// inside; diagonals stay with their cell.
TEST(SheetModel, BordersFromBothSides) {
    TSheetRange range = Range(2, 2);
    At(range, 0, 0).look.borders.bottom = kThin;
    At(range, 1, 0).look.borders.top = kThick;
    At(range, 0, 1).look.borders.right = kDash;
    At(range, 1, 1).look.borders.diagonalUp = kThin;
    At(range, 1, 1).shown = u"x";
    range.merges = {{0, 1, 1, 1}};
    At(range, 0, 1).look.borders.bottom = kThick;
    const TTableModel m = ModelOfSheet(range, 3);
    EXPECT_EQ(m.BottomBorder(0, 0), kThick);
    EXPECT_EQ(m.RightBorder(0, 1), kDash);
    EXPECT_EQ(m.BottomBorder(0, 1), TBorder{});  // inside the merged cell
    EXPECT_TRUE(m.diagonals.empty());            // the diagonal's cell lies inside a merged one
}

// CSV: texts only, every edge thin, columns as wide as their longest line.
TEST(SheetModel, ARangeWithoutLooks) {
    TSheetRange range = Range(2, 2);
    range.columnWidths.clear();
    range.rowHeights.clear();
    At(range, 0, 0).shown = u"長い文字列です";
    At(range, 1, 1).shown = u"一\n二";
    const TTableModel m = ModelOfSheet(range, 3);
    for (const TBorder& b : m.horizontalBorders) EXPECT_EQ(b, kThin);
    for (const TBorder& b : m.verticalBorders) EXPECT_EQ(b, kThin);
    EXPECT_GT(m.columnWidths[0], 7 * 3.0);
    EXPECT_NEAR(m.rowHeights[1], 2 * 3 * 15.0 / 11, 1e-9);
}

}  // namespace
