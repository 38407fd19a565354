// The main window against the in-memory host: its layout, the show sequence
// with the counts it paints, the settings file, and every way of closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "table/grid.h"
#include "tests/app/form_fixture.h"
#include "tests/support/samples.h"

namespace {

using namespace form_test;
namespace fs = std::filesystem;
using platform::TControl;
using platform::TForm;

// ---- layout ----

TEST_F(FormTest, WindowHasItsCaptionSizeColourAndFont) {
    TForm1 f(host_, excel_);
    EXPECT_EQ(f.Caption, u"Vemo－EXCEL表作成");
    EXPECT_EQ(f.ClientWidth, 501);
    EXPECT_EQ(f.ClientHeight, 318);
    EXPECT_EQ(f.Color, 0xC0DCC0);
    EXPECT_EQ(f.Font.Name, u"Tahoma");
    EXPECT_EQ(f.Font.Height, 13);
    EXPECT_EQ(f.Font.Color, platform::clWindowText);
    EXPECT_EQ(f.BorderStyle, platform::TBorderStyle::Single);
    EXPECT_TRUE(f.BorderIcons.SystemMenu);
    EXPECT_TRUE(f.BorderIcons.Minimize);
    EXPECT_FALSE(f.BorderIcons.Maximize);
    EXPECT_FALSE(f.Scaled);
}

TEST_F(FormTest, ControlsHaveTheirParentsPlacesCaptionsAndTabOrder) {
    TForm1 f(host_, excel_);
    struct Expected {
        const TControl* control;
        const TControl* parent;
        int left, top, width, height;
        std::u16string caption;
        int tabOrder;
        bool tabStop;
    };
    const Expected table[] = {
        {&f.Panel2, nullptr, 0, 277, 501, 41, u"", 1, false},
        {&f.Button1, &f.Panel2, 4, 4, 85, 35, u"ＯＫ (&Y)", 0, true},
        {&f.Button2, &f.Panel2, 100, 4, 130, 35, u"キャンセル (&N)", 1, true},
        {&f.Panel1, nullptr, 0, 0, 501, 277, u"", 0, false},
        {&f.LabelM, &f.Panel1, 1, 260, 499, 16, u"", 0, false},
        {&f.Label1, &f.Panel1, 8, 4, 350, 16, u"この外部変形は、Jw_cad で既に作図した表図形を選択し、", 0, false},
        {&f.Label2, &f.Panel1, 8, 24, 393, 16, u"文字をピックアップして Microsoft EXCELへ出力するためのツールです。", 0,
         false},
        {&f.LabelB1, &f.Panel1, 32, 44, 98, 16, u"◆水平線数：---", 0, false},
        {&f.LabelB2, &f.Panel1, 32, 64, 98, 16, u"◆垂直線数：---", 0, false},
        {&f.LabelB3, &f.Panel1, 32, 84, 83, 16, u"◇文字数：---", 0, false},
        {&f.Label4, &f.Panel1, 8, 224, 244, 16, u"EXCELが起動したら／EXCELと接続したら、", 0, false},
        {&f.Label5, &f.Panel1, 8, 240, 401, 16, u"EXCELで表を挿入する位置(左上)を選択し［OK］をクリックして下さい。", 0,
         false},
        {&f.Memo1, &f.Panel1, 304, 46, 193, 171, u"", 0, false},
        {&f.GroupBox1, &f.Panel1, 8, 104, 290, 113, u"いずれかを選択し実行して下さい", 1, false},
        {&f.LabelFName, &f.GroupBox1, 24, 69, 65, 16, u"ファイル名：", 0, false},
        {&f.RadioButton1, &f.GroupBox1, 8, 24, 177, 17, u"新規でEXCEL起動", 0, true},
        {&f.RadioButton2, &f.GroupBox1, 8, 48, 225, 17, u"ファイル選択をしてEXCEL起動", 1, true},
        {&f.RadioButton3, &f.GroupBox1, 8, 88, 225, 17, u"既に起動しているEXCELと接続", 2, true},
        {&f.ButtonExe, &f.GroupBox1, 224, 16, 63, 41, u"実行", 3, true},
    };
    ASSERT_EQ(f.Controls.size(), std::size(table));
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const Expected& e = table[i];
        SCOPED_TRACE(Utf8(e.caption) + " at " + std::to_string(i));
        EXPECT_EQ(f.Controls[i], e.control);  // creation order: parents first
        EXPECT_EQ(e.control->Parent, e.parent);
        EXPECT_EQ(e.control->Left, e.left);
        EXPECT_EQ(e.control->Top, e.top);
        EXPECT_EQ(e.control->Width, e.width);
        EXPECT_EQ(e.control->Height, e.height);
        EXPECT_EQ(e.control->Caption, e.caption);
        EXPECT_EQ(e.control->TabStop, e.tabStop);
        EXPECT_EQ(e.control->TabOrder, e.tabOrder);
        EXPECT_TRUE(e.control->Enabled);
    }
    EXPECT_EQ(f.Panel2.Align, platform::TAlign::Bottom);
    EXPECT_EQ(f.Panel1.Align, platform::TAlign::Client);
    EXPECT_EQ(f.LabelM.Align, platform::TAlign::Bottom);
    EXPECT_EQ(f.LabelM.Alignment, platform::TAlignment::Center);
    EXPECT_EQ(f.Panel1.Color, platform::clMoneyGreen);
    EXPECT_EQ(f.Panel2.Color, platform::clMoneyGreen);
    EXPECT_TRUE(f.Button1.Default);
    EXPECT_FALSE(f.Button1.Cancel);
    EXPECT_TRUE(f.Button2.Cancel);
    EXPECT_FALSE(f.Button2.Default);
    EXPECT_EQ(Radios(f), "100");
}

TEST_F(FormTest, MemoIsReadOnlyWithItsFixedLines) {
    TForm1 f(host_, excel_);
    const std::vector<Text> lines = {
        u"※表範囲外の文字は",       u"　対象外となります。",     u"※なるべく余分な線分を",
        u"　含めないで下さい。",     u"※制御文字・特殊文字等",   u"　はそのまま出力されます",
        u"　ので御注意下さい。",     u"※同じ項目枠内に複数の",   u"　文字データがある場合",
        u"　文字結合を行いますが",   u"　位置関係のチェックは",   u"　行っていませんので",
        u"　御注意下さい。",         u"※Excelでの書式設定は",    u"　表示形式の分類を",
        u"　「文字列」としています。", u"※文字が数値の場合は",   u"　右寄せにします。",
        u"",                         u"◆ブロック図形内のもの",   u"　は処理出来ませんので",
        u"　御注意下さい。",         u"　ブロック編集内で行う",   u"　場合には、本ソフトを",
        u"　Jw_cadのインストール・", u"　フォルダに配置して",     u"　実行を行う必要がある",
        u"　場合があります。",
    };
    EXPECT_EQ(f.Memo1.Lines, lines);
    EXPECT_TRUE(f.Memo1.ReadOnly);
    EXPECT_EQ(f.Memo1.ScrollBars, platform::TScrollStyle::Vertical);
    EXPECT_FALSE(f.Memo1.WordWrap);
    EXPECT_FALSE(f.Memo1.WantReturns);
    EXPECT_EQ(f.Memo1.Color, 16051131);
}

TEST_F(FormTest, OpenDialogHasTheWorkbookFilterAndOptions) {
    TForm1 f(host_, excel_);
    EXPECT_EQ(f.OpenDialog1.Filter, u"エクセルブック (*.xls;*.xlsx)|*.xls;*.xlsx");
    EXPECT_TRUE(f.OpenDialog1.Options.HideReadOnly);
    EXPECT_TRUE(f.OpenDialog1.Options.PathMustExist);
    EXPECT_TRUE(f.OpenDialog1.Options.FileMustExist);
    EXPECT_TRUE(f.OpenDialog1.Options.EnableSizing);
}

// ---- show ----

TEST_F(FormTest, ShowReadsTheExchangeFileAndPaintsEveryCountAtOnce) {
    WriteBytes(TempFile(), kTableExchange);
    TForm1& f = Shown();
    EXPECT_EQ(Painted(), (std::vector<std::string>{
                             "LabelM=線分データを取得中です", "LabelB1=◆水平線数：3", "LabelB2=◆垂直線数：3",
                             "LabelM=線分データの並べ替え処理中です", "LabelM=文字データを取得中です",
                             "LabelB3=◇文字数：3", "LabelM=", "LabelB3=◇文字数：2"}));
    EXPECT_EQ(f.lhn, 3);
    EXPECT_EQ(f.lvn, 3);
    EXPECT_EQ(f.mn, 2);
    ASSERT_GE(f.mm.size(), 2u);
    EXPECT_EQ(f.mm[0].m, u"表");
    EXPECT_EQ(f.mm[0].y, 0);
    EXPECT_EQ(f.mm[1].m, u"A");
    EXPECT_EQ(f.mm[1].x, 1);
    EXPECT_FALSE(f.OKflag);
    EXPECT_NE(f.JG, nullptr);
    EXPECT_EQ(ProgramFolder, (folder_.Path() / "").u16string());
    EXPECT_EQ(f.DatFile, DatFile().u16string());
    EXPECT_EQ(host_.shown, 1);
}

TEST_F(FormTest, ProgramFolderAndSettingsFileComeFromTheProgramPath) {
    const std::pair<Text, std::pair<Text, Text>> cases[] = {
        {u"C:\\Jw_cad\\VemoExcel.exe", {u"C:\\Jw_cad\\", u"C:\\Jw_cad\\VemoExcel.dat"}},
        {u"C:\\v1.2\\Vemo", {u"C:\\v1.2\\", u"C:\\v1.2\\Vemo.dat"}},
        {u"D:\\表 計算\\Vemo.x.EXE", {u"D:\\表 計算\\", u"D:\\表 計算\\Vemo.x.dat"}},
    };
    for (const auto& [exeName, expected] : cases) {
        SCOPED_TRACE(Utf8(exeName));
        host_.exeName = exeName;
        const TForm1& f = Shown();
        EXPECT_EQ(ProgramFolder, expected.first);
        EXPECT_EQ(f.DatFile, expected.second);
    }
}

TEST_F(FormTest, ShowWithoutExchangeFileCountsZero) {
    TForm1& f = Shown();
    EXPECT_EQ(f.LabelB1.Caption, u"◆水平線数：0");
    EXPECT_EQ(f.LabelB2.Caption, u"◆垂直線数：0");
    EXPECT_EQ(f.LabelB3.Caption, u"◇文字数：0");
    EXPECT_EQ(f.LabelM.Caption, u"");
    EXPECT_EQ(Painted().back(), "LabelB3=◇文字数：0");
    EXPECT_EQ(Painted(), (std::vector<std::string>{
                             "LabelM=線分データを取得中です", "LabelB1=◆水平線数：0", "LabelB2=◆垂直線数：0",
                             "LabelM=線分データの並べ替え処理中です", "LabelM=文字データを取得中です",
                             "LabelB3=◇文字数：0", "LabelM=", "LabelB3=◇文字数：0"}));
    EXPECT_FALSE(fs::exists(TempFile()));
}

TEST_F(FormTest, ShowOfASampleEndsWithThePlacedCount) {
    SKIP_WITHOUT_SAMPLES(test_support::kFinishSchedule);
    const fs::path sample = test_support::SamplePath(test_support::kFinishSchedule);
    fs::copy_file(sample, TempFile());
    TForm1& f = Shown();
    TJGdata direct;
    direct.OpenTempFile(TempFile().u16string());
    TQuietProgress quiet;
    const TTableGrid g = RecogniseGrid(direct, quiet);
    EXPECT_GT(g.mn, 0);
    EXPECT_EQ(f.LabelB1.Caption, u"◆水平線数：" + platform::Utf8ToText(std::to_string(g.lhn)));
    EXPECT_EQ(f.LabelB2.Caption, u"◆垂直線数：" + platform::Utf8ToText(std::to_string(g.lvn)));
    EXPECT_EQ(Painted().back(), "LabelB3=◇文字数：" + std::to_string(g.mn));
    EXPECT_EQ(f.mn, g.mn);
}

// Lines that part millions of cells make no table: the counts show, a
// message says why, and there is nothing to transfer.
TEST_F(FormTest, ShowOfTooManyLinesSaysSoAndKeepsNoTable) {
    std::string exchange;
    for (int i = 0; i <= 2049; ++i) exchange += "0 " + std::to_string(i) + " 1 " + std::to_string(i) + "\r\n";
    for (int j = 0; j <= 2048; ++j) exchange += std::to_string(j) + " 0 " + std::to_string(j) + " 1\r\n";
    WriteBytes(TempFile(), exchange);
    TForm1& f = Shown();
    EXPECT_EQ(f.LabelB1.Caption, u"◆水平線数：2050");
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, u"線が多すぎるため表にできません（2049行 × 2048列）。");
    EXPECT_EQ(host_.messages[0].icon, platform::TMessageIcon::Error);
    EXPECT_TRUE(f.Table.cells.empty());
    EXPECT_TRUE(f.Visible());
}

// ---- settings ----

TEST_F(FormTest, SettingsFileSetsPositionChoicesAndWorkbook) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // empty: no file
        int fmx, fmy;
        const char* radios;
        Text fileName;
        Text bookFolder;
    };
    const Case cases[] = {
        {"no file", std::nullopt, 50, 50, "100", u"ファイル名：", u""},
        {"two lines", kBom + "120\r\n-30\r\n", 120, -30, "100", u"ファイル名：", u""},
        {"radio lines 1 1 0", kBom + "1\r\n2\r\n1\r\n1\r\n0\r\n", 1, 2, "010", u"ファイル名：", u""},
        {"radio lines 0 0 0", kBom + "1\r\n2\r\n0\r\n0\r\n0\r\n", 1, 2, "000", u"ファイル名：", u""},
        {"bad numbers", kBom + "abc\r\n12.5\r\n", 0, 0, "100", u"ファイル名：", u""},
        {"lone LF, eighth line ignored", kBom + "7\n8\n0\n0\n1\nC:\\a.xls\nD:\\表\\\nextra\n", 7, 8, "001",
         u"C:\\a.xls", u"D:\\表\\"},
        {"six lines of an older version", kBom + "7\r\n8\r\n0\r\n0\r\n1\r\nC:\\a.xls\r\n", 7, 8, "001", u"C:\\a.xls",
         u""},
        {"empty file", "", 50, 50, "100", u"ファイル名：", u""},
        {"UTF-16 LE", std::string("\xFF\xFE" "9\0\r\0\n\0" "9\0", 10), 9, 9, "100", u"ファイル名：", u""},
        {"no mark: ANSI", "5\r\n6\r\n0\r\n1\r\n0\r\nC:\\\x90\x7D\x96\xCA\\\x95\x5C.xls\r\nC:\\\x95\x5C\\\r\n", 5, 6,
         "010", u"C:\\図面\\表.xls", u"C:\\表\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(DatFile());
        if (c.bytes) WriteBytes(DatFile(), *c.bytes);
        TForm1& f = Shown();
        EXPECT_EQ(f.Fmx, c.fmx);
        EXPECT_EQ(f.Fmy, c.fmy);
        EXPECT_EQ(host_.position.X, c.fmx);  // placed where the file says, not clamped
        EXPECT_EQ(host_.position.Y, c.fmy);
        EXPECT_EQ(Radios(f), c.radios);
        EXPECT_EQ(f.LabelFName.Caption, c.fileName);
        EXPECT_EQ(f.BookFolder, c.bookFolder);
    }
}

TEST_F(FormTest, SettingsAreSavedAsUtf8WithMarkAndReadBackUnchanged) {
    TForm1& f = Shown();
    f.SaveDatFile();
    EXPECT_EQ(ReadBytes(DatFile()), kBom + "50\r\n50\r\n1\r\n0\r\n0\r\n\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB"
                                           "\xE5\x90\x8D\xEF\xBC\x9A\r\n\r\n");  // ファイル名：, no book folder

    f.Fmx = -1200;
    f.Fmy = 3000;
    f.RadioButton2.SetChecked(true);
    f.LabelFName.Caption = u"D:\\作業\\表 ①.xlsx";
    f.BookFolder = u"E:\\ブック ②\\";
    f.SaveDatFile();
    TForm1 next(host_, excel_);
    next.DatFile = f.DatFile;
    next.OpenDatFile();
    EXPECT_EQ(next.Fmx, -1200);
    EXPECT_EQ(next.Fmy, 3000);
    EXPECT_EQ(Radios(next), "010");
    EXPECT_EQ(next.LabelFName.Caption, u"D:\\作業\\表 ①.xlsx");
    EXPECT_EQ(next.BookFolder, u"E:\\ブック ②\\");
}

TEST_F(FormTest, SettingsThatCannotBeWrittenAreRemoved) {
#ifdef _WIN32
    GTEST_SKIP() << "needs a link to a device that refuses every write";
#else
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "/dev/full not available";
    TForm1& f = Shown();
    fs::create_symlink("/dev/full", DatFile());
    f.SaveDatFile();
    EXPECT_FALSE(fs::is_symlink(DatFile()));
    EXPECT_FALSE(fs::exists(DatFile()));
#endif
}

TEST_F(FormTest, SettingsInAMissingFolderAreNotWritten) {
    TForm1& f = Shown();
    f.DatFile = (folder_.Path() / "gone" / "VemoExcel.dat").u16string();
    f.SaveDatFile();
    EXPECT_FALSE(fs::exists(folder_.Path() / "gone"));
}

// ---- closing ----

TEST_F(FormTest, EveryWayOfClosingEndsTheRunAndOnlyOkSavesSettings) {
    struct Case {
        const char* name;
        void (*close)(TForm1&);
        bool saves;
    };
    const Case cases[] = {
        {"OK button", [](TForm1& f) { f.Click(f.Button1); }, true},
        {"Enter", [](TForm1& f) { f.PressEnter(); }, true},
        {"Cancel button", [](TForm1& f) { f.Click(f.Button2); }, false},
        {"Esc", [](TForm1& f) { f.PressEscape(); }, false},
        {"close box or system menu", [](TForm1& f) { f.CloseBox(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(DatFile());
        WriteBytes(TempFile(), kTableExchange);
        host_.closed = 0;
        TForm1& f = Shown();
        host_.MoveWindow(321, -12);  // the user moved the window
        c.close(f);
        EXPECT_EQ(host_.closed, 1);
        EXPECT_FALSE(f.Visible());
        EXPECT_EQ(f.JG, nullptr);
        EXPECT_TRUE(f.lh.empty());
        EXPECT_TRUE(f.lv.empty());
        EXPECT_TRUE(f.mm.empty());
        EXPECT_TRUE(f.FExcelObj.IsEmpty());
        EXPECT_EQ(f.OKflag, c.saves);
        EXPECT_EQ(ReadBytes(TempFile()), kTableExchange);  // no connection: never rewritten
        EXPECT_TRUE(host_.messages.empty());
        if (c.saves)
            EXPECT_EQ(ReadBytes(DatFile()), kBom + "321\r\n-12\r\n1\r\n0\r\n0\r\n\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4"
                                                   "\xE3\x83\xAB\xE5\x90\x8D\xEF\xBC\x9A\r\n\r\n");
        else
            EXPECT_FALSE(fs::exists(DatFile()));
    }
}

TEST_F(FormTest, CancelKeepsTheSettingsOfThePreviousRun) {
    const std::string previous = kBom + "10\r\n20\r\n0\r\n0\r\n1\r\nC:\\a.xlsx\r\n";
    WriteBytes(DatFile(), previous);
    TForm1& f = Shown();
    f.RadioButton1.SetChecked(true);
    f.Click(f.Button2);
    EXPECT_EQ(ReadBytes(DatFile()), previous);
}

TEST_F(FormTest, AnErrorWhileClosingKeepsTheWindowOpenUntilCancel) {
    WriteBytes(TempFile(), kTableExchange);
    TForm1& f = Shown();
    host_.positionFails = "\xE4\xBD\x8D\xE7\xBD\xAE error";  // "位置 error"
    f.Click(f.Button1);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, u"位置 error");
    EXPECT_EQ(host_.messages[0].caption, kFormCaption);
    EXPECT_EQ(host_.messages[0].icon, platform::TMessageIcon::Error);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(host_.closed, 0);
    EXPECT_NE(f.JG, nullptr);
    EXPECT_TRUE(f.OKflag);
    EXPECT_EQ(f.mn, 2);
    EXPECT_FALSE(fs::exists(DatFile()));

    f.CloseBox();  // closing by the close box runs the whole sequence again
    EXPECT_EQ(host_.messages.size(), 2u);
    EXPECT_TRUE(f.Visible());

    f.Click(f.Button2);
    EXPECT_EQ(host_.messages.size(), 2u);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(host_.closed, 1);
    EXPECT_EQ(f.JG, nullptr);
    EXPECT_FALSE(fs::exists(DatFile()));
    EXPECT_EQ(ReadBytes(TempFile()), kTableExchange);
}

TEST_F(FormTest, OkAfterAnErrorWhileClosingRunsTheSequenceAgain) {
    TForm1& f = Shown();
    host_.positionFails = "busy";
    f.Click(f.Button1);
    EXPECT_TRUE(f.Visible());
    host_.positionFails.reset();
    host_.MoveWindow(70, 80);
    f.Click(f.Button1);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(host_.closed, 1);
    EXPECT_EQ(f.Fmx, 70);
    EXPECT_EQ(f.Fmy, 80);
    EXPECT_TRUE(fs::exists(DatFile()));
}

TEST_F(FormTest, ClosingAfterConnectingReleasesTheHandlesAndLeavesExcelOpen) {
    WriteBytes(TempFile(), kTableExchange);
    for (auto close : {&TForm::CloseBox, &TForm::PressEscape}) {
        TForm1& f = Shown();
        f.Click(f.ButtonExe);
        ASSERT_FALSE(f.FWorkSheet.IsEmpty());
        excel_.ClearCalls();
        (f.*close)();
        EXPECT_FALSE(f.Visible());
        EXPECT_TRUE(f.FExcelObj.IsEmpty());
        EXPECT_TRUE(f.FWorkBook.IsEmpty());
        EXPECT_TRUE(f.FWorkSheet.IsEmpty());
        EXPECT_TRUE(excel_.Calls().empty());  // nothing closed, quit or written
        EXPECT_EQ(excel_.Applications().back()->workbooks.size(), 1u);
        EXPECT_EQ(ReadBytes(TempFile()), kTableExchange);
        EXPECT_FALSE(fs::exists(DatFile()));
    }
}

}  // namespace
