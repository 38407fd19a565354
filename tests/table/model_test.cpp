// The table model: snapped lines, drawn edges and their borders, merged
// cells, cell texts in reading order and their alignment; and the drawn
// schedule of the samples folder as a reader sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "table/drawing.h"
#include "table/model.h"
#include "table/model_lines.h"
#include "table/model_texts.h"
#include "tests/jww/private_access.h"
#include "tests/table/drawn_lines.h"

namespace {

namespace fs = std::filesystem;
using namespace drawn;

// ---------------------------------------------------------------- merged cells

// A header over three columns: the top row's inner lines stop below it.
TEST(ModelMerges, HeaderSpanningThreeColumns) {
    const TTableModel m = Model({H(20, 0, 90), H(10, 0, 90), H(0, 0, 90), V(0, 0, 20), V(90, 0, 20), V(30, 0, 10),
                                 V(60, 0, 10), T(39, 12, 12, "見出し"), T(2, 2, 3, "a"), T(32, 2, 3, "b")});
    EXPECT_EQ(m.Merges(), Merges({{0, 0, 0, 2}}));
    EXPECT_EQ(CellTexts(m), (Rows{{"見出し", "", ""}, {"a", "b", ""}}));
    EXPECT_EQ(m.Cell(0, 0).align, THorizontalAlign::Center);
    EXPECT_EQ(m.Cell(0, 1).align, THorizontalAlign::None);
    // Outside: the merged cell's own edges; inside: none.
    EXPECT_EQ(m.LeftBorder(0, 0), kThin);
    EXPECT_EQ(m.RightBorder(0, 2), kThin);
    EXPECT_EQ(m.BottomBorder(0, 1), kThin);
    EXPECT_EQ(m.RightBorder(0, 0), kNone);
    EXPECT_EQ(m.RightBorder(1, 0), kThin);
}

// A label written one character per text, stacked in a tall cell beside four rows.
TEST(ModelMerges, VerticalLabelOverFourRows) {
    Lines lines = {V(0, 0, 40), V(10, 0, 40), V(40, 0, 40), H(40, 0, 40), H(0, 0, 40)};
    for (int i = 1; i < 4; ++i) lines.push_back(H(i * 10, 10, 40));
    lines = Join({lines, {T(4, 28, 3, "事"), T(4, 20, 3, "務"), T(4, 12, 3, "所"), T(12, 32, 3, "1")}});
    const TTableModel m = Model(lines);
    EXPECT_EQ(m.Merges(), Merges({{0, 0, 3, 0}}));
    EXPECT_EQ(m.Cell(0, 0).text, u"事\n務\n所");
    EXPECT_EQ(m.Cell(0, 1).text, u"1");
    EXPECT_TRUE(m.Cell(0, 1).numeric);
}

// A short stroke splits one cell only: the rest of its row stays whole.
TEST(ModelMerges, ShortStrokeSplitsOneCell) {
    const TTableModel m =
        Model(Join({Grid(1, 3), {H(5, 30, 60), T(32, 6, 3, "A"), T(32, 1, 3, "B"), T(2, 2, 3, "x")}}));
    EXPECT_EQ(m.rowLines, (std::vector<double>{10, 5, 0}));
    EXPECT_EQ(m.Merges(), Merges({{0, 0, 1, 0}, {0, 2, 1, 2}}));
    EXPECT_EQ(CellTexts(m), (Rows{{"x", "A", ""}, {"", "B", ""}}));
    EXPECT_EQ(m.BottomBorder(0, 1), kThin);
    EXPECT_EQ(m.BottomBorder(0, 0), kNone);
}

// Beside a title box, an L-shaped blank joins no cells.
TEST(ModelMerges, LShapedBlankStaysSingle) {
    // The title box over the first column, a blank band below it and beside it.
    const TTableModel m =
        Model(Join({Grid(1, 3), {H(30, 0, 30), H(20, 0, 30), V(0, 20, 30), V(30, 20, 30), T(5, 22, 6, "題")}}));
    ASSERT_EQ(m.Rows(), 3);
    EXPECT_EQ(m.Merges(), Merges({}));
    EXPECT_EQ(m.Cell(0, 0).text, u"題");
}

// ---------------------------------------------------------------- reading order

struct TJoinCase {
    const char* what;
    Lines texts;
    const char16_t* joined;
};

const TJoinCase kJoinCases[] = {
    {"the bottom line drawn first", {T(2, 2, 9, "下の行"), T(2, 6, 9, "上の行")}, u"上の行\n下の行"},
    {"one baseline, touching", {T(12, 3, 6, "CD"), T(2, 3, 10, "AB")}, u"ABCD"},
    {"one baseline, a gap of one character joins directly", {T(2, 3, 6, "AB"), T(11, 3, 6, "CD")}, u"ABCD"},
    {"one baseline, far apart", {T(2, 3, 6, "AB"), T(20, 3, 6, "CD")}, u"AB CD"},
    {"under half a character lower: the same line", {T(2, 3, 6, "AB"), T(9, 1.6, 6, "CD")}, u"ABCD"},
    {"half a character lower: a new line", {T(2, 3, 6, "AB"), T(9, 1.5, 6, "CD")}, u"AB\nCD"},
    {"equal places keep their order", {T(2, 3, 3, "X"), T(2, 3, 3, "Y")}, u"XY"},
};

TEST(ModelTexts, JoinedInReadingOrder) {
    for (const TJoinCase& c : kJoinCases) {
        const TTableModel m = Model(Join({Grid(1, 1, 40, 10), c.texts}));
        EXPECT_EQ(m.Cell(0, 0).text, c.joined) << c.what;
    }
}

TEST(ModelTexts, TextsWithoutHeightEachOnALineOfTheirOwn) {
    const Text a = u"A", b = u"B", c = u"C";
    for (const double height : {0.0, -3.0}) {
        std::vector<TCellText> texts = {{2, 0, 3, 0, height, 3, false, c}, {2, 10, 3, 0, height, 3, false, a},
                                        {6, 10, 3, 0, height, 3, false, b}};
        EXPECT_EQ(JoinInReadingOrder(texts), u"A\nB\nC") << height;
    }
}

struct TAlignCase {
    const char* what;
    std::string text;
    THorizontalAlign align;
};

const TAlignCase kAlignCases[] = {
    {"drawn in the middle", T(40, 2, 20, "見出し"), THorizontalAlign::Center},
    {"a little off the middle", T(37, 2, 20, "見出し"), THorizontalAlign::Center},
    {"just inside the left border", T(1, 2, 20, "左"), THorizontalAlign::Left},
    {"against the right border", T(79, 2, 20, "右"), THorizontalAlign::Right},
    {"well off the middle, but not against the right", T(60, 2, 20, "中右"), THorizontalAlign::Left},
    {"a number, wherever it sits", T(1, 2, 6, "1,234"), THorizontalAlign::Right},
    {"filling the cell", T(0.5, 2, 99, "長い文字"), THorizontalAlign::Center},
};

TEST(ModelTexts, AlignmentFromWhereTheTextSits) {
    for (const TAlignCase& c : kAlignCases) {
        const TTableModel m = Model(Join({Grid(1, 1, 100, 10), {c.text}}));
        EXPECT_EQ(m.Cell(0, 0).align, c.align) << c.what;
    }
}

TEST(ModelTexts, WithoutATableEveryTextIsLeftOverBlankOnesNot) {
    const TTableModel m = Model({H(0, 0, 30), H(10, 0, 30), V(0, 0, 10), T(50, 5, 3, "外"), T(5, 50, 3, " "), T(5, 5, 3, "内")});
    EXPECT_EQ(m.Rows() * m.Columns(), 0);
    EXPECT_EQ(m.unplaced, (std::vector<Text>{u"外", u"内"}));
}

// ---------------------------------------------------------------- lines and borders

// Two positions closer than a quarter of the typical character height are
// one model line, at the first; a chain of them all goes to its first.
TEST(ModelLines, SliverBetweenNearlyEqualPositionsSnapped) {
    const TTableModel m = Model(Join({Grid(1, 2), {V(30.5, 0, 10), V(31.2, 0, 10), T(32, 2, 3, "a")}}));
    EXPECT_EQ(m.columnLines, (std::vector<double>{0, 30, 60}));
    EXPECT_EQ(CellTexts(m), (Rows{{"", "a"}}));

    std::vector<TTableLine> lines;
    for (const double y : {10.0, 9.5, 9.0, 8.3, 5.0}) lines.push_back({TLineDirection::Horizontal, y, 0, 10, kThin});
    std::vector<const TTableLine*> pointers;
    for (const TTableLine& line : lines) pointers.push_back(&line);
    const TSnappedLines snapped = SnapPositions(PositionsOf(pointers, true), pointers, {0.6, 0.6, std::vector<bool>(5)});
    EXPECT_EQ(snapped.lines, (std::vector<double>{10, 8.3, 5}));
    EXPECT_EQ(snapped.lineOfPosition, (std::vector<int>{0, 0, 0, 1, 2}));
}

// The typical height is the median of the texts' heights, with the layer
// group's scale: 3 mm at 1:10 is 30 units, so lines 7 apart snap.
TEST(ModelLines, SnapReachFollowsTextsAtTheirScale) {
    const Lines texts = {"hs 10 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", T(100, 100, 3, "a")};
    const Lines grid = {H(0, 0, 30), H(7, 0, 30), H(60, 0, 30), V(0, 0, 60), V(30, 0, 60)};
    const TTableModel m = Model(Join({grid, texts}));
    const auto inTable = std::count_if(m.rowLines.begin(), m.rowLines.end(), [](double y) { return y >= 0 && y <= 60; });
    EXPECT_EQ(inTable, 2);
}

// Lines that nearly meet or overshoot still draw an edge when they cover
// more than half of it.
TEST(ModelLines, EdgeDrawnWhenCoveredOverHalf) {
    const struct {
        Lines strokes;
        bool drawn;
    } cases[] = {
        {{H(5, -2, 32)}, true},                // overshooting
        {{H(5, 0, 14), H(5, 16, 30)}, true},   // nearly meeting
        {{H(5, 0, 16)}, true},
        {{H(5, 0, 15)}, false},                // exactly half
        {{H(5, 0, 10), H(5, 5, 15)}, false},   // overlapping parts count once
    };
    for (const auto& c : cases) {
        const TTableModel m = Model(Join({Grid(1, 2), {H(5, 30, 60)}, c.strokes}));
        ASSERT_EQ(m.Rows(), 2);
        EXPECT_EQ(m.BottomBorder(0, 0).Shown(), c.drawn) << c.strokes.front();
        EXPECT_EQ(m.Merges().size(), c.drawn ? 0u : 1u) << c.strokes.front();
    }
}

// A dashed line draws a dashed border; a line not printed (auxiliary colour
// or line type) takes no part: no model line, no edge, no merging.
TEST(ModelLines, DashedAndAuxiliaryLines) {
    const TTableModel m = Model({"lt2", H(10, 0, 60), "lt1", H(0, 0, 60), "lc9", H(5, 0, 60), "lc2", V(0, 0, 10),
                                 V(60, 0, 10), "lt9", V(30, 0, 10), "lt1", T(2, 2, 3, "a"), T(40, 2, 3, "b")});
    ASSERT_EQ(m.Rows(), 1);
    ASSERT_EQ(m.Columns(), 1);
    EXPECT_EQ(m.TopBorder(0, 0).style, TLineStyle::Dash);
    EXPECT_EQ(m.BottomBorder(0, 0), kThin);
    EXPECT_EQ(m.Cell(0, 0).text, u"a b");
}

TEST(ModelLines, BorderOfLineTypeColourAndWidth) {
    const struct {
        int type, color, width;
        TBorder border;
    } cases[] = {
        {1, 2, 0, {TLineStyle::Continuous, TBorderWeight::Thin}},
        {2, 2, 0, {TLineStyle::Dash, TBorderWeight::Thin}},
        {3, 2, 0, {TLineStyle::Dash, TBorderWeight::Thin}},
        {4, 2, 0, {TLineStyle::Dot, TBorderWeight::Thin}},
        {5, 2, 0, {TLineStyle::DashDot, TBorderWeight::Thin}},
        {6, 2, 0, {TLineStyle::DashDot, TBorderWeight::Thin}},
        {7, 2, 0, {TLineStyle::DashDotDot, TBorderWeight::Thin}},
        {8, 2, 0, {TLineStyle::DashDotDot, TBorderWeight::Thin}},
        {9, 2, 0, {}},
        {1, 9, 0, {}},
        {0, 2, 0, {TLineStyle::Continuous, TBorderWeight::Thin}},
        {12, 2, 0, {TLineStyle::Continuous, TBorderWeight::Thin}},
        {1, 2, 1, {TLineStyle::Continuous, TBorderWeight::Thin}},
        {1, 2, 2, {TLineStyle::Continuous, TBorderWeight::Medium}},
        {1, 2, 3, {TLineStyle::Continuous, TBorderWeight::Medium}},
        {2, 2, 4, {TLineStyle::Dash, TBorderWeight::Thick}},
        {1, 2, 16, {TLineStyle::Continuous, TBorderWeight::Thick}},
        {1, 2, 25, {TLineStyle::Continuous, TBorderWeight::Thin}},
        {1, 2, 50, {TLineStyle::Continuous, TBorderWeight::Medium}},
        {1, 2, 70, {TLineStyle::Continuous, TBorderWeight::Thick}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BorderOfLine(c.type, c.color, c.width), c.border) << c.type << " " << c.color << " " << c.width;
}

// The line that covers most of an edge gives its border.
TEST(ModelLines, LongestLineGivesTheBorder) {
    const TTableModel m = Model({"lt2", H(10, 0, 12), "lt1", H(10, 12, 30), H(0, 0, 30), V(0, 0, 10), V(30, 0, 10)});
    EXPECT_EQ(m.TopBorder(0, 0), kThin);
}

// A drawing whose lines part millions of cells is no table: refused before
// any of them is made.
TEST(ModelLines, TooManyCellsRefused) {
    TTableDrawing drawing;
    const auto line = [](TLineDirection direction, double at) { return TTableLine{direction, at, 0, 1, kThin}; };
    for (int i = 0; i <= 2049; ++i) drawing.lines.push_back(line(TLineDirection::Horizontal, i));
    for (int j = 0; j <= 2048; ++j) drawing.lines.push_back(line(TLineDirection::Vertical, j));
    try {
        BuildTableModel(drawing);
        FAIL() << "a model of 2049 x 2048 cells was built";
    } catch (const ETableTooLarge& e) {
        EXPECT_EQ(e.rows, 2049);
        EXPECT_EQ(e.columns, 2048);
    }
}

TEST(ModelLines, NoTable) {
    for (const Lines& lines : {Lines{}, Lines{H(0, 0, 10), V(0, 0, 10)}, Lines{T(1, 1, 3, "a")},
                               Lines{H(0, 0, 10), H(10, 0, 10), V(0, 0, 10)}}) {
        const TTableModel m = Model(lines);
        EXPECT_EQ(m.Rows(), 0);
        EXPECT_EQ(m.Columns(), 0);
        EXPECT_TRUE(m.cells.empty() && m.Merges().empty() && m.horizontalBorders.empty() && m.verticalBorders.empty());
        EXPECT_TRUE(m.rowLines.empty() && m.columnLines.empty());
    }
}

// ---------------------------------------------------------------- the drawn schedule

const fs::path kSamplesDir(VEMO_SAMPLES_DIR);
const char kFinishSchedule[] = "derived_drawn-table_finish-schedule_17rooms_cp932_crlf.txt";

TEST(ModelSample, FinishSchedule) {
    const fs::path file = kSamplesDir / kFinishSchedule;
    if (!fs::exists(file)) GTEST_SKIP() << "the sample is not there: " << file.string();
    TJGdata jg;
    ASSERT_TRUE(jg.OpenTempFile(file.u16string()));
    const TTableModel m = BuildTableModel(jg);

    // The title box's edge 4.2 units off the table's line makes no column.
    EXPECT_EQ(m.columnLines, (std::vector<double>{1249.8, 2035.1, 2600.3, 4748.7, 12497.8, 16113.1, 25487.8,
                                                  30881.1, 32500.3, 34227.5, 40042.0}));
    ASSERT_EQ(m.Rows(), 22);
    const auto mergedAt = [&](int row, int column) {
        for (const TCellArea& a : m.Merges())
            if (a.top == row && a.left == column) return a;
        return TCellArea{-1, -1, -1, -1};
    };
    const auto text = [&](int row, int column) { return platform::TextToUtf8(m.Cell(row, column).text); };

    // The vertical labels, each at the top of one merged cell over its rooms.
    EXPECT_EQ(text(3, 0), "事\n務\n所");
    EXPECT_EQ(mergedAt(3, 0), (TCellArea{3, 0, 5, 0}));
    EXPECT_EQ(text(6, 0), "住\n宅");
    EXPECT_EQ(mergedAt(6, 0), (TCellArea{6, 0, 19, 0}));
    EXPECT_EQ(text(6, 1), "１\n階");
    EXPECT_EQ(text(11, 1), "２\n階");
    // The two-line cell in reading order.
    EXPECT_EQ(text(20, 5), "壁：胴縁15×45＠303下地ｹｲ酸ｶﾙｼｳﾑ板 t=6.0\n    目透かし貼りEP-G");
    // The storage row: its cells over both grid rows, but the ceiling height,
    // which a short stroke splits.
    EXPECT_EQ(text(8, 2), "収納");
    for (int column : {2, 3, 4, 5, 6, 8, 9}) EXPECT_EQ(mergedAt(8, column), (TCellArea{8, column, 9, column}));
    EXPECT_EQ(mergedAt(8, 7).top, -1);
    EXPECT_EQ(text(8, 7), "2,500 (収納A)");
    EXPECT_EQ(text(9, 7), "2,300(収納B)");
    // Room names in single cells, no sliver column beside them.
    EXPECT_EQ(text(10, 2), "廊下・ﾎｰﾙ");
    EXPECT_EQ(mergedAt(10, 2).top, -1);
    EXPECT_EQ(text(3, 7), "2,700");
    EXPECT_EQ(m.Cell(3, 7).align, THorizontalAlign::Center);  // a column of heights drawn centred
    EXPECT_EQ(m.Cell(2, 3).align, THorizontalAlign::Center);  // the header "床"
    EXPECT_TRUE(m.unplaced.empty());
}

}  // namespace
