// The table on a sheet in the drawing's proportions.
#include "table/sheet_sizes.h"

#include <gtest/gtest.h>

#include "tests/support/hand_table.h"

namespace {

using test_support::EmptyTable;
using test_support::SetText;

// Three rows and columns drawn 8 mm high and 20 mm wide, characters 3 mm high.
TTableModel Drawn() {
    TTableModel model = EmptyTable(3, 3);
    model.rowHeights = {8, 8, 8};
    model.columnWidths = {20, 20, 20};
    model.textHeight = 3;
    return model;
}

void Text(TTableModel& model, int row, int column, const Text& text, double height = 3) {
    SetText(model, row, column, text);
    model.Cell(row, column).textHeight = height;
}

TEST(SheetSizes, TheDrawingsProportionsWithTheBodyFontAsItsTypicalCharacter) {
    TTableModel model = Drawn();
    Text(model, 0, 0, u"a");
    const TSheetSizes sizes = SheetSizes(model, 12);
    EXPECT_DOUBLE_EQ(sizes.pointsPerMillimetre, 4);
    EXPECT_EQ(sizes.rowPoints, (std::vector<double>{32, 32, 32}));
    EXPECT_EQ(sizes.columnPoints, (std::vector<double>{80, 80, 80}));
    EXPECT_EQ(sizes.FontPoints(0, 0, 3), 0);
}

// No row lower than its lines need, no column narrower than its longest line,
// but for merged cells and texts outside the lines, which overflow.
TEST(SheetSizes, NeverSmallerThanTheTextsNeed) {
    TTableModel model = Drawn();
    Text(model, 0, 0, u"一\n二\n三");                 // three lines of 12 pt: 49 pt
    Text(model, 1, 0, u"とても長い一行の文字列です");  // 13 full-width characters: 156 pt and padding
    Text(model, 2, 1, u"結合したセルの長い文字列");
    model.Merge({2, 1, 2, 2});
    Text(model, 1, 2, u"表の外の長い注記です");
    model.Cell(1, 2).outside = true;
    const TSheetSizes sizes = SheetSizes(model, 12);
    EXPECT_NEAR(sizes.rowPoints[0], 3 * 12 * 15.0 / 11.0, 1e-9);
    EXPECT_EQ(sizes.rowPoints[1], 32);
    EXPECT_DOUBLE_EQ(sizes.columnPoints[0], 13 * 12 + 12);
    EXPECT_EQ(sizes.columnPoints[1], 80);
    EXPECT_EQ(sizes.columnPoints[2], 80);
}

// Characters more than a tenth larger or smaller than the typical ones get a
// font size of their own, in proportion.
TEST(SheetSizes, CellsWithOtherCharactersGetTheirOwnFontSize) {
    TTableModel model = Drawn();
    Text(model, 0, 0, u"題", 5);
    Text(model, 0, 1, u"a", 3.2);
    Text(model, 0, 2, u"b", 2);
    Text(model, 1, 0, u"高さのない文字", 0);  // a table not drawn: body size, room for its characters
    const TSheetSizes sizes = SheetSizes(model, 12);
    EXPECT_DOUBLE_EQ(sizes.FontPoints(0, 0, 3), 20);
    EXPECT_EQ(sizes.FontPoints(0, 1, 3), 0);
    EXPECT_DOUBLE_EQ(sizes.FontPoints(0, 2, 3), 8);
    EXPECT_EQ(sizes.FontPoints(1, 0, 3), 0);
    EXPECT_DOUBLE_EQ(sizes.columnPoints[0], 7 * 12 + 12);
}

TEST(SheetSizes, VerticalCellsNeedTheirCharactersDown) {
    TTableModel model = Drawn();
    Text(model, 0, 0, u"縦書きの文字");
    model.Cell(0, 0).vertical = true;
    const TSheetSizes sizes = SheetSizes(model, 12);
    EXPECT_NEAR(sizes.rowPoints[0], 6 * 12 * 15.0 / 11.0, 1e-9);
    EXPECT_EQ(sizes.columnPoints[0], 80);
}

}  // namespace
