// CSV: quoting, the bytes of a whole table, and the file.
#include "xlsx/csv.h"

#include <gtest/gtest.h>

#include "tests/xlsx/table_builder.h"

namespace {

using namespace xlsx_test;

// Quoted only where needed; what a spreadsheet would run as a formula becomes
// text with a single quote before it, but plain numbers and a sign alone stay.
TEST(CsvField, QuotesOnlyWhatNeedsItAndRunsNoFormula) {
    const struct {
        Text text;
        Text field;
    } cases[] = {
        {u"", u""},
        {u"室名", u"室名"},
        {u"007", u"007"},
        {u"1,234", u"\"1,234\""},
        {u"say \"hi\"", u"\"say \"\"hi\"\"\""},
        {u"\"", u"\"\"\"\""},
        {u"上段\n下段", u"\"上段\n下段\""},
        {u"a\rb", u"\"a\rb\""},
        {u" 空白 ", u" 空白 "},
        {u"a;b\tc", u"a;b\tc"},
        {u"=HYPERLINK(\"http://x\")", u"\"'=HYPERLINK(\"\"http://x\"\")\""},
        {u"=1+2", u"'=1+2"},
        {u"+cmd|' /C calc'!A0", u"'+cmd|' /C calc'!A0"},
        {u"-2+3", u"'-2+3"},
        {u"@SUM(A1:A2)", u"'@SUM(A1:A2)"},
        {u"  =1+2", u"'  =1+2"},
        {u"\t=1+2", u"'\t=1+2"},
        {u"\u3000=1", u"'\u3000=1"},
        {u"\r\n=1", u"\"'\r\n=1\""},
        {u"-1,234", u"\"-1,234\""},
        {u"-5.5", u"-5.5"},
        {u"+3", u"+3"},
        {u"-2e5", u"-2e5"},
        {u"+1.5E-3", u"+1.5E-3"},
        {u" -5 ", u" -5 "},
        {u"-", u"-"},
        {u"= ", u"= "},
        {u"--5", u"'--5"},
        {u"-5-", u"'-5-"},
        {u"-e5", u"'-e5"},
        {u"-1e", u"'-1e"},
        {u"-.", u"'-."},
        {u"a=1", u"a=1"},
        {u"＝1+2", u"＝1+2"},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << Utf8(c.text);
}

// A table with a merged heading (its text in the top-left field, the other
// fields empty), texts that look like numbers and texts that need quotes.
TTableModel ScheduleTable() {
    TTableModel model = EmptyTable(3, 3);
    SetText(model, 0, 0, u"仕上表", THorizontalAlign::Center);
    model.Merge({0, 0, 0, 2});
    SetText(model, 1, 0, u"007");
    SetText(model, 1, 1, u"1,234", THorizontalAlign::Right);
    SetText(model, 1, 2, u"床\n\"長尺\"");
    SetText(model, 2, 1, u"12.5", THorizontalAlign::Right);
    return model;
}

TEST(CsvBytes, BomCrLfAndEveryFieldOfTheTable) {
    EXPECT_EQ(CsvBytes(ScheduleTable()),
              "\xEF\xBB\xBF"
              "仕上表,,\r\n"
              "007,\"1,234\",\"床\n\"\"長尺\"\"\"\r\n"
              ",12.5,\r\n");
}

TEST(CsvBytes, AnEmptyTableIsTheMarkAlone) { EXPECT_EQ(CsvBytes(EmptyTable(0, 0)), "\xEF\xBB\xBF"); }

class CsvFile : public FolderTest {};

TEST_F(CsvFile, HoldsTheBytesAndNothingElseIsLeft) {
    ASSERT_EQ(SaveCsv(ScheduleTable(), Path(u"表.csv")), std::nullopt);
    EXPECT_EQ(Bytes(u"表.csv"), CsvBytes(ScheduleTable()));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"表.csv"});
}

TEST_F(CsvFile, ReplacesAnEarlierFileWhole) {
    ASSERT_TRUE(platform::WriteFileBytes(Path(u"a.csv"), std::string(10000, 'x')));
    ASSERT_EQ(SaveCsv(ScheduleTable(), Path(u"a.csv")), std::nullopt);
    EXPECT_EQ(Bytes(u"a.csv"), CsvBytes(ScheduleTable()));
}

}  // namespace
