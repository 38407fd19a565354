// The transfer of fully filled tables (every cell boxed and holding a text,
// every third column numbers, as quantities and prices are): the automation calls it makes and how long it
// takes, into a new workbook from A1, sizes and page setup included. Natively against the in-memory Excel;
// built for Windows, against whatever "Excel.Application" the system has
// (under Wine, the stand-in, out of process). With exchange files named,
// their tables too.
//   transfer_bench [FILE...]
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "excel/excel_constants.h"
#include "excel/transfer.h"
#include "jww/JwwGaibu.h"
#include "platform/object_in_front.h"
#include "platform/textfile.h"
#include "table/model.h"
#include "tests/support/hand_table.h"

#ifdef _WIN32
#include "platform/win32/automation.h"
#else
#include "fakes/excel.h"
#endif

namespace {

using platform::TAutoObjectPtr;
using platform::Variant;

// Every call through an object (and the objects reached from it) counted.
class TCountingObject final : public platform::TObjectInFront {
public:
    TCountingObject(TAutoObjectPtr object, std::shared_ptr<long> calls)
        : TObjectInFront(std::move(object)), calls_(std::move(calls)) {}

    Variant Invoke(const Text& member, platform::TInvokeKind kind, const platform::TArguments& arguments) override {
        ++*calls_;
        return InvokeBehind(member, kind, arguments);
    }

private:
    TAutoObjectPtr InFrontOf(TAutoObjectPtr behind) const override {
        return std::make_shared<TCountingObject>(std::move(behind), calls_);
    }

    std::shared_ptr<long> calls_;
};

// Rows drawn 8 mm high, columns 20 mm wide, characters 3 mm high.
TTableModel FilledTable(int rows, int columns) {
    constexpr TBorder kThin{TLineStyle::Continuous, TBorderWeight::Thin};
    TTableModel table = test_support::EmptyTable(rows, columns);
    table.rowHeights.assign(rows, 8);
    table.columnWidths.assign(columns, 20);
    table.textHeight = 3;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            test_support::DrawBox(table, r, c, kThin);
            const bool number = c % 3 == 2;
            test_support::SetText(table, r, c, number ? u"1,234" : u"洋室-" + platform::Utf8ToText(std::to_string(r)),
                                  number ? THorizontalAlign::Right : THorizontalAlign::Left);
            table.Cell(r, c).textHeight = 3;
        }
    }
    return table;
}

void Measure(platform::TAutomation& automation, const std::string& name, const TTableModel& table) {
    const auto calls = std::make_shared<long>(0);
    const Variant application(
        TAutoObjectPtr(std::make_shared<TCountingObject>(automation.CreateObject(kExcelClass), calls)));
    const Variant workbook = application.Get(u"Workbooks").Call(u"Add");
    *calls = 0;
    TTransferProgress progress;
    const auto start = std::chrono::steady_clock::now();
    TransferTable(application, table, progress, workbook);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("| %s | %d x %d | %ld | %.3f |\n", name.c_str(), table.Rows(), table.Columns(), *calls,
                seconds.count());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    platform::TComAutomation automation;
#else
    fakes::TMemoryExcel automation;
#endif
    std::printf("| table | cells | calls | seconds |\n|---|---|---|---|\n");
    try {
        for (const auto& [rows, columns] : {std::pair{10, 5}, {100, 10}, {500, 20}, {2000, 50}})
            Measure(automation, "filled", FilledTable(rows, columns));
        for (int i = 1; i < argc; ++i) {
            TJGdata jg;
            if (!jg.OpenTempFile(platform::Utf8ToText(argv[i]))) {
                std::fprintf(stderr, "transfer_bench: cannot read %s\n", argv[i]);
                return 1;
            }
            const std::string path = argv[i];
            Measure(automation, path.substr(path.find_last_of("/\\") + 1), BuildTableModel(jg));
        }
    } catch (const platform::EOleError& error) {
        std::fprintf(stderr, "transfer_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
