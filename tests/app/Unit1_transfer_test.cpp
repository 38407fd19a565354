// The window with the in-memory Excel on OK: the table goes to the sheet,
// Excel is released and the exchange file written back; an error keeps the
// window. The calls of the transfer itself are tested in tests/excel.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "table/model.h"
#include "tests/app/form_fixture.h"
#include "tests/support/samples.h"

namespace {

using namespace form_test;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using test_support::TCellText;

TEST_F(ExcelTest, OkTransfersTheTableReleasesExcelAndWritesTheExchangeFile) {
    struct Case {
        const char* what;
        std::string exchange;
        std::vector<TCellText> values;
    };
    const Case cases[] = {
        {"a table",
         GridExchange(3, 4,
                      {
                          {0, 0, "品名"},
                          {0, 1, "1,234"},
                          {1, 2, "-5.5"},
                          {2, 3, "１２３"},
                          {2, 0, "12 34"},
                      }),
         {{5, 3, "品名"}, {5, 4, "1,234"}, {6, 5, "-5.5"}, {7, 3, "12 34"}, {7, 6, "１２３"}}},
        {"two texts in one cell, joined", GridExchange(1, 1, {{0, 0, "10"}, {0, 0, "円"}}), {{5, 3, "10円"}}},
        {"a table without cells", kBom + "lg3\r\nly5\r\n0 0 10 0\r\nch 2 2 1 0 \"A\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TForm1& f = Connected(c.exchange);
        Application().Select(u"C5");
        f.Click(f.Button1);
        EXPECT_EQ(Values(), c.values);
        EXPECT_EQ(FirstSheet().rowHeights.empty(), c.values.empty());  // a table without cells takes nothing
        EXPECT_FALSE(f.Visible());
        EXPECT_TRUE(f.FExcelObj.IsEmpty() && f.FWorkBook.IsEmpty() && f.FWorkSheet.IsEmpty());
        const std::vector<Text> status = host_.PaintedCaptions(f.LabelM);
        ASSERT_GE(status.size(), 2u);
        EXPECT_EQ(status[status.size() - 2], u"EXCELへデータ送信中です");
        EXPECT_EQ(status.back(), u"");
        EXPECT_EQ(ReadBytes(TempFile()), kBom + "lg3\r\nly5\r\n");
    }
}

// Only a workbook this run added prints as the table; a workbook the user
// chose or had open, or went to after the start, keeps its page setup.
TEST_F(ExcelTest, OnlyTheWorkbookThisRunAddedIsSetUpForPrinting) {
    enum class TWay { NewWorkbook, NewWorkbookThenAnother, Chosen, Running };
    struct Case {
        const char* what;
        TWay way;
        bool setUp;
    };
    const Case cases[] = {{"a new workbook", TWay::NewWorkbook, true},
                          {"a new workbook, then the user's own", TWay::NewWorkbookThenAnother, false},
                          {"a chosen workbook", TWay::Chosen, false},
                          {"the running Excel's workbook", TWay::Running, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string exchange = GridExchange(2, 3, {{0, 0, "A"}});
        TForm1* form = nullptr;
        if (c.way == TWay::NewWorkbook || c.way == TWay::NewWorkbookThenAnother) {
            form = &Connected(exchange);
            if (c.way == TWay::NewWorkbookThenAnother) Application().OpenWorkbook(u"C:\\見積.xlsx");
        } else {
            WriteBytes(TempFile(), exchange);
            form = &Shown();
            if (c.way == TWay::Running) {
                auto running = excel_.StartApplication();
                running->AddWorkbook();
                excel_.SetRunning(running);
                host_.windows = {{kExcelWindowClass, u"Excel - Book1", {}}};
            }
            (c.way == TWay::Chosen ? form->RadioButton2 : form->RadioButton3).SetChecked(true);
            host_.dialogChoice = u"C:\\工程表.xlsx";
            form->Click(form->ButtonExe);
        }
        Application().Select(u"B2");
        form->Click(form->Button1);
        EXPECT_FALSE(form->Visible());
        EXPECT_EQ(Values(), (std::vector<test_support::TCellText>{{2, 2, "A"}}));
        EXPECT_EQ(FirstSheet().pageSetup.printArea.has_value(), c.setUp);
        if (c.way == TWay::NewWorkbookThenAnother) {
            EXPECT_EQ(Application().workbooks[0]->sheets[0].pageSetup, fakes::TExcelPageSetup{});
        }
    }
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
    // The texts go in, then the borders fail.
    excel_.FailNextCallOf(u"Borders", u"シートは保護されています");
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
    EXPECT_EQ(Values(), (std::vector<std::tuple<int, int, std::string>>{{1, 1, "A"}, {1, 2, "B"}}));

    // The next OK goes on with the borders: the texts are not written again.
    excel_.ClearCalls();
    f.Click(f.Button1);
    EXPECT_FALSE(f.Visible());
    Lines repeated;
    for (const std::string& call : excel_.CallLines())
        if (call.rfind("range.Value", 0) == 0 || call.rfind("application.Selection", 0) == 0) repeated.push_back(call);
    EXPECT_TRUE(repeated.empty()) << repeated.front();
    EXPECT_EQ(FirstSheet().rowHeights.size(), 1u);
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
    EXPECT_TRUE(FirstSheet().alignments.empty());
}

// Excel refuses calls while its user edits a cell: each refused call is made
// again every tenth of a second, LabelM saying so, for up to ten seconds.
TEST_F(ExcelTest, ABusyExcelIsWaitedFor) {
    struct Case {
        const char* what;
        int refusals;
        bool lands;
    };
    const Case cases[] = {{"busy for a moment", 3, true}, {"busy for longer than ten seconds", 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.messages.clear();
        fs::remove(DatFile());
        const std::string exchange = GridExchange(1, 1, {{0, 0, "A"}});
        TForm1& f = Connected(exchange);
        host_.painted.clear();
        for (int i = 0; i < c.refusals; ++i)
            excel_.FailNextCallOf(u"Selection", u"Call was rejected by callee.", platform::ole_code::kCallRejected);
        const auto start = clock_.now;
        f.Click(f.Button1);
        const std::vector<Text> status = host_.PaintedCaptions(f.LabelM);
        ASSERT_GE(status.size(), 3u);
        EXPECT_EQ(status[0], u"EXCELへデータ送信中です");
        EXPECT_EQ(status[1], u"EXCELの応答を待っています…");
        EXPECT_EQ(status[2], u"EXCELへデータ送信中です");
        EXPECT_EQ(f.Visible(), !c.lands);
        if (c.lands) {
            EXPECT_TRUE(host_.messages.empty());
            EXPECT_EQ(clock_.now - start, std::chrono::milliseconds(300));
            EXPECT_EQ(ReadBytes(TempFile()), kBom + "lg3\r\nly5\r\n");
        } else {
            ASSERT_EQ(host_.messages.size(), 1u);
            EXPECT_EQ(host_.messages[0].text,
                      u"EXCELが応答しません。EXCELでのセルの編集やダイアログを終えてから、もう一度やり直して下さい。");
            EXPECT_EQ(clock_.now - start, std::chrono::milliseconds(10000));
            EXPECT_FALSE(f.FExcelObj.IsEmpty());  // still there, only busy
            EXPECT_EQ(ReadBytes(TempFile()), exchange);
            EXPECT_FALSE(fs::exists(DatFile()));
        }
    }
}

// Excel closed by the user between "実行" and OK: the window says so, forgets
// it and lets "実行" reach Excel again; the table then lands in the new one.
TEST_F(ExcelTest, AVanishedExcelIsForgottenAndReachedAgain) {
    struct Case {
        const char* what;
        platform::EOleError error;
        bool windowLeft;
    };
    const Case cases[] = {
        {"the server unavailable", platform::EOleError(u"The RPC server is unavailable.", 0x800706BA), true},
        {"disconnected", platform::EOleError(u"The object invoked has disconnected from its clients.", 0x80010108),
         true},
        {"any error, no Excel window left", platform::EOleError(u"Unspecified error"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.messages.clear();
        const std::string exchange = GridExchange(1, 1, {{0, 0, "A"}});
        TForm1& f = Connected(exchange);
        if (!c.windowLeft) host_.windows.clear();
        excel_.FailNextCallOf(u"Selection", c.error.Message(), c.error.Code());
        f.Click(f.Button1);
        ASSERT_EQ(host_.messages.size(), 1u);
        EXPECT_EQ(host_.messages[0].text, u"EXCELとの接続が切れました。もう一度［実行］して下さい。");
        EXPECT_EQ(host_.messages[0].icon, platform::TMessageIcon::Error);
        EXPECT_TRUE(f.Visible());
        EXPECT_TRUE(f.FExcelObj.IsEmpty() && f.FWorkBook.IsEmpty() && f.FWorkSheet.IsEmpty());
        EXPECT_TRUE(f.ButtonExe.Enabled && f.RadioButton1.Enabled && f.GroupBox1.Enabled);
        EXPECT_EQ(host_.PaintedCaptions(f.LabelM).back(), u"");
        EXPECT_EQ(ReadBytes(TempFile()), exchange);

        host_.windows = {{kExcelWindowClass, u"Excel - Book2", {}}};
        f.Click(f.ButtonExe);
        f.Click(f.Button1);
        EXPECT_FALSE(f.Visible());
        EXPECT_EQ(Values(), (std::vector<std::tuple<int, int, std::string>>{{1, 1, "A"}}));
        EXPECT_EQ(ReadBytes(TempFile()), kBom + "lg3\r\nly5\r\n");
    }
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

TEST_F(ExcelTest, SampleScheduleLandsAsTheTableModelsCells) {
    SKIP_WITHOUT_SAMPLES(test_support::kFinishSchedule);
    const fs::path sample = test_support::SamplePath(test_support::kFinishSchedule);
    TJGdata jg;
    jg.OpenTempFile(sample.u16string());
    const TTableModel table = BuildTableModel(jg);

    TForm1& f = Connected(ReadBytes(sample));
    Application().Select(u"B3");
    f.Click(f.Button1);
    std::vector<std::tuple<int, int, std::string>> expected;
    for (int r = 0; r < table.Rows(); ++r)
        for (int c = 0; c < table.Columns(); ++c)
            if (!table.Cell(r, c).text.empty()) expected.emplace_back(3 + r, 2 + c, Utf8(table.Cell(r, c).text));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Values(), expected);
    const char* hex = "0123456789ABCDEF";
    EXPECT_EQ(ReadBytes(TempFile()),
              std::string("lg") + hex[jg.CurLGrp] + "\r\nly" + hex[jg.CurLay] + "\r\n");  // ANSI, as the input
}

}  // namespace
