// A table model drawn as lines and texts, written as Jw_cad's commands and
// read back: the same table.
#include "table/draw_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "table/model.h"
#include "tests/jww/private_access.h"
#include "tests/support/hand_table.h"
#include "tests/support/same_table.h"

namespace {

using test_support::EmptyTable;
using test_support::SetText;

const TBorder kThin{TLineStyle::Continuous, TBorderWeight::Thin};
const TBorder kThick{TLineStyle::Continuous, TBorderWeight::Thick};
const TBorder kMediumDash{TLineStyle::Dash, TBorderWeight::Medium};
const TBorder kDot{TLineStyle::Dot, TBorderWeight::Thin};
const TBorder kDashDot{TLineStyle::DashDot, TBorderWeight::Thin};
const TBorder kDashDotDot{TLineStyle::DashDotDot, TBorderWeight::Thin};
const TBorder kDouble{TLineStyle::Double, TBorderWeight::Thin};

// A schedule with every kind of border, a header merged across, a diagonal,
// a vertical label, texts in each alignment, two lines in a cell and a title
// in larger characters.
TTableModel Schedule() {
    TTableModel m = EmptyTable(4, 4);
    m.rowHeights = {10, 8, 8, 12};
    m.columnWidths = {12, 30, 24, 20};
    m.textHeight = 3;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) test_support::DrawBox(m, r, c, kThin);
    for (int c = 0; c < 4; ++c) {
        m.HorizontalBorder(0, c) = kThick;
        m.HorizontalBorder(4, c) = kThick;
        m.HorizontalBorder(3, c) = kDouble;
    }
    for (int r = 0; r < 4; ++r) {
        m.VerticalBorder(r, 0) = kThick;
        m.VerticalBorder(r, 4) = kThick;
    }
    m.VerticalBorder(1, 2) = kMediumDash;
    m.VerticalBorder(2, 2) = kDot;
    m.HorizontalBorder(2, 2) = kDashDot;
    m.HorizontalBorder(2, 3) = kDashDotDot;
    m.Merge({0, 1, 0, 3});
    m.Merge({1, 0, 3, 0});
    const auto text = [&](int r, int c, const Text& s, THorizontalAlign align, double height = 3) {
        SetText(m, r, c, s, align);
        m.Cell(r, c).textHeight = height;
    };
    text(0, 1, u"仕上表", THorizontalAlign::Center, 5);
    text(1, 0, u"一階", THorizontalAlign::Center);
    m.Cell(1, 0).vertical = true;
    text(1, 1, u"玄関", THorizontalAlign::Left);
    text(1, 2, u"タイル", THorizontalAlign::Right);
    text(1, 3, u"2,400", THorizontalAlign::Right);
    text(2, 1, u"居間", THorizontalAlign::Left);
    text(2, 2, u"フローリング\n無垢材", THorizontalAlign::Left);
    text(3, 1, u"合計", THorizontalAlign::Center);
    m.diagonals.push_back({2, 3, TDiagonalDirection::Down, kThin});
    return m;
}

// Drawn at 1:50 from (1000, 5000) and read back as Jw_cad would read it.
TTableModel DrawnAndReadBack(const TTableModel& model) {
    const std::vector<Text> header = {u"hs 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50",
                                      u"hcw 3 3 3 3 3 3 3 3 3 3", u"hch 3 3 3 3 3 3 3 3 3 3",
                                      u"hcd 0 0 0 0 0 0 0 0 0 0", u"lg0", u"ly0", u"lc2", u"lt1", u"cn3"};
    TJGdata written;
    for (const Text& line : header) TJGdataInspector::Parse(written, {line});
    written.S_Init();
    EmitDrawnTable(written, DrawTable(model, {1000, 5000, 50, 3, 3, 0}));
    TJGdata read;
    for (const Text& line : header) TJGdataInspector::Parse(read, {line});
    for (int i = 0; i < written.t_MemN; ++i) TJGdataInspector::Parse(read, {written.t_Mem[i]});
    return BuildTableModel(read);
}

TEST(DrawTable, ReadBackItIsTheSameTable) {
    const TTableModel drawn = Schedule();
    const TTableModel read = DrawnAndReadBack(drawn);
    test_support::ExpectSameTable(read, drawn);
    if (HasFatalFailure()) return;
    for (int r = 0; r < drawn.Rows(); ++r)
        for (int c = 0; c < drawn.Columns(); ++c) {
            SCOPED_TRACE(std::to_string(r) + ", " + std::to_string(c));
            EXPECT_EQ(read.Cell(r, c).align, drawn.Cell(r, c).align);
            EXPECT_NEAR(read.Cell(r, c).textHeight, drawn.Cell(r, c).textHeight, 1e-9);
        }
    for (int r = 0; r < drawn.Rows(); ++r) EXPECT_NEAR(read.rowHeights[r], drawn.rowHeights[r], 1e-9) << r;
    for (int c = 0; c < drawn.Columns(); ++c) EXPECT_NEAR(read.columnWidths[c], drawn.columnWidths[c], 1e-9) << c;
}

// One line per run of edges of one border, none inside merged cells.
TEST(DrawTable, OneLineForEachRunOfEdges) {
    TTableModel m = EmptyTable(2, 3);
    m.rowHeights = {8, 8};
    m.columnWidths = {10, 10, 10};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) test_support::DrawBox(m, r, c, kThin);
    m.Merge({0, 1, 1, 1});
    const TDrawnTable drawn = DrawTable(m, {0, 16, 1, 3, 3, 0});
    // Rows: the top, the middle in two pieces, the bottom; columns: four whole.
    EXPECT_EQ(drawn.lines.size(), 3u + 1 + 4);
    const TDrawnLine& middleLeft = drawn.lines[1];
    EXPECT_EQ(middleLeft.x1, 0);
    EXPECT_EQ(middleLeft.x2, 10);
    EXPECT_EQ(middleLeft.y1, 8);
}

}  // namespace
