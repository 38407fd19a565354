// The window with the in-memory Excel: the three ways of reaching Excel and
// what each leaves on the window.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "tests/app/form_fixture.h"

namespace {

using namespace form_test;
using Lines = std::vector<std::string>;

// What the connection leaves frozen and what stays usable.
void ExpectFrozen(const TForm1& f) {
    EXPECT_TRUE(f.Button1.Enabled);
    for (const platform::TControl* c : std::initializer_list<const platform::TControl*>{
             &f.GroupBox1, &f.ButtonExe, &f.RadioButton1, &f.RadioButton2, &f.RadioButton3, &f.LabelFName})
        EXPECT_FALSE(c->Enabled) << Utf8(c->Caption);
}

void ExpectChoiceOpen(const TForm1& f) {
    EXPECT_TRUE(f.ButtonExe.Enabled);
    EXPECT_TRUE(f.GroupBox1.Enabled);
    EXPECT_TRUE(f.RadioButton1.Enabled);
    EXPECT_TRUE(f.LabelFName.Enabled);
}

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

// Excel busy past ten seconds while connecting: the box says what to do, the choice stays open.
TEST_F(ExcelTest, ABusyExcelThatNeverAnswersIsSaidInWords) {
    TForm1& f = Shown();
    excel_.RejectCalls(1000);
    f.Click(f.ButtonExe);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text,
              u"EXCELが応答しません。EXCELでのセルの編集やダイアログを終えてから、もう一度やり直して下さい。");
    EXPECT_TRUE(f.FExcelObj.IsEmpty());
    ExpectChoiceOpen(f);
}

TEST_F(ExcelTest, NewWorkbookAfterAFailedAttemptAddsOnlyWhatIsMissing) {
    TForm1& f = Shown();
    excel_.FailNextCallOf(u"Add", u"ブックを追加できません");
    f.Click(f.ButtonExe);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, u"ブックを追加できません");
    EXPECT_EQ(host_.messages[0].caption, kFormCaption);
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
        EXPECT_EQ(ProgramFolder, folder_.Path().u16string() + ProgramFolder.back());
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
    host_.windows = {{kExcelWindowClass, u"Excel - a.xlsx", {}}};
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
        host_.windows = {{kExcelWindowClass, u"Excel - Book1", {5, 5, 600, 400}}};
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

}  // namespace
