#pragma once
// A spreadsheet program in memory, reached by automation like the real one:
// application, workbooks, workbook, worksheet and range objects whose members
// are called by name. The objects work on plain state that a test (or a
// stand-in automation server) reads and sets directly (excel_state.h). Every
// call is recorded with its arguments, and a test can make calls fail
// (excel_calls.h).
//
// Members, as their kinds accept them (a get also takes "method-or-get"):
//   application  Workbooks, ActiveWorkbook, Selection, Caption, WorksheetFunction, StandardFontSize: get;
//                Visible, ScreenUpdating, DisplayAlerts, PrintCommunication: get, put
//   worksheetfunction  CountA(value...): method
//   workbooks    Add(), Open(path): method
//   workbook     WorkSheets(index), Name: get; Close(): method
//   worksheet    Range(a1 [, a1]), Cells([i | row, column]), Rows(n), Columns(n), PageSetup, Parent: get;
//                Activate(): method
//   range        Cells([i | row, column]), Column, Row, EntireColumn, EntireRow, Worksheet,
//                Borders(index), Font, Width, Value2, Text: get; Value([type]), NumberFormatLocal, HorizontalAlignment,
//                VerticalAlignment, WrapText, Orientation, ColumnWidth, RowHeight: get, put;
//                AutoFit(), Merge([across]): method
//                (Value(xlRangeValueXMLSpreadsheet): the range as XML Spreadsheet text)
//   border       LineStyle, Weight: get, put
//   font         Size: get, put
//   pagesetup    PrintArea, Orientation, Zoom, FitToPagesWide, FitToPagesTall, CenterHorizontally: get, put
// Names match in any case, as dispatch names do.
#include <memory>
#include <string>
#include <vector>

#include "fakes/excel_calls.h"
#include "fakes/excel_names.h"
#include "fakes/excel_state.h"
#include "platform/automation.h"

namespace fakes {

// The world: the class "Excel.Application", its instances, the one
// registered as running, and the record of calls to all their objects.
// Objects that outlive it answer every call with a "disconnected" error.
class TMemoryExcel : public platform::TAutomation {
public:
    TMemoryExcel();

    // A new instance, not visible, with no workbook.
    platform::TAutoObjectPtr CreateObject(const Text& className) override;
    // The instance set by SetRunning; "Operation unavailable" when none is.
    platform::TAutoObjectPtr GetActiveObject(const Text& className) override;

    // Every instance, oldest first.
    const std::vector<std::shared_ptr<TExcelApplication>>& Applications() const { return applications_; }
    // Starts an instance as a user would (no call is recorded).
    std::shared_ptr<TExcelApplication> StartApplication();
    // Registers an instance as the running one; null for none.
    void SetRunning(std::shared_ptr<TExcelApplication> application) { running_ = std::move(application); }

    const std::vector<TExcelCall>& Calls() const;
    std::vector<std::string> CallLines() const;
    void ClearCalls();

    // The n-th call from now (1: the next one) raises EOleError(message, code)
    // instead of running; it is recorded with that error.
    void FailCall(int n, Text message, std::uint32_t code = platform::ole_code::kFailed);
    // Likewise the next call of the member (any object, any case).
    void FailNextCallOf(Text member, Text message, std::uint32_t code = platform::ole_code::kFailed);

    // The next n calls (of any object, or to the class) are refused as a busy
    // program refuses them: EOleError(u"Call was rejected by callee.",
    // ole_code::kCallRejected), recorded with that error.
    void RejectCalls(int n);
    // Every instance so far ends, as when its process is closed or crashes:
    // every later call of their objects fails with EOleError(u"The RPC server
    // is unavailable.", ole_code::kServerUnavailable), and none is running.
    // CreateObject starts a new one.
    void Vanish();

private:
    std::shared_ptr<TExcelJournal> journal_;
    std::vector<std::shared_ptr<TExcelApplication>> applications_;
    std::shared_ptr<TExcelApplication> running_;
};

}  // namespace fakes
