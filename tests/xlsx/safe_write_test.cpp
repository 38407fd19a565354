// Writing whole or not at all: whatever fails, an earlier file stays as it was
// and no temporary file is left beside it; through links, into pipes, with
// the permissions of the file replaced.
#include "xlsx/safe_write.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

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
    EXPECT_EQ(std::filesystem::path(written).parent_path(), folder_.Path());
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
    std::filesystem::create_directory(folder_.Path() / "a.csv");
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
    EXPECT_EQ(reason, u"the folder " + Path(u"missing/") + u" is missing");
    EXPECT_FALSE(called);
    EXPECT_EQ(FolderNames(), Names{});
}

// Files left behind by runs that were killed while writing, of any number,
// never stop a writing, and are not touched.
TEST_F(SafeWrite, FilesLeftBehindByEarlierRunsNeverStopAWriting) {
    ASSERT_TRUE(platform::WriteFileBytes(Path(u"a.csv.~1.tmp"), "left"));
    for (int run = 0; run < 150; ++run) {
        Text used;
        const auto reason = WriteSafely(Path(u"a.csv"), [&](const Text& temporary) -> std::optional<Text> {
            used = temporary;
            EXPECT_TRUE(platform::WriteFileBytes(temporary, std::to_string(run)));
            return std::nullopt;
        });
        ASSERT_EQ(reason, std::nullopt) << run;
        ASSERT_TRUE(platform::WriteFileBytes(used, "left"));  // as a killed run leaves it
    }
    EXPECT_EQ(Bytes(u"a.csv"), "149");
    EXPECT_EQ(Bytes(u"a.csv.~1.tmp"), "left");
    EXPECT_EQ(FolderNames().size(), 152u);
}

TEST_F(SafeWrite, AnOutputStreamGetsTheWholeContent) {
    std::ostringstream out;
    const auto reason = WriteToStream(out, [](const Text& temporary) -> std::optional<Text> {
        EXPECT_TRUE(platform::WriteFileBytes(temporary, std::string(3'000'000, 'x') + "end"));
        return std::nullopt;
    });
    EXPECT_EQ(reason, std::nullopt);
    EXPECT_EQ(out.str().size(), 3'000'003u);
    EXPECT_EQ(out.str().substr(2'999'998), "xxend");
    EXPECT_EQ(FolderNames(), Names{});
}

#ifndef _WIN32
// What Linux has and a Windows file system under Wine does not: names of 255
// bytes, links, pipes, permission bits and signals.

mode_t Mode(const std::filesystem::path& path) {
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST_F(SafeWrite, ANameOfTheLongestLengthIsWritten) {
    const Text name = Path(Text(251, u'a') + u".csv");
    const auto reason = WriteSafely(name, [](const Text& temporary) -> std::optional<Text> {
        EXPECT_TRUE(platform::WriteFileBytes(temporary, "new"));
        return std::nullopt;
    });
    EXPECT_EQ(reason, std::nullopt);
    EXPECT_EQ(FolderNames(), Names{std::string(251, 'a') + ".csv"});
}

TEST_F(SafeWrite, AReplacedFileKeepsItsPermissions) {
    for (const mode_t mode : {0600, 0640, 0755}) {
        ASSERT_TRUE(platform::WriteFileBytes(Path(u"a.csv"), "earlier"));
        ASSERT_EQ(chmod((folder_.Path() / "a.csv").c_str(), mode), 0);
        const auto reason = WriteSafely(Path(u"a.csv"), [](const Text& temporary) -> std::optional<Text> {
            EXPECT_TRUE(platform::WriteFileBytes(temporary, "new"));
            return std::nullopt;
        });
        EXPECT_EQ(reason, std::nullopt);
        EXPECT_EQ(Bytes(u"a.csv"), "new");
        EXPECT_EQ(Mode(folder_.Path() / "a.csv"), mode);
    }
}

TEST_F(SafeWrite, ALinkIsWrittenThroughToItsFile) {
    std::filesystem::create_directory(folder_.Path() / "real");
    ASSERT_TRUE(platform::WriteFileBytes(Path(u"real/a.csv"), "earlier"));
    std::filesystem::create_symlink("real/a.csv", folder_.Path() / "link.csv");
    const auto reason = WriteSafely(Path(u"link.csv"), [](const Text& temporary) -> std::optional<Text> {
        EXPECT_TRUE(platform::WriteFileBytes(temporary, "new"));
        return std::nullopt;
    });
    EXPECT_EQ(reason, std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(folder_.Path() / "link.csv"));
    EXPECT_EQ(Bytes(u"real/a.csv"), "new");
    EXPECT_EQ(FolderNames(), (Names{"link.csv", "real"}));
}

// A pipe (or a device) cannot be replaced by a file: the content goes into it,
// once it is whole.
TEST_F(SafeWrite, APipeGetsTheContentAndStaysAPipe) {
    const std::filesystem::path pipe = folder_.Path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string read;
    std::thread reader([&] {
        std::ifstream in(pipe, std::ios::binary);
        read.assign(std::istreambuf_iterator<char>(in), {});
    });
    const auto reason = WriteSafely(Path(u"pipe"), [](const Text& temporary) -> std::optional<Text> {
        EXPECT_TRUE(platform::WriteFileBytes(temporary, "whole"));
        return std::nullopt;
    });
    reader.join();
    EXPECT_EQ(reason, std::nullopt);
    EXPECT_EQ(read, "whole");
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(FolderNames(), Names{"pipe"});
}

// Interrupted while writing, the program leaves no new file behind and ends by
// the signal; one it was started to ignore it goes on ignoring.
TEST_F(SafeWrite, AnInterruptedWritingLeavesNothing) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        const auto interrupted = [&] {
            WriteSafely(Path(u"a.csv"), [&](const Text& temporary) -> std::optional<Text> {
                platform::WriteFileBytes(temporary, "half");
                raise(signalNumber);
                return std::nullopt;
            });
        };
        EXPECT_EXIT(interrupted(), testing::KilledBySignal(signalNumber), "") << signalNumber;
        EXPECT_EQ(FolderNames(), Names{}) << signalNumber;
    }
    const auto ignored = [&] {
        signal(SIGHUP, SIG_IGN);
        const auto reason = WriteSafely(Path(u"a.csv"), [&](const Text& temporary) -> std::optional<Text> {
            platform::WriteFileBytes(temporary, "whole");
            raise(SIGHUP);
            return std::nullopt;
        });
        std::exit(reason ? 1 : 0);
    };
    EXPECT_EXIT(ignored(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Bytes(u"a.csv"), "whole");
}
#endif

}  // namespace
