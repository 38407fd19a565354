#include "platform/system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/temp_folder.h"
#include "platform/textfile.h"

namespace platform {
namespace {

std::string Show(const Text& text) { return TextToUtf8(text); }

// A fresh folder with one file and one subfolder, removed afterwards.
class SystemTest : public TTempFolderTest {
protected:
    void SetUp() override {
        TTempFolderTest::SetUp();
        std::filesystem::create_directories(folder_ / "sub");
        ASSERT_TRUE(WriteFileBytes(File(), "x"));
    }
    Text File() const { return InFolder(u"a.txt"); }
    Text Subfolder() const { return InFolder(u"sub"); }
};

TEST_F(SystemTest, IsFileOnlyForFiles) {
    EXPECT_TRUE(IsFile(File()));
    EXPECT_FALSE(IsFile(Subfolder()));
    EXPECT_FALSE(IsFile(folder_.u16string()));
    EXPECT_FALSE(IsFile(InFolder(u"missing.txt")));
    EXPECT_FALSE(IsFile(Text()));
    EXPECT_FALSE(IsFile(File() + u'\0'));
}

TEST_F(SystemTest, FileBytesGivesTheSizeOrNothing) {
    ASSERT_TRUE(WriteFileBytes(InFolder(u"b.txt"), std::string(70000, 'b')));
    EXPECT_EQ(FileBytes(File()), 1u);
    EXPECT_EQ(FileBytes(InFolder(u"b.txt")), 70000u);
    EXPECT_EQ(FileBytes(InFolder(u"missing.txt")), std::nullopt);
    EXPECT_EQ(FileBytes(File() + u'\0'), std::nullopt);
}

TEST_F(SystemTest, IsFileFollowsLinks) {
    std::error_code toFile;
    std::error_code toFolder;
    std::filesystem::create_symlink(folder_ / "a.txt", folder_ / "file link", toFile);
    std::filesystem::create_directory_symlink(folder_ / "sub", folder_ / "folder link", toFolder);
    if (toFile || toFolder) GTEST_SKIP() << "this system makes no symbolic links here";
    EXPECT_TRUE(IsFile(InFolder(u"file link")));
    EXPECT_FALSE(IsFile(InFolder(u"folder link")));
    ASSERT_TRUE(EraseFile(File()));
    EXPECT_FALSE(IsFile(InFolder(u"file link")));  // dangling now
}

TEST_F(SystemTest, EraseFileDeletesFilesOnly) {
    const Text refused[] = {Text(), InFolder(u"missing.txt"), Subfolder(), File() + u'\0'};
    for (const Text& name : refused) {
        SCOPED_TRACE(Show(name));
        EXPECT_FALSE(EraseFile(name));
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "sub"));
    EXPECT_TRUE(IsFile(File()));

    EXPECT_TRUE(EraseFile(File()));
    EXPECT_FALSE(IsFile(File()));
    EXPECT_FALSE(EraseFile(File()));
}

TEST_F(SystemTest, TakesJapaneseNames) {
    const Text name = InFolder(u"表計算.txt");
    ASSERT_TRUE(WriteFileBytes(name, "x"))
        << "cannot make a Japanese file name here (under Wine the ja_JP.UTF-8 locale must exist)";
    EXPECT_TRUE(IsFile(name));
    EXPECT_TRUE(EraseFile(name));
    EXPECT_FALSE(IsFile(name));
    EXPECT_FALSE(std::filesystem::exists(folder_ / u"表計算.txt"));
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
        SCOPED_TRACE(Show(c.text));
        EXPECT_EQ(UpperCase(c.text), c.upper);
    }
}

TEST(SystemProgramPathTest, NamesTheRunningTestProgram) {
    const Text path = ProgramPath();
    EXPECT_TRUE(IsFile(path)) << Show(path);
    const std::filesystem::path file(path);
    EXPECT_TRUE(file.is_absolute());
    EXPECT_EQ(file.stem().u16string(), u"vemo_tests");
}

}  // namespace
}  // namespace platform
