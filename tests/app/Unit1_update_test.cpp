// The window taking the texts edited in the sheet back into the drawn table:
// from Excel's selection, or without Excel from a workbook or CSV file; what
// is asked first, and when the exchange file stays as Jw_cad wrote it. How
// the texts are placed is tested in tests/table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "tests/app/form_fixture.h"

namespace {

using namespace form_test;
namespace fs = std::filesystem;
using platform::Variant;

// A row of two cells: a name and a number drawn as text.
const std::string kExchange = GridExchange(1, 2, {{0, 0, "品名"}, {0, 1, "007"}});

// The lines of the answer written into the exchange file.
std::vector<std::string> AnswerLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string body = bytes.starts_with(kBom) ? bytes.substr(kBom.size()) : bytes;
    for (std::size_t at = 0, end; at < body.size(); at = end + 2) {
        end = body.find("\r\n", at);
        if (end == std::string::npos) end = body.size();
        lines.push_back(body.substr(at, end - at));
    }
    return lines;
}

bool HasText(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.starts_with("ch ") && line.ends_with("\"" + text);
    });
}

class UpdateTest : public ExcelTest {
protected:
    UpdateTest() { mode_ = TRunMode::UpdateDrawing; }

    // The window connected to a new workbook whose first sheet holds the
    // values from C5 on, the selection there.
    TForm1& WithSheet(const std::vector<Variant>& row) {
        TForm1& f = Connected(kExchange);
        for (std::size_t c = 0; c < row.size(); ++c)
            if (!row[c].IsEmpty()) FirstSheet().values[{5, 3 + static_cast<std::int32_t>(c)}] = row[c];
        Application().Select(u"C5");
        return f;
    }

    // Nothing written: the window open, the exchange file as Jw_cad wrote it.
    void ExpectNothingWritten(const TForm1& f) {
        EXPECT_TRUE(f.Visible());
        EXPECT_FALSE(f.OKflag);
        EXPECT_EQ(ReadBytes(TempFile()), kExchange);
    }
};

TEST_F(UpdateTest, TheWindowSaysWhatTheRunDoes) {
    const TForm1& f = Shown();
    EXPECT_EQ(f.Label5.Caption, u"EXCELで表の左上のセルを選択し、ＯＫボタンを押して下さい");
    EXPECT_EQ(f.Label2.Caption, u"表図形の文字に書き戻すためのツールです。");
    EXPECT_EQ(f.Memo1.Lines.back(), u"　消えます。");
}

// A changed cell (a number typed, shown as Excel shows it): the selection
// deleted and written back with the new text in place of the old; the
// window closes.
TEST_F(UpdateTest, OkWritesTheChangedTextsAndCloses) {
    TForm1& f = WithSheet({u"品名", 8.5});
    f.Click(f.Button1);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(f.FExcelObj.IsEmpty());
    const std::vector<std::string> answer = AnswerLines(ReadBytes(TempFile()));
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(answer.front(), "hd");
    EXPECT_TRUE(HasText(answer, "品名"));
    EXPECT_TRUE(HasText(answer, "8.5"));
    EXPECT_FALSE(HasText(answer, "007"));
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(UpdateTest, NoChangeWritesNothingAndSaysSo) {
    TForm1& f = WithSheet({u"品名  ", u"007"});
    f.Click(f.Button1);
    ExpectNothingWritten(f);
    EXPECT_EQ(f.LabelM.Caption, u"変更はありません。");
    EXPECT_TRUE(host_.messages.empty());
}

// What may surprise is asked before anything is written: No writes nothing,
// Yes writes the answer.
TEST_F(UpdateTest, QuestionsBeforeWriting) {
    const struct {
        const char* what;
        std::vector<Variant> row;
        const char16_t* asks;
    } cases[] = {
        {"an empty sheet", {Variant(), Variant()}, u"ほとんどが空です。\r\nC5から読み込みました。"},
        {"lines that do not fit", {u"一\n二\n三\n四\n五\n六\n七\n八", u"007"}, u"収まりません。\r\nC5\r\n"},
    };
    for (const bool yes : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (yes ? ", yes" : ", no"));
            host_.messages.clear();
            host_.answerYes = yes;
            WriteBytes(TempFile(), kExchange);
            TForm1& f = WithSheet(c.row);
            f.Click(f.Button1);
            ASSERT_EQ(host_.messages.size(), 1u);
            EXPECT_NE(host_.messages[0].text.find(c.asks), Text::npos) << Utf8(host_.messages[0].text);
            if (yes) {
                EXPECT_FALSE(f.Visible());
                EXPECT_EQ(AnswerLines(ReadBytes(TempFile())).front(), "hd");
            } else {
                ExpectNothingWritten(f);
            }
        }
}

// Without Excel the texts come from a file chosen in a dialog that starts
// where the last workbook was saved; a file that cannot be read is said and
// changes nothing.
TEST_F(UpdateTest, WithoutExcelTheTextsComeFromAFile) {
    const fs::path csv = folder_.Path() / u"表.csv";
    WriteBytes(csv, "品名,009\r\n");
    const struct {
        fs::path chosen;
        bool written;
    } cases[] = {{folder_.Path() / "missing.xlsx", false}, {csv, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.string());
        host_.messages.clear();
        host_.dialogs.clear();
        host_.answerYes = true;
        host_.dialogChoice = c.chosen.u16string();
        WriteBytes(TempFile(), kExchange);
        TForm1& f = Shown();
        f.BookFolder = u"C:\\books\\";
        excel_.FailNextCallOf(u"CreateObject", u"Invalid class string", platform::ole_code::kInvalidClassString);
        f.Click(f.ButtonExe);
        ASSERT_EQ(host_.dialogs.size(), 1u);
        EXPECT_EQ(host_.dialogs[0].InitialDir, u"C:\\books\\");
        EXPECT_EQ(host_.dialogs[0].Filter, u"Excel ブック・CSV (*.xlsx;*.csv)|*.xlsx;*.csv");
        EXPECT_EQ(host_.messages[0].text, u"EXCELが見つかりません。\r\nExcelブック(.xlsx)かCSVファイルから文字を読み込みますか？");
        if (c.written) {
            EXPECT_FALSE(f.Visible());
            EXPECT_TRUE(HasText(AnswerLines(ReadBytes(TempFile())), "009"));
        } else {
            ASSERT_EQ(host_.messages.size(), 2u);
            EXPECT_EQ(host_.messages[1].icon, platform::TMessageIcon::Error);
            EXPECT_NE(host_.messages[1].text.find(c.chosen.u16string()), Text::npos);
            ExpectNothingWritten(f);
        }
    }
}

}  // namespace
