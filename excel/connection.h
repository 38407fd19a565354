#pragma once
// Reaching Excel: the application object, a workbook and that workbook's
// first worksheet, activated for the user to select where the table goes (it
// goes to the selection's sheet, excel/transfer.h), in the three ways the
// window offers. Excel is made visible every time and never closed or quit
// here.
#include "platform/automation.h"
#include "platform/text.h"

// Where the workbook in use came from: added by this run (its page setup is
// ours to set), opened from a file in this run (and may be closed again), or
// the running Excel's own; None while there is none.
enum class TWorkbookOrigin { None, Added, Opened, Running };

// The automation handles of one run. An empty variant is a handle not set.
struct TExcelHandles {
    platform::Variant& application;
    platform::Variant& workbook;
    platform::Variant& worksheet;
    TWorkbookOrigin& workbookOrigin;
};

// A new Excel with a new workbook. What an earlier failed attempt left set is
// kept; only the missing handles are added.
void StartWithNewWorkbook(platform::TAutomation& automation, const TExcelHandles& excel);

// A new Excel unless one is set already.
void EnsureApplication(platform::TAutomation& automation, const TExcelHandles& excel);

// The caption of Excel's main window.
Text ApplicationCaption(const TExcelHandles& excel);

// Closes the workbook in use and drops its handles. Only for a workbook this
// run opened: the user's own workbooks are never closed.
void CloseWorkbook(const TExcelHandles& excel);

// Opens the workbook at path in the application that is set, shows Excel and
// activates the workbook's first worksheet.
void OpenWorkbook(const TExcelHandles& excel, const Text& path);

// The Excel that is running and its active workbook; shows Excel and
// activates the workbook's first worksheet.
void AttachToRunning(platform::TAutomation& automation, const TExcelHandles& excel);
