#include "excel/connection.h"

using platform::Variant;

namespace {

Variant FirstWorksheet(const Variant& workbook) { return workbook.AsObject().Get(u"WorkSheets", {1}); }

void ShowExcel(const TExcelHandles& excel) { excel.application.AsObject().Put(u"Visible", true); }

// Visible, then the first worksheet becomes the active sheet.
void ShowAndActivate(const TExcelHandles& excel) {
    ShowExcel(excel);
    excel.worksheet.AsObject().Call(u"Activate");
}

}  // namespace

void StartWithNewWorkbook(platform::TAutomation& automation, const TExcelHandles& excel) {
    EnsureApplication(automation, excel);
    if (excel.workbook.IsEmpty()) {
        excel.workbook = excel.application.AsObject().Get(u"Workbooks").AsObject().Get(u"Add");
        excel.workbookOpened = false;
    }
    if (excel.worksheet.IsEmpty()) excel.worksheet = FirstWorksheet(excel.workbook);
    ShowExcel(excel);
}

void EnsureApplication(platform::TAutomation& automation, const TExcelHandles& excel) {
    if (excel.application.IsEmpty()) excel.application = Variant(automation.CreateObject(kExcelClass));
}

Text ApplicationCaption(const TExcelHandles& excel) {
    return excel.application.AsObject().Get(u"Caption").ToText();
}

void CloseWorkbook(const TExcelHandles& excel) {
    excel.workbook.AsObject().Call(u"Close");
    excel.workbook.Clear();
    excel.worksheet.Clear();
    excel.workbookOpened = false;
}

void OpenWorkbook(const TExcelHandles& excel, const Text& path) {
    excel.workbook = excel.application.AsObject().Get(u"Workbooks").AsObject().Call(u"Open", {path});
    excel.workbookOpened = true;
    excel.worksheet = FirstWorksheet(excel.workbook);
    ShowAndActivate(excel);
}

void AttachToRunning(platform::TAutomation& automation, const TExcelHandles& excel) {
    excel.application = Variant(automation.GetActiveObject(kExcelClass));
    excel.workbook = excel.application.AsObject().Get(u"ActiveWorkbook");
    excel.workbookOpened = false;
    excel.worksheet = FirstWorksheet(excel.workbook);
    ShowAndActivate(excel);
}
