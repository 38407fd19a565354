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

// What a sheet cannot hold fails the writing with a reason, before anything
// replaces the earlier file.
TEST_F(WorkbookFile, WhatASheetCannotHoldLeavesTheEarlierFile) {
    TTableModel twoRows = EmptyTable(2, 1);
    TTableModel longText = EmptyTable(1, 1);
    SetText(longText, 0, 0, Text(32768, u'字'));
    const struct {
        const char* what;
        TTableModel model;
        TWorkbookOptions options;
    } cases[] = {
        {"past the last row", twoRows, {u"表", {1048576, 1}}},
        {"past the last column", EmptyTable(1, 2), {u"表", {1, 16384}}},
        {"a text longer than a cell holds", longText, {}},
        {"a sheet name with a bracket", EmptyTable(1, 1), {u"表[1]", {}}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::WriteFileBytes(Path(u"a.xlsx"), "earlier"));
        const std::optional<Text> reason = SaveWorkbook(c.model, Path(u"a.xlsx"), c.options);
        ASSERT_NE(reason, std::nullopt) << c.what;
        EXPECT_FALSE(reason->empty()) << c.what;
        EXPECT_EQ(Bytes(u"a.xlsx"), "earlier") << c.what;
        EXPECT_EQ(FolderNames(), Names{"a.xlsx"}) << c.what;
    }
}

}  // namespace
