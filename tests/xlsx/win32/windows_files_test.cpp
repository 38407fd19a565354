// Files on Windows: a file another program holds open (as Excel holds the
// workbook it shows) cannot be replaced, and libxlsxwriter built with
// mingw-w64 takes file names in the ANSI code page only. Where the writing
// fails it says why, and the folder stays as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include <windows.h>

#include "platform/system.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"
#include "tests/xlsx/table_builder.h"
#include "xlsx/csv.h"
#include "xlsx/workbook.h"

namespace {

using namespace xlsx_test;

// The file opened for reading without sharing writing or deleting, until
// the handle goes.
platform::TKernelHandle Hold(const Text& name) {
    return platform::TKernelHandle(CreateFileW(platform::Wide(name), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

class WindowsFiles : public FolderTest {};

TEST_F(WindowsFiles, AHeldFileIsNotReplacedAndNothingIsLeftBeside) {
    TTableModel model = EmptyTable(1, 1);
    SetText(model, 0, 0, u"室名");
    const struct {
        const char16_t* name;
        std::optional<Text> (*save)(const TTableModel&, const Text&);
    } cases[] = {
        {u"表.csv", [](const TTableModel& m, const Text& f) { return SaveCsv(m, f); }},
        {u"表.xlsx", [](const TTableModel& m, const Text& f) { return SaveWorkbook(m, f); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::WriteFileBytes(Path(c.name), "earlier"));
        {
            const platform::TKernelHandle held = Hold(Path(c.name));
            ASSERT_NE(held.Get(), nullptr);
            const std::optional<Text> reason = c.save(model, Path(c.name));
            ASSERT_NE(reason, std::nullopt) << Utf8(c.name);
            EXPECT_FALSE(reason->empty());
        }
        EXPECT_EQ(Bytes(c.name), "earlier") << Utf8(c.name);
        EXPECT_EQ(FolderNames(), std::vector<std::string>{Utf8(c.name)});
        platform::EraseFile(Path(c.name));
    }
}

// Under Wine with LANG=ja_JP.UTF-8 the code page is 932, which has no emoji.
// libxlsxwriter is given the name of the new file beside the target only, so
// the target's own name may hold any character; the folder's may not.
TEST_F(WindowsFiles, OnlyAWorkbooksFolderNeedsANameTheCodePageCanSpell) {
    EXPECT_EQ(SaveWorkbook(EmptyTable(1, 1), Path(u"表\U0001F600.xlsx")), std::nullopt);
    std::filesystem::create_directory(folder_.Path() / u"表\U0001F600");
    const std::optional<Text> reason = SaveWorkbook(EmptyTable(1, 1), Path(u"表\U0001F600/a.xlsx"));
    ASSERT_NE(reason, std::nullopt);
    EXPECT_FALSE(reason->empty());
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"表\U0001F600", "表\U0001F600.xlsx"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path() / u"表\U0001F600"));
}

}  // namespace
