// The in-memory spreadsheet program: its objects reached by member name, the
// state they change, the record of calls and the failures a test plans.
#include "fakes/excel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "tests/platform/variant_print.h"

namespace fakes {
namespace {

using platform::EOleError;
using platform::TArguments;
using platform::TAutoObjectPtr;
using platform::TextToUtf8;
using platform::TInvokeKind;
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
    Variant application = excel.CreateObject(u"Excel.Application");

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
    Walk(sheet, {{u"Cells", {I4(5), I4(3)}}}).Put(u"HorizontalAlignment", I2(-4152));
    Walk(sheet, {{u"Cells", {I4(7), I4(6)}}}).Put(u"Value", u"円");

    const TExcelSheet& state = Sheet(1);
    EXPECT_EQ(state.formats.size(), 12u);
    for (const auto& [cell, format] : state.formats) {
        EXPECT_TRUE((TCellBlock{Cell(u"C5"), Cell(u"F7")}.Contains(cell)));
        EXPECT_EQ(format, u"@");
    }
    const std::map<TCellPos, Variant> values = {{Cell(u"C5"), u"007"}, {Cell(u"F7"), u"円"}};
    EXPECT_EQ(state.values, values);
    const std::map<TCellPos, std::int32_t> alignments = {{Cell(u"C5"), -4152}};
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
    EXPECT_EQ(read(u"C5", u"HorizontalAlignment"), I4(-4152));
    EXPECT_EQ(read(u"C6", u"HorizontalAlignment"), I4(1));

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
        excel.GetActiveObject(u"Excel.Application");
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
        application = excel.CreateObject(u"Excel.Application");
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
    EXPECT_THROW(excel.CreateObject(u"Excel.Application"), EOleError);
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
    Walk(sheet, {{u"Cells", {I4(5), I4(3)}}}).Put(u"HorizontalAlignment", I2(-4152));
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
    EXPECT_EQ(excel.Calls()[14].arguments, TArguments{I2(-4152)});
    EXPECT_EQ(DescribeValue(Variant()), "EMPTY");
    EXPECT_EQ(DescribeValue(application), "OBJ");
}

}  // namespace
}  // namespace fakes
