#include "platform/filebytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/temp_folder.h"
#include "platform/textfile.h"

namespace platform {
namespace {

using FileBytesTest = TTempFolderTest;

std::string Show(const Text& text) { return TextToUtf8(text); }

// How many descriptors the process holds, where the system lists them (Linux).
std::optional<std::ptrdiff_t> OpenDescriptors() {
#ifdef __linux__
    std::error_code error;
    const std::filesystem::directory_iterator entries("/proc/self/fd", error);
    if (!error) return std::distance(entries, std::filesystem::directory_iterator());
#endif
    return std::nullopt;
}

// A device that opens like a file but is none.
#ifdef _WIN32
const Text kDevice = u"NUL";
#else
const Text kDevice = u"/dev/null";
#endif

// A handler that throws leaves no file open behind: the file can be renamed
// and removed at once (Windows refuses both while a handle to it is open), and
// no descriptor is left over.
TEST_F(FileBytesTest, AThrowingHandlerLeavesTheFileClosed) {
    ASSERT_TRUE(WriteFileBytes(InFolder(u"JWC_TEMP.TXT"), std::string(3 << 16, 'x')));
    const std::optional<std::ptrdiff_t> descriptors = OpenDescriptors();
    int pieces = 0;
    TFileError error;
    EXPECT_THROW(ReadFilePieces(InFolder(u"JWC_TEMP.TXT"), 1 << 16,
                                [&](std::string_view) {
                                    if (++pieces == 2) throw std::bad_alloc();
                                },
                                error),
                 std::bad_alloc);
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    std::error_code failure;
    std::filesystem::rename(folder_ / "JWC_TEMP.TXT", folder_ / "renamed.txt", failure);
    EXPECT_FALSE(failure) << failure.message();
    EXPECT_TRUE(std::filesystem::remove(folder_ / "renamed.txt", failure)) << failure.message();
}

// A handler that threw is named as the reason, running out of memory in words
// of its own; the file is closed all the same.
TEST_F(FileBytesTest, AStoppedReadingSaysWhy) {
    const Text name = InFolder(u"a.txt");
    ASSERT_TRUE(WriteFileBytes(name, "a\r\nb\r\n"));
    struct Case {
        const char* name;
        std::function<void()> raise;
        TFileErrorKind kind;
        Text reason;
    };
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, TFileErrorKind::OutOfMemory, u"not enough memory"},
        {"anything else", [] { throw std::runtime_error("x"); }, TFileErrorKind::Stopped, u"reading stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextEncoding encoding;
        TFileError error;
        try {
            ReadTextLines(name, encoding, [&](std::u16string_view) { c.raise(); }, error);
            ADD_FAILURE() << "the handler's exception did not pass on";
        } catch (...) {
            error = StoppedReading();
        }
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(FileErrorText(error), c.reason);
    }
    EXPECT_TRUE(std::filesystem::remove(std::filesystem::path(name)));
}

TEST_F(FileBytesTest, AFileThatCannotBeReadSaysWhy) {
    struct Case {
        const char* name;
        Text fileName;
        TFileErrorKind kind;
        bool systemWords;  // the system gave its own message
    };
    const Case cases[] = {
        {"missing file", InFolder(u"missing.txt"), TFileErrorKind::Missing, true},
        {"missing folder", InFolder(u"missing folder/a.txt"), TFileErrorKind::Missing, true},
        {"a folder", folder_.u16string(), TFileErrorKind::Folder, false},
        {"a device", kDevice, TFileErrorKind::NotAFile, false},
        {"empty name", Text(), TFileErrorKind::BadName, false},
        {"NUL in the name", InFolder(u"a") + u'\0' + u"b.txt", TFileErrorKind::BadName, false},
    };
    ASSERT_TRUE(WriteFileBytes(InFolder(u"a"), "x"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFileError error;
        bool called = false;
        EXPECT_FALSE(ReadFilePieces(c.fileName, 16, [&](std::string_view) { called = true; }, error));
        EXPECT_FALSE(called);
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.message.empty(), !c.systemWords) << Show(error.message);
        TFileError opened;
        EXPECT_EQ(OpenByteSource(c.fileName, opened), nullptr);
        EXPECT_EQ(opened.kind, c.kind);
    }
}

TEST_F(FileBytesTest, AFileThatCannotBeWrittenSaysWhy) {
    struct Case {
        const char* name;
        Text fileName;
        TFileErrorKind kind;
    };
    const Case cases[] = {
        {"missing folder", InFolder(u"missing folder/a.txt"), TFileErrorKind::Missing},
        {"a folder", folder_.u16string(), TFileErrorKind::Folder},
        {"empty name", Text(), TFileErrorKind::BadName},
        {"NUL in the name", InFolder(u"a") + u'\0' + u"b.txt", TFileErrorKind::BadName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFileError error;
        EXPECT_EQ(CreateByteSink(c.fileName, error), nullptr);
        EXPECT_EQ(error.kind, c.kind);
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "a"));
}

// Gives the file its permissions back, so that it can be removed (Windows
// refuses to delete a read-only file).
struct TPermissionsBack {
    ~TPermissionsBack() {
        std::error_code error;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
    }
    std::filesystem::path path;
};

TEST_F(FileBytesTest, ARefusedPermissionSaysSo) {
    const Text name = InFolder(u"locked.txt");
    ASSERT_TRUE(WriteFileBytes(name, "x"));
    const TPermissionsBack back{std::filesystem::path(name)};
    // Windows keeps only the read-only flag of these: reading stays allowed.
    std::filesystem::permissions(back.path, std::filesystem::perms::none);
    const bool writable = std::ofstream(back.path, std::ios::app).is_open();
    const bool readable = std::ifstream(back.path).is_open();
    if (writable && readable) GTEST_SKIP() << "this user (root) is granted every file: no refusal to show";
    TFileError error;
    if (!writable) {
        EXPECT_EQ(CreateByteSink(name, error), nullptr);
        EXPECT_EQ(error.kind, TFileErrorKind::NoPermission);
        EXPECT_FALSE(error.message.empty());
    }
    if (!readable) {
        error = {};
        EXPECT_EQ(OpenByteSource(name, error), nullptr);
        EXPECT_EQ(error.kind, TFileErrorKind::NoPermission);
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(FileErrorTextTest, NamesTheReasonThenTheSystemsWords) {
    EXPECT_EQ(FileErrorText({TFileErrorKind::Missing, u"No such file or directory"}),
              u"no such file (No such file or directory)");
    EXPECT_EQ(FileErrorText({TFileErrorKind::Folder, {}}), u"a folder, not a file");
    EXPECT_EQ(FileErrorText({TFileErrorKind::NoPermission, u"Access denied."}), u"no permission (Access denied.)");
}

// Beside a file "a.txt" holding "x" and a folder "sub": a new file only of a
// free name; a file put over another, but never over a folder.
class FileReplacingTest : public TTempFolderTest {
protected:
    void SetUp() override {
        TTempFolderTest::SetUp();
        std::filesystem::create_directories(folder_ / "sub");
        ASSERT_TRUE(WriteFileBytes(File(), "x"));
    }
    Text File() const { return InFolder(u"a.txt"); }
    Text Subfolder() const { return InFolder(u"sub"); }
};

TEST_F(FileReplacingTest, CreateNewFileMakesAnEmptyFileOfAFreeNameOnly) {
    const Text name = InFolder(u"新しい.tmp");
    TFileError error;
    EXPECT_TRUE(CreateNewFile(name, error));
    EXPECT_EQ(std::filesystem::file_size(folder_ / u"新しい.tmp"), 0u);
    const Text taken[] = {name, File(), Subfolder(), InFolder(u"missing/a.tmp"), Text(), File() + u'\0'};
    for (const Text& refused : taken) {
        SCOPED_TRACE(Show(refused));
        error = {};
        ASSERT_FALSE(CreateNewFile(refused, error));
        EXPECT_FALSE(FileErrorText(error).empty());
    }
    EXPECT_EQ(std::filesystem::file_size(folder_ / "a.txt"), 1u);  // the file that was there is as it was
}

TEST_F(FileReplacingTest, RenameOverReplacesAFileButNoFolder) {
    const Text other = InFolder(u"表.tmp");
    ASSERT_TRUE(WriteFileBytes(other, "new"));
    TFileError error;
    EXPECT_TRUE(RenameOver(other, File(), error));
    EXPECT_FALSE(std::filesystem::exists(folder_ / u"表.tmp"));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(File(), bytes));
    EXPECT_EQ(bytes, "new");

    const struct {
        Text from;
        Text to;
    } refused[] = {{File(), Subfolder()}, {other, File()}, {File(), InFolder(u"missing/a.txt")}, {File(), Text()}};
    for (const auto& c : refused) {
        SCOPED_TRACE(Show(c.from) + " -> " + Show(c.to));
        error = {};
        ASSERT_FALSE(RenameOver(c.from, c.to, error));
        EXPECT_FALSE(FileErrorText(error).empty());
    }
    EXPECT_EQ(std::filesystem::file_size(folder_ / "a.txt"), 3u);
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "sub"));
}

}  // namespace
}  // namespace platform
