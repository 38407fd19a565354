#pragma once
// The application of the in-memory spreadsheet program with its workbooks
// collection and workbooks.
//   application  Workbooks, ActiveWorkbook, Selection, Caption, WorksheetFunction, StandardFontSize: get;
//                Visible, ScreenUpdating, DisplayAlerts, PrintCommunication: get, put
//   worksheetfunction  CountA(value...): method
//   workbooks    Add(), Open(path): method
//   workbook     WorkSheets(index), Name: get; Close(): method
#include "fakes/excel_object.h"

namespace fakes {

// The application object of the place's application.
platform::TAutoObjectPtr NewApplication(TPlace place);
// The workbook object of the place's workbook.
platform::TAutoObjectPtr NewWorkbook(TPlace place);

}  // namespace fakes
