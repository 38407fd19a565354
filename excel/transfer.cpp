#include "excel/transfer.h"

#include "common/MyFunc.h"
#include "excel/excel_constants.h"

using platform::EOleError;
using platform::Variant;

namespace {

Text CellName(TSheetCell cell) { return ColumnName(cell.column) + IntToText(cell.row); }

Variant RangeOf(const Variant& worksheet, const TSheetArea& area) {
    return worksheet.Get(u"Range", {CellName(area.first) + u":" + CellName(area.last)});
}

// Whether the block holds nothing: only then may its texts go as one array,
// blanks included.
bool BlockIsEmpty(const Variant& application, const Variant& worksheet, const TSheetArea& block) {
    const Variant count = application.Get(u"WorksheetFunction").Call(u"CountA", {RangeOf(worksheet, block)});
    return count.ToInt() == 0;
}

// The selection's sheet and top-left cell, and the steps from there.
void Start(const Variant& application, const TTableModel& table, TTransferProgress& progress) {
    const Variant selection = application.Get(u"Selection");
    const Variant worksheet = selection.Get(u"Worksheet");
    const int column = selection.Get(u"Column").ToInt();
    const int row = selection.Get(u"Row").ToInt();
    const TSheetCell start{row, column};
    const TSheetArea block{start, {row + table.Rows() - 1, column + table.Columns() - 1}};
    progress.steps = PlanTransfer(table, start, BlockIsEmpty(application, worksheet, block));
    progress.worksheet = worksheet;
    progress.done = 0;
}

void SetEdges(const Variant& range, const std::vector<TEdgeLine>& edges) {
    for (const TEdgeLine& line : edges) {
        const Variant border = range.Get(u"Borders", {line.edge});
        border.Put(u"LineStyle", line.lineStyle);
        border.Put(u"Weight", line.weight);
    }
}

void Make(const Variant& worksheet, const TSheetStep& step) {
    const Variant range = RangeOf(worksheet, step.area);
    switch (step.kind) {
    case TStepKind::Format:
        range.Put(u"NumberFormatLocal", u"@");
        range.Put(u"VerticalAlignment", xlCenter);
        break;
    case TStepKind::Values: range.Put(u"Value", step.value); break;
    case TStepKind::Merge: range.Call(u"Merge", {step.value}); break;
    case TStepKind::Align:
        try {
            range.Put(u"HorizontalAlignment", step.value);
        } catch (const EOleError& error) {
            if (platform::IsBusy(error) || platform::IsGone(error)) throw;
        }
        break;
    case TStepKind::Wrap: range.Put(u"WrapText", true); break;
    case TStepKind::Borders: SetEdges(range, step.edges); break;
    case TStepKind::Fit:
        range.Get(u"EntireColumn").Call(u"AutoFit");
        range.Get(u"EntireRow").Call(u"AutoFit");
        break;
    }
}

// Runs the body with Excel's screen updating and alerts off, and puts them
// back as they were, also when the body fails (an error in putting them
// back then gives way to the body's).
template <class TBody>
void WithSwitchesOff(const Variant& application, const TBody& body) {
    static constexpr const char16_t* kSwitches[] = {u"ScreenUpdating", u"DisplayAlerts"};
    Variant before[2];
    for (int i = 0; i < 2; ++i) {
        before[i] = application.Get(kSwitches[i]);
        application.Put(kSwitches[i], false);
    }
    const auto restore = [&] {
        for (int i = 0; i < 2; ++i) application.Put(kSwitches[i], before[i]);
    };
    try {
        body();
    } catch (...) {
        try {
            restore();
        } catch (const EOleError&) {
        }
        throw;
    }
    restore();
}

}  // namespace

void TransferTable(const Variant& application, const TTableModel& table, TTransferProgress& progress) {
    if (table.Rows() == 0 || table.Columns() == 0) return;
    if (!progress.Started()) Start(application, table, progress);
    WithSwitchesOff(application, [&] {
        for (; progress.done < progress.steps.size(); ++progress.done)
            Make(progress.worksheet, progress.steps[progress.done]);
    });
}
