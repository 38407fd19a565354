#include "excel/connection.h"

#include "excel/excel_constants.h"

using platform::Variant;

namespace {

Variant FirstWorksheet(const Variant& workbook) { return workbook.Get(u"WorkSheets", {1}); }

void ShowExcel(const TExcelHandles& excel) { excel.application.Put(u"Visible", true); }

// Visible, then the first worksheet becomes the active sheet.
void ShowAndActivate(const TExcelHandles& excel) {
    ShowExcel(excel);
    excel.worksheet.Call(u"Activate");
}

}  // namespace

void StartWithNewWorkbook(platform::TAutomation& automation, const TExcelHandles& excel) {
    EnsureApplication(automation, excel);
    if (excel.workbook.IsEmpty()) {
        excel.workbook = excel.application.Get(u"Workbooks").Get(u"Add");
        excel.workbookOrigin = TWorkbookOrigin::Added;
    }
    if (excel.worksheet.IsEmpty()) excel.worksheet = FirstWorksheet(excel.workbook);
    ShowExcel(excel);
}

void EnsureApplication(platform::TAutomation& automation, const TExcelHandles& excel) {
    if (excel.application.IsEmpty()) excel.application = Variant(automation.CreateObject(kExcelClass));
}

Text ApplicationCaption(const TExcelHandles& excel) { return excel.application.Get(u"Caption").ToText(); }

void CloseWorkbook(const TExcelHandles& excel) {
    excel.workbook.Call(u"Close");
    excel.workbook.Clear();
    excel.worksheet.Clear();
    excel.workbookOrigin = TWorkbookOrigin::None;
}

void OpenWorkbook(const TExcelHandles& excel, const Text& path) {
    excel.workbook = excel.application.Get(u"Workbooks").Call(u"Open", {path});
    excel.workbookOrigin = TWorkbookOrigin::Opened;
    excel.worksheet = FirstWorksheet(excel.workbook);
    ShowAndActivate(excel);
}

void AttachToRunning(platform::TAutomation& automation, const TExcelHandles& excel) {
    excel.application = Variant(automation.GetActiveObject(kExcelClass));
    excel.workbook = excel.application.Get(u"ActiveWorkbook");
    excel.workbookOrigin = TWorkbookOrigin::Running;
    excel.worksheet = FirstWorksheet(excel.workbook);
    ShowAndActivate(excel);
}
