// Writing whole or not at all: whatever fails, an earlier file stays as it was
// and no temporary file is left beside it.
#include "xlsx/safe_write.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system.h"
#include "tests/xlsx/table_builder.h"

namespace {

using namespace xlsx_test;
using Names = std::vector<std::string>;

class SafeWrite : public FolderTest {};

TEST_F(SafeWrite, TheContentGoesIntoANewEmptyFileBesideTheTarget) {
    Text written;
    const auto reason = WriteSafely(Path(u"表.xlsx"), [&](const Text& temporary) -> std::optional<Text> {
        written = temporary;
        EXPECT_EQ(platform::FileBytes(temporary), 0u);
        EXPECT_TRUE(platform::WriteFileBytes(temporary, "new"));
        return std::nullopt;
    });
    EXPECT_EQ(reason, std::nullopt);
    EXPECT_EQ(std::filesystem::path(written).parent_path(), folder_);
    EXPECT_NE(written, Path(u"表.xlsx"));
    EXPECT_EQ(Bytes(u"表.xlsx"), "new");
    EXPECT_EQ(FolderNames(), Names{"表.xlsx"});
}

TEST_F(SafeWrite, AFailedWritingLeavesTheEarlierFile) {
    ASSERT_TRUE(platform::WriteFileBytes(Path(u"a.csv"), "earlier"));
    const auto reason = WriteSafely(Path(u"a.csv"), [](const Text& temporary) -> std::optional<Text> {
        platform::WriteFileBytes(temporary, "half");
        return u"the disk is full";
    });
    EXPECT_EQ(reason, u"the disk is full");
    EXPECT_EQ(Bytes(u"a.csv"), "earlier");
    EXPECT_EQ(FolderNames(), Names{"a.csv"});
}

TEST_F(SafeWrite, AFailedRenameLeavesNoTemporaryFile) {
    // A folder of the target's name cannot be replaced by a file.
    std::filesystem::create_directory(folder_ / "a.csv");
    ASSERT_TRUE(platform::WriteFileBytes(Path(u"a.csv/inside.txt"), "kept"));
    const auto reason = WriteSafely(Path(u"a.csv"), [](const Text& temporary) -> std::optional<Text> {
        EXPECT_TRUE(platform::WriteFileBytes(temporary, "complete"));
        return std::nullopt;
    });
    ASSERT_NE(reason, std::nullopt);
    EXPECT_FALSE(reason->empty());
    EXPECT_EQ(FolderNames(), Names{"a.csv"});
    EXPECT_EQ(Bytes(u"a.csv/inside.txt"), "kept");
}

TEST_F(SafeWrite, AMissingFolderSaysWhyAndCallsNoWriter) {
    bool called = false;
    const auto reason = WriteSafely(Path(u"missing/a.csv"), [&](const Text&) -> std::optional<Text> {
        called = true;
        return std::nullopt;
    });
    ASSERT_NE(reason, std::nullopt);
    EXPECT_FALSE(reason->empty());
    EXPECT_FALSE(called);
    EXPECT_EQ(FolderNames(), Names{});
}

TEST_F(SafeWrite, AFileLeftBehindByAnEarlierRunIsNotTouched) {
    ASSERT_TRUE(platform::WriteFileBytes(Path(u"a.csv.~1.tmp"), "left"));
    const auto reason = WriteSafely(Path(u"a.csv"), [](const Text& temporary) -> std::optional<Text> {
        EXPECT_TRUE(platform::WriteFileBytes(temporary, "new"));
        return std::nullopt;
    });
    EXPECT_EQ(reason, std::nullopt);
    EXPECT_EQ(Bytes(u"a.csv"), "new");
    EXPECT_EQ(Bytes(u"a.csv.~1.tmp"), "left");
    EXPECT_EQ(FolderNames(), (Names{"a.csv", "a.csv.~1.tmp"}));
}

}  // namespace
