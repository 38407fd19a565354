// The table model on tables as people draw them: lines that are not printed,
// double lines, diagonals, vertical text, texts around the table, alignment
// from the whole column, texts close together or copied, sizes on paper; the
// questions the outputs ask of the model; and the drawn tables of the
// fixtures folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "jww/JwwGaibu.h"
#include "table/model.h"
#include "tests/support/drawn_tables.h"
#include "tests/table/drawn_lines.h"

namespace {

using namespace drawn;

const TBorder kDouble{TLineStyle::Double, TBorderWeight::Thin};
const TBorder kDash{TLineStyle::Dash, TBorderWeight::Thin};

// ---------------------------------------------------------------- double lines

// Two lines drawn side by side under half a character apart are one model
// line: no sliver row, and a double border where both cover an edge.
TEST(ModelDoubleLines, TwoCloseLinesAreOneDoubleBorder) {
    const struct {
        const char* what;
        Lines more;
        std::vector<double> rowLines;
        TBorder left, right;  // the border under row 0, columns 0 and 1
    } cases[] = {
        {"0.8 apart", {H(10.8, 0, 60)}, {20, 10.8, 0}, kDouble, kDouble},
        {"within snapping distance", {H(10.5, 0, 60)}, {20, 10.5, 0}, kDouble, kDouble},
        {"the second under one column only", {"lt2", H(10.8, 0, 30)}, {20, 10.8, 0}, kDouble, kThin},
        {"drawn in pieces", {H(10.8, 0, 20), H(10.8, 20, 40), H(10.8, 40, 60)}, {20, 10.8, 0}, kDouble, kDouble},
    };
    for (const auto& c : cases) {
        const TTableModel m = Model(Join({Grid(2, 2), c.more, {T(2, 2, 3, "a"), T(2, 12, 3, "b")}}));
        EXPECT_EQ(m.rowLines, c.rowLines) << c.what;
        ASSERT_EQ(m.Rows(), 2) << c.what;
        EXPECT_EQ(m.BottomBorder(0, 0), c.left) << c.what;
        EXPECT_EQ(m.BottomBorder(0, 1), c.right) << c.what;
        EXPECT_EQ(CellTexts(m), (Rows{{"b", ""}, {"a", ""}})) << c.what;
    }
}

// Lines at nearly the same height that do not overlap are the rows of two
// tables side by side; lines with a text starting between them part a row.
TEST(ModelDoubleLines, NotADoubleLine) {
    const Lines sideBySide = {H(20, 0, 30), H(10, 0, 30), H(0, 0, 30), V(0, 0, 20), V(30, 0, 20),
                              H(20, 40, 70), H(10.8, 40, 70), H(0, 40, 70), V(40, 0, 20), V(70, 0, 20)};
    EXPECT_EQ(Model(sideBySide).rowLines, (std::vector<double>{20, 10.8, 10, 0}));

    const TTableModel split = Model(Join({Grid(2, 1), {H(11.2, 0, 30), T(2, 10.5, 1, "."), T(2, 2, 3, "a")}}));
    EXPECT_EQ(split.rowLines, (std::vector<double>{20, 11.2, 10, 0}));
    EXPECT_EQ(split.BottomBorder(0, 0), kThin);
}

// ---------------------------------------------------------------- lines close together, texts copied

// Positions closer than the snapping distance stay apart where a text starts
// between them: fifty narrow columns under tall text all keep their text.
TEST(ModelSnapping, NarrowColumnsWithTextsStayColumns) {
    Lines lines = {"hs 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", H(0, 0, 500), H(600, 0, 500)};
    for (int j = 0; j <= 50; ++j) lines.push_back(V(j * 10, 0, 600));
    for (int j = 0; j < 50; ++j) lines.push_back(T(j * 10 + 2, 100, 5, std::to_string(j % 10)));
    const TTableModel m = Model(lines);
    ASSERT_EQ(m.Columns(), 50);
    for (int j = 0; j < 50; ++j) EXPECT_EQ(m.Cell(0, j).text, Text(1, static_cast<char16_t>(u'0' + j % 10))) << j;
    EXPECT_TRUE(m.unplaced.empty());
}

TEST(ModelSnapping, ATextCopiedOntoItselfCountsOnce) {
    const TTableModel m = Model(Join({Grid(1, 2), {T(2, 2, 3, "a"), T(2, 2, 3, "a"), T(2, 2, 3, "a"), T(32, 2, 3, "b"),
                                                   T(32, 2, 3, "c"), T(35, 2, 3, "b")}}));
    EXPECT_EQ(CellTexts(m), (Rows{{"a", "bcb"}}));
}

// ---------------------------------------------------------------- diagonals

TEST(ModelDiagonals, CornerToCornerStrikesTheCellOut) {
    const Lines lines = Join({Grid(2, 3),
                              {L(0, 20, 30, 10),                                  // cell (0, 0) down
                               L(30, 0, 60, 10),                                  // cell (1, 1) up
                               L(60, 20, 90, 10), L(60.5, 10.4, 89.6, 19.7),      // cell (0, 2) crossed, ends a little off
                               L(0, 0, 60, 20),                                   // two by two cells: no cell
                               L(61, 0, 75, 10),                                  // ends nowhere near corners
                               "lt2", L(30, 20, 60, 10),                          // cell (0, 1) down, dashed
                               "lt1", "lc9", L(0, 10, 30, 0),                     // cell (1, 0): not printed
                               "lc2", T(2, 2, 3, "a")}});
    const TTableModel m = Model(lines);
    EXPECT_EQ(m.diagonals, (std::vector<TDiagonal>{{0, 0, TDiagonalDirection::Down, kThin},
                                                   {0, 1, TDiagonalDirection::Down, kDash},
                                                   {0, 2, TDiagonalDirection::Down, kThin},
                                                   {0, 2, TDiagonalDirection::Up, kThin},
                                                   {1, 1, TDiagonalDirection::Up, kThin}}));
}

TEST(ModelDiagonals, AcrossAMergedCell) {
    const TTableModel m = Model({H(20, 0, 60), H(10, 30, 60), H(0, 0, 60), V(0, 0, 20), V(30, 0, 20), V(60, 0, 20),
                                 L(30, 0, 0, 20)});
    EXPECT_EQ(m.Merges(), Merges({{0, 0, 1, 0}}));
    EXPECT_EQ(m.diagonals, (std::vector<TDiagonal>{{0, 0, TDiagonalDirection::Down, kThin}}));
}

// ---------------------------------------------------------------- vertical text

TEST(ModelVertical, ColumnsRightToLeftEachTopToBottom) {
    const struct {
        const char* what;
        Lines texts;
        const char16_t* joined;
        bool vertical;
    } cases[] = {
        {"one column in two texts", {Tv(4, 38, 6, "事務"), Tv(4, 31, 3, "所")}, u"事務所", true},
        {"two columns, the right one first", {Tv(2, 38, 9, "二列目"), Tv(7, 38, 9, "一列目")}, u"一列目\n二列目", true},
        {"a horizontal text among them", {Tv(4, 38, 6, "事務"), T(2, 2, 3, "a")}, u"事務\na", false},
    };
    for (const auto& c : cases) {
        const TTableModel m = Model(Join({Grid(1, 1, 12, 40), c.texts}));
        EXPECT_EQ(m.Cell(0, 0).text, c.joined) << c.what;
        EXPECT_EQ(m.Cell(0, 0).vertical, c.vertical) << c.what;
    }
}

// A vertical text's characters stand right of its start point, one
// character wide: where that column sits gives the alignment.
TEST(ModelVertical, AlignedByWhereTheColumnStands) {
    const struct {
        double x;
        THorizontalAlign align;
    } cases[] = {{4.5, THorizontalAlign::Center}, {0.5, THorizontalAlign::Left}, {8.6, THorizontalAlign::Right}};
    for (const auto& c : cases) {
        const TTableModel m = Model(Join({Grid(1, 1, 12, 40), {Tv(c.x, 38, 9, "縦書き")}}));
        EXPECT_EQ(m.Cell(0, 0).align, c.align) << c.x;
    }
}

// ---------------------------------------------------------------- texts outside the lines

// A title, a caption and a note get rows of their own above and below the
// table, texts beside it a column on each side; those cells are never
// merged, their texts start where they start in the drawing, left aligned.
TEST(ModelOutside, RowsAndColumnsForTextsAroundTheTable) {
    const TTableModel m = Model(Join({Grid(2, 2), {T(10, 30, 6, "表題"), T(0, 22, 6, "注記"), T(0, -5, 12, "備考です"),
                                                   T(-20, 5, 3, "左"), T(70, 5, 3, "右"), T(2, 12, 3, "a")}}));
    EXPECT_EQ(m.rowLines, (std::vector<double>{33.75, 29.25, 25.75, 20, 10, 0, -5.75}));
    EXPECT_EQ(m.columnLines, (std::vector<double>{-20.75, 0, 30, 60, 73.75}));
    EXPECT_EQ(CellTexts(m), (Rows{{"", "表題", "", ""},
                                  {"", "", "", ""},
                                  {"", "注記", "", ""},
                                  {"", "a", "", ""},
                                  {"左", "", "", "右"},
                                  {"", "備考です", "", ""}}));
    EXPECT_TRUE(m.Merges().empty());
    EXPECT_TRUE(m.unplaced.empty());
    for (const auto& [row, column] : {std::pair{0, 1}, {2, 1}, {4, 0}, {4, 3}, {5, 1}}) {
        EXPECT_EQ(m.Cell(row, column).align, THorizontalAlign::Left) << row << " " << column;
        EXPECT_TRUE(m.Cell(row, column).outside) << row << " " << column;
    }
    EXPECT_FALSE(m.Cell(3, 1).outside);
    EXPECT_EQ(m.TopBorder(3, 1), kThin);  // the table's own lines
    EXPECT_EQ(m.BottomBorder(4, 1), kThin);
    EXPECT_EQ(m.TopBorder(2, 1), kNone);
}

// ---------------------------------------------------------------- alignment

struct TColumnCase {
    const char* what;
    Lines texts;  // in a column 40 wide, rows 10 high from y = 0 upward
    std::vector<THorizontalAlign> aligns;  // bottom row first
};

const TColumnCase kColumnCases[] = {
    {"left-aligned texts, one nearly filling its cell",
     {T(1, 2, 36, "長い名称の文字列です"), T(1, 12, 9, "短い"), T(1, 22, 12, "中くらい")},
     {THorizontalAlign::Left, THorizontalAlign::Left, THorizontalAlign::Left}},
    {"counts drawn centred",
     {T(19.25, 2, 1.5, "3"), T(18.5, 12, 3, "12"), T(17.75, 22, 4.5, "100")},
     {THorizontalAlign::Center, THorizontalAlign::Center, THorizontalAlign::Center}},
    {"numbers whose column shows nothing",
     {T(5, 2, 3, "12"), T(15, 12, 3, "34"), T(2, 22, 3, "56")},
     {THorizontalAlign::Right, THorizontalAlign::Right, THorizontalAlign::Right}},
    {"a note running past the right border",
     {T(30, 2, 18, "はみ出す注記"), T(1, 12, 6, "左"), T(2, 22, 9, "左左左")},
     {THorizontalAlign::Left, THorizontalAlign::Left, THorizontalAlign::Left}},
    {"texts ending at one x",
     {T(31, 2, 6, "ab"), T(28, 12, 9, "abc"), T(22, 22, 15, "abcde")},
     {THorizontalAlign::Right, THorizontalAlign::Right, THorizontalAlign::Right}},
    {"a middle shared by chance with a text of a left-aligned group",
     {T(1, 2, 6, "ab"), T(1, 12, 12, "abcd"), T(4, 22, 12, "efgh")},  // middles 7, 7 and 10: "efgh" on its own
     {THorizontalAlign::Left, THorizontalAlign::Left, THorizontalAlign::Left}},
};

TEST(ModelAlignment, TheWholeColumnTellsTheAlignment) {
    for (const TColumnCase& c : kColumnCases) {
        const TTableModel m = Model(Join({Grid(3, 1, 40, 10), c.texts}));
        ASSERT_EQ(m.Rows(), 3) << c.what;
        for (int row = 0; row < 3; ++row) EXPECT_EQ(m.Cell(2 - row, 0).align, c.aligns[row]) << c.what << ", row " << row;
    }
}

// Without evidence from the column a text against the left border is left
// however narrow its cell.
TEST(ModelAlignment, AgainstTheLeftBorderOfANarrowCell) {
    const TTableModel m = Model(Join({Grid(1, 2, 6, 10), {T(0.3, 2, 3, "あ"), T(8.7, 2, 3, "い")}}));
    EXPECT_EQ(m.Cell(0, 0).align, THorizontalAlign::Left);
    EXPECT_EQ(m.Cell(0, 1).align, THorizontalAlign::Right);
}

// ---------------------------------------------------------------- sizes

// Heights and widths on paper: drawing units over the scale of the layer
// group most of the table's lines are in; each cell's text height is its
// largest text's.
TEST(ModelSizes, OnPaperAtTheTablesScale) {
    Lines lines = {"hs 1 1 1 50 1 1 1 1 1 1 1 1 1 1 1 1", "hcw 3 3 3 3 5 3 3 3 3 3", "hch 3 3 3 3 5 3 3 3 3 3",
                   "lg3"};
    for (const std::string& line : Grid(2, 2, 1000, 400)) lines.push_back(line);
    lines = Join({lines, {"cn3", T(50, 100, 150, "a"), "cn5", T(50, 450, 250, "bb"), "cn3", T(200, 450, 150, "c"),
                          "lg0", H(400, 0, 1000)}});
    const TTableModel m = Model(lines);
    EXPECT_EQ(m.rowHeights, (std::vector<double>{8, 8}));
    EXPECT_EQ(m.columnWidths, (std::vector<double>{20, 20}));
    EXPECT_EQ(m.textHeight, 3);
    EXPECT_EQ(m.Cell(0, 0).textHeight, 5);
    EXPECT_EQ(m.Cell(1, 0).textHeight, 3);
    EXPECT_EQ(m.Cell(1, 1).textHeight, 0);
}

// ---------------------------------------------------------------- what the outputs ask

TEST(ModelLayout, AreasEdgesInsideThemAndWrapping) {
    TTableModel m = TTableModel::Empty({30, 20, 10, 0}, {0, 10, 20, 30});
    m.Merge({0, 1, 1, 2});
    m.Cell(2, 0).text = u"a\nb";
    EXPECT_EQ(m.AreaOf(1, 2), (TCellArea{0, 1, 1, 2}));
    EXPECT_EQ(m.AreaOf(2, 2), (TCellArea{2, 2, 2, 2}));
    EXPECT_TRUE(m.StartsArea(0, 1));
    EXPECT_FALSE(m.StartsArea(1, 1));
    EXPECT_TRUE(m.StartsArea(1, 0));
    EXPECT_TRUE(m.HorizontalEdgeInside(1, 2));
    EXPECT_FALSE(m.HorizontalEdgeInside(2, 2));
    EXPECT_FALSE(m.HorizontalEdgeInside(1, 0));
    EXPECT_TRUE(m.VerticalEdgeInside(1, 2));
    EXPECT_FALSE(m.VerticalEdgeInside(1, 1));
    EXPECT_FALSE(m.VerticalEdgeInside(0, 3));
    EXPECT_TRUE(m.Wraps(2, 0));
    EXPECT_FALSE(m.Wraps(0, 1));
}

TEST(ModelLayout, AMergeMustFitTheTable) {
    TTableModel m = TTableModel::Empty({20, 10, 0}, {0, 10, 20});
    m.Merge({0, 0, 0, 1});
    for (const TCellArea& bad : {TCellArea{1, 1, 1, 1}, TCellArea{0, 1, 1, 1}, TCellArea{1, 0, 2, 0},
                                 TCellArea{-1, 0, 0, 0}, TCellArea{1, 1, 0, 1}})
        EXPECT_THROW(m.Merge(bad), std::invalid_argument) << bad.top << bad.left << bad.bottom << bad.right;
    EXPECT_EQ(m.Merges().size(), 1u);
}

// ---------------------------------------------------------------- drawn tables

TTableModel DrawnTable(const char* name) {
    TJGdata jg;
    EXPECT_TRUE(jg.OpenTempFile(test_support::DrawnTablePath(name).u16string())) << name;
    return BuildTableModel(jg);
}

TEST(ModelDrawnTables, DoorScheduleWithATwoLevelHeader) {
    const TTableModel m = DrawnTable(test_support::kDoorSchedule);
    EXPECT_EQ(m.Merges(), Merges({{0, 0, 1, 0}, {0, 1, 0, 2}, {0, 3, 0, 4}, {0, 5, 1, 5}, {0, 6, 1, 6}}));
    EXPECT_EQ(m.Cell(2, 1).align, THorizontalAlign::Right);   // sizes
    EXPECT_EQ(m.Cell(3, 5).align, THorizontalAlign::Center);  // counts
    EXPECT_EQ(m.TopBorder(0, 3).weight, TBorderWeight::Thick);
    EXPECT_EQ(m.rowHeights, (std::vector<double>{7, 7, 8, 8, 8, 8, 8}));
}

TEST(ModelDrawnTables, AreaTableWithADoubleLineAboveTheTotals) {
    const TTableModel m = DrawnTable(test_support::kAreaTable);
    ASSERT_EQ(m.Rows(), 6);
    EXPECT_EQ(m.BottomBorder(4, 0), kDouble);
    EXPECT_EQ(m.Cell(5, 1).text, u"61.65");
    EXPECT_EQ(m.LeftBorder(0, 0).weight, TBorderWeight::Thick);
}

TEST(ModelDrawnTables, DrawingListWithAnAuxiliaryLine) {
    const TTableModel m = DrawnTable(test_support::kDrawingList);
    EXPECT_EQ(m.Columns(), 4);
    EXPECT_EQ(m.Cell(6, 1).align, THorizontalAlign::Left);  // nearly fills its cell
    EXPECT_EQ(m.Cell(6, 3).align, THorizontalAlign::Left);  // runs past its cell
}

TEST(ModelDrawnTables, FixtureScheduleAtOneToFiftyInPieces) {
    const TTableModel m = DrawnTable(test_support::kFixtureSchedule);
    EXPECT_EQ(m.Rows(), 6);
    EXPECT_EQ(m.Columns(), 4);
    EXPECT_TRUE(m.Merges().empty());
    EXPECT_EQ(m.columnWidths, (std::vector<double>{20, 36, 14, 30}));
    EXPECT_EQ(m.textHeight, 3);
}

TEST(ModelDrawnTables, FinishScheduleWithVerticalLabelsAndStruckCells) {
    const TTableModel m = DrawnTable(test_support::kFinishScheduleDrawn);
    EXPECT_TRUE(m.Cell(1, 0).vertical);
    EXPECT_EQ(m.Cell(1, 0).text, u"１階");
    EXPECT_EQ(m.diagonals.size(), 7u);
    EXPECT_EQ(m.Cell(2, 2).text, u"");
}

TEST(ModelDrawnTables, TwoTablesUnderATitle) {
    const TTableModel m = DrawnTable(test_support::kTwoTables);
    EXPECT_TRUE(m.unplaced.empty());
    EXPECT_EQ(m.Cell(0, 1).text, u"設備機器一覧");
    EXPECT_EQ(m.Cell(0, 1).textHeight, 5);
    EXPECT_EQ(m.Cell(2, 0).text, u"換気扇");
    EXPECT_EQ(m.Cell(2, 3).text, u"照明器具");
    for (const TBorder& border : m.horizontalBorders) EXPECT_NE(border.style, TLineStyle::Double);
}

}  // namespace
