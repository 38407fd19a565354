// The window drawing a sheet's range (the third launcher, "/draw"): the
// write state it shows, the selection in Excel drawn at the indicated corner
// as the answer to Jw_cad, and what it does when there is nothing to draw,
// no corner, or no Excel.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Unit1.h"
#include "jww/JwwGaibu.h"
#include "table/model.h"
#include "tests/app/form_fixture.h"

namespace {

using namespace form_test;
using platform::TMessageIcon;

// Layer group 3 at 1:50 and layer 5 written to, text kind 3 of 4 mm, the
// corner indicated at (100, 200).
const std::string kHeader = kBom +
                            "hq\r\nhs 1 1 1 50 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
                            "hcw 2 2.5 4 4 5 6 7 8 9 10\r\nhch 2 2.5 4 4 5 6 7 8 9 10\r\nhcd 0 0 0 0 0 0 0 0 0 0\r\n"
                            "hcc 1 1 2 2 3 3 4 4 5 5\r\n";
const std::string kState = "lg3\r\nly5\r\nlc2\r\nlt1\r\ncn3\r\n#\r\n";
const std::string kExchange = kHeader + "hp1 100 200\r\n" + kState;

const Text kNothingToDraw = u"選択したセル範囲には、罫線も文字もありません。";

class DrawTest : public ExcelTest {
protected:
    TForm1& ShownToDraw(const std::string& exchange) {
        WriteBytes(TempFile(), exchange);
        form_ = std::make_unique<TForm1>(host_, excel_, clock_, TRunMode::DrawTable);
        form_->Show();
        return *form_;
    }

    // Shown and connected to a new workbook in a new Excel.
    TForm1& Connected() {
        host_.windows = {{kExcelWindowClass, u"Excel - Book1", {}}};
        TForm1& f = ShownToDraw(kExchange);
        f.Click(f.ButtonExe);
        EXPECT_FALSE(f.FExcelObj.IsEmpty());
        return f;
    }

    // The answer as Jw_cad reads it back under the file's header.
    TTableModel DrawnTable() {
        const fs::path readBack = folder_.Path() / "read_back.txt";
        WriteBytes(readBack, kHeader + ReadBytes(TempFile()).substr(kBom.size()));
        TJGdata jg;
        EXPECT_TRUE(jg.OpenTempFile(readBack.u16string()));
        return BuildTableModel(jg);
    }
};

TEST_F(DrawTest, TheWindowShowsTheScaleTheTextKindAndTheCorner) {
    TForm1& f = ShownToDraw(kExchange);
    EXPECT_EQ(f.LabelB1.Caption, u"◆縮尺：1/50");
    EXPECT_EQ(f.LabelB2.Caption, u"◆文字種：3（高さ 4mm）");
    EXPECT_EQ(f.LabelB3.Caption, u"◇表の左上：指示済み");
    EXPECT_TRUE(f.ButtonExe.Enabled);
    EXPECT_FALSE(f.Button1.Enabled);
}

// A bordered block of two rows, a number shown in its format, a merged
// header: drawn from the corner in drawing units (paper millimetres x 50),
// on the write layer, the number as Excel displays it.
TEST_F(DrawTest, OkDrawsTheSelectionAtTheCornerAndCloses) {
    TForm1& f = Connected();
    fakes::TExcelSheet& sheet = FirstSheet();
    sheet.values[{2, 2}] = platform::Variant(u"室名");
    sheet.values[{3, 2}] = platform::Variant(u"事務室");
    sheet.values[{3, 3}] = platform::Variant(32.4);
    sheet.formats[{3, 3}] = u"0.00";
    sheet.shownTexts[{3, 3}] = u"32.40";
    sheet.merges.push_back({{2, 2}, {2, 3}});
    for (std::int32_t row = 2; row <= 4; ++row)
        for (std::int32_t column = 2; column <= 3; ++column) sheet.horizontalEdges[{row, column}] = {xlContinuous, xlThin};
    for (std::int32_t row = 2; row <= 3; ++row)
        for (std::int32_t column = 2; column <= 4; ++column)
            if (!(row == 2 && column == 3)) sheet.verticalEdges[{row, column}] = {xlContinuous, xlThin};
    Application().Select(u"B2:C3");
    f.Click(f.Button1);

    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(host_.messages.empty());
    const std::string answer = ReadBytes(TempFile());
    EXPECT_EQ(answer.substr(0, kBom.size() + 10), kBom + "lg3\r\nly5\r\n");
    const TTableModel drawn = DrawnTable();
    ASSERT_EQ(drawn.Rows(), 2);
    ASSERT_EQ(drawn.Columns(), 2);
    EXPECT_EQ(drawn.columnLines.front(), 100);
    EXPECT_EQ(drawn.rowLines.front(), 200);
    EXPECT_EQ(drawn.Merges(), (std::vector<TCellArea>{{0, 0, 0, 1}}));
    EXPECT_EQ(drawn.Cell(0, 0).text, u"室名");
    EXPECT_EQ(drawn.Cell(1, 0).text, u"事務室");
    EXPECT_EQ(drawn.Cell(1, 1).text, u"32.40");
    EXPECT_EQ(drawn.Cell(1, 1).align, THorizontalAlign::Right);
    // Rows of 18.75 points for an 11-point body at 4 mm: 6.82 mm on paper.
    EXPECT_NEAR(drawn.rowHeights[0], 18.75 / (11 / 4.0), 1e-6);
}

TEST_F(DrawTest, ARangeWithNothingToDrawIsSaidAndTheFileKept) {
    TForm1& f = Connected();
    Application().Select(u"D4:E9");
    f.Click(f.Button1);
    EXPECT_TRUE(f.Visible());
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, kNothingToDraw);
    EXPECT_EQ(host_.messages[0].icon, TMessageIcon::Information);
    EXPECT_EQ(ReadBytes(TempFile()), kExchange);
    EXPECT_FALSE(f.FExcelObj.IsEmpty());  // another selection may follow
}

TEST_F(DrawTest, WithoutTheCornerOnlyCancelIsLeft) {
    TForm1& f = ShownToDraw(kHeader + kState);
    EXPECT_EQ(f.LabelB3.Caption, u"◇表の左上：指示なし");
    EXPECT_EQ(f.LabelM.Caption, u"表の左上の点がありません。Jw_cad で VemoExcelDraw.bat から実行して下さい。");
    EXPECT_FALSE(f.ButtonExe.Enabled);
    EXPECT_FALSE(f.Button1.Enabled);
}

// Excel not installed: the question, then the open dialog in the folder of
// the last saved workbook; the file's first sheet drawn and the window
// closed. No, a cancelled dialog or an unreadable file leave everything.
TEST_F(DrawTest, WithoutExcelAChosenCsvFileIsDrawn) {
    const fs::path csv = folder_.Path() / "rooms.csv";
    WriteBytes(csv, "room,area\r\nhall,12.5\r\n");
    struct TCase {
        bool yes;
        std::optional<Text> choice;
        bool drawn;
    };
    const TCase cases[] = {
        {false, csv.u16string(), false},
        {true, std::nullopt, false},
        {true, (folder_.Path() / "missing.csv").u16string(), false},
        {true, csv.u16string(), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.choice ? Utf8(*c.choice) : "cancelled");
        host_.messages.clear();
        host_.dialogs.clear();
        host_.answerYes = c.yes;
        host_.dialogChoice = c.choice;
        TForm1& f = ShownToDraw(kExchange);
        excel_.FailNextCallOf(u"CreateObject", u"Invalid class string", platform::ole_code::kInvalidClassString);
        f.Click(f.ButtonExe);
        EXPECT_EQ(host_.messages.front().text,
                  u"EXCELが見つかりません。\r\nExcelブック(.xlsx)かCSVファイルの表を図面に描きますか？");
        EXPECT_EQ(f.Visible(), !c.drawn);
        if (!c.drawn) {
            EXPECT_EQ(ReadBytes(TempFile()), kExchange);
            continue;
        }
        ASSERT_EQ(host_.dialogs.size(), 1u);
        EXPECT_EQ(host_.dialogs[0].InitialDir, host_.documentsFolder);
        EXPECT_EQ(host_.dialogs[0].Filter, u"Excel ブック・CSV (*.xlsx;*.csv)|*.xlsx;*.csv");
        const TTableModel drawn = DrawnTable();
        ASSERT_EQ(drawn.Rows(), 2);
        EXPECT_EQ(drawn.Cell(1, 1).text, u"12.5");
    }
}

}  // namespace
