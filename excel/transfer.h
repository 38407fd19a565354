#pragma once
// Writing the table into the worksheet of Excel's selection, from its
// top-left cell on: the steps planned for it (excel/sheet_plan.h), made with
// Excel's screen updating and alerts switched off. How the sheet prints is
// set only on a sheet of the workbook this program added: a workbook the
// user chose or had open keeps its page setup.
#include <cstddef>
#include <vector>

#include "excel/sheet_plan.h"
#include "platform/automation.h"
#include "table/model.h"

// How far the transfer of a table got, so that a second attempt after an
// error goes on with the step that failed, in the same sheet from the same
// cell. Empty until the first attempt has found its sheet.
struct TTransferProgress {
    platform::Variant worksheet;  // the selection's worksheet
    std::vector<TSheetStep> steps;
    std::size_t done = 0;  // steps made

    bool Started() const { return !worksheet.IsEmpty(); }
};

// The whole transfer, or what an earlier attempt left of it. A refused
// alignment or page setting is passed over: the value stays. `addedWorkbook`
// is the workbook this program added in this Excel, empty for none.
void TransferTable(const platform::Variant& application, const TTableModel& table, TTransferProgress& progress,
                   const platform::Variant& addedWorkbook);
