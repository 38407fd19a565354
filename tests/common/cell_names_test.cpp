// Cells named in A1 notation, in a sheet of 1,048,576 rows and columns A to XFD.
#include "common/cell_names.h"

#include <gtest/gtest.h>

namespace {

constexpr TA1Cell kLast{1048576, 16384};

TEST(ParseA1Cell, NamesOfCellsOfASheet) {
    const struct {
        Text name;
        std::optional<TA1Cell> cell;
    } cases[] = {
        {u"A1", TA1Cell{1, 1}},
        {u"C5", TA1Cell{5, 3}},
        {u"c5", TA1Cell{5, 3}},
        {u"$C$5", TA1Cell{5, 3}},
        {u"C$5", TA1Cell{5, 3}},
        {u"AA10", TA1Cell{10, 27}},
        {u"XFD1048576", kLast},
        {u"A01", TA1Cell{1, 1}},
        {u"XFE1", std::nullopt},
        {u"A1048577", std::nullopt},
        {u"AAAAAAAAAAAAAAAAAAAA1", std::nullopt},
        {u"A99999999999999999999", std::nullopt},
        {u"A0", std::nullopt},
        {u"A", std::nullopt},
        {u"5", std::nullopt},
        {u"", std::nullopt},
        {u"$", std::nullopt},
        {u"5C", std::nullopt},
        {u"C5 ", std::nullopt},
        {u"C$$5", std::nullopt},
        {u"Ｃ５", std::nullopt},
        {u"C-5", std::nullopt},
        {u"@5", std::nullopt},
        {u"[5", std::nullopt},
        {u"表1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseA1Cell(c.name, kLast), c.cell) << test_support::Utf8(c.name);
}

TEST(ParseA1Cell, TheLastCellBoundsTheSheet) {
    EXPECT_EQ(ParseA1Cell(u"B3", {3, 2}), (TA1Cell{3, 2}));
    EXPECT_EQ(ParseA1Cell(u"C3", {3, 2}), std::nullopt);
    EXPECT_EQ(ParseA1Cell(u"B4", {3, 2}), std::nullopt);
}

TEST(A1CellName, ColumnLettersThenRow) {
    EXPECT_EQ(A1CellName({1, 1}), u"A1");
    EXPECT_EQ(A1CellName({5, 3}), u"C5");
    EXPECT_EQ(A1CellName(kLast), u"XFD1048576");
}

}  // namespace
