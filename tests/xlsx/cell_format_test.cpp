// The looks of a table's cells in a workbook: every drawn edge shows as
// before (on one of its cells, on a merged area's own cell where the edge
// bounds one), and whatever the borders the looks stay far fewer than the
// 64,000 formats a workbook may hold.
#include "xlsx/cell_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

#include "tests/xlsx/table_builder.h"

namespace {

using namespace xlsx_test;

constexpr int kSide = 512;

// Any line on any edge, any alignment, texts with and without line breaks,
// and merged areas of two cells across and down (the edges inside them none).
TTableModel HostileTable() {
    std::mt19937 engine(12345);
    const auto next = [&engine](std::uint32_t below) { return engine() % below; };
    TTableModel model = EmptyTable(kSide, kSide);
    for (TBorder& border : model.horizontalBorders)
        border = {static_cast<TLineStyle>(next(7)), static_cast<TBorderWeight>(next(3))};
    for (TBorder& border : model.verticalBorders)
        border = {static_cast<TLineStyle>(next(7)), static_cast<TBorderWeight>(next(3))};
    const Text texts[] = {u"", u"a", u"a\nb"};
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) {
            const Text& text = texts[next(3)];
            SetText(model, row, column, text, text.empty() ? THorizontalAlign::None
                                                           : static_cast<THorizontalAlign>(1 + next(3)));
        }
    for (int row = 0; row < kSide - 1; ++row)
        for (int column = 0; column < kSide - 1; ++column) {
            if (row % 4 == 0 && column % 4 == 0) {
                model.Merge({row, column, row, column + 1});
            } else if (row % 4 == 2 && column % 4 == 2) {
                model.Merge({row, column, row + 1, column});
            }
        }
    return model;
}

std::vector<bool> MergedCells(const TTableModel& model) {
    std::vector<bool> merged;
    for (int row = 0; row < model.Rows(); ++row)
        for (int column = 0; column < model.Columns(); ++column)
            merged.push_back(model.AreaOf(row, column) != TCellArea{row, column, row, column});
    return merged;
}

// An edge with its line shows it on a cell beside it, on each merged one of
// them; one without shows it on neither.
bool ShowsAsDrawn(std::uint8_t line, std::optional<std::uint8_t> before, bool beforeMerged,
                  std::optional<std::uint8_t> after, bool afterMerged) {
    const std::uint8_t none = BorderLine({});
    const auto fits = [&](std::optional<std::uint8_t> shown, bool merged) {
        return !shown || *shown == line || (*shown == none && !merged);
    };
    const bool shownSomewhere = (before && *before == line) || (after && *after == line);
    return fits(before, beforeMerged) && fits(after, afterMerged) && (line == none || shownSomewhere);
}

TEST(CellLooks, EveryEdgeShowsAsDrawn) {
    const TTableModel model = HostileTable();
    const TCellLooks looks(model);
    const std::vector<bool> merged = MergedCells(model);
    const auto isMerged = [&](int row, int column) { return merged[row * kSide + column]; };
    int wrong = 0;
    for (int line = 0; line <= kSide; ++line)
        for (int other = 0; other < kSide; ++other) {
            const std::uint8_t horizontal = BorderLine(model.horizontalBorders[line * kSide + other]);
            const bool above = line > 0, below = line < kSide;
            wrong += !ShowsAsDrawn(horizontal, above ? std::optional(looks.At(line - 1, other).edges[1]) : std::nullopt,
                                   above && isMerged(line - 1, other),
                                   below ? std::optional(looks.At(line, other).edges[0]) : std::nullopt,
                                   below && isMerged(line, other));
            const std::uint8_t vertical = BorderLine(model.verticalBorders[other * (kSide + 1) + line]);
            const bool leftOf = line > 0, rightOf = line < kSide;
            wrong += !ShowsAsDrawn(vertical, leftOf ? std::optional(looks.At(other, line - 1).edges[3]) : std::nullopt,
                                   leftOf && isMerged(other, line - 1),
                                   rightOf ? std::optional(looks.At(other, line).edges[2]) : std::nullopt,
                                   rightOf && isMerged(other, line));
        }
    EXPECT_EQ(wrong, 0);
}

TEST(CellLooks, StayFarFewerThanAWorkbookHoldsWhateverTheBorders) {
    const TTableModel model = HostileTable();
    const TCellLooks looks(model);
    std::set<TCellLook> distinct;
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) distinct.insert(looks.At(row, column));
    EXPECT_LE(distinct.size(), 8u * (11 * 11 * 11 * 11 - 10 * 10 * 10 * 10) + 1);
}

}  // namespace
