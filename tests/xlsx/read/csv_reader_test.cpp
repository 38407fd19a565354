// CSV files read back as ranges of texts: quoting, line breaks of every
// kind, the encodings, the area asked for, and files that cannot be read.
#include <gtest/gtest.h>

#include "platform/filebytes.h"
#include "tests/xlsx/table_builder.h"
#include "xlsx/csv.h"
#include "xlsx/read/csv_reader.h"

namespace {

using Records = std::vector<std::vector<Text>>;
using xlsx_test::FolderTest;

TEST(CsvRecords, QuotesAndLineBreaks) {
    const struct {
        const char16_t* text;
        Records records;
    } cases[] = {
        {u"", {}},
        {u"a,b\r\nc,d\r\n", {{u"a", u"b"}, {u"c", u"d"}}},
        {u"a,b\nc", {{u"a", u"b"}, {u"c"}}},
        {u"a\rb\r", {{u"a"}, {u"b"}}},
        {u"a,,\n\n", {{u"a", u"", u""}, {u""}}},
        {u"\"x,y\",\"say \"\"hi\"\"\"\n", {{u"x,y", u"say \"hi\""}}},
        {u"\"two\r\nlines\",z\r\n", {{u"two\r\nlines", u"z"}}},
        {u"\"\"", {{u""}}},
        {u"\"ab\"c,d", {{u"abc", u"d"}}},         // after the closing quote the field goes on
        {u"a\"b,c", {{u"a\"b", u"c"}}},           // a quote inside a field is a character
        {u"x,\"open\nto the end", {{u"x", u"open\nto the end"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvRecords(c.text), c.records) << test_support::Utf8(c.text);
}

TEST(CsvText, Utf8WithOrWithoutMarkElseTheAnsiCodePage) {
    EXPECT_EQ(CsvText("\xEF\xBB\xBF\xE5\xAE\xA4\xE5\x90\x8D"), u"室名");
    EXPECT_EQ(CsvText("\xE5\xAE\xA4\xE5\x90\x8D,a"), u"室名,a");
    EXPECT_EQ(CsvText("\x8E\xBA\x96\xBC,a"), u"室名,a");  // code page 932
    EXPECT_EQ(CsvText(""), u"");
}

class CsvReading : public FolderTest {};

TEST_F(CsvReading, AFileAsARangeOfTextsFromA1) {
    // Code page 932, a quoted field over two lines, a short record, empty fields at the end.
    ASSERT_TRUE(platform::WriteFileBytes(Path(u"仕上表.csv"), "\x8E\xBA\x96\xBC,\"\x8F\xB0\r\n\x95\xC7\"\r\n12.5\r\n,,,\r\n"));
    TSheetRange range;
    ASSERT_EQ(ReadCsvRange(Path(u"仕上表.csv"), {}, range), std::nullopt);
    EXPECT_EQ(range.origin, (TSheetPosition{0, 0}));
    ASSERT_EQ(range.rows, 2);
    ASSERT_EQ(range.columns, 2);
    EXPECT_EQ(range.Cell(0, 0).value, u"室名");
    EXPECT_EQ(range.Cell(0, 1).shown, u"床\r\n壁");
    EXPECT_EQ(range.Cell(1, 0).value, u"12.5");
    EXPECT_EQ(range.Cell(1, 0).kind, TCellKind::Text);  // texts only
    EXPECT_EQ(range.Cell(1, 1).kind, TCellKind::Empty);
    EXPECT_EQ(range.Cell(1, 1).look, TRangeCellLook{});
    EXPECT_TRUE(range.merges.empty());
    EXPECT_TRUE(range.columnWidths.empty());
    EXPECT_TRUE(range.rowHeights.empty());
}

// The fields our CSV writer makes read back as the texts it was given: the
// quote before a text that would run as a formula is taken off, any other
// leading quote stays.
TEST_F(CsvReading, WhatTheWriterQuotedReadsBackAsItWas) {
    const Text texts[] = {u"=SUM(A1)", u" -A", u"@x", u"-5.5", u"-", u"'kept", u"'-5.5", u"a,\"b\""};
    std::string csv;
    for (const Text& text : texts) csv += platform::TextToUtf8(CsvField(text)) + "\r\n";
    ASSERT_TRUE(platform::WriteFileBytes(Path(u"quoted.csv"), csv));
    TSheetRange range;
    ASSERT_EQ(ReadCsvRange(Path(u"quoted.csv"), {}, range), std::nullopt);
    ASSERT_EQ(range.rows, static_cast<int>(std::size(texts)));
    for (int row = 0; row < range.rows; ++row) EXPECT_EQ(range.Cell(row, 0).value, texts[row]) << row;
}

TEST_F(CsvReading, TheAreaAskedFor) {
    ASSERT_TRUE(platform::WriteFileBytes(Path(u"a.csv"), "a,b,c\nd,e,f\n"));
    TSheetRange range;
    ASSERT_EQ(ReadCsvRange(Path(u"a.csv"), {{}, ParseAreaName(u"B2:D3")}, range), std::nullopt);
    EXPECT_EQ(range.origin, (TSheetPosition{1, 1}));
    ASSERT_EQ(range.rows, 2);
    ASSERT_EQ(range.columns, 3);
    EXPECT_EQ(range.Cell(0, 0).value, u"e");
    EXPECT_EQ(range.Cell(0, 1).value, u"f");
    EXPECT_EQ(range.Cell(1, 2).kind, TCellKind::Empty);
}

TEST_F(CsvReading, AMissingFileSaysSo) {
    TSheetRange range;
    const std::optional<Text> reason = ReadCsvRange(Path(u"無い.csv"), {}, range);
    ASSERT_NE(reason, std::nullopt);
    EXPECT_EQ(reason->rfind(u"no such file", 0), 0u) << test_support::Utf8(*reason);
    EXPECT_EQ(range.rows, 0);
    EXPECT_TRUE(range.cells.empty());
}

TEST(AreaName, CornersInEitherOrder) {
    EXPECT_EQ(ParseAreaName(u"B2:H30"), (TCellArea{1, 1, 29, 7}));
    EXPECT_EQ(ParseAreaName(u"h30:b2"), (TCellArea{1, 1, 29, 7}));
    EXPECT_EQ(ParseAreaName(u"C5"), (TCellArea{4, 2, 4, 2}));
    for (const char16_t* name : {u"", u"B2:", u":B2", u"B2:H30:J40", u"A0:B2", u"B2-H30"})
        EXPECT_EQ(ParseAreaName(name), std::nullopt) << test_support::Utf8(name);
}

}  // namespace
