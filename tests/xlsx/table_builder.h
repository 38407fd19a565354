#pragma once
// Tables built by hand for the output tests, and a fresh folder for the files
// they write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/textfile.h"
#include "table/model.h"

namespace xlsx_test {

// rows x columns cells without text, merges or drawn edges.
inline TTableModel EmptyTable(int rows, int columns) {
    TTableModel model;
    for (int i = 0; i <= rows; ++i) model.rowLines.push_back(100.0 * (rows - i));
    for (int i = 0; i <= columns; ++i) model.columnLines.push_back(100.0 * i);
    model.cells.resize(static_cast<std::size_t>(rows) * columns);
    model.horizontalBorders.resize(static_cast<std::size_t>(rows + 1) * columns);
    model.verticalBorders.resize(static_cast<std::size_t>(rows) * (columns + 1));
    return model;
}

inline void SetText(TTableModel& model, int row, int column, const Text& text, TAlign align = TAlign::Left) {
    model.cells[static_cast<std::size_t>(row) * model.Columns() + column] = {text, align, align == TAlign::Right};
}

// The four edges of one cell: top, bottom, left, right.
inline void SetEdges(TTableModel& model, int row, int column, TBorder top, TBorder bottom, TBorder left,
                     TBorder right) {
    const auto columns = static_cast<std::size_t>(model.Columns());
    model.horizontalBorders[row * columns + column] = top;
    model.horizontalBorders[(row + 1) * columns + column] = bottom;
    model.verticalBorders[row * (columns + 1) + column] = left;
    model.verticalBorders[row * (columns + 1) + column + 1] = right;
}

inline void DrawBox(TTableModel& model, int row, int column, TBorder border) {
    SetEdges(model, row, column, border, border, border, border);
}

inline std::string Show(const Text& text) { return platform::TextToUtf8(text); }

// A new folder for each test, removed afterwards.
class FolderTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = std::filesystem::temp_directory_path() / ("vemo_xlsx_" + name + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    Text Path(std::u16string_view name) const { return (folder_ / name).u16string(); }

    // The names in the folder, sorted.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(Show(entry.path().filename().u16string()));
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Bytes(std::u16string_view name) const {
        std::string bytes;
        platform::ReadFileBytes(Path(name), bytes);
        return bytes;
    }

    std::filesystem::path folder_;
};

}  // namespace xlsx_test
