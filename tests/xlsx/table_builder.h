#pragma once
// Tables built by hand for the output tests, and a fresh folder for the files
// they write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/textfile.h"
#include "jww/JwwGaibu.h"
#include "table/model.h"
#include "table/sheet_sizes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_print.h"
#include "tests/support/drawn_tables.h"
#include "tests/support/hand_table.h"

namespace xlsx_test {

using test_support::DrawBox;
using test_support::EmptyTable;
using test_support::SetEdges;

// A text in characters of the sheet's body size (those of a drawing without
// texts), as the drawing's texts are.
inline void SetText(TTableModel& model, int row, int column, const Text& text,
                    THorizontalAlign align = THorizontalAlign::Left) {
    test_support::SetText(model, row, column, text, align);
    model.Cell(row, column).textHeight = text.empty() ? 0 : kDefaultTextMillimetres;
}

using test_support::Utf8;

// The model of a drawn table of the fixtures (test_support::kDrawnTables).
inline TTableModel DrawnTableModel(const char* name) {
    TJGdata jg;
    EXPECT_TRUE(jg.OpenTempFile(test_support::DrawnTablePath(name).u16string())) << name;
    return BuildTableModel(jg);
}

// A new folder for each test, removed afterwards.
class FolderTest : public testing::Test {
protected:
    Text Path(std::u16string_view name) const { return folder_.Inside(name); }

    // The names in the folder, sorted.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            names.push_back(Utf8(entry.path().filename().u16string()));
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Bytes(std::u16string_view name) const {
        std::string bytes;
        platform::ReadFileBytes(Path(name), bytes);
        return bytes;
    }

    test_support::TTempFolder folder_;
};

}  // namespace xlsx_test
