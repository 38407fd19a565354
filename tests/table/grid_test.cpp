// Table recognition: line positions, text placement and progress reports;
// the cells of the recognised table are tested in cells_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/MyFunc.h"
#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "table/cells.h"
#include "table/grid.h"
#include "tests/support/samples.h"
#include "tests/table/table_fixture.h"

namespace {

using namespace table_test;
namespace fs = std::filesystem;

// Keeps every report in the order made: a phase by its name, a count as its
// name and the number.
class TRecorder : public TGridProgress {
public:
    std::vector<std::string> shown;

    void Phase(TGridPhase phase) override {
        static const char* const kNames[] = {"collecting lines", "sorting", "placing texts", "done"};
        shown.push_back(kNames[static_cast<int>(phase)]);
    }
    void Count(TGridCount what, int n) override {
        static const char* const kNames[] = {"horizontal positions", "vertical positions", "texts read",
                                             "texts placed"};
        shown.push_back(std::string(kNames[static_cast<int>(what)]) + " " + std::to_string(n));
    }
};

std::vector<double> UsedLh(const TTableGrid& g) { return {g.lh.begin(), g.lh.begin() + g.lhn}; }
std::vector<double> UsedLv(const TTableGrid& g) { return {g.lv.begin(), g.lv.begin() + g.lvn}; }

// ---------------------------------------------------------------- positions

struct TPositionCase {
    const char* what;
    Lines lines;
    std::vector<double> lh;
    std::vector<double> lv;
};

const TPositionCase kPositionCases[] = {
    {"a rectangle", {u"0 0 100 0", u"100 0 100 50", u"100 50 0 50", u"0 50 0 0"}, {50, 0}, {0, 100}},
    {"0.05 apart: the first read gives the position",
     {u"0 10 100 10", u"0 10.05 100 10.05", u"0 0 100 0"}, {10, 0}, {}},
    {"0.05 apart, the other order", {u"0 10.05 100 10.05", u"0 10 100 10"}, {10.05}, {}},
    {"0.2 apart: a thin row", {u"0 10 100 10", u"0 10.2 100 10.2"}, {10.2, 10}, {}},
    {"a merged line holds no position of its own", {u"0 0 9 0", u"0 0.08 9 0.08", u"0 0.16 9 0.16"}, {0.16, 0}, {}},
    {"the middle one first swallows both", {u"0 0.08 9 0.08", u"0 0 9 0", u"0 0.16 9 0.16"}, {0.08}, {}},
    {"0.1 apart in decimal: 0.3 - 0.2 is just under 0.1", {u"0.2 0 0.2 9", u"0.3 0 0.3 9"}, {}, {0.2}},
    {"0.1 apart in decimal: 1.1 - 1.0 is just over 0.1", {u"1 0 1 9", u"1.1 0 1.1 9"}, {}, {1, 1.1}},
    {"vertical positions ascending", {u"30 0 30 9", u"10 9 10 0", u"20 0 20 9"}, {}, {10, 20, 30}},
    {"horizontal positions descending", {u"0 10 9 10", u"9 30 0 30", u"0 20 9 20"}, {30, 20, 10}, {}},
    {"nearly horizontal and nearly vertical lines count, at their first end",
     {u"0 7 10 7.00000000001", u"5 0 5.00000000001 10"}, {7}, {5}},
    {"no length, or at most 1e-10 either way, or slanted: ignored",
     {u"5 5 5 5", u"3 3 3.00000000005 3.00000000005", u"0 0 0 0.0000000001", u"0 0 0.0000000001 0",
      u"0 0 10 10", u"0 0 10 0.001"},
     {}, {}},
};

TEST(GridPositions, MergedSortedAndFirstInStoreOrderKept) {
    for (const TPositionCase& c : kPositionCases) {
        const TTableGrid g = Recognise(c.lines);
        EXPECT_EQ(UsedLh(g), c.lh) << c.what;
        EXPECT_EQ(UsedLv(g), c.lv) << c.what;
    }
}

// The arrays grow by 100 entries at a time; the slots beyond the count are 0.
TEST(GridPositions, ArraysGrowInBlocksOfHundred) {
    const std::pair<int, size_t> cases[] = {{0, 0}, {1, 100}, {100, 100}, {101, 200}, {250, 300}};
    for (const auto& [count, length] : cases) {
        Lines lines;
        for (int k = 0; k < count; ++k) {
            const Text at = platform::Utf8ToText(std::to_string(k));
            lines.push_back(u"0 " + at + u" 1 " + at);  // horizontal at y = k
            lines.push_back(at + u" 0 " + at + u" 1");  // vertical at x = k
        }
        const TTableGrid g = Recognise(lines);
        EXPECT_EQ(g.lhn, count);
        EXPECT_EQ(g.lvn, count);
        EXPECT_EQ(g.lh.size(), length) << count << " positions";
        EXPECT_EQ(g.lv.size(), length) << count << " positions";
        for (size_t k = count; k < length; ++k) EXPECT_EQ(g.lh[k] + g.lv[k], 0) << "slot " << k;
        if (count) {
            EXPECT_EQ(g.lh.front(), count - 1);
            EXPECT_EQ(g.lv[count - 1], count - 1);
        }
    }
}

// ---------------------------------------------------------------- placing texts

struct TPlaceCase {
    const char* x;
    const char* y;
    int column;  // -1: not placed
    int row;
};

const TPlaceCase kPlaceCases[] = {
    {"5", "15", 0, 0},
    {"15", "5", 1, 1},
    {"10", "10", 1, 0},               // a corner of four cells: the right column, the upper row
    {"10", "15", 1, 0},               // on an inner vertical line: the column right of it
    {"9.99999999995", "15", 1, 0},    // within 1e-10 left of it still
    {"9.9999999998", "15", 0, 0},
    {"9.9999999999", "15", 1, 0},     // exactly 10 - 1e-10: the shifted left border holds
    {"0", "15", 0, 0},                // the left line
    {"-0.00000000005", "15", 0, 0},
    {"-0.0000000001", "15", 0, 0},
    {"-0.0000000002", "15", -1, -1},
    {"-1", "15", -1, -1},
    {"19.9999999998", "15", 1, 0},
    {"19.9999999999", "15", -1, -1},   // exactly 20 - 1e-10: the shifted right border does not
    {"19.99999999995", "15", -1, -1},
    {"20", "15", -1, -1},             // the right line
    {"25", "15", -1, -1},
    {"5", "10", 0, 0},                // on an inner horizontal line: the row above it
    {"5", "9.99999999995", 0, 0},
    {"5", "9.9999999999", 0, 0},      // exactly 10 - 1e-10
    {"5", "9.9999999998", 0, 1},
    {"5", "20", 0, 0},                // the top line
    {"5", "20.00000000005", 0, 0},
    {"5", "20.0000000001", 0, 0},
    {"5", "20.0000000002", -1, -1},
    {"5", "25", -1, -1},
    {"5", "0", 0, 1},                 // the bottom line
    {"5", "-0.00000000005", 0, 1},
    {"5", "-0.0000000001", 0, 1},
    {"5", "-0.0000000002", -1, -1},
    {"5", "-1", -1, -1},
};

TEST(GridTexts, PlacedByStartPoint) {
    for (const TPlaceCase& c : kPlaceCases) {
        const std::string text = std::string("ch ") + c.x + " " + c.y + " 1 0 \"A";
        const TTableGrid g = Recognise(With(kTwoByTwo, {platform::Utf8ToText(text)}));
        const bool placed = c.column >= 0;
        ASSERT_EQ(g.mn, placed ? 1 : 0) << text;
        ASSERT_EQ(g.mm.size(), 1u) << text;
        if (!placed) continue;
        EXPECT_EQ(g.mm[0].x, c.column) << text;
        EXPECT_EQ(g.mm[0].y, c.row) << text;
        EXPECT_EQ(g.mm[0].m, u"A");
        EXPECT_TRUE(g.mm[0].f);
    }
}

// Every line bounds rows or columns across the whole table, however short.
TEST(GridTexts, ShortStrokeMakesBorderAcrossTable) {
    const TTableGrid g = Recognise({u"0 0 100 0", u"100 0 100 50", u"100 50 0 50", u"0 50 0 0",
                                    u"10 20 12 20",  // a short horizontal stroke at the left
                                    u"60 45 60 48",  // a short vertical stroke at the top
                                    u"ch 80 10 1 0 \"a", u"ch 80 30 1 0 \"b", u"ch 30 10 1 0 \"c"});
    EXPECT_EQ(UsedLh(g), (std::vector<double>{50, 20, 0}));
    EXPECT_EQ(UsedLv(g), (std::vector<double>{0, 60, 100}));
    EXPECT_EQ(CellTexts(g), (std::vector<std::vector<std::string>>{{"", "b"}, {"c", "a"}}));
}

// A text of blanks and control characters counts as read but is never
// placed; blanks around other characters stay with the text.
TEST(GridTexts, BlankTextsCountedNotPlaced) {
    const Lines lines = With(kTwoByTwo, {u"ch 5 5 1 0 \"   ", u"ch 5 5 1 0 \"　 　", u"ch 5 5 1 0 \"",
                                         u"ch 5 5 1 0 \" a　b ", u"ch 15 15 1 0 \"\t"});
    TRecorder progress;
    const TTableGrid g = RecogniseGrid(*Read(lines), progress);
    EXPECT_EQ(g.mm.size(), 5u);
    ASSERT_EQ(g.mn, 1);
    EXPECT_EQ(g.mm[0].m, u" a　b ");
    EXPECT_EQ(progress.shown.at(5), "texts read 5");
    EXPECT_EQ(progress.shown.back(), "texts placed 1");
}

TEST(GridTexts, NoTextPlacedWithoutTwoPositionsEachWay) {
    const Lines cases[] = {
        {},
        {u"0 0 20 0", u"0 0 0 20", u"20 0 20 20"},   // one horizontal position
        {u"0 0 20 0", u"0 20 20 20", u"0 0 0 20"},   // one vertical position
        {u"0 0 20 0", u"0 20 20 20", u"0 0 20 20"},  // no vertical one
    };
    for (const Lines& lines : cases) {
        TRecorder progress;
        const TTableGrid g = RecogniseGrid(*Read(With(lines, {u"ch 5 5 1 0 \"A", u"ch 0 0 1 0 \"B"})), progress);
        EXPECT_EQ(g.mn, 0) << g.lhn << " x " << g.lvn;
        EXPECT_EQ(g.mm.size(), 2u);
        EXPECT_EQ(progress.shown.back(), "texts placed 0");
        const auto cells = CellTexts(g);
        EXPECT_EQ(cells.size(), static_cast<size_t>(std::max(g.lhn - 1, 0)));
        for (const auto& row : cells) EXPECT_TRUE(row.empty());
    }
}

// ---------------------------------------------------------------- progress

TEST(GridProgress, PhasesAndCountsInOrder) {
    const Lines lines = With(kTwoByTwo, {u"0 0 0 5", u"ch 5 5 1 0 \"A", u"ch 50 5 1 0 \"B", u"ch 5 15 1 0 \"C"});
    TRecorder progress;
    RecogniseGrid(*Read(lines), progress);
    const std::vector<std::string> expected = {
        "collecting lines",
        "horizontal positions 3",
        "vertical positions 3",
        "sorting",
        "placing texts",
        "texts read 3",
        "done",
        "texts placed 2",
    };
    EXPECT_EQ(progress.shown, expected);
}

TEST(GridProgress, EmptyStoreShowsZeros) {
    TJGdata empty;
    TRecorder progress;
    const TTableGrid g = RecogniseGrid(empty, progress);
    EXPECT_EQ(g.lhn + g.lvn + g.mn, 0);
    EXPECT_TRUE(g.lh.empty() && g.lv.empty() && g.mm.empty());
    EXPECT_EQ(progress.shown.at(1), "horizontal positions 0");
    EXPECT_EQ(progress.shown.at(2), "vertical positions 0");
    EXPECT_EQ(progress.shown.at(5), "texts read 0");
    EXPECT_EQ(progress.shown.at(7), "texts placed 0");
    EXPECT_TRUE(CellTexts(g).empty());
}

// ---------------------------------------------------------------- against a direct reading

// The recognition done the plain way, one comparison at a time: each value
// against every position kept so far, a selection sort, and for each text
// every column and every row tried in turn.
struct TDirectGrid {
    std::vector<double> lh, lv;
    std::vector<std::pair<int, int>> cells;  // column and row of each placed text
};

void AddDirect(std::vector<double>& a, double v) {
    for (double e : a)
        if (std::fabs(e - v) <= 0.1) return;
    a.push_back(v);
}

void SelectionSort(std::vector<double>& a, bool descending) {
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < a.size(); ++j)
            if (descending ? a[j] > a[best] : a[j] < a[best]) best = j;
        if (best != i) std::swap(a[i], a[best]);
    }
}

TDirectGrid RecogniseDirectly(const TJGdata& d) {
    TDirectGrid g;
    for (int i = 0; i < d.EntLineN; ++i) {
        const TJwwEntLine& e = d.EntLine[i];
        const double dx = std::fabs(e.x2 - e.x1), dy = std::fabs(e.y2 - e.y1);
        if (dy < 1e-10 && dx > 1e-10)
            AddDirect(g.lh, e.y1);
        else if (dx < 1e-10 && dy > 1e-10)
            AddDirect(g.lv, e.x1);
    }
    SelectionSort(g.lh, true);
    SelectionSort(g.lv, false);
    const int columns = static_cast<int>(g.lv.size()) - 1, rows = static_cast<int>(g.lh.size()) - 1;
    for (int i = 0; i < d.EntTextN; ++i) {
        const TJwwEntText& t = d.EntText[i];
        if (StripSpaces(t.st).empty()) continue;
        int c = 0, r = 0;
        while (c < columns && !(g.lv[c] - 1e-10 <= t.x1 && t.x1 < g.lv[c + 1] - 1e-10)) ++c;
        while (r < rows && !(g.lh[r + 1] - 1e-10 <= t.y1 && t.y1 <= g.lh[r] + 1e-10)) ++r;
        if (c < columns && r < rows) g.cells.emplace_back(c, r);
    }
    return g;
}

// Random drawings whose coordinates crowd around the 0.1 and 1e-10 limits:
// whole numbers plus fractions near them, lines of every slant and length.
Lines RandomDrawing(std::mt19937& random) {
    static const char* const kFractions[] = {"",    ".05", ".08", ".09", ".1",  ".11", ".15", ".16", ".2",
                                             ".9", ".95", ".00000000005", ".0000000002", ".99999999995"};
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto coordinate = [&] {
        return std::to_string(pick(6)) + kFractions[pick(static_cast<int>(std::size(kFractions)))];
    };
    Lines lines;
    const int lineCount = pick(40);
    for (int k = 0; k < lineCount; ++k) {
        const std::string a = coordinate(), b = coordinate(), c = coordinate();
        const std::string line = pick(5) == 0 ? a + " " + b + " " + c + " " + coordinate()  // any slant
                                 : pick(2)    ? a + " " + b + " " + c + " " + b            // horizontal
                                              : b + " " + a + " " + b + " " + c;           // vertical
        lines.push_back(platform::Utf8ToText(line));
    }
    const int textCount = pick(30);
    for (int k = 0; k < textCount; ++k)
        lines.push_back(platform::Utf8ToText("ch " + coordinate() + " " + coordinate() + " 1 0 \"" +
                                             (pick(8) ? "t" + std::to_string(k) : " ")));
    return lines;
}

TEST(GridReference, SameAsPlainReading) {
    std::mt19937 random(6);
    for (int run = 0; run < 500; ++run) {
        const auto d = Read(RandomDrawing(random));
        TRecorder progress;
        const TTableGrid g = RecogniseGrid(*d, progress);
        const TDirectGrid expected = RecogniseDirectly(*d);
        ASSERT_EQ(UsedLh(g), expected.lh) << "run " << run;
        ASSERT_EQ(UsedLv(g), expected.lv) << "run " << run;
        ASSERT_EQ(g.mn, static_cast<int>(expected.cells.size())) << "run " << run;
        for (int k = 0; k < g.mn; ++k)
            ASSERT_EQ(std::make_pair(g.mm[k].x, g.mm[k].y), expected.cells[k]) << "run " << run << ", text " << k;
    }
}

// ---------------------------------------------------------------- the drawn-table sample

// The finish schedule: 40 lines, 186 texts, all inside the grid. Its
// distinct positions, counted from the file by hand: 23 horizontal (the title
// box above the table adds two), 12 vertical (five lines repeat a position;
// 4748.7 and 4752.9 are two positions, a column 4.2 wide).
TEST(GridSample, FinishSchedule) {
    SKIP_WITHOUT_SAMPLES(test_support::kFinishSchedule);
    const fs::path file = test_support::SamplePath(test_support::kFinishSchedule);
    TJGdata jg;
    ASSERT_TRUE(jg.OpenTempFile(file.u16string()));
    TRecorder progress;
    const TTableGrid g = RecogniseGrid(jg, progress);

    EXPECT_EQ(UsedLh(g), (std::vector<double>{26948.3, 26137.7, 25904.8, 25147.1, 24380.8, 23623.1, 22865.3, 22105.4,
                                              21347.6, 20968.7, 20589.9, 19832.1, 19074.3, 18316.6, 17558.8, 16801.0,
                                              16043.3, 15285.5, 14906.6, 14529.9, 13772.1, 13014.3, 12360.3}));
    EXPECT_EQ(UsedLv(g), (std::vector<double>{1249.8, 2035.1, 2600.3, 4748.7, 4752.9, 12497.8, 16113.1, 25487.8,
                                              30881.1, 32500.3, 34227.5, 40042.0}));
    EXPECT_EQ(jg.EntTextN, 186);
    EXPECT_EQ(g.mn, 186);
    EXPECT_EQ(progress.shown.at(1), "horizontal positions 23");
    EXPECT_EQ(progress.shown.at(2), "vertical positions 12");

    // The texts each grid cell holds, joined in store order.
    const auto cells = CellTexts(g);
    ASSERT_EQ(cells.size(), 22u);
    ASSERT_EQ(cells[0].size(), 11u);
    struct TCell {
        int row, column;
        std::string m;
        bool right;
    };
    const TCell expected[] = {
        {0, 0, "内部仕上概要表", false},                   // the title box
        {4, 0, "事務所", false},                           // written one character per text
        {12, 0, "住", false},                              // a line across splits 住宅
        {13, 0, "宅", false},
        {3, 4, "ｺﾝｸﾘｰﾄ下地長尺塩ﾋﾞｼｰﾄt-2.0貼", false},     // two lines of a floor finish
        {3, 8, "2,700", true},
        {8, 8, "2,500 (収納A)", false},
        {9, 8, "2,300(収納B)", false},
        {1, 3, "", false},
    };
    for (const TCell& c : expected) {
        const std::string& text = cells.at(c.row).at(c.column);
        EXPECT_EQ(text, c.m) << "row " << c.row << ", column " << c.column;
        EXPECT_EQ(!text.empty() && IsNumericText(platform::Utf8ToText(text)), c.right)
            << "row " << c.row << ", column " << c.column;
    }
}

}  // namespace
