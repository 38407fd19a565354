// Workbooks written from tables built by hand and from the drawn tables of the
// fixtures, read back by openpyxl (Debian's python3-openpyxl, under Debian's
// own interpreter): texts as strings in text format, every border line,
// alignment, wrapping, merges, sizes in the drawing's proportions, font
// sizes, diagonals, stacked characters, printing, the start cell and the
// sheet's name, and formats shared between cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/xlsx/table_builder.h"
#include "xlsx/workbook.h"

namespace {

using namespace xlsx_test;
using Lines = std::vector<std::string>;

void ExpectAmong(const Lines& lines, const Lines& expected) {
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
            << line << "\n  is not among\n" << testing::PrintToString(lines);
}

constexpr TBorder kNone{};
constexpr TBorder kThin{TLineStyle::Continuous, TBorderWeight::Thin};
constexpr TBorder kThick{TLineStyle::Continuous, TBorderWeight::Thick};

class WorkbookRead : public FolderTest {
protected:
    // The lines tests/xlsx/check_workbook.py prints for the workbook written
    // from the table.
    Lines Written(const TTableModel& model, const TWorkbookOptions& options = {}) {
        const Text file = Path(u"表.xlsx");
        const std::optional<Text> reason = SaveWorkbook(model, file, options);
        EXPECT_EQ(reason, std::nullopt) << Utf8(reason.value_or(u""));
        const std::string command = "/usr/bin/python3 '" VEMO_SOURCE_DIR "/tests/xlsx/check_workbook.py' '" +
                                    Utf8(file) + "' 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        Lines lines;
        std::string line;
        for (int c; pipe && (c = std::fgetc(pipe.get())) != EOF;) {
            if (c != '\n') {
                line += static_cast<char>(c);
                continue;
            }
            lines.push_back(line);
            line.clear();
        }
        EXPECT_EQ(pclose(pipe.release()), 0) << testing::PrintToString(lines);
        return lines;
    }
};

TEST_F(WorkbookRead, TextsStayStringsInTextFormatAligned) {
    TTableModel model = EmptyTable(2, 4);
    SetText(model, 0, 0, u"007");
    SetText(model, 0, 1, u"1,234", THorizontalAlign::Right);
    SetText(model, 0, 2, u"上段\n下段", THorizontalAlign::Center);
    SetText(model, 1, 0, u"=1+2");
    SetText(model, 1, 1, u"12.5", THorizontalAlign::Right);
    SetText(model, 1, 2, u"1e3");
    EXPECT_EQ(Written(model), (Lines{
                                  "sheet 表",
                                  "cell A1 \"007\" @ left center - top=- bottom=- left=- right=-",
                                  "cell B1 \"1,234\" @ right center - top=- bottom=- left=- right=-",
                                  "cell C1 \"上段\\n下段\" @ center center wrap top=- bottom=- left=- right=-",
                                  "cell A2 \"=1+2\" @ left center - top=- bottom=- left=- right=-",
                                  "cell B2 \"12.5\" @ right center - top=- bottom=- left=- right=-",
                                  "cell C2 \"1e3\" @ left center - top=- bottom=- left=- right=-",
                                  "width A 44",
                                  "width B 52",
                                  "width C 44",
                                  "width D 1",
                                  "height 1 30",
                                  "print $A$1:$D$2 landscape fit=1x0 centred",
                                  "formats 4",
                              }));
}

// Whatever a text holds, a reader gets it back as it was: what XML cannot hold
// and what looks like an escape are escaped, a NUL does not end the text, and
// the rows after such a text are all there.
TEST_F(WorkbookRead, EveryTextReadsBackAsItWas) {
    const struct {
        Text text;
        const char* read;  // as check_workbook.py prints it
    } cases[] = {
        {u"a\uFFFEb\uFFFF", "\"a\uFFFEb\uFFFF\""},
        {Text(u"ab\0cd", 5), R"("ab\u0000cd")"},
        {u"_x0041_ _x005F_", R"("_x0041_ _x005F_")"},
        {u"x\x01\x1Fy\tz", R"("x\u0001\u001fy\tz")"},
        {u"\xD800 \xDC00", R"("\ud800 \udc00")"},
        {u"室\U0001F600", "\"室\U0001F600\""},
        {u"last", R"("last")"},
    };
    TTableModel model = EmptyTable(static_cast<int>(std::size(cases)), 1);
    Lines expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SetText(model, static_cast<int>(i), 0, cases[i].text);
        expected.push_back("cell A" + std::to_string(i + 1) + " " + cases[i].read +
                           " @ left center - top=- bottom=- left=- right=-");
    }
    ExpectAmong(Written(model), expected);
}

TEST_F(WorkbookRead, EveryBorderStyleInEveryWeight) {
    const struct {
        TLineStyle style;
        const char* lines[3];  // thin, medium, thick
    } cases[] = {
        {TLineStyle::None, {"-", "-", "-"}},
        {TLineStyle::Continuous, {"thin", "medium", "thick"}},
        {TLineStyle::Dash, {"dashed", "mediumDashed", "mediumDashed"}},
        {TLineStyle::Dot, {"dotted", "dotted", "dotted"}},
        {TLineStyle::DashDot, {"dashDot", "mediumDashDot", "mediumDashDot"}},
        {TLineStyle::DashDotDot, {"dashDotDot", "mediumDashDotDot", "mediumDashDotDot"}},
    };
    const TBorderWeight weights[] = {TBorderWeight::Thin, TBorderWeight::Medium, TBorderWeight::Thick};
    // Each box in a cell of its own, an empty row and column between boxes:
    // its top and left edges show on its cell, its bottom and right ones on
    // the cells below it and to its right.
    TTableModel model = EmptyTable(2 * std::size(cases), 2 * std::size(weights));
    Lines expected;
    const auto name = [](int row, int column) {
        return std::string(1, static_cast<char>('A' + column)) + std::to_string(row + 1);
    };
    for (std::size_t s = 0; s < std::size(cases); ++s)
        for (std::size_t w = 0; w < std::size(weights); ++w) {
            const int row = 2 * static_cast<int>(s);
            const int column = 2 * static_cast<int>(w);
            DrawBox(model, row, column, {cases[s].style, weights[w]});
            const std::string line = cases[s].lines[w];
            if (cases[s].style == TLineStyle::None) continue;  // an empty cell without edges has no record
            expected.push_back("cell " + name(row, column) + " blank @ - center - top=" + line + " bottom=- left=" +
                               line + " right=-");
            expected.push_back("cell " + name(row + 1, column) + " blank @ - center - top=" + line +
                               " bottom=- left=- right=-");
            expected.push_back("cell " + name(row, column + 1) + " blank @ - center - top=- bottom=- left=" + line +
                               " right=-");
        }
    const Lines lines = Written(model);
    ExpectAmong(lines, expected);
    for (const std::string& line : lines) EXPECT_NE(line.substr(0, 8), "cell A1 ") << line;
}

TEST_F(WorkbookRead, EachEdgeOfACellHasItsOwnLine) {
    TTableModel model = EmptyTable(1, 1);
    SetEdges(model, 0, 0, kThin, kThick, {TLineStyle::Dash, TBorderWeight::Medium}, kNone);
    ExpectAmong(Written(model), {"cell A1 blank @ - center - top=thin bottom=thick left=mediumDashed right=-"});
}

// A heading merged across two columns and a text merged down three rows; the
// merged areas' outer edges are drawn on the cells of the area (an edge
// between two of them on both), the edges inside show none. The wide heading
// widens neither column, the tall text heightens no row.
TTableModel MergedTable() {
    TTableModel model = EmptyTable(3, 3);
    SetText(model, 0, 0, u"とても長い見出しの文字列", THorizontalAlign::Center);
    model.Merge({0, 0, 0, 1});
    SetEdges(model, 0, 0, kThin, kThin, kThick, kNone);
    SetEdges(model, 0, 1, kThin, kThin, kNone, kThick);
    SetText(model, 0, 2, u"縦\n結\n合");
    model.Merge({0, 2, 2, 2});
    SetText(model, 1, 0, u"ab");
    SetText(model, 1, 1, u"abcd", THorizontalAlign::Right);
    SetText(model, 2, 0, u"一\n二");
    return model;
}

TEST_F(WorkbookRead, MergedCellsWithTheirCellsEdges) {
    ExpectAmong(Written(MergedTable()), {
                    "cell A1 \"とても長い見出しの文字列\" @ center center - top=thin bottom=thin left=thick right=-",
                    "cell B1 blank @ - center - top=thin bottom=thin left=- right=thick",
                    "cell C1 \"縦\\n結\\n合\" @ left center wrap top=- bottom=- left=thick right=-",
                    "merge A1:B1",
                    "merge C1:C3",
                    "width A 30",
                    "width B 44",
                    "width C 30",
                    "height 3 30",
                });
}

// Rows and columns as drawn, at 11 points for the typical character (2.5 mm:
// 4.4 points a millimetre), in whole pixels rounded up: never smaller than
// their lines need, never larger than a sheet takes (409 points, 1790 pixels).
// A cell whose characters are larger has a font size of its own. The columns
// and rows before the start cell are left as they are.
TEST_F(WorkbookRead, SizesInTheDrawingsProportions) {
    TTableModel model = EmptyTable(3, 3);
    model.textHeight = 2.5;
    model.rowHeights = {10, 3, 120};    // 44 points; 13.2; 528
    model.columnWidths = {20, 5, 500};  // 88 points; 22; 2200
    SetText(model, 0, 0, u"室名");
    SetText(model, 1, 1, u"長い文字列\n二行目");  // 55 points wide and 11 of room; two lines of 15
    SetText(model, 2, 0, u"題");
    for (TModelCell& cell : model.cells) cell.textHeight = cell.text.empty() ? 0 : 2.5;
    model.Cell(2, 0).textHeight = 5.2;  // 22.88 points: 23 in the workbook's half points
    const Lines lines = Written(model, {u"表", {5, 3}});
    ExpectAmong(lines, {"width C 118", "width D 88", "width E 1790", "height 5 44.25", "height 6 30", "height 7 409",
                        "cell C7 \"題\" @ left center - top=- bottom=- left=- right=- size=23",
                        "cell C5 \"室名\" @ left center - top=- bottom=- left=- right=-"});
    for (const std::string& line : lines) {
        EXPECT_NE(line.substr(0, 7), "width A") << line;
        EXPECT_NE(line.substr(0, 7), "width B") << line;
        EXPECT_EQ(line.find("height 1 "), std::string::npos) << line;
    }
}

// Diagonals with their lines (a merged cell's on every one of its cells, both
// of a cell in the heavier line), stacked characters and double lines.
TEST_F(WorkbookRead, DiagonalsStackedCharactersAndDoubleLines) {
    TTableModel model = EmptyTable(3, 3);
    model.Merge({0, 0, 1, 1});
    const TBorder thickDashes{TLineStyle::Dash, TBorderWeight::Thick};
    const TBorder doubled{TLineStyle::Double, TBorderWeight::Thin};
    model.diagonals = {{0, 0, TDiagonalDirection::Down, kThin},
                       {2, 2, TDiagonalDirection::Down, kThin},
                       {2, 2, TDiagonalDirection::Up, thickDashes}};
    SetText(model, 0, 2, u"縦書", THorizontalAlign::Center);
    model.Cell(0, 2).vertical = true;
    model.HorizontalBorder(2, 0) = doubled;
    model.HorizontalBorder(3, 1) = doubled;
    ExpectAmong(Written(model), {
                                    "cell A1 blank @ - center - top=- bottom=- left=- right=- down=thin",
                                    "cell B1 blank @ - center - top=- bottom=- left=- right=- down=thin",
                                    "cell A2 blank @ - center - top=- bottom=double left=- right=- down=thin",
                                    "cell B2 blank @ - center - top=- bottom=- left=- right=- down=thin",
                                    "cell C1 \"縦書\" @ center center - top=- bottom=- left=- right=- stacked",
                                    "cell C3 blank @ - center - top=- bottom=- left=- right=- down=mediumDashed "
                                    "up=mediumDashed",
                                    "cell B3 blank @ - center - top=- bottom=double left=- right=-",
                                });
}

// The print area is the table's block from its start cell, one page wide and
// as many tall as it takes, centred across the page; landscape when the
// block is wider than tall.
TEST_F(WorkbookRead, PrintedOnePageWideTurnedToTheTablesShape) {
    const struct {
        std::vector<double> rowHeights, columnWidths;
        const char* print;
    } cases[] = {
        {{10, 10}, {30, 30}, "print $B$3:$C$4 landscape fit=1x0 centred"},
        {{30, 30}, {10, 10}, "print $B$3:$C$4 portrait fit=1x0 centred"},
    };
    for (const auto& c : cases) {
        TTableModel model = EmptyTable(2, 2);
        model.rowHeights = c.rowHeights;
        model.columnWidths = c.columnWidths;
        ExpectAmong(Written(model, {u"表", {3, 2}}), {c.print});
    }
}

// The drawn tables as drawn: vertical labels and struck-out cells, a double
// line above the totals, a title in larger characters over two tables with
// their captions in rows of their own.
TEST_F(WorkbookRead, DrawnTablesKeepWhatTheDrawingShows) {
    const struct {
        const char* file;
        Lines shown;
    } cases[] = {
        {test_support::kFinishScheduleDrawn,
         {"cell A2 \"１階\" @ center center - top=thin bottom=- left=thin right=thin stacked",
          "cell C3 blank @ - center - top=thin bottom=- left=thin right=- down=thin",
          "cell D6 blank @ - center - top=thin bottom=- left=thin right=- down=thin up=thin", "merge A2:A4",
          "print $A$1:$E$7 landscape fit=1x0 centred"}},
        {test_support::kAreaTable,
         {"cell A6 \"合計\" @ center center - top=double bottom=thick left=thick right=-",
          "cell B6 \"61.65\" @ right center - top=double bottom=thick left=thin right=thick"}},
        {test_support::kTwoTables,
         {"cell B1 \"設備機器一覧\" @ left center - top=- bottom=- left=- right=- size=18.5",
          "cell A3 \"換気扇\" @ left center - top=- bottom=- left=- right=-",
          "cell D3 \"照明器具\" @ left center - top=- bottom=- left=- right=-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ExpectAmong(Written(DrawnTableModel(c.file)), c.shown);
    }
}

TEST_F(WorkbookRead, FromTheStartCellInTheNamedSheet) {
    const Lines lines = Written(MergedTable(), {u"仕上表", {5, 3}});  // C5
    EXPECT_EQ(lines.front(), "sheet 仕上表");
    ExpectAmong(lines, {
                           "cell C5 \"とても長い見出しの文字列\" @ center center - top=thin bottom=thin left=thick right=-",
                           "cell D6 \"abcd\" @ right center - top=- bottom=- left=- right=-",
                           "merge C5:D5",
                           "merge E5:E7",
                           "width C 30",
                           "height 7 30",
                           "print $C$5:$E$7 landscape fit=1x0 centred",
                       });
    for (const std::string& line : lines) EXPECT_EQ(line.find(" A1 "), std::string::npos) << line;
}

// A large table whose cells look alike in a few ways needs a few formats.
TEST_F(WorkbookRead, CellsThatLookAlikeShareAFormat) {
    TTableModel model = EmptyTable(40, 30);
    for (int row = 0; row < model.Rows(); ++row)
        for (int column = 0; column < model.Columns(); ++column) {
            DrawBox(model, row, column, kThin);
            SetText(model, row, column, row % 2 ? u"x" : u"1", row % 2 ? THorizontalAlign::Left : THorizontalAlign::Right);
        }
    const Lines lines = Written(model);
    // The default one, the two looks inside the table, and those that hold the
    // table's bottom and right edges: the last row's, the last column's two and
    // the bottom-right cell's.
    EXPECT_EQ(lines.back(), "formats 7");
}

}  // namespace
