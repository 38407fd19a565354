// The batch files Jw_cad runs: Japanese code page, CR LF, the directives that
// make each an external transformation, and a start that waits for the window
// (with the switch of the run's mode). The two that take a selected table
// share their directives; the one that draws asks for a point instead.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/textfile.h"

namespace {

struct TLauncher {
    const char* file;
    const char16_t* memo;       // what the first line says
    const char16_t* selection;  // the prompt to select the table
    const char16_t* start;
};

const TLauncher kLaunchers[] = {
    {"VemoExcel.bat", u"EXCEL", u"REM #hc 表の線分と文字を範囲選択して下さい",
     u"start \"\" /wait \"%~dp0VemoExcel.exe\""},
    {"VemoExcelUpdate.bat", u"Excelで直した文字を図面の表に戻す", u"REM #hc 文字を戻す表の線分と文字を範囲選択して下さい",
     u"start \"\" /wait \"%~dp0VemoExcel.exe\" /update"},
};

std::string LauncherBytes(const char* file) {
    std::ifstream in(std::string(VEMO_SOURCE_DIR "/app/") + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Launcher, EveryLineEndsWithCrLf) {
    for (const char* file : {"VemoExcel.bat", "VemoExcelUpdate.bat", "VemoExcelDraw.bat"}) {
        SCOPED_TRACE(file);
        const std::string bytes = LauncherBytes(file);
        ASSERT_FALSE(bytes.empty());
        ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                EXPECT_EQ(bytes[i - 1], '\r') << "lone LF at byte " << i;
            }
            if (bytes[i] == '\r') {
                EXPECT_EQ(bytes[i + 1], '\n') << "lone CR at byte " << i;
            }
        }
    }
}

TEST(Launcher, DirectivesInOrderThenAWaitingStart) {
    for (const TLauncher& launcher : kLaunchers) {
        SCOPED_TRACE(launcher.file);
        const platform::TextFileContent content = platform::DecodeTextFile(LauncherBytes(launcher.file));
        EXPECT_EQ(content.encoding, platform::TextEncoding::Ansi);
        const std::vector<Text>& lines = content.lines;
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[0].substr(0, 5), u"@REM ");
        EXPECT_NE(lines[0].find(launcher.memo), Text::npos);
        EXPECT_EQ(lines[1], u"REM #jww");
        EXPECT_EQ(lines[2], u"REM #cd");
        EXPECT_EQ(lines[3], u"REM #h1");
        EXPECT_EQ(lines[4], launcher.selection);
        EXPECT_EQ(lines[5], u"REM #e");
        EXPECT_EQ(lines[6], launcher.start);
    }
}

// No selection; the one point asked for is the table's top-left corner,
// which Jw_cad writes as "hp1".
TEST(Launcher, DrawingAsksForTheCornerThenStartsTheDrawingMode) {
    const platform::TextFileContent content = platform::DecodeTextFile(LauncherBytes("VemoExcelDraw.bat"));
    EXPECT_EQ(content.encoding, platform::TextEncoding::Ansi);
    const std::vector<Text> expected = {
        u"@REM Excelの表を図面に描く（VemoExcel）",
        u"REM #jww",
        u"REM #cd",
        u"REM #h0",
        u"REM #1 表の左上を指示して下さい",
        u"REM #e",
        u"start \"\" /wait \"%~dp0VemoExcel.exe\" /draw",
    };
    EXPECT_EQ(content.lines, expected);
}

}  // namespace
