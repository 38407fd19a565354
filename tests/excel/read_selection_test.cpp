// Reading a block of Excel's sheet back from the selection: one array of
// values, and what Excel shows only for the cells that hold no text.
#include "excel/read_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/excel.h"

namespace {

using platform::Variant;

class ReadSelectionTest : public testing::Test {
protected:
    ReadSelectionTest() : excel_(), app_(excel_.StartApplication()) {
        app_->AddWorkbook();
        excel_.SetRunning(app_);
        application_ = Variant(excel_.GetActiveObject(u"Excel.Application"));
    }
    fakes::TExcelSheet& Sheet() { return app_->activeWorkbook->sheets[0]; }
    // The calls made, but for the get of the running instance.
    std::vector<std::string> Calls() const { return excel_.CallLines(); }

    fakes::TMemoryExcel excel_;
    std::shared_ptr<fakes::TExcelApplication> app_;
    Variant application_;
};

// From C5 on: texts as they are, numbers and Booleans as shown (one Text
// each), empty cells and cells beyond the block left alone.
TEST_F(ReadSelectionTest, OneArrayAndTheShownTextOfEveryOtherValue) {
    Sheet().values = {{{5, 3}, u"室名"}, {{5, 4}, 12.5}, {{6, 3}, u"一\n二"}, {{6, 4}, true}, {{7, 3}, u"外"}};
    app_->Select(u"C5:D5");  // a selection of more cells starts at its top-left one too
    excel_.ClearCalls();
    TA1Cell start;
    const TSheetTexts texts = ReadSelectionTexts(application_, 2, 3, start);

    EXPECT_EQ(start, (TA1Cell{5, 3}));
    EXPECT_EQ(texts.rows, 2);
    EXPECT_EQ(texts.columns, 3);
    EXPECT_EQ(texts.values, (std::vector<Text>{u"室名", u"12.5", u"", u"一\n二", u"TRUE", u""}));
    const std::vector<std::string> calls = Calls();
    const auto count = [&](const std::string& what) {
        return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(what) != std::string::npos; });
    };
    EXPECT_EQ(count("Range(BSTR \"C5:E6\") get"), 1);
    EXPECT_EQ(count(".Value2 get"), 1);
    EXPECT_EQ(count(".Text get"), 2);
}

// A table of one cell: Excel gives the value alone, not as an array.
TEST_F(ReadSelectionTest, OneCell) {
    Sheet().values = {{{1, 1}, u"表"}};
    app_->Select(u"A1");
    TA1Cell start;
    EXPECT_EQ(ReadSelectionTexts(application_, 1, 1, start).values, std::vector<Text>{u"表"});
}

}  // namespace
