// The looks of a table's cells in a workbook: every drawn edge shows as
// before (on one of its cells, on a merged area's own cell where the edge
// bounds one), diagonals, stacking and font sizes where the cells have them,
// and whatever the table the formats stay within the 64,000 a workbook may
// hold.
#include "xlsx/cell_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <set>

#include "excel/excel_constants.h"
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
    const TSheetSizes sizes = SheetSizes(model, 11);
    const TCellLooks looks(model, sizes);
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

TEST(CellLooks, PlainLooksStayFewerThanAWorkbookHoldsWhateverTheBorders) {
    const TTableModel model = HostileTable();
    const TSheetSizes sizes = SheetSizes(model, 11);
    const TCellLooks looks(model, sizes);
    std::set<TCellLook> distinct;
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) distinct.insert(looks.At(row, column));
    EXPECT_LE(distinct.size(), 8u * (12 * 12 * 12 * 12 - 11 * 11 * 11 * 11) + 1);
}

// The worst a table can do: more looks with sizes, diagonals and stacking of
// their own than there is room for, made before every plain look there can
// be. The formats stay within what a workbook holds; every cell keeps its
// alignment, wrapping and edges, and what has room keeps all it has.
TEST(FormatCache, NeverMoreFormatsThanAWorkbookHolds) {
    std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> workbook(workbook_new("unwritten.xlsx"),
                                                                         &lxw_workbook_free);
    ASSERT_TRUE(workbook);
    TFormatCache formats(workbook.get());
    std::vector<TCellLook> looks;
    const std::uint8_t lines[] = {LXW_BORDER_NONE, LXW_BORDER_THIN, LXW_BORDER_MEDIUM, LXW_BORDER_THICK,
                                  LXW_BORDER_DASHED, LXW_BORDER_MEDIUM_DASHED, LXW_BORDER_DOTTED,
                                  LXW_BORDER_DASH_DOT, LXW_BORDER_MEDIUM_DASH_DOT, LXW_BORDER_DASH_DOT_DOT,
                                  LXW_BORDER_MEDIUM_DASH_DOT_DOT, LXW_BORDER_DOUBLE};
    for (int i = 0; i < 40000; ++i) {
        TCellLook look;
        look.align = static_cast<THorizontalAlign>(i % 4);
        look.edges = {lines[i % 12], lines[i / 12 % 12], LXW_BORDER_NONE, LXW_BORDER_NONE};
        look.fontPoints = ExcelFontPoints(1 + 0.5 * (i % 817));
        look.vertical = i % 2 == 1;
        look.diagonal = {static_cast<std::uint8_t>(1 + i % 3), lines[1 + i % 11]};
        looks.push_back(look);
    }
    for (int align = 0; align < 4; ++align)
        for (const bool wrap : {false, true})
            for (int edges = 0; edges < 12 * 12 * 12 * 12; ++edges) {
                TCellLook look;
                look.align = static_cast<THorizontalAlign>(align);
                look.wrap = wrap;
                look.edges = {lines[edges % 12], lines[edges / 12 % 12], lines[edges / 144 % 12], lines[edges / 1728]};
                const bool allFour = std::find(look.edges.begin(), look.edges.end(), LXW_BORDER_NONE) == look.edges.end();
                if (!allFour) looks.push_back(look);
            }
    // Only the table's bottom-right cell shows all four of its edges.
    TCellLook bottomRight;
    bottomRight.edges = {LXW_BORDER_DOUBLE, LXW_BORDER_DOUBLE, LXW_BORDER_DOUBLE, LXW_BORDER_DOUBLE};
    looks.push_back(bottomRight);
    std::set<lxw_format*> made;
    int keptOwn = 0;  // looks that are not plain, shown whole
    for (const TCellLook& look : looks) {
        lxw_format* format = formats.For(look);
        made.insert(format);
        const TCellLook plain = look.Plain();
        EXPECT_EQ(format->text_h_align, plain.align == THorizontalAlign::None ? 0 : static_cast<int>(plain.align));
        EXPECT_EQ(format->text_wrap, plain.wrap);
        EXPECT_EQ((std::array{format->top, format->bottom, format->left, format->right}), plain.edges);
        const bool whole = format->font_size == (look.fontPoints > 0 ? look.fontPoints : 11) &&
                           (format->rotation != 0) == look.vertical && format->diag_type == look.diagonal.type;
        keptOwn += whole && !look.IsPlain();
        if (!whole) {
            EXPECT_EQ(format->font_size, 11);
            EXPECT_EQ(format->rotation, 0);
            EXPECT_EQ(format->diag_type, 0);
        }
    }
    EXPECT_LE(made.size() + 1, static_cast<std::size_t>(kMostFormats));  // and the workbook's default one
    EXPECT_GT(keptOwn, 10000);
}

}  // namespace
