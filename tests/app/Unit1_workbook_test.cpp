// The window without Excel: when Excel cannot start because it is not
// installed, the table may go to a workbook file; what each answer leaves in
// the program folder and on the window. What the workbook holds is tested in
// tests/xlsx.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "tests/app/form_fixture.h"

namespace {

using namespace form_test;
namespace fs = std::filesystem;
using platform::TMessageIcon;

const Text kQuestion = u"EXCELが見つかりません。\r\n表をExcelブック(.xlsx)に保存しますか？";

class WorkbookFileTest : public ExcelTest {
protected:
    // The window on a table of two cells, Excel not installed, with the way
    // of starting Excel chosen: 1 a new workbook, 2 a chosen one.
    TForm1& WithoutExcel(int radio) {
        WriteBytes(TempFile(), Exchange());
        TForm1& f = Shown();
        if (radio == 2) {
            f.RadioButton2.SetChecked(true);
            host_.dialogChoice = u"C:\\表.xlsx";
        }
        excel_.FailNextCallOf(u"CreateObject", u"Invalid class string", platform::ole_code::kInvalidClassString);
        return f;
    }
    static std::string Exchange() { return GridExchange(1, 2, {{0, 0, "品名"}, {0, 1, "007"}}); }
    fs::path Book() const { return folder_.Path() / "books" / u"表.xlsx"; }

    // The window is as it was before "実行": open, the choice usable, the
    // exchange file and the settings untouched, no Excel.
    void ExpectUnchanged(const TForm1& f) {
        EXPECT_TRUE(f.Visible());
        EXPECT_FALSE(f.OKflag);
        EXPECT_TRUE(f.ButtonExe.Enabled);
        EXPECT_TRUE(f.GroupBox1.Enabled);
        EXPECT_TRUE(f.FExcelObj.IsEmpty());
        EXPECT_EQ(ReadBytes(TempFile()), Exchange());
        EXPECT_FALSE(fs::exists(DatFile()));
        EXPECT_TRUE(host_.openedFiles.empty());
    }
};

TEST_F(WorkbookFileTest, YesSavesTheTableOpensTheBookWritesTheExchangeFileAndCloses) {
    for (int radio : {1, 2}) {
        SCOPED_TRACE(radio);
        fs::remove_all(folder_.Path() / "books");
        fs::remove(DatFile());
        fs::create_directories(folder_.Path() / "books");
        host_.messages.clear();
        host_.saveDialogs.clear();
        host_.openedFiles.clear();
        host_.closed = 0;
        host_.answerYes = true;
        host_.saveChoice = Book().u16string();
        TForm1& f = WithoutExcel(radio);
        f.Click(f.ButtonExe);

        ASSERT_EQ(host_.messages.size(), 1u) << Utf8(host_.messages.back().text);
        EXPECT_EQ(host_.messages[0].text, kQuestion);
        EXPECT_EQ(host_.messages[0].caption, u"確認");
        EXPECT_EQ(host_.messages[0].icon, TMessageIcon::Question);
        ASSERT_EQ(host_.saveDialogs.size(), 1u);
        const platform::TSaveDialog& dialog = host_.saveDialogs[0];
        EXPECT_EQ(dialog.Filter, u"Excel ブック (*.xlsx)|*.xlsx");
        EXPECT_EQ(dialog.DefaultExt, u"xlsx");
        EXPECT_EQ(dialog.InitialDir, host_.documentsFolder);  // no book saved before
        EXPECT_EQ(dialog.FileName, u"表.xlsx");
        EXPECT_TRUE(dialog.Options.OverwritePrompt);
        EXPECT_TRUE(dialog.Options.PathMustExist);

        EXPECT_EQ(ReadBytes(Book()).substr(0, 4), "PK\x03\x04");  // a zip package: the workbook
        EXPECT_EQ(host_.openedFiles, std::vector<Text>{Book().u16string()});
        EXPECT_EQ(ReadBytes(TempFile()), kBom + "lg3\r\nly5\r\n");
        EXPECT_FALSE(f.Visible());
        EXPECT_EQ(host_.closed, 1);
        EXPECT_TRUE(f.OKflag);
        const std::string radios = radio == 1 ? "1\r\n0\r\n" : "0\r\n1\r\n";
        const std::string workbook = radio == 1 ? "\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB\xE5\x90\x8D\xEF\xBC\x9A"
                                                : "C:\\\xE8\xA1\xA8.xlsx";  // ファイル名： or C:\表.xlsx
        EXPECT_EQ(ReadBytes(DatFile()),
                  kBom + "50\r\n50\r\n" + radios + "0\r\n" + workbook + "\r\n" + (folder_.Path() / "books" / "").string() + "\r\n");
        EXPECT_EQ(excel_.CallLines().back(), "automation.CreateObject(BSTR \"Excel.Application\") call -> error "
                                             "\"Invalid class string\"");
    }
}

TEST_F(WorkbookFileTest, WithoutAProgramForWorkbooksTheMessageGivesThePath) {
    fs::create_directories(folder_.Path() / "books");
    host_.answerYes = true;
    host_.saveChoice = Book().u16string();
    host_.opensFiles = false;
    TForm1& f = WithoutExcel(1);
    f.Click(f.ButtonExe);
    ASSERT_EQ(host_.messages.size(), 2u);
    EXPECT_EQ(host_.messages[1].text, u"表をExcelブックに保存しました。\r\n" + Book().u16string() +
                                          u"\r\nこのブックを開くプログラムが見つかりません。");
    EXPECT_EQ(host_.messages[1].caption, u"情報");
    EXPECT_EQ(host_.messages[1].icon, TMessageIcon::Information);
    EXPECT_TRUE(fs::exists(Book()));
    EXPECT_EQ(ReadBytes(TempFile()), kBom + "lg3\r\nly5\r\n");
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(fs::exists(DatFile()));
}

TEST_F(WorkbookFileTest, NoOrACancelledSaveDialogLeavesEverythingAsItWas) {
    struct Case {
        const char* what;
        bool yes;
        std::size_t saveDialogs;
    };
    const Case cases[] = {{"No", false, 0}, {"Yes, then the dialog cancelled", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.messages.clear();
        host_.saveDialogs.clear();
        host_.answerYes = c.yes;
        TForm1& f = WithoutExcel(1);
        f.Click(f.ButtonExe);
        ASSERT_EQ(host_.messages.size(), 1u);
        EXPECT_EQ(host_.messages[0].text, kQuestion);
        EXPECT_EQ(host_.saveDialogs.size(), c.saveDialogs);
        ExpectUnchanged(f);

        // Asked again on the next try.
        excel_.FailNextCallOf(u"CreateObject", u"0x80040154", platform::ole_code::kClassNotRegistered);
        f.Click(f.ButtonExe);
        EXPECT_EQ(host_.messages.size(), 2u);
        ExpectUnchanged(f);
    }
}

TEST_F(WorkbookFileTest, AFailedSaveSaysWhyAndLeavesTheWindowAsItWas) {
    host_.answerYes = true;
    host_.saveChoice = Book().u16string();  // its folder is missing
    TForm1& f = WithoutExcel(1);
    f.Click(f.ButtonExe);
    ASSERT_EQ(host_.messages.size(), 2u);
    const Text& message = host_.messages[1].text;
    const Text start = u"ブックを保存できませんでした。\r\n" + Book().u16string() + u"\r\n";
    EXPECT_EQ(message.substr(0, start.size()), start);
    EXPECT_GT(message.size(), start.size());  // the reason follows
    EXPECT_EQ(host_.messages[1].caption, u"エラー");
    EXPECT_EQ(host_.messages[1].icon, TMessageIcon::Error);
    EXPECT_FALSE(fs::exists(folder_.Path() / "books"));
    EXPECT_TRUE(f.BookFolder.empty());
    ExpectUnchanged(f);
}

TEST_F(WorkbookFileTest, TheSaveDialogStartsInTheFolderOfTheLastBook) {
    WriteBytes(DatFile(), kBom + "50\r\n50\r\n1\r\n0\r\n0\r\nC:\\a.xlsx\r\nD:\\ブック\\\r\n");
    host_.answerYes = true;
    TForm1& f = WithoutExcel(1);
    f.Click(f.ButtonExe);
    ASSERT_EQ(host_.saveDialogs.size(), 1u);
    EXPECT_EQ(host_.saveDialogs[0].InitialDir, u"D:\\ブック\\");
    EXPECT_EQ(host_.saveDialogs[0].FileName, u"表.xlsx");
}

TEST_F(WorkbookFileTest, OtherFailuresGoToTheErrorBoxWithoutAQuestion) {
    struct Case {
        const char* what;
        Text member;
        Text message;
        std::uint32_t code;
    };
    const Case cases[] = {
        {"Excel fails to start", u"CreateObject", u"Server execution failed", 0x80080005},
        {"Excel started, then a workbook fails", u"Add", u"Invalid class string",
         platform::ole_code::kInvalidClassString},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.messages.clear();
        WriteBytes(TempFile(), Exchange());
        TForm1& f = Shown();
        excel_.FailNextCallOf(c.member, c.message, c.code);
        f.Click(f.ButtonExe);
        ASSERT_EQ(host_.messages.size(), 1u);
        EXPECT_EQ(host_.messages[0].text, c.message);
        EXPECT_EQ(host_.messages[0].caption, kFormCaption);
        EXPECT_TRUE(host_.saveDialogs.empty());
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(ReadBytes(TempFile()), Exchange());
    }
}

TEST_F(WorkbookFileTest, RunningExcelMissingKeepsItsMessage) {
    TForm1& f = WithoutExcel(1);
    f.RadioButton3.SetChecked(true);
    f.Click(f.ButtonExe);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, u"エクセルは起動していません");
    EXPECT_TRUE(host_.saveDialogs.empty());
}

}  // namespace
