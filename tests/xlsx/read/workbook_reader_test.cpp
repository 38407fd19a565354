// Workbook files read back: workbooks made by openpyxl (numbers in their
// formats, dates, borders of every style, diagonals, rotations, font sizes,
// merges, widths and heights), the same saved again by LibreOffice, parts
// written by hand (rich text, phonetic readings, escapes, inline strings,
// formula results, cells without numbers, the 1904 dates), workbooks of our
// own writer, and broken files. tests/xlsx/read/make_workbooks.py makes the
// workbooks before the tests run (a CTest fixture).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/filebytes.h"
#include "tests/support/same_table.h"
#include "tests/xlsx/table_builder.h"
#include "table/sheet_sizes.h"
#include "xlsx/read/sheet_model.h"
#include "xlsx/read/workbook_reader.h"
#include "xlsx/workbook.h"

namespace {

using namespace xlsx_test;

constexpr TBorder kThin{TLineStyle::Continuous, TBorderWeight::Thin};

Text Made(std::u16string_view name) { return platform::Utf8ToText(VEMO_READ_WORKBOOKS_DIR "/") + Text(name); }

TSheetRange Read(const Text& fileName, const TSheetReadOptions& options = {}) {
    TSheetRange range;
    const std::optional<Text> reason = ReadWorkbookRange(fileName, options, range);
    EXPECT_EQ(reason, std::nullopt) << Utf8(fileName) << ": " << Utf8(reason.value_or(u""));
    return range;
}

const TRangeCell& At(const TSheetRange& range, std::u16string_view name) {
    const TSheetPosition position = ParseCellName(name).value();
    return range.Cell(position.row - range.origin.row, position.column - range.origin.column);
}

TEST(WorkbookReading, NumbersShowInTheirFormats) {
    const struct {
        const char16_t* cell;
        const char16_t* shown;
        TCellKind kind;
    } cases[] = {
        {u"A1", u"1,234.57", TCellKind::Number},   {u"A2", u"13%", TCellKind::Number},
        {u"A3", u"12.35%", TCellKind::Number},     {u"A4", u"-1,235", TCellKind::Number},
        {u"A5", u"3.14", TCellKind::Number},       {u"A6", u"3", TCellKind::Number},
        {u"A7", u"0.333333333", TCellKind::Number}, {u"A8", u"1.23457E+11", TCellKind::Number},
        {u"A9", u"2024/3/5", TCellKind::Date},     {u"A10", u"2023/3/15", TCellKind::Date},
        {u"A11", u"¥1,235", TCellKind::Number},    {u"A12", u"0.5", TCellKind::Number},
        {u"A13", u"文字", TCellKind::Text},        {u"A14", u"TRUE", TCellKind::Boolean},
        {u"A15", u"1900/2/29", TCellKind::Date},
    };
    for (const char16_t* file : {u"formats.xlsx", u"resaved.xlsx"}) {
        const TSheetRange range = Read(Made(file));  // the first sheet, its used range
        ASSERT_EQ(range.rows, 15) << Utf8(file);
        ASSERT_EQ(range.columns, 1) << Utf8(file);
        for (const auto& c : cases) {
            EXPECT_EQ(At(range, c.cell).shown, c.shown) << Utf8(file) << " " << Utf8(c.cell);
            EXPECT_EQ(At(range, c.cell).kind, c.kind) << Utf8(file) << " " << Utf8(c.cell);
        }
    }
    const TSheetRange range = Read(Made(u"formats.xlsx"));
    EXPECT_EQ(At(range, u"A1").value, u"1234.5678");  // as the file writes it
    EXPECT_EQ(At(range, u"A9").value, u"45356");
}

TEST(WorkbookReading, BordersRotationsFontsMergesAndSizesOfANamedSheet) {
    const TSheetRange range = Read(Made(u"formats.xlsx"), {u"罫線", {}});
    EXPECT_EQ(range.origin, (TSheetPosition{1, 1}));  // B2
    ASSERT_EQ(range.rows, 6);                         // to row 7
    ASSERT_EQ(range.columns, 13);                     // to column N
    const TBorder expected[] = {
        kThin,
        kThin,  // hair
        {TLineStyle::Continuous, TBorderWeight::Medium},
        {TLineStyle::Continuous, TBorderWeight::Thick},
        {TLineStyle::Dash, TBorderWeight::Thin},
        {TLineStyle::Dash, TBorderWeight::Medium},
        {TLineStyle::Dot, TBorderWeight::Thin},
        {TLineStyle::DashDot, TBorderWeight::Thin},
        {TLineStyle::DashDot, TBorderWeight::Medium},
        {TLineStyle::DashDot, TBorderWeight::Medium},  // slanted
        {TLineStyle::DashDotDot, TBorderWeight::Thin},
        {TLineStyle::DashDotDot, TBorderWeight::Medium},
        {TLineStyle::Double, TBorderWeight::Thin},
    };
    for (int column = 0; column < 13; ++column)
        EXPECT_EQ(range.Cell(0, column).look.borders, (TCellBorders{expected[column], expected[column], expected[column],
                                                                    expected[column], {}, {}}))
            << column;
    EXPECT_EQ(At(range, u"B4").look.borders, (TCellBorders{{}, {}, {}, {}, kThin, kThin}));
    EXPECT_EQ(At(range, u"C4").look.borders.diagonalDown, (TBorder{TLineStyle::Continuous, TBorderWeight::Medium}));
    EXPECT_FALSE(At(range, u"C4").look.borders.diagonalUp.Shown());
    EXPECT_TRUE(At(range, u"D4").look.verticalText);
    EXPECT_EQ(At(range, u"E4").look.rotation, 90);
    EXPECT_EQ(At(range, u"F4").look.rotation, 270);
    EXPECT_EQ(At(range, u"G4").look.fontSize, 16);
    EXPECT_EQ(At(range, u"H4").look.fontSize, 11);
    EXPECT_EQ(At(range, u"H4").look.align, THorizontalAlign::Left);
    EXPECT_EQ(At(range, u"I4").look.align, THorizontalAlign::Center);
    EXPECT_EQ(At(range, u"J4").look.align, THorizontalAlign::Right);
    EXPECT_EQ(At(range, u"B6").value, u"結合");
    EXPECT_EQ(range.merges, (std::vector<TCellArea>{{4, 0, 5, 2}}));
    EXPECT_EQ(range.bodyFontSize, 11);
    EXPECT_EQ(range.widthUnit, TWidthUnit::Characters);
    ASSERT_EQ(range.columnWidths.size(), 13u);
    EXPECT_EQ(range.columnWidths[0], 20);
    ASSERT_EQ(range.rowHeights.size(), 6u);
    EXPECT_EQ(range.rowHeights[2], 30);
    EXPECT_EQ(range.rowHeights[0], 15);
}

// LibreOffice writes its own styles, column spans and numbers, the same sheet.
// It gives turned and stacked texts of the general alignment an alignment of
// their own, which is left out of the comparison.
TRangeCellLook WithoutTurnedAlignment(TRangeCellLook look) {
    if (look.verticalText || look.rotation != 0) look.align = THorizontalAlign::None;
    return look;
}

TEST(WorkbookReading, SavedAgainByLibreOfficeReadsTheSame) {
    for (const char16_t* sheet : {u"一覧", u"罫線"}) {
        const TSheetRange original = Read(Made(u"formats.xlsx"), {sheet, {}});
        const TSheetRange resaved = Read(Made(u"resaved.xlsx"), {sheet, {}});
        ASSERT_EQ(resaved.origin, original.origin) << Utf8(sheet);
        ASSERT_EQ(resaved.rows, original.rows) << Utf8(sheet);
        ASSERT_EQ(resaved.columns, original.columns) << Utf8(sheet);
        for (std::size_t i = 0; i < original.cells.size(); ++i) {
            EXPECT_EQ(resaved.cells[i].shown, original.cells[i].shown) << Utf8(sheet) << " " << i;
            EXPECT_EQ(resaved.cells[i].kind, original.cells[i].kind) << Utf8(sheet) << " " << i;
            EXPECT_EQ(WithoutTurnedAlignment(resaved.cells[i].look), WithoutTurnedAlignment(original.cells[i].look))
                << Utf8(sheet) << " " << i;
        }
        EXPECT_EQ(resaved.merges, original.merges);
        EXPECT_EQ(resaved.bodyFontSize, original.bodyFontSize);
        for (std::size_t i = 0; i < original.columnWidths.size(); ++i)
            EXPECT_NEAR(resaved.columnWidths[i], original.columnWidths[i], 0.5) << Utf8(sheet) << " " << i;
        for (std::size_t i = 0; i < original.rowHeights.size(); ++i)
            EXPECT_NEAR(resaved.rowHeights[i], original.rowHeights[i], 0.5) << Utf8(sheet) << " " << i;
    }
}

TEST(WorkbookReading, PartsWrittenByHand) {
    const TSheetRange range = Read(Made(u"by_hand.xlsx"));
    EXPECT_EQ(range.origin, (TSheetPosition{0, 0}));
    ASSERT_EQ(range.rows, 9);     // E9 has a style of its own; F9 has none
    ASSERT_EQ(range.columns, 5);
    const struct {
        const char16_t* cell;
        const char16_t* value;
        const char16_t* shown;
        TCellKind kind;
    } cases[] = {
        {u"A1", u"平文", u"平文", TCellKind::Text},
        {u"B1", u"太字 と", u"太字 と", TCellKind::Text},  // runs joined, the reading left out
        {u"C1", u"漢字", u"漢字", TCellKind::Text},
        {u"D1", u"a\r\nb _x000D_ _x41_", u"a\r\nb _x000D_ _x41_", TCellKind::Text},
        {u"E1", u"", u"", TCellKind::Empty},  // a shared string that is not there
        {u"A2", u"1", u"1", TCellKind::Number},   // a row and cells without numbers
        {u"B2", u"2.50", u"2.5", TCellKind::Number},
        {u"D2", u"4", u"4", TCellKind::Number},
        {u"E2", u"5", u"5", TCellKind::Number},
        {u"A4", u"行内", u"行内", TCellKind::Text},
        {u"B4", u"式果", u"式果", TCellKind::Text},
        {u"C4", u"#DIV/0!", u"#DIV/0!", TCellKind::Error},
        {u"D4", u"FALSE", u"FALSE", TCellKind::Boolean},
        {u"E4", u"2024-03-05T10:00:00", u"2024/3/5", TCellKind::Date},
        {u"A5", u"0", u"1904/1/1", TCellKind::Date},
        {u"B5", u"-1234.56", u"-1,234.6", TCellKind::Number},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(At(range, c.cell).value, c.value) << Utf8(c.cell);
        EXPECT_EQ(At(range, c.cell).shown, c.shown) << Utf8(c.cell);
        EXPECT_EQ(At(range, c.cell).kind, c.kind) << Utf8(c.cell);
    }
    EXPECT_EQ(range.bodyFontSize, 10);  // the first font; a differential format's is none of the cells'
    EXPECT_EQ(At(range, u"B5").look.fontSize, 9);
    EXPECT_EQ(At(range, u"A1").look.fontSize, 10);
    EXPECT_EQ(range.columnWidths, (std::vector<double>{10.7109375, 4.5, 4.5, 10.7109375, 10.7109375}));
    EXPECT_EQ(range.rowHeights, (std::vector<double>{13.5, 20, 13.5, 13.5, 13.5, 13.5, 13.5, 13.5, 13.5}));
}

TEST(WorkbookReading, TheAreaAskedForWithMergesCutToIt) {
    const TSheetRange range = Read(Made(u"formats.xlsx"), {u"罫線", ParseAreaName(u"C6:E8")});
    EXPECT_EQ(range.origin, (TSheetPosition{5, 2}));
    ASSERT_EQ(range.rows, 3);
    ASSERT_EQ(range.columns, 3);
    EXPECT_EQ(range.merges, (std::vector<TCellArea>{{0, 0, 1, 1}}));
    EXPECT_EQ(range.Cell(2, 2).kind, TCellKind::Empty);
    EXPECT_EQ(range.rowHeights, (std::vector<double>{15, 15, 15}));

    const TSheetRange far = Read(Made(u"by_hand.xlsx"), {{}, ParseAreaName(u"Z100")});
    ASSERT_EQ(far.rows, 1);
    EXPECT_EQ(far.Cell(0, 0).kind, TCellKind::Empty);
}

TEST(WorkbookReading, BrokenFilesSayWhy) {
    const struct {
        Text file;
        Text sheet;
        const char16_t* reason;
    } cases[] = {
        {Made(u"no such.xlsx"), u"", u"no such file"},
        {Made(u"not_a_zip.xlsx"), u"", u"not a zip file"},
        {Made(u"missing_part.xlsx"), u"", u"book/sheets/first.xml is missing"},
        {Made(u"truncated.xlsx"), u"", u"book/sheets/first.xml: broken XML at line "},
        {Made(u"by_hand.xlsx"), u"無い", u"the workbook holds no worksheet named 無い"},
        {Made(u""), u"", u"a folder, not a file"},
        {Text(), u"", u"not a file name"},
    };
    for (const auto& c : cases) {
        TSheetRange range;
        range.rows = 7;
        const std::optional<Text> reason = ReadWorkbookRange(c.file, {c.sheet, {}}, range);
        ASSERT_NE(reason, std::nullopt) << Utf8(c.file);
        EXPECT_EQ(reason->rfind(c.reason, 0), 0u) << Utf8(*reason);
        EXPECT_EQ(range.rows, 0);
        EXPECT_TRUE(range.cells.empty());
    }
}

class OwnWorkbooks : public FolderTest {};

// On Windows the name reaches the file through the wide file functions: a
// name the ANSI code page cannot spell opens too.
TEST_F(OwnWorkbooks, AnyFileName) {
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(Made(u"by_hand.xlsx"), bytes));
    for (const char16_t* name : {u"仕上表.xlsx", u"表\U0001F600.xlsx"}) {
        ASSERT_TRUE(platform::WriteFileBytes(Path(name), bytes));
        EXPECT_EQ(At(Read(Path(name)), u"A1").value, u"平文") << Utf8(name);
    }
}

// A table written by our own writer reads back as written: texts, borders,
// merges, alignment and the fitted sizes, from the start cell on.
TEST_F(OwnWorkbooks, WhatTheWriterWroteReadsBack) {
    TTableModel model = EmptyTable(2, 3);
    SetText(model, 0, 0, u"見出し", THorizontalAlign::Center);
    model.Merge({0, 0, 0, 1});
    SetText(model, 0, 2, u"上\n下");
    SetText(model, 1, 0, u"007");
    SetText(model, 1, 2, u"12.5", THorizontalAlign::Right);
    DrawBox(model, 1, 0, {TLineStyle::Dash, TBorderWeight::Medium});
    SetEdges(model, 1, 2, kThin, {TLineStyle::Continuous, TBorderWeight::Thick}, {}, {TLineStyle::Dot, TBorderWeight::Thin});
    ASSERT_EQ(SaveWorkbook(model, Path(u"表.xlsx"), {u"表", {5, 3}}), std::nullopt);

    const TSheetRange range = Read(Path(u"表.xlsx"), {u"表", TCellArea{4, 2, 5, 4}});
    ASSERT_EQ(range.rows, 2);
    ASSERT_EQ(range.columns, 3);
    EXPECT_EQ(range.merges, model.Merges());
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            const TRangeCell& cell = range.Cell(row, column);
            EXPECT_EQ(cell.value, model.Cell(row, column).text) << row << "," << column;
            EXPECT_EQ(cell.kind, model.Cell(row, column).text.empty() ? TCellKind::Empty : TCellKind::Text);
            if (!model.Cell(row, column).text.empty()) {
                EXPECT_EQ(cell.look.align, model.Cell(row, column).align);
            }
        }
    // Each edge is written on one of its cells: the table read back has them all.
    const TTableModel read = ModelOfSheet(range, 3);
    EXPECT_EQ(read.horizontalBorders, model.horizontalBorders);
    EXPECT_EQ(read.verticalBorders, model.verticalBorders);
    // Sizes in whole pixels (of 0.75 points), rounded up; widths stored in
    // characters of the body font's 7 pixels, padding included.
    const TSheetSizes sizes = SheetSizes(model, 11);
    for (int column = 0; column < 3; ++column) {
        const double pixels = std::max(1.0, std::ceil(sizes.columnPoints[column] / 0.75));
        EXPECT_EQ(range.columnWidths[column], std::floor(pixels / 7 * 256) / 256) << column;
    }
    for (int row = 0; row < 2; ++row) EXPECT_NEAR(range.rowHeights[row], std::ceil(sizes.rowPoints[row] / 0.75) * 0.75, 1e-9) << row;
}

// A drawn table written and read back is the table it was: texts, merges,
// borders with their double lines, diagonals, vertical cells and character
// heights; its rows and columns as the sheet has them (as drawn, or larger
// where the lines need it), within the pixel they are rounded up to.
TEST_F(OwnWorkbooks, DrawnTablesReadBackAsDrawn) {
    for (const char* name : test_support::kDrawnTables) {
        SCOPED_TRACE(name);
        const TTableModel drawn = DrawnTableModel(name);
        ASSERT_EQ(SaveWorkbook(drawn, Path(u"表.xlsx"), {u"表", {2, 2}}), std::nullopt);
        const TSheetRange range =
            Read(Path(u"表.xlsx"), {u"表", TCellArea{1, 1, drawn.Rows(), drawn.Columns()}});
        const TTableModel read = ModelOfSheet(range, drawn.textHeight);
        test_support::ExpectSameTable(read, drawn);
        if (HasFatalFailure()) continue;
        const TSheetSizes sizes = SheetSizes(drawn, 11);
        // A width is stored in 256ths of a character of 7 pixels, cut short.
        const double pixel = 0.75 / sizes.pointsPerMillimetre;  // in paper millimetres
        const auto expectSheetSize = [&](double read, double points, const char* what, int index) {
            const double sheet = points / sizes.pointsPerMillimetre;
            EXPECT_GE(read, sheet - pixel * 7 / 256) << what << " " << index;
            EXPECT_LE(read, sheet + pixel) << what << " " << index;
        };
        for (int row = 0; row < drawn.Rows(); ++row) expectSheetSize(read.rowHeights[row], sizes.rowPoints[row], "row", row);
        for (int column = 0; column < drawn.Columns(); ++column)
            expectSheetSize(read.columnWidths[column], sizes.columnPoints[column], "column", column);
        for (int row = 0; row < drawn.Rows(); ++row)
            for (int column = 0; column < drawn.Columns(); ++column) {
                // Font sizes go in half points.
                EXPECT_NEAR(read.Cell(row, column).textHeight, drawn.Cell(row, column).textHeight,
                            0.25 / sizes.pointsPerMillimetre)
                    << row << "," << column;
            }
    }
}

}  // namespace
