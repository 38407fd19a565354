// Drawing a sheet's range as a new table: the range selected in Excel read
// back (its XML Spreadsheet text in one call, each number's displayed text in
// one call each) and drawn as the answer's lines and texts. Filled ranges:
// every cell boxed and holding a text, every third column numbers in a format
// of their own. Natively against the in-memory Excel; built for Windows,
// against whatever "Excel.Application" the system has (under Wine, the
// stand-in, out of process).
//   draw_bench
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/cell_names.h"
#include "excel/excel_constants.h"
#include "excel/read_selection.h"
#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "xlsx/read/sheet_drawing.h"

#ifdef _WIN32
#include "platform/win32/automation.h"
#else
#include "fakes/excel.h"
#endif

namespace {

using platform::Variant;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The range from A1 filled in a few calls, and selected.
Text FillAndSelect(platform::TAutomation& automation, const Variant& application, int rows, int columns) {
    const Text cells = u"A1:" + A1CellName({rows, columns});
    const Variant sheet = application.Get(u"Workbooks").Call(u"Add").Get(u"WorkSheets", {1});
    const Variant range = sheet.Get(u"Range", {cells});
    platform::TVariantArray values(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            values.At(r, c) = c % 3 == 2 ? Variant(1234.5 + r) : Variant(u"洋室-" + platform::Utf8ToText(std::to_string(r)));
    range.Put(u"Value", values);
    for (int c = 3; c <= columns; c += 3)
        sheet.Get(u"Range", {A1CellName({1, c}) + u":" + A1CellName({rows, c})}).Put(u"NumberFormatLocal", u"#,##0.0");
    for (const std::int32_t edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical, xlInsideHorizontal})
        range.Get(u"Borders", {edge}).Put(u"LineStyle", xlContinuous);
#ifdef _WIN32
    application.Call(u"VemoSelect", {cells});
    (void)automation;
#else
    static_cast<fakes::TMemoryExcel&>(automation).Applications().back()->Select(cells);
#endif
    return cells;
}

void Measure(platform::TAutomation& automation, int rows, int columns) {
    const Variant application(automation.CreateObject(kExcelClass));
    FillAndSelect(automation, application, rows, columns);
    auto start = std::chrono::steady_clock::now();
    TSheetRange range;
    if (const std::optional<Text> reason = ReadSelection(application, range))
        throw std::runtime_error(platform::TextToUtf8(*reason));
    const double reading = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    TJGdata jg;
    jg.S_Init();
    QueueSheetRange(jg, range, 0, 0);
    const double drawing = SecondsSince(start);
    std::printf("| %d x %d | %d | %.3f | %.3f | %.3f |\n", rows, columns, jg.t_MemN, reading, drawing,
                reading + drawing);
    std::fflush(stdout);
}

}  // namespace

int main() {
#ifdef _WIN32
    platform::TComAutomation automation;
#else
    fakes::TMemoryExcel automation;
#endif
    std::printf("| range | answer lines | reading s | drawing s | total s |\n|---|---|---|---|---|\n");
    try {
        for (const auto& [rows, columns] : {std::pair{10, 5}, {100, 10}, {500, 20}}) Measure(automation, rows, columns);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "draw_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
