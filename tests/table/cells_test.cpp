// Texts placed per cell, and which texts count as numeric.
#include "table/cells.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "table/grid.h"
#include "tests/table/table_fixture.h"

namespace {

using namespace table_test;

// Whether the texts placed in each cell, joined, make a number, row by row.
std::vector<std::vector<bool>> CellRight(const TTableGrid& g) {
    std::vector<std::vector<bool>> right;
    for (const auto& row : CellTexts(g)) {
        right.emplace_back();
        for (const std::string& text : row) right.back().push_back(!text.empty() && IsNumericText(platform::Utf8ToText(text)));
    }
    return right;
}

// Several texts in one cell keep their own entries, in store order, whatever
// their places inside it; what they make together decides whether it is a
// number.
TEST(GridCells, SeveralTextsInOneCellKeepTheirEntries) {
    const TTableGrid g = Recognise(With(kTwoByTwo, {
                                                       u"ch 5 5 1 0 \"10",
                                                       u"ch 2 15 1 0 \"見出し",
                                                       u"ch 15 12 1 0 \"1,",
                                                       u"ch 6 8 1 0 \"円",
                                                       u"ch 15 18 1 0 \"234",
                                                   }));
    ASSERT_EQ(g.mn, 5);
    const std::pair<int, int> cellOf[] = {{0, 1}, {0, 0}, {1, 0}, {0, 1}, {1, 0}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(g.mm[k].x, cellOf[k].first) << "entry " << k;
        EXPECT_EQ(g.mm[k].y, cellOf[k].second) << "entry " << k;
    }
    EXPECT_EQ(CellTexts(g), (std::vector<std::vector<std::string>>{{"見出し", "1,234"}, {"10円", ""}}));
    EXPECT_EQ(CellRight(g), (std::vector<std::vector<bool>>{{false, true}, {false, false}}));
}

// Digits and number signs of either width and nothing else but blanks and
// control characters at the ends.
TEST(GridCells, NumericTexts) {
    for (std::u16string_view s : {u"1,234", u"-5.5", u"１２３", u"1-2", u"007", u"１２．５", u"－１，０００", u" 12 ",
                                  u"\t12\r"})
        EXPECT_TRUE(IsNumericText(Text(s))) << "«" << Utf8(s) << "»";
    for (std::u16string_view s : {u"12 34", u"12円", u"--", u"10円", u"　12", u"12\u00A0", u"a", u"1.2.a"})
        EXPECT_FALSE(IsNumericText(Text(s))) << "«" << Utf8(s) << "»";
}

}  // namespace
