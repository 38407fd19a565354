// The workbook file: what a failed writing leaves (the contents are read back
// by openpyxl in workbook_read_test.cpp).
#include "xlsx/workbook.h"

#include <gtest/gtest.h>

#include "tests/xlsx/table_builder.h"

namespace {

using namespace xlsx_test;
using Names = std::vector<std::string>;

class WorkbookFile : public FolderTest {};

TEST_F(WorkbookFile, IsAZipPackageAndNothingElseIsLeft) {
    TTableModel model = EmptyTable(1, 1);
    SetText(model, 0, 0, u"室名");
    ASSERT_EQ(SaveWorkbook(model, Path(u"表.xlsx")), std::nullopt);
    EXPECT_EQ(Bytes(u"表.xlsx").substr(0, 4), "PK\x03\x04");
    EXPECT_EQ(FolderNames(), Names{"表.xlsx"});
}

// What a sheet cannot hold fails the writing with a reason the user can act
// on, before anything replaces the earlier file.
TEST_F(WorkbookFile, WhatASheetCannotHoldLeavesTheEarlierFile) {
    TTableModel longText = EmptyTable(2, 2);
    SetText(longText, 1, 1, Text(32768, u'字'));
    TTableModel longWithEscapes = EmptyTable(1, 1);  // 32,767 characters, more as the workbook holds them
    SetText(longWithEscapes, 0, 0, Text(32767, u'\uFFFF'));
    const struct {
        const char* what;
        TTableModel model;
        TWorkbookOptions options;
        Text reason;
    } cases[] = {
        {"past the last row", EmptyTable(2, 1), {u"表", {1048576, 1}},
         u"a table of 2 rows and 1 column does not fit the sheet from A1048576: the sheet ends at row 1048576"},
        {"past the last column", EmptyTable(1, 2), {u"表", {1, 16384}},
         u"a table of 1 row and 2 columns does not fit the sheet from XFD1: the sheet ends at column XFD"},
        {"a text longer than a cell holds", longText, {u"表", {3, 2}},
         u"the text of cell C4 has more than the 32767 characters a cell holds"},
        {"a text that escapes make too long", longWithEscapes, {},
         u"the text of cell A1 has more than the 32767 characters a cell holds"},
        {"a sheet name with a bracket", EmptyTable(1, 1), {u"表[1]", {}}, u""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::WriteFileBytes(Path(u"a.xlsx"), "earlier"));
        const std::optional<Text> reason = SaveWorkbook(c.model, Path(u"a.xlsx"), c.options);
        ASSERT_NE(reason, std::nullopt) << c.what;
        EXPECT_FALSE(reason->empty()) << c.what;
        if (!c.reason.empty()) {
            EXPECT_EQ(*reason, c.reason) << c.what;
        }
        EXPECT_EQ(Bytes(u"a.xlsx"), "earlier") << c.what;
        EXPECT_EQ(FolderNames(), Names{"a.xlsx"}) << c.what;
    }
}

}  // namespace
