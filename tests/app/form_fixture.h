#pragma once
// The main window in a program folder of its own, on the in-memory host and
// the in-memory Excel: what the window tests share.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Unit1.h"
#include "excel/excel_constants.h"
#include "fakes/excel.h"
#include "fakes/ui_host.h"
#include "platform/textfile.h"
#include "tests/support/manual_clock.h"
#include "tests/support/sheet_values.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_print.h"

namespace form_test {

namespace fs = std::filesystem;
using platform::TControl;
using fakes::TMemoryHost;

using test_support::Utf8;

inline const std::string kBom = "\xEF\xBB\xBF";

// A table of two rows and two columns with three texts: one in the top-left
// cell, one in the bottom-right cell and one outside the table.
inline const std::string kTableExchange = kBom +
                                   "0 0 20 0\r\n0 10 20 10\r\n0 20 20 20\r\n"
                                   "0 0 0 20\r\n10 0 10 20\r\n20 0 20 20\r\n"
                                   "ch 2 15 1 0 \"\xE8\xA1\xA8\r\n"  // 表
                                   "ch 12 5 1 0 \"A\r\n"
                                   "ch 50 50 1 0 \"outside\r\n";

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// One program folder per test, with the window on the in-memory host.
class FormTest : public testing::Test {
protected:
    void SetUp() override {
        host_.exeName = folder_.Inside(u"VemoExcel.exe");
        host_.title = kFormCaption;
    }

    fs::path TempFile() const { return folder_.Path() / "JWC_TEMP.TXT"; }
    fs::path DatFile() const { return folder_.Path() / "VemoExcel.dat"; }

    TForm1& Shown() {
        form_ = std::make_unique<TForm1>(host_, excel_, clock_, mode_);
        form_->Show();
        return *form_;
    }

    // The radio buttons' states as "1" and "0".
    static std::string Radios(const TForm1& f) {
        std::string s;
        for (const auto* r : {&f.RadioButton1, &f.RadioButton2, &f.RadioButton3}) s += r->Checked() ? '1' : '0';
        return s;
    }

    // Every painted label text as "name=text", in order.
    std::vector<std::string> Painted() const {
        const std::vector<std::pair<const TControl*, const char*>> names = {
            {&form_->LabelM, "LabelM"}, {&form_->LabelB1, "LabelB1"},
            {&form_->LabelB2, "LabelB2"}, {&form_->LabelB3, "LabelB3"}};
        std::vector<std::string> painted;
        for (const auto& p : host_.painted)
            for (const auto& [control, name] : names)
                if (p.control == control) painted.push_back(std::string(name) + "=" + Utf8(p.caption));
        return painted;
    }

    test_support::TTempFolder folder_;
    TMemoryHost host_;
    fakes::TMemoryExcel excel_;
    test_support::TManualClock clock_;  // a busy Excel is waited for without sleeping
    TRunMode mode_ = TRunMode::Transfer;  // what the launcher asked for
    std::unique_ptr<TForm1> form_;
};

struct TPlacedText {
    int row;
    int column;
    std::string text;  // UTF-8
};

// An exchange file (UTF-8 with mark) with layer group 3 and layer 5 current,
// a grid of rows x columns cells of 10 x 10 and texts in the given cells.
inline std::string GridExchange(int rows, int columns, const std::vector<TPlacedText>& texts) {
    std::string s = kBom + "lg3\r\nly5\r\n";
    const auto n = [](int v) { return std::to_string(v); };
    for (int i = 0; i <= rows; ++i) s += "0 " + n(10 * i) + " " + n(10 * columns) + " " + n(10 * i) + "\r\n";
    for (int j = 0; j <= columns; ++j) s += n(10 * j) + " 0 " + n(10 * j) + " " + n(10 * rows) + "\r\n";
    for (const TPlacedText& t : texts)
        s += "ch " + n(10 * t.column + 2) + " " + n(10 * (rows - 1 - t.row) + 2) + " 1 0 \"" + t.text + "\r\n";
    return s;
}

// The window with the in-memory Excel.
class ExcelTest : public FormTest {
protected:
    // The window shown on a table, connected through a new workbook (whose
    // Excel shows its main window), with the calls so far forgotten.
    TForm1& Connected(const std::string& exchange) {
        host_.windows = {{kExcelWindowClass, u"Excel - Book1", {}}};
        WriteBytes(TempFile(), exchange);
        TForm1& f = Shown();
        f.Click(f.ButtonExe);
        EXPECT_FALSE(f.FWorkSheet.IsEmpty());
        excel_.ClearCalls();
        return f;
    }
    fakes::TExcelApplication& Application() { return *excel_.Applications().back(); }
    fakes::TExcelSheet& FirstSheet() { return Application().activeWorkbook->sheets[0]; }

    // The texts of the first sheet's cells as (row, column, text).
    std::vector<test_support::TCellText> Values() { return test_support::SheetValues(FirstSheet()); }
};

}  // namespace form_test
