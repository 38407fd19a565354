#include "excel/transfer.h"

#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "common/cell_names.h"
#include "excel/excel_constants.h"

using platform::EOleError;
using platform::Variant;

namespace {

Text AreaName(const TSheetArea& area) { return A1CellName(area.first) + u":" + A1CellName(area.last); }

Variant RangeOf(const Variant& worksheet, const TSheetArea& area) { return worksheet.Get(u"Range", {AreaName(area)}); }

// Whether the block holds nothing: only then may its texts go as one array,
// blanks included.
bool BlockIsEmpty(const Variant& application, const Variant& worksheet, const TSheetArea& block) {
    const Variant count = application.Get(u"WorksheetFunction").Call(u"CountA", {RangeOf(worksheet, block)});
    return count.ToInt() == 0;
}

// A number Excel gave; not a number (NaN) when it gave something else, which
// the plan then takes as telling nothing.
double NumberOf(const Variant& value) {
    const Variant::Kind kind = value.GetKind();
    const bool number = kind == Variant::Real || kind == Variant::Int32 || kind == Variant::Int16;
    return number ? value.ToReal() : std::numeric_limits<double>::quiet_NaN();
}

// Whether the sheet is in the workbook (none: it is not). The workbooks open
// in one Excel have names of their own.
bool InWorkbook(const Variant& worksheet, const Variant& workbook) {
    return !workbook.IsEmpty() && worksheet.Get(u"Parent").Get(u"Name").ToText() == workbook.Get(u"Name").ToText();
}

// The selection's sheet and top-left cell, and the steps from there: the
// plan takes the standard font size, which sets the scale, and the width of
// the table's first column as it was, which relates Excel's two units of
// width.
void Start(const Variant& application, const TTableModel& table, const Variant& addedWorkbook,
           TTransferProgress& progress) {
    const Variant selection = application.Get(u"Selection");
    const Variant worksheet = selection.Get(u"Worksheet");
    const int column = selection.Get(u"Column").ToInt();
    const int row = selection.Get(u"Row").ToInt();
    TSheetFacts sheet;
    sheet.start = {row, column};
    sheet.blockIsEmpty =
        BlockIsEmpty(application, worksheet, {sheet.start, {row + table.Rows() - 1, column + table.Columns() - 1}});
    sheet.bodyPoints = NumberOf(application.Get(u"StandardFontSize"));
    const Variant firstColumn = worksheet.Get(u"Columns", {column});
    sheet.column = {NumberOf(firstColumn.Get(u"Width")), NumberOf(firstColumn.Get(u"ColumnWidth"))};
    sheet.setsPageSetup = InWorkbook(worksheet, addedWorkbook);
    progress.steps = PlanTransfer(table, sheet);
    progress.worksheet = worksheet;
    progress.done = 0;
}

// A switch of the application that the transfer turns off for a while. One
// that not every Excel has is done without where reading it fails.
struct TSwitch {
    const char16_t* name;
    bool everywhere;  // every Excel has it
};
constexpr TSwitch kWritingSwitches[] = {{u"ScreenUpdating", true}, {u"DisplayAlerts", true}};
// Page setup is slow while Excel talks to the printer after every change
// (the switch came with Excel 2010).
constexpr TSwitch kPrinterSwitches[] = {{u"PrintCommunication", false}};

// Runs the body with the switches off, and puts them back as they were, also
// when the body fails (an error in putting them back then gives way to the
// body's).
template <class TBody>
void WithSwitchesOff(const Variant& application, std::span<const TSwitch> switches, const TBody& body) {
    std::vector<std::pair<const char16_t*, Variant>> switchedOff;
    const auto restore = [&] {
        for (const auto& [name, before] : switchedOff) application.Put(name, before);
    };
    try {
        for (const TSwitch& on : switches) {
            Variant before;
            try {
                before = application.Get(on.name);
            } catch (const EOleError& error) {
                if (on.everywhere || platform::IsBusy(error) || platform::IsGone(error)) throw;
                continue;
            }
            application.Put(on.name, false);
            switchedOff.emplace_back(on.name, before);
        }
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

// Puts the value, or passes over Excel's refusal: what it refuses (an
// alignment, a page setting where no printer is installed) stays as Excel
// has it, and the transfer goes on.
void PutUnlessRefused(const Variant& object, const Text& member, const Variant& value) {
    try {
        object.Put(member, value);
    } catch (const EOleError& error) {
        if (platform::IsBusy(error) || platform::IsGone(error)) throw;
    }
}

void SetEdges(const Variant& range, const std::vector<TEdgeLine>& edges) {
    for (const TEdgeLine& line : edges) {
        const Variant border = range.Get(u"Borders", {line.edge});
        border.Put(u"LineStyle", line.lineStyle);
        border.Put(u"Weight", line.weight);
    }
}

// The block printed on pages of the step's orientation, one page wide and
// as many tall as it takes, centred across the page.
void SetPageSetup(const Variant& application, const Variant& worksheet, const TSheetStep& step) {
    const std::pair<const char16_t*, Variant> settings[] = {
        {u"PrintArea", AreaName(step.area)}, {u"Orientation", step.value},   {u"Zoom", false},
        {u"FitToPagesWide", 1},              {u"FitToPagesTall", false},     {u"CenterHorizontally", true},
    };
    WithSwitchesOff(application, kPrinterSwitches, [&] {
        const Variant setup = worksheet.Get(u"PageSetup");
        for (const auto& [member, value] : settings) PutUnlessRefused(setup, member, value);
    });
}

void SetOnRange(const Variant& range, const TSheetStep& step) {
    switch (step.kind) {
    case TStepKind::Format:
        range.Put(u"NumberFormatLocal", u"@");
        range.Put(u"VerticalAlignment", xlCenter);
        break;
    case TStepKind::Values: range.Put(u"Value", step.value); break;
    case TStepKind::Merge: range.Call(u"Merge", {step.value}); break;
    case TStepKind::Align: PutUnlessRefused(range, u"HorizontalAlignment", step.value); break;
    case TStepKind::Wrap: range.Put(u"WrapText", true); break;
    case TStepKind::Orientation: range.Put(u"Orientation", step.value); break;
    case TStepKind::FontSize: range.Get(u"Font").Put(u"Size", step.value); break;
    case TStepKind::Borders: SetEdges(range, step.edges); break;
    case TStepKind::ColumnWidth: range.Put(u"ColumnWidth", step.value); break;
    case TStepKind::RowHeight: range.Put(u"RowHeight", step.value); break;
    case TStepKind::PageSetup: break;  // not a range's: SetPageSetup
    }
}

void Make(const Variant& application, const Variant& worksheet, const TSheetStep& step) {
    if (step.kind == TStepKind::PageSetup) return SetPageSetup(application, worksheet, step);
    SetOnRange(RangeOf(worksheet, step.area), step);
}

}  // namespace

void TransferTable(const Variant& application, const TTableModel& table, TTransferProgress& progress,
                   const Variant& addedWorkbook) {
    if (table.Rows() == 0 || table.Columns() == 0) return;
    if (!progress.Started()) Start(application, table, addedWorkbook, progress);
    WithSwitchesOff(application, kWritingSwitches, [&] {
        for (; progress.done < progress.steps.size(); ++progress.done)
            Make(application, progress.worksheet, progress.steps[progress.done]);
    });
}
