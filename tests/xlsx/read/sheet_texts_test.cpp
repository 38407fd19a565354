// A sheet file's block as the update of a drawn table reads it: values as
// the file holds them, dates as shown, CSV by the file's name, the block from
// the start cell, and a file that cannot be read.
#include "xlsx/read/sheet_texts.h"

#include <gtest/gtest.h>

#include "platform/filebytes.h"
#include "tests/xlsx/table_builder.h"

namespace {

using xlsx_test::FolderTest;

TEST(SheetTexts, WorkbookValuesAsWrittenDatesAsShown) {
    const Text book = platform::Utf8ToText(VEMO_READ_WORKBOOKS_DIR "/formats.xlsx");
    TSheetTexts texts;
    ASSERT_EQ(ReadSheetTexts(book, {1, 1}, 15, 2, texts), std::nullopt);
    ASSERT_EQ(texts.rows, 15);
    ASSERT_EQ(texts.columns, 2);
    EXPECT_EQ(texts.At(0, 0), u"1234.5678");  // shown as 1,234.57
    EXPECT_EQ(texts.At(8, 0), u"2024/3/5");   // a date, not its serial number
    EXPECT_EQ(texts.At(12, 0), u"文字");
    EXPECT_EQ(texts.At(13, 0), u"TRUE");
    EXPECT_EQ(texts.At(0, 1), u"");  // past the used range
}

class SheetTextsFile : public FolderTest {};

TEST_F(SheetTextsFile, CsvByItsNameFromTheStartCell) {
    ASSERT_TRUE(platform::WriteFileBytes(Path(u"表.CSV"), "a,b,c\r\nd,e,f\r\n"));
    TSheetTexts texts;
    ASSERT_EQ(ReadSheetTexts(Path(u"表.CSV"), {1, 2}, 2, 3, texts), std::nullopt);
    EXPECT_EQ(texts.values, (std::vector<Text>{u"b", u"c", u"", u"e", u"f", u""}));
}

TEST_F(SheetTextsFile, AFileThatCannotBeReadSaysWhy) {
    ASSERT_TRUE(platform::WriteFileBytes(Path(u"text.xlsx"), "a,b\r\n"));  // CSV under a workbook's name
    TSheetTexts texts;
    for (const char16_t* name : {u"missing.csv", u"text.xlsx"}) {
        const std::optional<Text> reason = ReadSheetTexts(Path(name), {1, 1}, 1, 2, texts);
        ASSERT_TRUE(reason.has_value()) << test_support::Utf8(name);
        EXPECT_FALSE(reason->empty());
        EXPECT_TRUE(texts.values.empty());
    }
}

}  // namespace
