// The main window against the in-memory host: its layout, the show sequence
// with the counts it paints, the settings file, and every way of closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

// What the real window shows after show (tests/wine/window_dump.expected,
// one JSON object a line as the driver prints them under Wine): the one
// record of the window's layout, which the window test under Wine compares
// with the real window and these tests with the controls' records.
std::vector<nlohmann::json> WindowDump() {
    std::ifstream in(VEMO_SOURCE_DIR "/tests/wine/window_dump.expected", std::ios::binary);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

Text TextOf(const nlohmann::json& text) { return platform::Utf8ToText(text.get<std::string>()); }

// Where a control stands in the window's client area.
platform::TPoint InClientArea(const TControl& control) {
    platform::TPoint at;
    for (const TControl* c = &control; c; c = c->Parent) {
        at.X += c->Left;
        at.Y += c->Top;
    }
    return at;
}

// A control's window text: the memo's lines joined by CR LF, else the caption.
Text ShownText(const TControl& control) {
    if (control.Kind != platform::TControlKind::Memo) return control.Caption;
    const std::vector<Text>& lines = static_cast<const platform::TMemo&>(control).Lines;
    Text text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? u"\r\n" : u"") + lines[i];
    return text;
}

// Shown on the table the window test shows, each control stands where the
// real window shows it, with its text, size, state and place in the tab
// order. Its window's id is its index in Controls plus 100; a label may
// grow to fit its text on the screen; a radio button is a tab stop only
// while checked (the arrow keys reach the others).
TEST_F(FormTest, ControlsAreWhereTheRealWindowShowsThem) {
    fs::copy_file(fs::path(VEMO_SOURCE_DIR) / "tests/table/two_by_two_table_utf8.txt", TempFile());
    TForm1& f = Shown();
    const std::vector<nlohmann::json> dump = WindowDump();
    ASSERT_EQ(dump.size(), f.Controls.size() + 1);
    EXPECT_EQ(TextOf(dump[0]["window"]), f.Caption);
    EXPECT_EQ(dump[0]["left"], host_.position.X);
    EXPECT_EQ(dump[0]["top"], host_.position.Y);
    EXPECT_EQ(dump[0]["clientWidth"], f.ClientWidth);
    EXPECT_EQ(dump[0]["clientHeight"], f.ClientHeight);
    std::map<const TControl*, int> tabOrderSoFar;  // by parent: the windows come in tab order
    for (std::size_t i = 1; i < dump.size(); ++i) {
        const nlohmann::json& line = dump[i];
        const std::size_t index = line["id"].get<std::size_t>() - 100;
        ASSERT_LT(index, f.Controls.size());
        const TControl& c = *f.Controls[index];
        SCOPED_TRACE("control " + std::to_string(index) + ": " + Utf8(c.Caption));
        EXPECT_EQ(TextOf(line["text"]), ShownText(c));
        EXPECT_EQ(line["left"], InClientArea(c).X);
        EXPECT_EQ(line["top"], InClientArea(c).Y);
        if (c.Kind == platform::TControlKind::Label) {
            EXPECT_GE(line["width"], c.Width);
        } else {
            EXPECT_EQ(line["width"], c.Width);
        }
        EXPECT_EQ(line["height"], c.Height);
        EXPECT_EQ(line["enabled"], c.Enabled);
        const bool radio = c.Kind == platform::TControlKind::RadioButton;
        const bool checked = radio && static_cast<const platform::TRadioButton&>(c).Checked();
        EXPECT_EQ(line["checked"], checked);
        EXPECT_EQ(line["tabStop"], c.TabStop && (!radio || checked));
        const auto [before, first] = tabOrderSoFar.try_emplace(c.Parent, c.TabOrder);
        EXPECT_GE(c.TabOrder, before->second);
        before->second = c.TabOrder;
    }
}

TEST_F(FormTest, WindowHasItsColourFontAndBorder) {
    TForm1 f(host_, excel_);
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

TEST_F(FormTest, ControlsHaveTheirAlignmentsColoursAndKeys) {
    TForm1 f(host_, excel_);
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
}

TEST_F(FormTest, MemoIsReadOnly) {
    TForm1 f(host_, excel_);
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
