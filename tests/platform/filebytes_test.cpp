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

#include "platform/textfile.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_print.h"

namespace platform {
namespace {

class FileBytesTest : public testing::Test {
protected:
    test_support::TTempFolder folder_;
};

using test_support::Utf8;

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
    ASSERT_TRUE(WriteFileBytes(folder_.Inside(u"JWC_TEMP.TXT"), std::string(3 << 16, 'x')));
    const std::optional<std::ptrdiff_t> descriptors = OpenDescriptors();
    int pieces = 0;
    TFileError error;
    EXPECT_THROW(ReadFilePieces(folder_.Inside(u"JWC_TEMP.TXT"), 1 << 16,
                                [&](std::string_view) {
                                    if (++pieces == 2) throw std::bad_alloc();
                                },
                                error),
                 std::bad_alloc);
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    std::error_code failure;
    std::filesystem::rename(folder_.Path() / "JWC_TEMP.TXT", folder_.Path() / "renamed.txt", failure);
    EXPECT_FALSE(failure) << failure.message();
    EXPECT_TRUE(std::filesystem::remove(folder_.Path() / "renamed.txt", failure)) << failure.message();
}

// A handler that threw is named as the reason, running out of memory in words
// of its own; the file is closed all the same.
TEST_F(FileBytesTest, AStoppedReadingSaysWhy) {
    const Text name = folder_.Inside(u"a.txt");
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
        {"missing file", folder_.Inside(u"missing.txt"), TFileErrorKind::Missing, true},
        {"missing folder", folder_.Inside(u"missing folder/a.txt"), TFileErrorKind::Missing, true},
        {"a folder", folder_.Path().u16string(), TFileErrorKind::Folder, false},
        {"a device", kDevice, TFileErrorKind::NotAFile, false},
        {"empty name", Text(), TFileErrorKind::BadName, false},
        {"NUL in the name", folder_.Inside(u"a") + u'\0' + u"b.txt", TFileErrorKind::BadName, false},
    };
    ASSERT_TRUE(WriteFileBytes(folder_.Inside(u"a"), "x"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFileError error;
        bool called = false;
        EXPECT_FALSE(ReadFilePieces(c.fileName, 16, [&](std::string_view) { called = true; }, error));
        EXPECT_FALSE(called);
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.message.empty(), !c.systemWords) << Utf8(error.message);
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
        {"missing folder", folder_.Inside(u"missing folder/a.txt"), TFileErrorKind::Missing},
        {"a folder", folder_.Path().u16string(), TFileErrorKind::Folder},
        {"empty name", Text(), TFileErrorKind::BadName},
        {"NUL in the name", folder_.Inside(u"a") + u'\0' + u"b.txt", TFileErrorKind::BadName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFileError error;
        EXPECT_EQ(CreateByteSink(c.fileName, error), nullptr);
        EXPECT_EQ(error.kind, c.kind);
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "a"));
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
    const Text name = folder_.Inside(u"locked.txt");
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
class FileReplacingTest : public FileBytesTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.Path() / "sub");
        ASSERT_TRUE(WriteFileBytes(File(), "x"));
    }
    Text File() const { return folder_.Inside(u"a.txt"); }
    Text Subfolder() const { return folder_.Inside(u"sub"); }
};

TEST_F(FileReplacingTest, CreateNewFileMakesAnEmptyFileOfAFreeNameOnly) {
    const Text name = folder_.Inside(u"新しい.tmp");
    TFileError error;
    EXPECT_TRUE(CreateNewFile(name, error));
    EXPECT_EQ(std::filesystem::file_size(folder_.Path() / u"新しい.tmp"), 0u);
    const Text taken[] = {name, File(), Subfolder(), folder_.Inside(u"missing/a.tmp"), Text(), File() + u'\0'};
    for (const Text& refused : taken) {
        SCOPED_TRACE(Utf8(refused));
        error = {};
        ASSERT_FALSE(CreateNewFile(refused, error));
        EXPECT_FALSE(FileErrorText(error).empty());
    }
    EXPECT_EQ(std::filesystem::file_size(folder_.Path() / "a.txt"), 1u);  // the file that was there is as it was
}

TEST_F(FileReplacingTest, RenameOverReplacesAFileButNoFolder) {
    const Text other = folder_.Inside(u"表.tmp");
    ASSERT_TRUE(WriteFileBytes(other, "new"));
    TFileError error;
    EXPECT_TRUE(RenameOver(other, File(), error));
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / u"表.tmp"));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(File(), bytes));
    EXPECT_EQ(bytes, "new");

    const struct {
        Text from;
        Text to;
    } refused[] = {{File(), Subfolder()}, {other, File()}, {File(), folder_.Inside(u"missing/a.txt")}, {File(), Text()}};
    for (const auto& c : refused) {
        SCOPED_TRACE(Utf8(c.from) + " -> " + Utf8(c.to));
        error = {};
        ASSERT_FALSE(RenameOver(c.from, c.to, error));
        EXPECT_FALSE(FileErrorText(error).empty());
    }
    EXPECT_EQ(std::filesystem::file_size(folder_.Path() / "a.txt"), 3u);
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Path() / "sub"));
}

}  // namespace
}  // namespace platform
