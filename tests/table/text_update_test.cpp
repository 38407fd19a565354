// Updating a drawn table's texts from a sheet: which texts go, where the new
// ones come and how long they are; and the drawing once updated reads as the
// sheet.
#include "table/text_update.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "table/drawing.h"
#include "table/model.h"
#include "tests/jww/private_access.h"
#include "tests/table/drawn_lines.h"

namespace {

using namespace drawn;

struct TDrawn {
    TJGdata jg;
    TTableDrawing drawing;
    TTableModel model;
};

void Load(TDrawn& d, const Lines& lines) {
    for (const std::string& line : lines) TJGdataInspector::Parse(d.jg, {platform::Utf8ToText(line)});
    d.drawing = DrawingOf(d.jg);
    d.model = BuildTableModel(d.drawing);
}

// The sheet a model shows, with some cells changed: {row, column, text}.
struct TEdit {
    int row, column;
    Text text;
};
TSheetTexts SheetOf(const TTableModel& model, std::initializer_list<TEdit> edits) {
    TSheetTexts sheet{model.Rows(), model.Columns(), {}};
    for (const TModelCell& cell : model.cells) sheet.values.push_back(cell.text);
    for (const TEdit& e : edits) sheet.values[static_cast<std::size_t>(e.row) * sheet.columns + e.column] = e.text;
    return sheet;
}

// The answer to Jw_cad, and the drawing it leaves: the selection deleted
// ("hd"), the answer's entities read as the new drawing.
std::vector<std::string> Answer(TDrawn& d, const TTextUpdate& update) {
    WriteTextUpdate(d.jg, update);
    std::vector<std::string> answer;
    for (int i = 0; i < d.jg.t_MemN; ++i) answer.push_back(platform::TextToUtf8(d.jg.t_Mem[i]));
    return answer;
}

Lines DrawingAfter(const std::vector<std::string>& answer) {
    EXPECT_EQ(answer.front(), "hd");
    return Lines(answer.begin() + 1, answer.end());
}

// A grid of 2 x 2 cells 40 wide, 20 high: a left-aligned name, a number on
// the right, a centred heading, an empty cell.
const Lines kTable = Join({Grid(2, 2, 40, 20), {T(2, 28, 6, "名前"), T(55.5, 28, 9, "見出し"), T(72, 8, 6, "12.5")}});

TEST(TextUpdate, NothingChangedNothingPlanned) {
    TDrawn d;
    Load(d, kTable);
    const TTextUpdate update = PlanTextUpdate(d.jg, d.drawing, d.model, SheetOf(d.model, {{0, 0, u"名前  "}}));
    EXPECT_FALSE(update.Changes());
    EXPECT_TRUE(update.removed.empty() && update.added.empty());
}

// The new line starts where a left-aligned text started, ends where a
// right-aligned one ended, is centred where a centred one was; its baseline
// as long as Jw_cad makes it (full-width 3, half-width 1.5).
TEST(TextUpdate, ChangedCellsKeepTheirPlace) {
    TDrawn d;
    Load(d, kTable);
    ASSERT_EQ(d.model.Cell(0, 1).align, THorizontalAlign::Center);
    ASSERT_EQ(d.model.Cell(1, 1).align, THorizontalAlign::Right);
    const TTextUpdate update = PlanTextUpdate(
        d.jg, d.drawing, d.model,
        SheetOf(d.model, {{0, 0, u"新しい名前"}, {0, 1, u"ab"}, {1, 1, u"1,234.5"}}));
    EXPECT_EQ(update.changedCells, 3);
    EXPECT_EQ(update.removed, (std::vector<std::uint32_t>{0, 1, 2}));
    ASSERT_EQ(update.added.size(), 3u);
    const auto expect = [&](std::size_t i, double x, double y, double dx, const char16_t* text, std::uint32_t like) {
        const TNewText& t = update.added[i];
        EXPECT_DOUBLE_EQ(t.x, x) << i;
        EXPECT_DOUBLE_EQ(t.y, y) << i;
        EXPECT_DOUBLE_EQ(t.dx, dx) << i;
        EXPECT_EQ(t.dy, 0) << i;
        EXPECT_EQ(t.text, text) << i;
        EXPECT_EQ(t.like, like) << i;
    };
    expect(0, 2, 28, 15, u"新しい名前", 0);
    expect(1, 58.5, 28, 3, u"ab", 1);
    expect(2, 78 - 10.5, 8, 10.5, u"1,234.5", 2);
}

// More lines go down at 1.5 text heights, or closer where the cell is too
// low, down to the text height; a cell they do not fit even so is named.
TEST(TextUpdate, LinesAddedToACell) {
    const struct {
        const char16_t* text;
        double pitch;
        bool crowded;
    } cases[] = {
        {u"一\n二", 4.5, false},
        {u"一\n二\n三", 4.0, false},  // the first baseline 8 above the bottom: 2 gaps of 4
        {u"1\n2\n3\n4", 3.0, true},
    };
    for (const auto& c : cases) {
        TDrawn d;
        Load(d, kTable);
        const TTextUpdate update = PlanTextUpdate(d.jg, d.drawing, d.model, SheetOf(d.model, {{0, 0, c.text}}));
        ASSERT_GE(update.added.size(), 2u);
        EXPECT_DOUBLE_EQ(update.added[0].y - update.added[1].y, c.pitch) << platform::TextToUtf8(c.text);
        EXPECT_EQ(!update.crowded.empty(), c.crowded) << platform::TextToUtf8(c.text);
    }
}

// A cell lower than its one new line (a strip under a heading, filled in the
// sheet) cannot hold it either.
TEST(TextUpdate, ACellLowerThanItsTextIsNamed) {
    TDrawn d;
    Load(d, Join({{H(0, 0, 40), H(2, 0, 40), H(22, 0, 40), V(0, 0, 22), V(40, 0, 22)}, {T(2, 8, 6, "名前")}}));
    ASSERT_EQ(d.model.Rows(), 2);
    const TTextUpdate update = PlanTextUpdate(d.jg, d.drawing, d.model, SheetOf(d.model, {{1, 0, u"注"}}));
    EXPECT_EQ(update.crowded, (std::vector<TCellArea>{{1, 0, 1, 0}}));
    EXPECT_TRUE(PlanTextUpdate(d.jg, d.drawing, d.model, SheetOf(d.model, {{0, 0, u"名"}})).crowded.empty());
}

// An emptied cell loses its texts, copies included; a newly filled cell takes
// the nearest text of its row and sits on its baseline, aligned as its column.
TEST(TextUpdate, EmptiedAndNewlyFilledCells) {
    TDrawn d;
    Load(d, Join({kTable, {T(2, 28, 6, "名前")}}));
    const TTextUpdate update =
        PlanTextUpdate(d.jg, d.drawing, d.model, SheetOf(d.model, {{0, 0, u""}, {1, 0, u"新規"}}));
    EXPECT_EQ(update.removed, (std::vector<std::uint32_t>{0, 3}));
    ASSERT_EQ(update.added.size(), 1u);
    const TNewText& t = update.added[0];
    EXPECT_EQ(t.like, 2u);  // "12.5", on the same row
    EXPECT_DOUBLE_EQ(t.y, 8);
    EXPECT_DOUBLE_EQ(t.x, 2);  // the column's left-aligned text is 2 from the border
}

// A vertical cell gets vertical texts: columns to the left of the first.
TEST(TextUpdate, VerticalCell) {
    TDrawn d;
    Load(d, Join({Grid(1, 1, 20, 40), {Tv(14, 38, 6, "事務")}}));
    const TTextUpdate update = PlanTextUpdate(d.jg, d.drawing, d.model, SheetOf(d.model, {{0, 0, u"一列目\n二列"}}));
    ASSERT_EQ(update.added.size(), 2u);
    EXPECT_DOUBLE_EQ(update.added[0].x, 14);
    EXPECT_DOUBLE_EQ(update.added[0].y, 38);
    EXPECT_DOUBLE_EQ(update.added[0].dy, -9);
    EXPECT_DOUBLE_EQ(update.added[1].x, 14 - 4.5);
    EXPECT_DOUBLE_EQ(update.added[1].dy, -6);
}

TEST(TextUpdate, ASheetEmptyWhereTheDrawingIsFullLooksWrong) {
    TDrawn d;
    Load(d, kTable);
    EXPECT_TRUE(PlanTextUpdate(d.jg, d.drawing, d.model, SheetOf(d.model, {{0, 0, u""}, {0, 1, u""}})).sheetLooksEmpty);
    EXPECT_FALSE(PlanTextUpdate(d.jg, d.drawing, d.model, SheetOf(d.model, {{0, 0, u""}})).sheetLooksEmpty);
}

// Updated as planned, the drawing reads as the sheet, and every line and
// every text of an unchanged cell is written back as it was.
TEST(TextUpdate, TheUpdatedDrawingReadsAsTheSheet) {
    const Lines table = Join({Grid(3, 3, 40, 20), {T(2, 48, 6, "名前"), T(55.5, 48, 9, "見出し"), T(72, 28, 6, "12.5"),
                                                    T(2, 28, 6, "a"), T(2, 23, 6, "b"), T(42, 8, 6, "残す")}});
    TDrawn d;
    Load(d, table);
    const TSheetTexts sheet =
        SheetOf(d.model, {{0, 0, u"名前を変更"}, {0, 2, u"新しい列"}, {1, 0, u"一行目\r\n二行目\n三行目"}, {1, 1, u"7"},
                          {2, 0, u"  字下げ"}});
    const TTextUpdate update = PlanTextUpdate(d.jg, d.drawing, d.model, sheet);
    const std::vector<std::string> answer = Answer(d, update);
    for (const std::string& kept : {H(0, 0, 120), V(120, 0, 60), T(55.5, 48, 9, "見出し"), T(42, 8, 6, "残す")})
        EXPECT_NE(std::find(answer.begin(), answer.end(), kept), answer.end()) << kept;
    TDrawn after;
    Load(after, Join({{"hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"}, DrawingAfter(answer)}));
    ASSERT_EQ(after.model.Rows(), 3);
    ASSERT_EQ(after.model.Columns(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(ComparableText(after.model.Cell(r, c).text), ComparableText(sheet.At(r, c))) << r << " " << c;
}

TEST(TextUpdate, ComparableTexts) {
    const struct {
        const char16_t* text;
        const char16_t* comparable;
    } cases[] = {
        {u"a\r\nb\rc\n", u"a\nb\nc"}, {u"a  \nb\t", u"a\nb"}, {u"  a", u"  a"},
        {u"a\u3000", u"a"},           {u"\n\n", u""},          {u"a\n\nb", u"a\n\nb"},
    };
    for (const auto& c : cases) EXPECT_EQ(ComparableText(c.text), c.comparable) << platform::TextToUtf8(c.text);
}

TEST(TextUpdate, LengthsAsJwCadMakesThem) {
    const struct {
        const char16_t* text;
        double width, spacing, length;
    } cases[] = {
        {u"名前", 3, 0, 6}, {u"AB", 3, 0, 3}, {u"名A", 4, 1, 4 + 2 + 1}, {u"", 3, 1, 0}, {u"\U0002000B", 3, 0, 3},
        {u"ｶﾅ", 3, 0, 3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(JwTextLength(c.text, c.width, c.spacing), c.length) << platform::TextToUtf8(c.text);
}

}  // namespace
