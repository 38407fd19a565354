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
#include "tests/support/hand_table.h"

namespace xlsx_test {

using test_support::DrawBox;
using test_support::EmptyTable;
using test_support::SetEdges;
using test_support::SetText;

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
