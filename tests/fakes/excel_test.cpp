// The in-memory spreadsheet program: its objects reached by member name, the
// state they change, the record of calls and the failures a test plans.
#include "fakes/excel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "excel/excel_constants.h"
#include "platform/textfile.h"
#include "tests/support/variant_print.h"

namespace fakes {
namespace {

using platform::EOleError;
using platform::TArguments;
using platform::TAutoObjectPtr;
using platform::TextToUtf8;
using platform::TInvokeKind;
using platform::TVariantArray;
using platform::Variant;

Variant I2(std::int16_t n) { return n; }
Variant I4(std::int32_t n) { return n; }

TCellPos Cell(std::u16string_view a1) { return ParseCells(a1).value().first; }

// One member read after another, from `start`.
struct THop {
    const char16_t* member;
    TArguments arguments;
};

Variant Walk(Variant start, const std::vector<THop>& hops) {
    for (const THop& hop : hops) start = start.Get(hop.member, hop.arguments);
    return start;
}

// A new instance, as the program starts it.
class ExcelModelTest : public testing::Test {
protected:
    TMemoryExcel excel;
    Variant application = excel.CreateObject(kExcelClass);

    TExcelApplication& State() { return *excel.Applications().back(); }
    TExcelSheet& Sheet(std::size_t n) { return State().activeWorkbook->sheets[n - 1]; }

    Variant AddWorkbook() { return Walk(application, {{u"Workbooks", {}}, {u"Add", {}}}); }
    // Sheet 1 of a new workbook.
    Variant NewSheet() { return Walk(AddWorkbook(), {{u"WorkSheets", {I4(1)}}}); }
    // Row and column of Cells(1) of the object reached by `hops`.
    std::pair<int, int> TopLeft(Variant start, const std::vector<THop>& hops) {
        const Variant cell = Walk(Walk(std::move(start), hops), {{u"Cells", {I4(1)}}});
        return {cell.Get(u"Row").ToInt(), cell.Get(u"Column").ToInt()};
    }
};

TEST_F(ExcelModelTest, AddedWorkbooksBecomeActiveWithTheirSheets) {
    EXPECT_FALSE(State().visible);
    EXPECT_TRUE(application.Get(u"ActiveWorkbook").IsEmpty());
    EXPECT_TRUE(application.Get(u"Selection").IsEmpty());
    EXPECT_EQ(application.Get(u"Caption"), Variant(u"Excel"));

    AddWorkbook();
    ASSERT_EQ(State().workbooks.size(), 1u);
    EXPECT_EQ(State().activeWorkbook, State().workbooks[0]);
    EXPECT_EQ(State().workbooks[0]->name, u"Book1");
    EXPECT_EQ(State().workbooks[0]->sheets.size(), 3u);
    EXPECT_EQ(application.Get(u"Caption"), Variant(u"Excel - Book1"));

    AddWorkbook();
    EXPECT_EQ(State().activeWorkbook->name, u"Book2");
    EXPECT_EQ(application.Get(u"Caption"), Variant(u"Excel - Book2"));

    application.Put(u"Visible", true);
    EXPECT_TRUE(State().visible);
    EXPECT_EQ(application.Get(u"Visible"), Variant(true));
}

TEST_F(ExcelModelTest, RangeFormatsExactlyItsCellsAndCellsTakeValuesAndAlignments) {
    const Variant sheet = NewSheet();
    Walk(sheet, {{u"Range", {u"C5", u"F7"}}}).Put(u"NumberFormatLocal", u"@");
    Walk(sheet, {{u"Cells", {I4(5), I4(3)}}}).Put(u"Value", u"007");
    Walk(sheet, {{u"Cells", {I4(5), I4(3)}}}).Put(u"HorizontalAlignment", I2(xlRight));
    Walk(sheet, {{u"Cells", {I4(7), I4(6)}}}).Put(u"Value", u"円");

    const TExcelSheet& state = Sheet(1);
    EXPECT_EQ(state.formats.size(), 12u);
    for (const auto& [cell, format] : state.formats) {
        EXPECT_TRUE((TCellBlock{Cell(u"C5"), Cell(u"F7")}.Contains(cell)));
        EXPECT_EQ(format, u"@");
    }
    const std::map<TCellPos, Variant> values = {{Cell(u"C5"), u"007"}, {Cell(u"F7"), u"円"}};
    EXPECT_EQ(state.values, values);
    const std::map<TCellPos, std::int32_t> alignments = {{Cell(u"C5"), xlRight}};
    EXPECT_EQ(state.alignments, alignments);

    // Read back: a block gives what its cells share, empty when they differ.
    const auto read = [&](const char16_t* cells, const char16_t* member) {
        return Walk(sheet, {{u"Range", {cells}}, {member, {}}});
    };
    EXPECT_EQ(read(u"C5:F7", u"NumberFormatLocal"), Variant(u"@"));
    EXPECT_TRUE(read(u"C5:G7", u"NumberFormatLocal").IsEmpty());
    EXPECT_EQ(read(u"A1", u"NumberFormatLocal"), Variant(u"G/標準"));
    EXPECT_EQ(read(u"C5", u"Value"), Variant(u"007"));
    EXPECT_TRUE(read(u"A1", u"Value").IsEmpty());
    EXPECT_EQ(read(u"C5", u"HorizontalAlignment"), I4(xlRight));
    EXPECT_EQ(read(u"C6", u"HorizontalAlignment"), I4(xlGeneral));

    Walk(sheet, {{u"Range", {u"C5"}}}).Put(u"Value", Variant());
    EXPECT_EQ(state.values.count(Cell(u"C5")), 0u);
}

TEST(ExcelCellsTest, ParsesA1Names) {
    struct Case {
        const char16_t* name;
        std::optional<TCellBlock> expected;
    };
    const Case cases[] = {
        {u"C5", TCellBlock{{5, 3}, {5, 3}}},
        {u"$c$5", TCellBlock{{5, 3}, {5, 3}}},
        {u"B2:D4", TCellBlock{{2, 2}, {4, 4}}},
        {u"D2:B4", TCellBlock{{2, 2}, {4, 4}}},
        {u"AA10", TCellBlock{{10, 27}, {10, 27}}},
        {u"XFD1048576", TCellBlock{{kSheetRows, kSheetColumns}, {kSheetRows, kSheetColumns}}},
        {u"XFE1", std::nullopt},
        {u"A1048577", std::nullopt},
        {u"C0", std::nullopt},
        {u"5C", std::nullopt},
        {u"C", std::nullopt},
        {u"C 5", std::nullopt},
        {u"C5:", std::nullopt},
        {u"A1:B2:C3", std::nullopt},
        {u"", std::nullopt},
        {u"表1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TextToUtf8(c.name));
        EXPECT_EQ(ParseCells(c.name), c.expected);
    }
}

TEST_F(ExcelModelTest, CellsCountFromTheTopLeftCell) {
    const Variant sheet = NewSheet();
    struct Case {
        std::vector<THop> hops;
        std::pair<int, int> rowColumn;
    };
    const Case cases[] = {
        {{{u"Range", {u"B2:D4"}}}, {2, 2}},
        {{{u"Range", {u"B2:D4"}}, {u"Cells", {I4(3)}}}, {2, 4}},
        {{{u"Range", {u"B2:D4"}}, {u"Cells", {I4(4)}}}, {3, 2}},
        {{{u"Range", {u"B2:D4"}}, {u"Cells", {I4(10)}}}, {5, 2}},  // on below the block
        {{{u"Range", {u"B2:D4"}}, {u"Cells", {I4(2), I4(3)}}}, {3, 4}},
        {{{u"Range", {u"F7", u"C5"}}}, {5, 3}},
        {{{u"Range", {u"B2:C3", u"E1"}}, {u"Cells", {I4(12)}}}, {3, 5}},  // B1:E3
        {{{u"Cells", {I4(5), I4(3)}}}, {5, 3}},
        {{{u"Cells", {I4(16385)}}}, {2, 1}},
        {{{u"Rows", {I4(4)}}}, {4, 1}},
        {{{u"Columns", {I4(4)}}}, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TextToUtf8(c.hops[0].member));
        EXPECT_EQ(TopLeft(sheet, c.hops), c.rowColumn);
    }
}

TEST_F(ExcelModelTest, SelectionIsOnTheActiveSheetFromItsTopLeftCell) {
    const Variant workbook = AddWorkbook();
    const std::pair<const char16_t*, std::pair<int, int>> cases[] = {
        {u"C5", {5, 3}}, {u"B2:D4", {2, 2}}, {u"D4:B2", {2, 2}}, {u"$AA$10", {10, 27}}};
    for (const auto& [cells, rowColumn] : cases) {
        State().Select(cells);
        EXPECT_EQ(TopLeft(application, {{u"Selection", {}}}), rowColumn);
    }
    EXPECT_THROW(State().Select(u"C0"), std::invalid_argument);

    Walk(workbook, {{u"WorkSheets", {I4(2)}}}).Call(u"Activate");
    State().Select(u"B3");
    Walk(application, {{u"Selection", {}}}).Put(u"Value", u"二");
    EXPECT_TRUE(Sheet(1).values.empty());
    EXPECT_EQ(Sheet(2).values.at(Cell(u"B3")), Variant(u"二"));
}

TEST_F(ExcelModelTest, AutoFitFitsWholeColumnsOrWholeRows) {
    const Variant sheet = NewSheet();
    struct Case {
        std::vector<THop> hops;
        TExcelFit fit;
    };
    const Case cases[] = {
        {{{u"Rows", {I4(1)}}, {u"EntireColumn", {}}}, {TFitKind::Columns, 1, kSheetColumns}},
        {{{u"Columns", {I4(1)}}, {u"EntireRow", {}}}, {TFitKind::Rows, 1, kSheetRows}},
        {{{u"Range", {u"B2:C3"}}, {u"EntireColumn", {}}}, {TFitKind::Columns, 2, 3}},
        {{{u"Range", {u"B2:C3"}}, {u"EntireRow", {}}}, {TFitKind::Rows, 2, 3}},
        {{{u"Columns", {I4(4)}}}, {TFitKind::Columns, 4, 4}},
        {{{u"Rows", {I4(3)}}}, {TFitKind::Rows, 3, 3}},
    };
    for (const Case& c : cases) {
        Walk(sheet, c.hops).Call(u"AutoFit");
        EXPECT_EQ(Sheet(1).fits, std::vector<TExcelFit>{c.fit});
        Sheet(1).fits.clear();
    }
    try {
        Walk(sheet, {{u"Range", {u"B2:C3"}}}).Call(u"AutoFit");
        ADD_FAILURE() << "plain cells cannot be fitted";
    } catch (const EOleError& error) {
        EXPECT_EQ(error.Message(), u"AutoFit method of Range class failed");
    }
    EXPECT_TRUE(Sheet(1).fits.empty());
}

TEST_F(ExcelModelTest, OpenedAndClosedWorkbooksChangeTheActiveOne) {
    AddWorkbook();
    const Variant opened = Walk(application, {{u"Workbooks", {}}}).Call(u"Open", {u"C:\\表\\売上.xlsx"});
    ASSERT_EQ(State().workbooks.size(), 2u);
    EXPECT_EQ(State().activeWorkbook->name, u"売上.xlsx");
    EXPECT_EQ(State().activeWorkbook->path, u"C:\\表\\売上.xlsx");
    EXPECT_EQ(application.Get(u"Caption"), Variant(u"Excel - 売上.xlsx"));

    const Variant sheet = Walk(opened, {{u"WorkSheets", {I4(1)}}});
    opened.Call(u"Close");
    ASSERT_EQ(State().workbooks.size(), 1u);
    EXPECT_EQ(State().activeWorkbook->name, u"Book1");
    for (const Variant& gone : {opened, sheet}) {
        try {
            gone.Get(u"Range", {u"A1"});
            ADD_FAILURE() << "an object of a closed workbook answered";
        } catch (const EOleError& error) {
            EXPECT_EQ(error.Message(), u"The object invoked has disconnected from its clients.");
        }
    }

    application.Get(u"ActiveWorkbook").Call(u"Close");
    EXPECT_TRUE(State().workbooks.empty());
    EXPECT_TRUE(application.Get(u"ActiveWorkbook").IsEmpty());
    EXPECT_EQ(application.Get(u"Caption"), Variant(u"Excel"));
}

TEST(ExcelWorldTest, ReachesTheRunningInstanceOnlyWhenOneIsRegistered) {
    TMemoryExcel excel;
    try {
        excel.GetActiveObject(kExcelClass);
        ADD_FAILURE() << "no instance is running";
    } catch (const EOleError& error) {
        EXPECT_EQ(error.Message(), u"Operation unavailable");
    }
    const std::shared_ptr<TExcelApplication> running = excel.StartApplication();
    running->AddWorkbook();
    running->Select(u"C5");
    excel.SetRunning(running);

    const TAutoObjectPtr application = excel.GetActiveObject(u"excel.application");
    EXPECT_EQ(application->Get(u"Caption"), Variant(u"Excel - Book1"));
    EXPECT_EQ(Walk(application, {{u"Selection", {}}, {u"Column", {}}}), I4(3));
    EXPECT_EQ(excel.Applications().size(), 1u);

    for (const char16_t* other : {u"Word.Application", u"Excel.Application.8", u""}) {
        EXPECT_THROW(excel.CreateObject(other), EOleError);
        EXPECT_THROW(excel.GetActiveObject(other), EOleError);
    }
    EXPECT_EQ(excel.Applications().size(), 1u);
    EXPECT_EQ(excel.CallLines().back(), R"(automation.GetActiveObject(BSTR "") call -> error "Invalid class string")");
}

TEST(ExcelWorldTest, ObjectsThatOutliveTheWorldAreDisconnected) {
    TAutoObjectPtr application;
    {
        TMemoryExcel excel;
        application = excel.CreateObject(kExcelClass);
        // An object recorded as an argument must not keep the world alive.
        EXPECT_THROW(application->Put(u"Visible", application), EOleError);
    }
    try {
        application->Get(u"Caption");
        ADD_FAILURE() << "the world is gone";
    } catch (const EOleError& error) {
        EXPECT_EQ(error.Message(), u"The object invoked has disconnected from its clients.");
    }
}

TEST_F(ExcelModelTest, RefusesWhatTheRealDispatchRefuses) {
    const Variant workbook = AddWorkbook();
    std::map<std::string, Variant> objects = {{"application", application}, {"workbook", workbook}};
    objects["worksheet"] = Walk(workbook, {{u"WorkSheets", {I4(1)}}});
    objects["range"] = Walk(objects["worksheet"], {{u"Range", {u"B2"}}});
    objects["column"] = Walk(objects["worksheet"], {{u"Columns", {I4(2)}}});
    objects["border"] = Walk(objects["range"], {{u"Borders", {I4(xlEdgeLeft)}}});
    objects["font"] = Walk(objects["range"], {{u"Font", {}}});
    objects["pagesetup"] = Walk(objects["worksheet"], {{u"PageSetup", {}}});
    struct Case {
        const char* object;
        const char16_t* member;
        TInvokeKind kind;
        TArguments arguments;
        const char16_t* message;
    };
    const auto get = TInvokeKind::MethodOrGet, method = TInvokeKind::Method, put = TInvokeKind::PropertyPut;
    const Case cases[] = {
        {"application", u"Quit", get, {}, u"Unknown name."},
        {"application", u"Visible", method, {}, u"Member not found."},
        {"application", u"Workbooks", method, {}, u"Member not found."},
        {"application", u"Caption", put, {u"x"}, u"Member not found."},
        {"range", u"AutoFit", put, {true}, u"Member not found."},
        {"application", u"Visible", put, {u"yes"}, u"Type mismatch."},
        {"application", u"Visible", put, {true, true}, u"Invalid number of parameters."},
        {"workbook", u"WorkSheets", get, {}, u"Invalid number of parameters."},
        {"workbook", u"WorkSheets", get, {I4(4)}, u"Invalid index."},
        {"workbook", u"WorkSheets", get, {u"Sheet1"}, u"Type mismatch."},
        {"workbook", u"Close", get, {I4(1)}, u"Invalid number of parameters."},
        {"worksheet", u"Cells", get, {I4(1), I4(2), I4(3)}, u"Invalid number of parameters."},
        {"worksheet", u"Cells", get, {I4(0), I4(1)}, u"Application-defined or object-defined error"},
        {"worksheet", u"Rows", get, {I4(kSheetRows + 1)}, u"Application-defined or object-defined error"},
        {"worksheet", u"Range", get, {u"C0"}, u"Method 'Range' of object '_Worksheet' failed"},
        {"worksheet", u"Range", get, {u"C5", I4(7)}, u"Method 'Range' of object '_Worksheet' failed"},
        {"range", u"Value", put, {application}, u"Type mismatch."},
        {"range", u"HorizontalAlignment", put, {I4(4152)}, u"Unable to set the HorizontalAlignment property of the Range class"},
        {"range", u"Cells", get, {I4(0)}, u"Application-defined or object-defined error"},
        {"column", u"Value", put, {u"x"}, u"Too many cells for the in-memory sheet"},
        {"column", u"Merge", method, {}, u"Too many cells for the in-memory sheet"},
        {"column", u"Borders", get, {}, u"Invalid number of parameters."},
        {"range", u"Borders", get, {I4(4)}, u"Unable to get the Item property of the Borders class"},
        {"range", u"Orientation", put, {I4(91)}, u"Unable to set the Orientation property of the Range class"},
        {"range", u"ColumnWidth", put, {256.0}, u"Unable to set the ColumnWidth property of the Range class"},
        {"range", u"RowHeight", put, {-1.0}, u"Unable to set the RowHeight property of the Range class"},
        {"range", u"RowHeight", put, {409.5}, u"Unable to set the RowHeight property of the Range class"},
        {"range", u"Width", put, {10.0}, u"Member not found."},
        {"column", u"RowHeight", put, {20.0}, u"Too many cells for the in-memory sheet"},
        {"font", u"Size", put, {0.5}, u"Unable to set the Size property of the Font class"},
        {"font", u"Size", put, {u"大"}, u"Type mismatch."},
        {"pagesetup", u"PrintArea", put, {u"C0"}, u"Unable to set the PrintArea property of the PageSetup class"},
        {"pagesetup", u"Orientation", put, {I4(3)}, u"Unable to set the Orientation property of the PageSetup class"},
        {"pagesetup", u"Zoom", put, {I4(5)}, u"Unable to set the Zoom property of the PageSetup class"},
        {"pagesetup", u"FitToPagesWide", put, {I4(0)}, u"Unable to set the FitToPages property of the PageSetup class"},
        {"application", u"StandardFontSize", put, {12.0}, u"Member not found."},
        {"border", u"LineStyle", put, {I4(2)}, u"Unable to set the LineStyle property of the Border class"},
        {"border", u"Weight", put, {I4(3)}, u"Unable to set the Weight property of the Border class"},
        {"application", u"WorksheetFunction", put, {true}, u"Member not found."},
    };
    for (const Case& c : cases) {
        const std::string call = std::string(c.object) + "." + TextToUtf8(c.member);
        SCOPED_TRACE(call);
        try {
            objects.at(c.object).AsObject().Invoke(c.member, c.kind, c.arguments);
            ADD_FAILURE() << "no error";
        } catch (const EOleError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        ASSERT_TRUE(excel.Calls().back().error);
        EXPECT_EQ(*excel.Calls().back().error, c.message);
    }
    EXPECT_FALSE(State().visible);
    EXPECT_TRUE(State().activeWorkbook->sheets[0].values.empty());
    // Names match in any case.
    EXPECT_EQ(Walk(workbook, {{u"worksheets", {I2(1)}}, {u"CELLS", {I4(2), I4(3)}}, {u"column", {}}}), I4(3));
}

TEST_F(ExcelModelTest, PlannedFailuresHitTheirCallOnce) {
    const Variant sheet = NewSheet();
    excel.ClearCalls();
    excel.FailCall(2, u"エクセルが応答しません");
    excel.FailNextCallOf(u"value", u"シートは保護されています");

    const Variant cell = Walk(sheet, {{u"Cells", {I4(1), I4(1)}}});
    EXPECT_THROW(cell.Get(u"Row"), EOleError);
    EXPECT_EQ(cell.Get(u"Row"), I4(1));
    try {
        cell.Put(u"Value", u"1");
        ADD_FAILURE() << "the planned failure did not come";
    } catch (const EOleError& error) {
        EXPECT_EQ(error.Message(), u"シートは保護されています");
    }
    cell.Put(u"Value", u"2");
    EXPECT_EQ(Sheet(1).values.at(Cell(u"A1")), Variant(u"2"));

    const std::vector<std::string> expected = {
        "worksheet.Cells(I4 1, I4 1) get",
        "range.Row get -> error \"エクセルが応答しません\"",
        "range.Row get",
        "range.Value = BSTR \"1\" -> error \"シートは保護されています\"",
        "range.Value = BSTR \"2\"",
    };
    EXPECT_EQ(excel.CallLines(), expected);

    excel.FailNextCallOf(u"CreateObject", u"Excel is not installed");
    EXPECT_THROW(excel.CreateObject(kExcelClass), EOleError);
    EXPECT_EQ(excel.Applications().size(), 1u);
    EXPECT_THROW(excel.FailCall(0, u"no call 0"), std::invalid_argument);
}

TEST_F(ExcelModelTest, RecordsEveryCallWithItsArgumentTypes) {
    const Variant workbook = AddWorkbook();
    const Variant sheet = Walk(workbook, {{u"WorkSheets", {I4(1)}}});
    application.Put(u"Visible", true);
    sheet.Call(u"Activate");
    State().Select(u"C5");
    Walk(application, {{u"Selection", {}}, {u"Cells", {I4(1)}}, {u"Column", {}}});
    Walk(sheet, {{u"Range", {u"C5", u"F7"}}}).Put(u"NumberFormatLocal", u"@");
    Walk(sheet, {{u"Cells", {I4(5), I4(3)}}}).Put(u"Value", u"１２３");
    Walk(sheet, {{u"Cells", {I4(5), I4(3)}}}).Put(u"HorizontalAlignment", I2(xlRight));
    Walk(sheet, {{u"Cells", {I4(6), I4(3)}}}).Put(u"Value", 2.5);
    Walk(sheet, {{u"Rows", {I4(1)}}, {u"EntireColumn", {}}}).Call(u"AutoFit");
    Walk(application, {{u"Workbooks", {}}}).Call(u"Open", {u"D:\\a.xlsx"});

    const std::vector<std::string> expected = {
        R"(automation.CreateObject(BSTR "Excel.Application") call)",
        "application.Workbooks get",
        "workbooks.Add get",
        "workbook.WorkSheets(I4 1) get",
        "application.Visible = BOOL True",
        "worksheet.Activate call",
        "application.Selection get",
        "range.Cells(I4 1) get",
        "range.Column get",
        R"(worksheet.Range(BSTR "C5", BSTR "F7") get)",
        R"(range.NumberFormatLocal = BSTR "@")",
        "worksheet.Cells(I4 5, I4 3) get",
        R"(range.Value = BSTR "１２３")",
        "worksheet.Cells(I4 5, I4 3) get",
        "range.HorizontalAlignment = I2 -4152",
        "worksheet.Cells(I4 6, I4 3) get",
        "range.Value = R8 2.5",
        "worksheet.Rows(I4 1) get",
        "range.EntireColumn get",
        "range.AutoFit call",
        "application.Workbooks get",
        R"(workbooks.Open(BSTR "D:\a.xlsx") call)",
    };
    EXPECT_EQ(excel.CallLines(), expected);
    EXPECT_EQ(excel.Calls()[14].arguments, TArguments{I2(xlRight)});
    EXPECT_EQ(DescribeValue(Variant()), "EMPTY");
    EXPECT_EQ(DescribeValue(application), "OBJ");
}

// The tests below work on sheet 1 of a new workbook.
class ExcelSheetTest : public ExcelModelTest {
protected:
    Variant sheet = NewSheet();

    Variant RangeOf(const char16_t* cells) { return sheet.Get(u"Range", {cells}); }
    void SetCells(const std::map<std::u16string_view, Variant>& values) {
        for (const auto& [cell, value] : values) Sheet(1).values[Cell(cell)] = value;
    }
    std::map<TCellPos, Variant> Values(const std::map<std::u16string_view, Variant>& values) {
        std::map<TCellPos, Variant> cells;
        for (const auto& [cell, value] : values) cells[Cell(cell)] = value;
        return cells;
    }
};

TCellBlock Block(std::u16string_view a1) { return ParseCells(a1).value(); }

TEST_F(ExcelSheetTest, MergeKeepsTheTopLeftValueAndAsksBeforeLosingOthers) {
    struct Case {
        const char* name;
        const char16_t* cells;
        TArguments arguments;  // Across
        bool alerts;
        std::map<std::u16string_view, Variant> before;
        std::vector<TCellBlock> merges;
        std::map<std::u16string_view, Variant> after;
        bool asks;
    };
    const Case cases[] = {
        {"one value", u"B2:D3", {}, true, {{u"B2", u"表"}}, {Block(u"B2:D3")}, {{u"B2", u"表"}}, false},
        {"two values, alerts on", u"B2:D3", {}, true, {{u"B2", u"a"}, {u"C3", 1.5}}, {}, {{u"B2", u"a"}, {u"C3", 1.5}}, true},
        {"two values, alerts off", u"B2:D3", {false}, false, {{u"B2", u"a"}, {u"C3", 1.5}}, {Block(u"B2:D3")}, {{u"B2", u"a"}}, false},
        {"across, alerts off", u"B2:D3", {true}, false, {{u"B2", u"a"}, {u"C2", u"b"}, {u"B3", u"c"}},
         {Block(u"B2:D2"), Block(u"B3:D3")}, {{u"B2", u"a"}, {u"B3", u"c"}}, false},
        {"across, one value a row", u"B2:D3", {true}, true, {{u"B2", u"a"}, {u"C3", u"b"}},
         {Block(u"B2:D2"), Block(u"B3:D3")}, {{u"B2", u"a"}}, false},
        {"across, one column", u"B2:B4", {true}, true, {}, {}, {}, false},
        {"one cell", u"C3", {}, true, {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet(1) = TExcelSheet();
        SetCells(c.before);
        application.Put(u"DisplayAlerts", c.alerts);
        try {
            RangeOf(c.cells).Call(u"Merge", c.arguments);
            EXPECT_FALSE(c.asks) << "merged without asking";
        } catch (const EOleError& error) {
            EXPECT_TRUE(c.asks) << TextToUtf8(error.Message());
            EXPECT_NE(error.Message().find(u"question was shown"), Text::npos);
        }
        EXPECT_EQ(Sheet(1).merges, c.merges);
        EXPECT_EQ(Sheet(1).values, Values(c.after));
    }
}

TEST_F(ExcelSheetTest, MergeReplacesTheAreasItOverlaps) {
    Sheet(1).merges = {Block(u"A1:B2"), Block(u"E5:F6"), Block(u"C4:D4")};
    RangeOf(u"B2:C4").Call(u"Merge");
    EXPECT_EQ(Sheet(1).merges, (std::vector<TCellBlock>{Block(u"E5:F6"), Block(u"B2:C4")}));
}

// Edges of the sheet by their keys (excel_state.h).
std::map<TCellPos, TExcelBorder> Edges(std::initializer_list<TCellPos> keys, TExcelBorder border = {}) {
    std::map<TCellPos, TExcelBorder> edges;
    for (const TCellPos key : keys) edges[key] = border;
    return edges;
}

TEST_F(ExcelSheetTest, BordersDrawTheEdgesOfTheirSide) {
    struct Case {
        const char16_t* cells;
        std::int32_t index;
        std::map<TCellPos, TExcelBorder> horizontal;  // {row line, column}
        std::map<TCellPos, TExcelBorder> vertical;    // {row, column line}
    };
    const Case cases[] = {
        {u"B2:C3", xlEdgeLeft, {}, Edges({{2, 2}, {3, 2}})},
        {u"B2:C3", xlEdgeTop, Edges({{2, 2}, {2, 3}}), {}},
        {u"B2:C3", xlEdgeBottom, Edges({{4, 2}, {4, 3}}), {}},
        {u"B2:C3", xlEdgeRight, {}, Edges({{2, 4}, {3, 4}})},
        {u"B2:C3", xlInsideVertical, {}, Edges({{2, 3}, {3, 3}})},
        {u"B2:C3", xlInsideHorizontal, Edges({{3, 2}, {3, 3}}), {}},
        {u"B2:B3", xlInsideVertical, {}, {}},
        {u"B2:C2", xlInsideHorizontal, {}, {}},
        {u"XFD1048576", xlEdgeBottom, Edges({{kSheetRows + 1, kSheetColumns}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TextToUtf8(c.cells) + " " + std::to_string(c.index));
        Sheet(1) = TExcelSheet();
        RangeOf(c.cells).Get(u"Borders", {I4(c.index)}).Put(u"LineStyle", I4(xlContinuous));
        EXPECT_EQ(Sheet(1).horizontalEdges, c.horizontal);
        EXPECT_EQ(Sheet(1).verticalEdges, c.vertical);
    }
}

TEST_F(ExcelSheetTest, NeighboursShareAnEdgeAndStyleAndWeightChangeApart) {
    const auto border = [&](const char16_t* cells, std::int32_t index) {
        return RangeOf(cells).Get(u"Borders", {I4(index)});
    };
    EXPECT_EQ(border(u"B2", xlEdgeBottom).Get(u"LineStyle"), I4(xlLineStyleNone));
    EXPECT_EQ(border(u"B2", xlEdgeBottom).Get(u"Weight"), I4(xlThin));

    border(u"B2", xlEdgeBottom).Put(u"LineStyle", I4(xlDash));  // B2's bottom is B3's top
    EXPECT_EQ(border(u"B3", xlEdgeTop).Get(u"LineStyle"), I4(xlDash));
    border(u"B3", xlEdgeTop).Put(u"Weight", I2(xlMedium));
    EXPECT_EQ(Sheet(1).horizontalEdges, Edges({{3, 2}}, {xlDash, xlMedium}));
    border(u"C2", xlEdgeLeft).Put(u"Weight", I4(xlThick));  // C2's left is B2's right: a continuous line
    EXPECT_EQ(border(u"B2", xlEdgeRight).Get(u"LineStyle"), I4(xlContinuous));
    EXPECT_EQ(Sheet(1).verticalEdges, Edges({{2, 3}}, {xlContinuous, xlThick}));

    // Inside edges of B2:C3 across the ones drawn: they differ.
    border(u"B2:C3", xlInsideHorizontal).Put(u"LineStyle", I4(xlDot));
    EXPECT_EQ(border(u"B2:C3", xlInsideHorizontal).Get(u"LineStyle"), I4(xlDot));
    EXPECT_TRUE(border(u"B2:C3", xlInsideHorizontal).Get(u"Weight").IsEmpty());  // medium at B, thin at C
    EXPECT_TRUE(border(u"B1:B3", xlInsideHorizontal).Get(u"LineStyle").IsEmpty());  // B2's top has none
    border(u"B2:C3", xlInsideHorizontal).Put(u"LineStyle", I4(xlLineStyleNone));
    EXPECT_TRUE(Sheet(1).horizontalEdges.empty());
}

// Excel knows a double line in one weight, thick: setting it makes the
// line thick, and another weight turns it into a continuous line.
TEST_F(ExcelSheetTest, ADoubleLineIsThickAndAnotherWeightMakesItContinuous) {
    const Variant bottom = RangeOf(u"B2:C2").Get(u"Borders", {I4(xlEdgeBottom)});
    bottom.Put(u"LineStyle", I4(xlDouble));
    EXPECT_EQ(bottom.Get(u"LineStyle"), I4(xlDouble));
    EXPECT_EQ(bottom.Get(u"Weight"), I4(xlThick));
    bottom.Put(u"Weight", I4(xlThick));
    EXPECT_EQ(Sheet(1).horizontalEdges, Edges({{3, 2}, {3, 3}}, {xlDouble, xlThick}));
    bottom.Put(u"Weight", I4(xlThin));
    EXPECT_EQ(Sheet(1).horizontalEdges, Edges({{3, 2}, {3, 3}}, {xlContinuous, xlThin}));
}

// A diagonal goes on every cell of the block (a merged cell shows one line
// across); down and up are apart from each other and from the edges.
TEST_F(ExcelSheetTest, DiagonalsGoOnEveryCellOfTheBlock) {
    RangeOf(u"B2:C3").Get(u"Borders", {I4(xlDiagonalDown)}).Put(u"LineStyle", I4(xlDash));
    RangeOf(u"C3").Get(u"Borders", {I4(xlDiagonalUp)}).Put(u"Weight", I4(xlMedium));
    EXPECT_EQ(Sheet(1).diagonalsDown, Edges({{2, 2}, {2, 3}, {3, 2}, {3, 3}}, {xlDash, xlThin}));
    EXPECT_EQ(Sheet(1).diagonalsUp, Edges({{3, 3}}, {xlContinuous, xlMedium}));
    EXPECT_TRUE(Sheet(1).horizontalEdges.empty() && Sheet(1).verticalEdges.empty());
    EXPECT_EQ(RangeOf(u"B2:C3").Get(u"Borders", {I4(xlDiagonalDown)}).Get(u"LineStyle"), I4(xlDash));
    EXPECT_TRUE(RangeOf(u"B2:C3").Get(u"Borders", {I4(xlDiagonalUp)}).Get(u"LineStyle").IsEmpty());
    RangeOf(u"A1:D4").Get(u"Borders", {I4(xlDiagonalDown)}).Put(u"LineStyle", I4(xlLineStyleNone));
    EXPECT_TRUE(Sheet(1).diagonalsDown.empty());
}

// Columns are so many characters wide (ColumnWidth) and as many points as
// Excel draws them in whole pixels (Width); rows so many points high. A
// block reads the size its columns or rows share, else nothing.
TEST_F(ExcelSheetTest, ColumnsAndRowsTakeTheirSizes) {
    EXPECT_EQ(RangeOf(u"B2").Get(u"ColumnWidth"), Variant(8.38));
    EXPECT_EQ(RangeOf(u"B2").Get(u"Width"), Variant(54.0));  // 72 pixels
    EXPECT_EQ(RangeOf(u"B2").Get(u"RowHeight"), Variant(18.75));
    RangeOf(u"B2:C9").Put(u"ColumnWidth", 20.0);
    RangeOf(u"D1").Put(u"ColumnWidth", 0.5);
    RangeOf(u"A3:Z4").Put(u"RowHeight", I4(30));
    EXPECT_EQ(Sheet(1).columnWidths, (std::map<std::int32_t, double>{{2, 20}, {3, 20}, {4, 0.5}}));
    EXPECT_EQ(Sheet(1).rowHeights, (std::map<std::int32_t, double>{{3, 30}, {4, 30}}));
    EXPECT_EQ(RangeOf(u"B1:C1").Get(u"ColumnWidth"), Variant(20.0));
    EXPECT_TRUE(RangeOf(u"B1:D1").Get(u"ColumnWidth").IsEmpty());
    EXPECT_EQ(RangeOf(u"B1:C1").Get(u"Width"), Variant(2 * 123.75));  // 165 pixels each
    EXPECT_EQ(RangeOf(u"D1").Get(u"Width"), Variant(5.25));            // 6.5 pixels, rounded
    EXPECT_EQ(RangeOf(u"A3:A4").Get(u"RowHeight"), Variant(30.0));
    EXPECT_TRUE(RangeOf(u"A2:A3").Get(u"RowHeight").IsEmpty());
    EXPECT_EQ(sheet.Get(u"Columns", {I4(3)}).Get(u"ColumnWidth"), Variant(20.0));
}

TEST_F(ExcelSheetTest, FontSizesAndOrientationsReadWhatTheirCellsShare) {
    EXPECT_EQ(RangeOf(u"B2").Get(u"Font").Get(u"Size"), Variant(11.0));
    RangeOf(u"B2:C3").Get(u"Font").Put(u"Size", 18.5);
    RangeOf(u"B2:B3").Put(u"Orientation", I4(xlVertical));
    RangeOf(u"C2").Put(u"Orientation", I4(-45));
    EXPECT_EQ(RangeOf(u"B2:C3").Get(u"Font").Get(u"Size"), Variant(18.5));
    EXPECT_TRUE(RangeOf(u"B2:C4").Get(u"Font").Get(u"Size").IsEmpty());
    EXPECT_EQ(RangeOf(u"B2:B3").Get(u"Orientation"), I4(xlVertical));
    EXPECT_EQ(RangeOf(u"C2").Get(u"Orientation"), I4(-45));
    EXPECT_EQ(RangeOf(u"C3").Get(u"Orientation"), I4(xlHorizontal));
    EXPECT_EQ(Sheet(1).fontSizes.size(), 4u);
    State().standardFontSize = 14;  // another standard font: the cells set keep their size
    EXPECT_EQ(RangeOf(u"D9").Get(u"Font").Get(u"Size"), Variant(14.0));
    EXPECT_EQ(RangeOf(u"C3").Get(u"Font").Get(u"Size"), Variant(18.5));
}

// A new sheet prints all it holds at 100 percent on portrait pages; the
// print area reads back in absolute names, and False stands for "not set"
// in the zoom and the fitting.
TEST_F(ExcelSheetTest, PageSetupReadsAndSetsHowTheSheetPrints) {
    const Variant setup = sheet.Get(u"PageSetup");
    EXPECT_EQ(setup.Get(u"PrintArea"), Variant(u""));
    EXPECT_EQ(setup.Get(u"Orientation"), I4(xlPortrait));
    EXPECT_EQ(setup.Get(u"Zoom"), I4(100));
    EXPECT_EQ(setup.Get(u"FitToPagesWide"), I4(1));
    EXPECT_EQ(setup.Get(u"CenterHorizontally"), Variant(false));
    setup.Put(u"PrintArea", u"b2:d5");
    setup.Put(u"Orientation", I2(xlLandscape));
    setup.Put(u"Zoom", false);
    setup.Put(u"FitToPagesWide", I4(1));
    setup.Put(u"FitToPagesTall", false);
    setup.Put(u"CenterHorizontally", true);
    EXPECT_EQ(setup.Get(u"PrintArea"), Variant(u"$B$2:$D$5"));
    EXPECT_EQ(setup.Get(u"Zoom"), Variant(false));
    EXPECT_EQ(Sheet(1).pageSetup, (TExcelPageSetup{.printArea = Block(u"B2:D5"), .orientation = xlLandscape,
                                                  .zoom = std::nullopt, .fitToPagesWide = 1,
                                                  .fitToPagesTall = std::nullopt, .centerHorizontally = true}));
    setup.Put(u"PrintArea", u"");
    EXPECT_FALSE(Sheet(1).pageSetup.printArea);
    EXPECT_EQ(Sheet(2).pageSetup, TExcelPageSetup{});
}

// The standard font size and the printer's switch are the application's;
// an Excel older than 2010 knows no such switch.
TEST_F(ExcelSheetTest, TheApplicationGivesItsStandardFontAndPausesThePrinter) {
    EXPECT_EQ(application.Get(u"StandardFontSize"), Variant(11.0));
    EXPECT_EQ(application.Get(u"PrintCommunication"), Variant(true));
    application.Put(u"PrintCommunication", false);
    EXPECT_FALSE(State().printCommunication);
    State().hasPrintCommunication = false;
    for (const auto kind : {TInvokeKind::MethodOrGet, TInvokeKind::PropertyPut}) {
        try {
            application.AsObject().Invoke(u"PrintCommunication", kind,
                                          kind == TInvokeKind::PropertyPut ? TArguments{true} : TArguments{});
            ADD_FAILURE() << "an older Excel took it";
        } catch (const EOleError& error) {
            EXPECT_EQ(error.Message(), u"Unknown name.");
        }
    }
}

TEST_F(ExcelSheetTest, AWorksheetsParentIsItsWorkbook) {
    EXPECT_EQ(sheet.Get(u"Parent").Get(u"Name"), Variant(u"Book1"));
    EXPECT_EQ(Walk(application, {{u"ActiveWorkbook", {}}, {u"Name", {}}}), Variant(u"Book1"));
}

TEST_F(ExcelSheetTest, ValueOfABlockIsAnArrayRowByRow) {
    SetCells({{u"B2", u"a"}, {u"C3", 1.5}, {u"D2", u"outside"}});
    TVariantArray expected(2, 2);
    expected.At(0, 0) = u"a";
    expected.At(1, 1) = 1.5;
    EXPECT_EQ(RangeOf(u"B2:C3").Get(u"Value"), Variant(expected));
    EXPECT_EQ(RangeOf(u"B2").Get(u"Value"), Variant(u"a"));
    EXPECT_EQ(DescribeValue(RangeOf(u"A1:C5").Get(u"Value")), "ARRAY 5x3");
}

// An array of rows, from the items of each: "" for an empty item.
TVariantArray Rows(const std::vector<std::vector<Variant>>& rows) {
    TVariantArray array(static_cast<std::int32_t>(rows.size()), static_cast<std::int32_t>(rows[0].size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] != Variant(u"")) array.At(static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)) = rows[r][c];
    return array;
}

TEST_F(ExcelSheetTest, ValuePutOfAnArrayFillsItemByItem) {
    struct Case {
        const char* name;
        const char16_t* cells;
        TVariantArray array;
        std::map<std::u16string_view, Variant> after;
    };
    const Case cases[] = {
        {"same size, an empty item clears", u"B2:C3", Rows({{u"a", I4(1)}, {u"", 2.5}}),
         {{u"B2", u"a"}, {u"C2", I4(1)}, {u"C3", 2.5}}},
        {"larger range", u"B2:D4", Rows({{u"a", u"b"}, {u"c", u"d"}}),
         {{u"B2", u"a"}, {u"C2", u"b"}, {u"D2", u"#N/A"}, {u"B3", u"c"}, {u"C3", u"d"}, {u"D3", u"#N/A"},
          {u"B4", u"#N/A"}, {u"C4", u"#N/A"}, {u"D4", u"#N/A"}}},
        {"one row repeats down", u"B2:C3", Rows({{u"a", u"b"}}), {{u"B2", u"a"}, {u"C2", u"b"}, {u"B3", u"a"}, {u"C3", u"b"}}},
        {"one column repeats across", u"B2:C3", Rows({{u"a"}, {u"b"}}),
         {{u"B2", u"a"}, {u"C2", u"a"}, {u"B3", u"b"}, {u"C3", u"b"}}},
        {"smaller range", u"B2", Rows({{u"a", u"b"}, {u"c", u"d"}}), {{u"B2", u"a"}, {u"B3", u"old"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet(1).values.clear();
        SetCells({{u"B3", u"old"}});
        RangeOf(c.cells).Put(u"Value", c.array);
        EXPECT_EQ(Sheet(1).values, Values(c.after));
    }
    for (const Variant& wrong : {Variant(Rows({{u"a", application}})), Variant(Rows({{Variant(Rows({{u"a"}}))}}))}) {
        try {
            RangeOf(u"A1:B1").Put(u"Value", wrong);
            ADD_FAILURE() << "a cell took an object or an array";
        } catch (const EOleError& error) {
            EXPECT_EQ(error.Message(), u"Type mismatch.");
        }
    }
}

TEST_F(ExcelSheetTest, ABlockOfAHundredThousandCellsTakesAnArray) {
    TVariantArray array(2000, 50);
    for (std::int32_t r = 0; r < array.rows; ++r)
        for (std::int32_t c = 0; c < array.columns; ++c) array.At(r, c) = r * 100 + c;
    const Variant block = sheet.Get(u"Range", {u"A1", u"AX2000"});
    block.Put(u"Value", array);
    EXPECT_EQ(Sheet(1).values.size(), 100000u);
    EXPECT_EQ(block.Get(u"Value"), Variant(array));
}

TEST_F(ExcelSheetTest, CountACountsNonEmptyCellsAndValues) {
    SetCells({{u"B2", u"a"}, {u"C3", 0.0}, {u"D4", false}, {u"F9", u"outside"}});
    const Variant functions = application.Get(u"WorksheetFunction");
    excel.ClearCalls();
    struct Case {
        TArguments arguments;
        double count;
    };
    const Case cases[] = {
        {{RangeOf(u"B2:D4")}, 3},
        {{RangeOf(u"B2")}, 1},
        {{RangeOf(u"E5:E6")}, 0},
        {{RangeOf(u"B2:D4"), RangeOf(u"F9"), u"x", Variant()}, 5},
        {{Variant(Rows({{u"a", u""}, {I4(1), u""}}))}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(functions.Call(u"CountA", c.arguments), Variant(c.count));
    // The ranges it reads are not the caller's calls.
    for (const std::string& line : excel.CallLines()) EXPECT_FALSE(line.starts_with("range.")) << line;
    EXPECT_EQ(excel.CallLines().back(), "worksheetfunction.CountA(ARRAY 2x2) call");
}

TEST_F(ExcelSheetTest, AlignmentsAndWrapReadWhatTheirCellsShare) {
    struct Case {
        const char16_t* member;
        Variant set;  // on B2:C3
        Variant absent;
        const char16_t* refusal;
        Variant refused;
    };
    const Case cases[] = {
        {u"VerticalAlignment", I2(xlTop), I4(xlBottom),
         u"Unable to set the VerticalAlignment property of the Range class", I4(xlLeft)},
        {u"HorizontalAlignment", I2(xlCenter), I4(xlGeneral),
         u"Unable to set the HorizontalAlignment property of the Range class", I4(xlTop)},
        {u"WrapText", true, false, u"Type mismatch.", u"yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TextToUtf8(c.member));
        EXPECT_EQ(RangeOf(u"B2:C3").Get(c.member), c.absent);
        RangeOf(u"B2:C3").Put(c.member, c.set);
        EXPECT_EQ(RangeOf(u"B2:C3").Get(c.member).ToInt(), c.set.ToInt());
        EXPECT_TRUE(RangeOf(u"B2:C4").Get(c.member).IsEmpty());  // C4 has the default
        EXPECT_EQ(RangeOf(u"C4").Get(c.member), c.absent);
        try {
            RangeOf(u"B2").Put(c.member, c.refused);
            ADD_FAILURE() << "took " << DescribeValue(c.refused);
        } catch (const EOleError& error) {
            EXPECT_EQ(error.Message(), c.refusal);
        }
    }
    EXPECT_EQ(Sheet(1).verticalAlignments.size(), 4u);
    EXPECT_EQ(Sheet(1).wraps.at(Cell(u"C3")), true);
}

TEST_F(ExcelSheetTest, ApplicationSwitchesDefaultToTrue) {
    for (const char16_t* member : {u"ScreenUpdating", u"DisplayAlerts"}) {
        EXPECT_EQ(application.Get(member), Variant(true));
        application.Put(member, false);
        EXPECT_EQ(application.Get(member), Variant(false));
    }
    EXPECT_FALSE(State().screenUpdating);
    EXPECT_FALSE(State().displayAlerts);
}

TEST_F(ExcelSheetTest, WorksheetOfTheSelectionIsTheSheetActiveWhenItWasRead) {
    const Variant workbook = application.Get(u"ActiveWorkbook");
    workbook.Get(u"Worksheets", {I4(2)}).Call(u"Activate");
    State().Select(u"B3:C4");
    const Variant selection = application.Get(u"Selection");
    workbook.Get(u"Worksheets", {I4(3)}).Call(u"Activate");

    selection.Get(u"Worksheet").Get(u"Range", {u"A1"}).Put(u"Value", u"二");
    EXPECT_EQ(Sheet(2).values, Values({{u"A1", u"二"}}));
    EXPECT_TRUE(Sheet(3).values.empty());
    RangeOf(u"D4").Get(u"Worksheet").Get(u"Cells", {I4(1), I4(1)}).Put(u"Value", u"一");
    EXPECT_EQ(Sheet(1).values, Values({{u"A1", u"一"}}));
}

TEST_F(ExcelSheetTest, ABusyProgramRefusesCallsThenAnswers) {
    excel.ClearCalls();
    excel.RejectCalls(2);
    for (int i = 0; i < 2; ++i) {
        try {
            RangeOf(u"A1");
            ADD_FAILURE() << "a busy program answered";
        } catch (const EOleError& error) {
            EXPECT_TRUE(platform::IsBusy(error));
            EXPECT_EQ(error.Message(), u"Call was rejected by callee.");
        }
    }
    RangeOf(u"A1").Put(u"Value", u"x");
    const std::vector<std::string> expected = {
        R"(worksheet.Range(BSTR "A1") get -> error "Call was rejected by callee.")",
        R"(worksheet.Range(BSTR "A1") get -> error "Call was rejected by callee.")",
        R"(worksheet.Range(BSTR "A1") get)",
        R"(range.Value = BSTR "x")",
    };
    EXPECT_EQ(excel.CallLines(), expected);
}

TEST_F(ExcelSheetTest, AVanishedProgramAnswersNoObjectAndANewOneStarts) {
    const std::shared_ptr<TExcelApplication> running = excel.StartApplication();
    excel.SetRunning(running);
    const Variant cell = RangeOf(u"A1");
    excel.Vanish();
    for (const Variant& object : {application, sheet, cell}) {
        try {
            object.Get(u"Row");
            ADD_FAILURE() << "a vanished program answered";
        } catch (const EOleError& error) {
            EXPECT_TRUE(platform::IsGone(error));
            EXPECT_EQ(error.Message(), u"The RPC server is unavailable.");
        }
    }
    try {
        excel.GetActiveObject(kExcelClass);
        ADD_FAILURE() << "a vanished program is running";
    } catch (const EOleError& error) {
        EXPECT_EQ(error.Message(), u"Operation unavailable");
    }
    const Variant again = excel.CreateObject(kExcelClass);
    EXPECT_EQ(again.Get(u"Caption"), Variant(u"Excel"));
}

}  // namespace
}  // namespace fakes
