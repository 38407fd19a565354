// The window with the in-memory Excel: the three ways of reaching Excel, the
// transfer of the table on OK, and the exchange file written back.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "app/Unit1.h"
#include "table/cells.h"
#include "table/grid.h"
#include "tests/app/form_fixture.h"

namespace {

using namespace form_test;
namespace fs = std::filesystem;
using fakes::TCellPos;
using fakes::TExcelApplication;
using fakes::TExcelSheet;
using Lines = std::vector<std::string>;

struct TPlacedText {
    int row;
    int column;
    std::string text;  // UTF-8
};

// An exchange file (UTF-8 with mark) with layer group 3 and layer 5 current,
// a grid of rows x columns cells of 10 x 10 and texts in the given cells.
std::string GridExchange(int rows, int columns, const std::vector<TPlacedText>& texts) {
    std::string s = kBom + "lg3\r\nly5\r\n";
    const auto n = [](int v) { return std::to_string(v); };
    for (int i = 0; i <= rows; ++i) s += "0 " + n(10 * i) + " " + n(10 * columns) + " " + n(10 * i) + "\r\n";
    for (int j = 0; j <= columns; ++j) s += n(10 * j) + " 0 " + n(10 * j) + " " + n(10 * rows) + "\r\n";
    for (const TPlacedText& t : texts)
        s += "ch " + n(10 * t.column + 2) + " " + n(10 * (rows - 1 - t.row) + 2) + " 1 0 \"" + t.text + "\r\n";
    return s;
}

// The calls that read the start cell from the selection, and those that fit
// the sheet: every transfer begins and ends with them.
const Lines kStartCellCalls = {
    "application.Selection get", "range.Cells(I4 1) get", "range.Column get",
    "range.Cells(I4 1) get",     "range.Row get",
};
const Lines kFitCalls = {
    "worksheet.Rows(I4 1) get",    "range.EntireColumn get", "range.AutoFit call",
    "worksheet.Columns(I4 1) get", "range.EntireRow get",    "range.AutoFit call",
};

Lines Joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What the connection leaves frozen and what stays usable.
void ExpectFrozen(const TForm1& f) {
    EXPECT_TRUE(f.Button1.Enabled);
    for (const platform::TControl* c : std::initializer_list<const platform::TControl*>{
             &f.GroupBox1, &f.ButtonExe, &f.RadioButton1, &f.RadioButton2, &f.RadioButton3, &f.LabelFName})
        EXPECT_FALSE(c->Enabled) << Show(c->Caption);
}

void ExpectChoiceOpen(const TForm1& f) {
    EXPECT_TRUE(f.ButtonExe.Enabled);
    EXPECT_TRUE(f.GroupBox1.Enabled);
    EXPECT_TRUE(f.RadioButton1.Enabled);
    EXPECT_TRUE(f.LabelFName.Enabled);
}

class ExcelTest : public FormTest {
protected:
    // The window shown on a table, connected through a new workbook, with the
    // calls so far forgotten.
    TForm1& Connected(const std::string& exchange) {
        WriteBytes(TempFile(), exchange);
        TForm1& f = Shown();
        f.Click(f.ButtonExe);
        EXPECT_FALSE(f.FWorkSheet.IsEmpty());
        excel_.ClearCalls();
        return f;
    }
    TExcelApplication& Application() { return *excel_.Applications().back(); }
    TExcelSheet& FirstSheet() { return Application().activeWorkbook->sheets[0]; }

    // The texts of the first sheet's cells as (row, column, text).
    std::vector<std::tuple<int, int, std::string>> Values() {
        std::vector<std::tuple<int, int, std::string>> values;
        for (const auto& [cell, value] : FirstSheet().values)
            values.emplace_back(cell.row, cell.column, Show(value.ToText()));
        return values;
    }
};

// ---- reaching Excel ----

TEST_F(ExcelTest, NewWorkbookStartsExcelVisibleAndFreezesTheChoice) {
    TForm1& f = Shown();
    f.Click(f.ButtonExe);
    EXPECT_EQ(excel_.CallLines(), (Lines{
                                      "automation.CreateObject(BSTR \"Excel.Application\") call",
                                      "application.Workbooks get",
                                      "workbooks.Add get",
                                      "workbook.WorkSheets(I4 1) get",
                                      "application.Visible = BOOL True",
                                  }));
    EXPECT_TRUE(Application().visible);
    EXPECT_EQ(Application().workbooks.size(), 1u);
    EXPECT_EQ(f.LabelFName.Caption, u"ファイル名：");
    EXPECT_TRUE(host_.messages.empty());
    ExpectFrozen(f);
}

TEST_F(ExcelTest, NewWorkbookAfterAFailedAttemptAddsOnlyWhatIsMissing) {
    TForm1& f = Shown();
    excel_.FailNextCallOf(u"Add", u"ブックを追加できません");
    f.Click(f.ButtonExe);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, u"ブックを追加できません");
    EXPECT_EQ(host_.messages[0].caption, u"Vemo－EXCEL表作成");
    EXPECT_FALSE(f.FExcelObj.IsEmpty());  // assigned before the failing call
    ExpectChoiceOpen(f);

    excel_.ClearCalls();
    f.Click(f.ButtonExe);
    EXPECT_EQ(excel_.CallLines(), (Lines{
                                      "application.Workbooks get",
                                      "workbooks.Add get",
                                      "workbook.WorkSheets(I4 1) get",
                                      "application.Visible = BOOL True",
                                  }));
    EXPECT_EQ(excel_.Applications().size(), 1u);
    ExpectFrozen(f);
}

TEST_F(ExcelTest, ChosenWorkbookDialogStartsInTheProgramFolderOrAtTheLastChoice) {
    struct Case {
        std::string settingsLine6;  // UTF-8; empty: no settings file
        Text initialDir;            // empty: the program folder
        Text fileName;
    };
    const Case cases[] = {
        {"", u"", u""},
        {"C:\\データ\\工程表.xlsx", u"C:\\データ\\", u"工程表.xlsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settingsLine6);
        if (!c.settingsLine6.empty()) WriteBytes(DatFile(), kBom + "50\r\n50\r\n0\r\n1\r\n0\r\n" + c.settingsLine6 + "\r\n");
        host_.dialogs.clear();
        TForm1& f = Shown();
        f.RadioButton2.SetChecked(true);
        const Text label = f.LabelFName.Caption;
        f.Click(f.ButtonExe);  // the dialog is cancelled
        ASSERT_EQ(host_.dialogs.size(), 1u);
        EXPECT_EQ(host_.dialogs[0].InitialDir, c.initialDir.empty() ? ProgramFolder : c.initialDir);
        EXPECT_EQ(ProgramFolder, folder_.u16string() + ProgramFolder.back());
        EXPECT_EQ(host_.dialogs[0].FileName, c.fileName);
        EXPECT_EQ(host_.dialogs[0].Filter, u"エクセルブック (*.xls;*.xlsx)|*.xls;*.xlsx");
        EXPECT_TRUE(excel_.Calls().empty());
        EXPECT_EQ(f.LabelFName.Caption, label);
        ExpectChoiceOpen(f);
    }
}

TEST_F(ExcelTest, ChosenWorkbookIsOpenedShownAndActivated) {
    TForm1& f = Shown();
    f.RadioButton2.SetChecked(true);
    const Text path = u"C:\\データ\\工程表.xlsx";
    host_.dialogChoice = path;
    f.Click(f.ButtonExe);
    EXPECT_EQ(excel_.CallLines(), (Lines{
                                      "automation.CreateObject(BSTR \"Excel.Application\") call",
                                      "application.Workbooks get",
                                      "workbooks.Open(BSTR \"C:\\データ\\工程表.xlsx\") call",
                                      "workbook.WorkSheets(I4 1) get",
                                      "application.Visible = BOOL True",
                                      "worksheet.Activate call",
                                  }));
    EXPECT_EQ(f.LabelFName.Caption, path);
    EXPECT_EQ(Application().activeWorkbook->path, path);
    ExpectFrozen(f);
}

TEST_F(ExcelTest, AnotherTryClosesTheWorkbookThisRunOpenedButNeverTheUsers) {
    // The first try opens a workbook and fails on its sheet; the second closes
    // it (its window raised first) and opens the new choice.
    TForm1& f = Shown();
    f.RadioButton2.SetChecked(true);
    host_.dialogChoice = u"C:\\a.xlsx";
    excel_.FailNextCallOf(u"WorkSheets", u"シートがありません");
    f.Click(f.ButtonExe);
    ExpectChoiceOpen(f);
    host_.windows = {{u"XLMAIN", u"Excel - a.xlsx", {}}};
    host_.dialogChoice = u"C:\\b.xlsx";
    excel_.ClearCalls();
    f.Click(f.ButtonExe);
    EXPECT_EQ(excel_.CallLines(), (Lines{
                                      "application.Caption get",
                                      "workbook.Close call",
                                      "application.Workbooks get",
                                      "workbooks.Open(BSTR \"C:\\b.xlsx\") call",
                                      "workbook.WorkSheets(I4 1) get",
                                      "application.Visible = BOOL True",
                                      "worksheet.Activate call",
                                  }));
    EXPECT_TRUE(host_.windows[0].raised);
    ASSERT_EQ(Application().workbooks.size(), 1u);
    EXPECT_EQ(Application().workbooks[0]->path, u"C:\\b.xlsx");
    ExpectFrozen(f);

    // The running Excel's own workbook, taken by a failed attach, stays open.
    TForm1& g = Shown();
    auto running = excel_.StartApplication();
    running->AddWorkbook();
    excel_.SetRunning(running);
    g.RadioButton3.SetChecked(true);
    excel_.FailNextCallOf(u"WorkSheets", u"シートがありません");
    g.Click(g.ButtonExe);
    g.RadioButton2.SetChecked(true);
    excel_.ClearCalls();
    g.Click(g.ButtonExe);
    EXPECT_EQ(excel_.CallLines().front(), "application.Workbooks get");
    EXPECT_EQ(running->workbooks.size(), 2u);
}

TEST_F(ExcelTest, RunningExcelIsPlacedBesideTheWindowAndItsActiveWorkbookTaken) {
    for (int radio : {3, 0}) {  // the third choice, or none checked
        SCOPED_TRACE(radio);
        TForm1& f = Shown();
        f.RadioButton1.SetChecked(false);
        if (radio == 3) f.RadioButton3.SetChecked(true);
        host_.windows = {{u"XLMAIN", u"Excel - Book1", {5, 5, 600, 400}}};
        host_.workArea = {0, 0, 1280, 984};
        auto running = excel_.StartApplication();
        running->AddWorkbook();
        excel_.SetRunning(running);
        excel_.ClearCalls();
        f.Click(f.ButtonExe);
        EXPECT_EQ(excel_.CallLines(), (Lines{
                                          "automation.GetActiveObject(BSTR \"Excel.Application\") call",
                                          "application.ActiveWorkbook get",
                                          "workbook.WorkSheets(I4 1) get",
                                          "application.Visible = BOOL True",
                                          "worksheet.Activate call",
                                      }));
        EXPECT_TRUE(host_.windows[0].raised);
        EXPECT_EQ(host_.windows[0].bounds.Left, 0);
        EXPECT_EQ(host_.windows[0].bounds.Top, 0);
        EXPECT_EQ(host_.windows[0].bounds.Right, 1280 - host_.outerWidth);
        EXPECT_EQ(host_.windows[0].bounds.Bottom, 984);
        ExpectFrozen(f);
    }
}

TEST_F(ExcelTest, RunningExcelMissingShowsAMessageAndChangesNothing) {
    TForm1& f = Shown();
    f.RadioButton3.SetChecked(true);
    f.Click(f.ButtonExe);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, u"エクセルは起動していません");
    EXPECT_EQ(host_.messages[0].caption, u"情報");
    EXPECT_EQ(host_.messages[0].icon, platform::TMessageIcon::Information);
    EXPECT_TRUE(excel_.Calls().empty());
    EXPECT_TRUE(f.FExcelObj.IsEmpty());
    ExpectChoiceOpen(f);
}

// ---- the transfer ----

TEST_F(ExcelTest, TableGoesToTheSelectedCellFormattedFilledAlignedAndFitted) {
    TForm1& f = Connected(GridExchange(3, 4,
                                       {
                                           {0, 0, "品名"},
                                           {0, 1, "1,234"},
                                           {1, 2, "-5.5"},
                                           {2, 3, "１２３"},
                                           {2, 0, "12 34"},
                                       }));
    Application().Select(u"C5");
    f.Click(f.Button1);
    EXPECT_EQ(excel_.CallLines(), Joined({kStartCellCalls,
                                          {
                                              "worksheet.Range(BSTR \"C5\", BSTR \"F7\") get",
                                              "range.NumberFormatLocal = BSTR \"@\"",
                                              "worksheet.Cells(I4 5, I4 3) get",
                                              "range.Value = BSTR \"品名\"",
                                              "worksheet.Cells(I4 5, I4 4) get",
                                              "range.Value = BSTR \"1,234\"",
                                              "worksheet.Cells(I4 5, I4 4) get",
                                              "range.HorizontalAlignment = I2 -4152",
                                              "worksheet.Cells(I4 6, I4 5) get",
                                              "range.Value = BSTR \"-5.5\"",
                                              "worksheet.Cells(I4 6, I4 5) get",
                                              "range.HorizontalAlignment = I2 -4152",
                                              "worksheet.Cells(I4 7, I4 3) get",
                                              "range.Value = BSTR \"12 34\"",
                                              "worksheet.Cells(I4 7, I4 6) get",
                                              "range.Value = BSTR \"１２３\"",
                                              "worksheet.Cells(I4 7, I4 6) get",
                                              "range.HorizontalAlignment = I2 -4152",
                                          },
                                          kFitCalls}));
    EXPECT_EQ(FirstSheet().formats.size(), 12u);
    for (const auto& [cell, format] : FirstSheet().formats) {
        EXPECT_TRUE(cell.row >= 5 && cell.row <= 7 && cell.column >= 3 && cell.column <= 6);
        EXPECT_EQ(format, u"@");
    }
    EXPECT_EQ(FirstSheet().alignments.size(), 3u);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(f.FExcelObj.IsEmpty() && f.FWorkBook.IsEmpty() && f.FWorkSheet.IsEmpty());
    EXPECT_EQ(host_.PaintedCaptions(f.LabelM).back(), u"");
    EXPECT_EQ(ReadBytes(TempFile()), kBom + "lg3\r\nly5\r\n");
}

TEST_F(ExcelTest, SeveralTextsInOneCellAreJoinedAndWrittenOnce) {
    TForm1& f = Connected(GridExchange(1, 1, {{0, 0, "10"}, {0, 0, "円"}}));
    f.Click(f.Button1);
    EXPECT_EQ(Values(), (std::vector<std::tuple<int, int, std::string>>{{1, 1, "10円"}}));
    EXPECT_TRUE(FirstSheet().alignments.empty());  // "10円" is no number
}

TEST_F(ExcelTest, ColumnsPastZGetTwoLetterNames) {
    TForm1& f = Connected(GridExchange(2, 3, {}));
    Application().Select(u"Y5");
    f.Click(f.Button1);
    const Lines calls = excel_.CallLines();
    EXPECT_EQ(calls[5], "worksheet.Range(BSTR \"Y5\", BSTR \"AA6\") get");
}

TEST_F(ExcelTest, ASelectedBlockStartsTheTableAtItsTopLeftCell) {
    TForm1& f = Connected(GridExchange(1, 1, {{0, 0, "007"}}));
    Application().Select(u"D9:B4");
    f.Click(f.Button1);
    EXPECT_EQ(Values(), (std::vector<std::tuple<int, int, std::string>>{{4, 2, "007"}}));
    EXPECT_EQ(FirstSheet().alignments.at(TCellPos{4, 2}), -4152);
}

TEST_F(ExcelTest, ATableWithoutCellsStillFitsTheSheetAndWritesTheExchangeFile) {
    TForm1& f = Connected(kBom + "lg3\r\nly5\r\n0 0 10 0\r\nch 2 2 1 0 \"A\r\n");
    f.Click(f.Button1);
    EXPECT_EQ(excel_.CallLines(), Joined({kStartCellCalls, kFitCalls}));
    EXPECT_EQ(ReadBytes(TempFile()), kBom + "lg3\r\nly5\r\n");
}

TEST_F(ExcelTest, ExchangeFileIsWrittenBackInTheInputsEncoding) {
    // "lg3", "ly5" and one cell, without a byte-order mark: ANSI in, ANSI out.
    const std::string ansi = "lg3\r\nly5\r\n0 0 10 0\r\n0 10 10 10\r\n0 0 0 10\r\n10 0 10 10\r\nch 2 2 1 0 \"\x95\x5C\r\n";
    TForm1& f = Connected(ansi);
    f.Click(f.Button1);
    EXPECT_EQ(Values(), (std::vector<std::tuple<int, int, std::string>>{{1, 1, "表"}}));
    EXPECT_EQ(ReadBytes(TempFile()), "lg3\r\nly5\r\n");
}

TEST_F(ExcelTest, AnErrorDuringTheTransferKeepsTheWindowAndWhatWasWritten) {
    TForm1& f = Connected(GridExchange(1, 2, {{0, 0, "A"}, {0, 1, "B"}}));
    // Selection to Row: 5 calls, the format: 2, the first cell: 2; then the second cell fails.
    excel_.FailCall(11, u"シートは保護されています");
    f.Click(f.Button1);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, u"シートは保護されています");
    EXPECT_EQ(host_.messages[0].icon, platform::TMessageIcon::Error);
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.OKflag);
    EXPECT_NE(f.JG, nullptr);
    EXPECT_FALSE(f.FWorkSheet.IsEmpty());
    EXPECT_EQ(ReadBytes(TempFile()), GridExchange(1, 2, {{0, 0, "A"}, {0, 1, "B"}}));
    EXPECT_FALSE(fs::exists(DatFile()));

    excel_.ClearCalls();
    f.Click(f.Button1);
    EXPECT_FALSE(f.Visible());
    Lines values;
    for (const std::string& call : excel_.CallLines())
        if (call.rfind("range.Value", 0) == 0) values.push_back(call);
    EXPECT_EQ(values, (Lines{"range.Value = BSTR \"B\""}));
    EXPECT_EQ(Values(), (std::vector<std::tuple<int, int, std::string>>{{1, 1, "A"}, {1, 2, "B"}}));
    EXPECT_EQ(ReadBytes(TempFile()), kBom + "lg3\r\nly5\r\n");
    EXPECT_TRUE(fs::exists(DatFile()));
}

TEST_F(ExcelTest, ARefusedAlignmentIsIgnored) {
    TForm1& f = Connected(GridExchange(1, 2, {{0, 0, "1"}, {0, 1, "2"}}));
    excel_.FailNextCallOf(u"HorizontalAlignment", u"refused");
    f.Click(f.Button1);
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(Values().size(), 2u);
    EXPECT_EQ(FirstSheet().alignments.size(), 1u);
}

TEST_F(ExcelTest, OkWithoutConnectionLeavesTheExchangeFileAlone) {
    const std::string exchange = GridExchange(1, 1, {{0, 0, "A"}});
    WriteBytes(TempFile(), exchange);
    TForm1& f = Shown();
    f.Click(f.Button1);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(excel_.Calls().empty());
    EXPECT_EQ(ReadBytes(TempFile()), exchange);
    EXPECT_TRUE(fs::exists(DatFile()));
}

TEST_F(ExcelTest, SampleScheduleLandsAsTheRecognisedCells) {
    const fs::path sample =
        fs::path(VEMO_SAMPLES_DIR) / "derived_drawn-table_finish-schedule_17rooms_cp932_crlf.txt";
    if (!fs::exists(sample)) GTEST_SKIP() << "sample exchange file not found: " << sample.string();
    TJGdata jg;
    jg.OpenTempFile(sample.u16string());
    TQuietProgress quiet;
    const auto cells = TableCells(RecogniseGrid(jg, quiet));

    TForm1& f = Connected(ReadBytes(sample));
    Application().Select(u"B3");
    f.Click(f.Button1);
    std::vector<std::tuple<int, int, std::string>> expected;
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t c = 0; c < cells[r].size(); ++c)
            if (!cells[r][c].entries.empty())
                expected.emplace_back(3 + static_cast<int>(r), 2 + static_cast<int>(c), Show(cells[r][c].m));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Values(), expected);
    const char* hex = "0123456789ABCDEF";
    EXPECT_EQ(ReadBytes(TempFile()),
              std::string("lg") + hex[jg.CurLGrp] + "\r\nly" + hex[jg.CurLay] + "\r\n");  // ANSI, as the input
}

}  // namespace
