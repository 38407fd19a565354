// Fitting: widths from the widest line (full-width characters count two),
// heights from the most lines, merged cells as a spreadsheet's fitting takes them.
#include "xlsx/fitting.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/xlsx/table_builder.h"

namespace {

using namespace xlsx_test;

TEST(DisplayWidth, FullWidthCountsTwoHalfWidthOne) {
    const std::pair<Text, int> cases[] = {
        {u"", 0},
        {u"abc 123", 7},
        {u"ｱｲｳ", 3},        // half-width katakana
        {u"事務室", 6},
        {u"ＡＢ１", 6},     // full-width letters and digits
        {u"床 ｶｰﾍﾟｯﾄ", 9},
        {u"\U00020B9F", 2},  // one character outside the basic plane, two units
    };
    for (const auto& [line, width] : cases) EXPECT_EQ(DisplayWidth(line), width) << Utf8(line);
}

TEST(ColumnWidths, WidestLineOfTheColumnWithRoom) {
    TTableModel model = EmptyTable(3, 4);
    SetText(model, 0, 0, u"abcd");
    SetText(model, 1, 0, u"ab");
    SetText(model, 0, 1, u"ＡＢ");
    SetText(model, 0, 2, u"abcdefgh\nab");  // the longest line counts, not the whole text
    SetText(model, 1, 2, u"x");
    const std::vector<std::optional<double>> widths = ColumnWidths(model);
    ASSERT_EQ(widths.size(), 4u);
    ASSERT_TRUE(widths[0] && widths[1] && widths[2]);
    EXPECT_GT(*widths[0], 4.0);
    EXPECT_LT(*widths[0], 6.0);
    EXPECT_EQ(*widths[1], *widths[0]);        // two full-width are four half-width
    EXPECT_EQ(*widths[2] - *widths[0], 4.0);  // "abcdefgh" is four more than "abcd"
    EXPECT_EQ(widths[3], std::nullopt);       // no text: the sheet's own width stays
}

TEST(ColumnWidths, AMergeAcrossColumnsWidensNoneOneColumnWideDoes) {
    TTableModel model = EmptyTable(3, 3);
    SetText(model, 0, 0, u"とても長い見出しの文字列");
    model.Merge({0, 0, 0, 1});
    SetText(model, 1, 0, u"ab");
    SetText(model, 0, 2, u"縦に結合");
    model.Merge({0, 2, 2, 2});
    const std::vector<std::optional<double>> widths = ColumnWidths(model);
    TTableModel alone = EmptyTable(1, 1);
    SetText(alone, 0, 0, u"ab");
    EXPECT_EQ(widths[0], ColumnWidths(alone)[0]);
    EXPECT_EQ(widths[1], std::nullopt);
    SetText(alone, 0, 0, u"縦に結合");
    EXPECT_EQ(widths[2], ColumnWidths(alone)[0]);
}

TEST(RowHeights, MostLinesOfTheRowMergesAcrossRowsCountNot) {
    TTableModel model = EmptyTable(4, 3);
    SetText(model, 0, 0, u"一\n二");
    SetText(model, 0, 1, u"一\n二\n三");
    SetText(model, 1, 0, u"一行");
    SetText(model, 2, 0, u"一\n二\n三\n四");
    model.Merge({2, 0, 3, 0});
    SetText(model, 2, 1, u"横に\n結合");
    model.Merge({2, 1, 2, 2});
    const std::vector<double> heights = RowHeights(model);
    ASSERT_EQ(heights.size(), 4u);
    EXPECT_EQ(heights[0], 3 * heights[1]);
    EXPECT_EQ(heights[2], 2 * heights[1]);  // the merge across columns, not the one across rows
    EXPECT_EQ(heights[3], heights[1]);
    EXPECT_EQ(heights[1], 15.0);            // one line: the sheet's own row height
}

}  // namespace
