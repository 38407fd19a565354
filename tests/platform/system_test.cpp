#include "platform/system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/textfile.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_print.h"

namespace platform {
namespace {

using test_support::Utf8;

// A fresh folder with one file and one subfolder, removed afterwards.
class SystemTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.Path() / "sub");
        ASSERT_TRUE(WriteFileBytes(File(), "x"));
    }
    Text File() const { return folder_.Inside(u"a.txt"); }
    Text Subfolder() const { return folder_.Inside(u"sub"); }

    test_support::TTempFolder folder_;
};

TEST_F(SystemTest, IsFileOnlyForFiles) {
    EXPECT_TRUE(IsFile(File()));
    EXPECT_FALSE(IsFile(Subfolder()));
    EXPECT_FALSE(IsFile(folder_.Path().u16string()));
    EXPECT_FALSE(IsFile(folder_.Inside(u"missing.txt")));
    EXPECT_FALSE(IsFile(Text()));
    EXPECT_FALSE(IsFile(File() + u'\0'));
}

TEST_F(SystemTest, FileBytesGivesTheSizeOrNothing) {
    ASSERT_TRUE(WriteFileBytes(folder_.Inside(u"b.txt"), std::string(70000, 'b')));
    EXPECT_EQ(FileBytes(File()), 1u);
    EXPECT_EQ(FileBytes(folder_.Inside(u"b.txt")), 70000u);
    EXPECT_EQ(FileBytes(folder_.Inside(u"missing.txt")), std::nullopt);
    EXPECT_EQ(FileBytes(File() + u'\0'), std::nullopt);
}

TEST_F(SystemTest, IsFileFollowsLinks) {
    std::error_code toFile;
    std::error_code toFolder;
    std::filesystem::create_symlink(folder_.Path() / "a.txt", folder_.Path() / "file link", toFile);
    std::filesystem::create_directory_symlink(folder_.Path() / "sub", folder_.Path() / "folder link", toFolder);
    if (toFile || toFolder) GTEST_SKIP() << "this system makes no symbolic links here";
    EXPECT_TRUE(IsFile(folder_.Inside(u"file link")));
    EXPECT_FALSE(IsFile(folder_.Inside(u"folder link")));
    ASSERT_TRUE(EraseFile(File()));
    EXPECT_FALSE(IsFile(folder_.Inside(u"file link")));  // dangling now
}

TEST_F(SystemTest, EraseFileDeletesFilesOnly) {
    const Text refused[] = {Text(), folder_.Inside(u"missing.txt"), Subfolder(), File() + u'\0'};
    for (const Text& name : refused) {
        SCOPED_TRACE(Utf8(name));
        EXPECT_FALSE(EraseFile(name));
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Path() / "sub"));
    EXPECT_TRUE(IsFile(File()));

    EXPECT_TRUE(EraseFile(File()));
    EXPECT_FALSE(IsFile(File()));
    EXPECT_FALSE(EraseFile(File()));
}

TEST_F(SystemTest, TakesJapaneseNames) {
    const Text name = folder_.Inside(u"表計算.txt");
    ASSERT_TRUE(WriteFileBytes(name, "x"))
        << "cannot make a Japanese file name here (under Wine the ja_JP.UTF-8 locale must exist)";
    EXPECT_TRUE(IsFile(name));
    EXPECT_TRUE(EraseFile(name));
    EXPECT_FALSE(IsFile(name));
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / u"表計算.txt"));
}

TEST(SystemEscapeTest, OverrideReplacesTheKeyboardUntilReset) {
    OverrideEscapeKey(true);
    EXPECT_TRUE(EscapeKeyDown());
    OverrideEscapeKey(false);
    EXPECT_FALSE(EscapeKeyDown());
    OverrideEscapeKey(std::nullopt);
    EXPECT_FALSE(EscapeKeyDown());  // nobody holds the key during the tests
}

TEST(SystemUpperCaseTest, MapsEveryCharacterThatHasACapital) {
    struct Case {
        Text text;
        Text upper;
    };
    const Case cases[] = {
        {u"true", u"TRUE"},
        {u"ｔｒｕｅ", u"ＴＲＵＥ"},
        {u"Tr 1", u"TR 1"},
        {u"éàü ßα", u"ÉÀÜ ßΑ"},
        {u"表ｱ１○", u"表ｱ１○"},
        {u"😀x\U00010428", u"😀X\U00010400"},  // pairs map as one character
        {Text{u'a', u'\xD800', u'b'}, Text{u'A', u'\xD800', u'B'}},
        {u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(UpperCase(c.text), c.upper);
    }
}

TEST(SystemProgramPathTest, NamesTheRunningTestProgram) {
    const Text path = ProgramPath();
    EXPECT_TRUE(IsFile(path)) << Utf8(path);
    const std::filesystem::path file(path);
    EXPECT_TRUE(file.is_absolute());
    EXPECT_EQ(file.stem().u16string(), u"vemo_tests");
}

}  // namespace
}  // namespace platform
