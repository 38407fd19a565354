#pragma once
// A spreadsheet program in memory, reached by automation like the real one:
// application, workbooks, workbook, worksheet and range objects whose members
// are called by name. The objects work on plain state that a test (or a
// stand-in automation server) reads and sets directly. Every call is recorded
// with its arguments, and a test can make calls fail.
//
// Members, as their kinds accept them (a get also takes "method-or-get"):
//   application  Workbooks, ActiveWorkbook, Selection, Caption: get; Visible: get, put
//   workbooks    Add(), Open(path): method
//   workbook     WorkSheets(index): get; Close(): method
//   worksheet    Range(a1 [, a1]), Cells([i | row, column]), Rows(n), Columns(n): get; Activate(): method
//   range        Cells([i | row, column]), Column, Row, EntireColumn, EntireRow: get;
//                Value, NumberFormatLocal, HorizontalAlignment: get, put; AutoFit(): method
// Names match in any case, as dispatch names do.
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation.h"

namespace fakes {

// The size of a worksheet.
inline constexpr std::int32_t kSheetRows = 1048576;
inline constexpr std::int32_t kSheetColumns = 16384;

// A cell by 1-based row and column; ordered row by row.
struct TCellPos {
    std::int32_t row = 1;
    std::int32_t column = 1;
    friend auto operator<=>(const TCellPos&, const TCellPos&) = default;
};

// A rectangle of cells, both corners included.
struct TCellBlock {
    TCellPos first;
    TCellPos last;

    std::int64_t Width() const { return std::int64_t{last.column} - first.column + 1; }
    std::int64_t Height() const { return std::int64_t{last.row} - first.row + 1; }
    std::int64_t Count() const { return Width() * Height(); }
    bool Contains(TCellPos cell) const {
        return cell.row >= first.row && cell.row <= last.row && cell.column >= first.column &&
               cell.column <= last.column;
    }
    friend bool operator==(const TCellBlock&, const TCellBlock&) = default;
};

// Member names match in any case, as dispatch names do.
bool SameMemberName(std::u16string_view a, std::u16string_view b);

// Cells in A1 notation: "C5", "$C$5", "B2:D4" (letters in any case, corners
// in any order); nothing for a malformed name or one off the sheet.
std::optional<TCellBlock> ParseCells(std::u16string_view a1);

// One AutoFit: the widths of whole columns or the heights of whole rows.
enum class TFitKind { Columns, Rows };
struct TExcelFit {
    TFitKind kind;
    std::int32_t first;
    std::int32_t last;
    friend bool operator==(const TExcelFit&, const TExcelFit&) = default;
};

// Cells hold what was set on them; a cell not in a map has the default
// (empty value, format "G/標準", alignment 1 = general).
struct TExcelSheet {
    Text name;
    std::map<TCellPos, platform::Variant> values;
    std::map<TCellPos, Text> formats;             // NumberFormatLocal
    std::map<TCellPos, std::int32_t> alignments;  // HorizontalAlignment
    std::vector<TExcelFit> fits;                  // AutoFit calls, in order
};

struct TExcelWorkbook {
    Text name;
    Text path;  // the path it was opened from; empty for an added one
    std::vector<TExcelSheet> sheets;
    std::size_t activeSheet = 0;
    bool closed = false;  // its objects then fail
};

// One running instance of the program.
struct TExcelApplication {
    bool visible = false;
    std::vector<std::shared_ptr<TExcelWorkbook>> workbooks;  // the open ones, oldest first
    std::shared_ptr<TExcelWorkbook> activeWorkbook;          // null when none is open
    TCellBlock selection;                                    // on the active sheet of the active workbook
    int added = 0;                                           // workbooks added so far, for "BookN"

    // A new workbook "BookN" with three sheets; it becomes the active one.
    std::shared_ptr<TExcelWorkbook> AddWorkbook();
    // A workbook named after the file of `path`; it becomes the active one.
    std::shared_ptr<TExcelWorkbook> OpenWorkbook(const Text& path);
    // Closes it; when it was the active one, the newest of the others becomes active.
    void CloseWorkbook(const std::shared_ptr<TExcelWorkbook>& workbook);
    // Selects cells by A1 name; std::invalid_argument for a bad name.
    void Select(std::u16string_view a1);
    // "Excel - <active workbook>", or "Excel" when none is open.
    Text Caption() const;
};

// One call to an object (or to the class, object "automation").
struct TExcelCall {
    std::string object;  // "application", "workbooks", "workbook", "worksheet", "range"
    Text member;         // as the caller spelled it
    platform::TInvokeKind kind;
    platform::TArguments arguments;
    std::optional<Text> error;  // the message of the error it raised
};

// A value with its type: EMPTY, BOOL True, I2 -4152, I4 5, R8 1.5, BSTR "C5", OBJ.
std::string DescribeValue(const platform::Variant& value);
// One line: `worksheet.Cells(I4 5, I4 3) get`, `workbooks.Open(BSTR "a.xls") call`,
// `range.HorizontalAlignment = I2 -4152`; a failed call ends in ` -> error "<message>"`.
std::string DescribeCall(const TExcelCall& call);

class TExcelJournal;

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

    // The n-th call from now (1: the next one) raises EOleError(message)
    // instead of running; it is recorded with that error.
    void FailCall(int n, Text message);
    // Likewise the next call of the member (any object, any case).
    void FailNextCallOf(Text member, Text message);

private:
    std::shared_ptr<TExcelJournal> journal_;
    std::vector<std::shared_ptr<TExcelApplication>> applications_;
    std::shared_ptr<TExcelApplication> running_;
};

}  // namespace fakes
