// The in-memory spreadsheet program: operations on its state, the objects
// that reach the state by member name, and the record of their calls.
#include "fakes/excel.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>

#include "platform/textfile.h"

namespace fakes {

using platform::EOleError;
using platform::TArguments;
using platform::TAutoObject;
using platform::TAutoObjectPtr;
using platform::TextToUtf8;
using platform::TInvokeKind;
using platform::Variant;

namespace {

// Dispatch errors, with the system's texts for them.
constexpr char16_t kUnknownName[] = u"Unknown name.";
constexpr char16_t kMemberNotFound[] = u"Member not found.";
constexpr char16_t kBadParamCount[] = u"Invalid number of parameters.";
constexpr char16_t kTypeMismatch[] = u"Type mismatch.";
constexpr char16_t kBadIndex[] = u"Invalid index.";
constexpr char16_t kDisconnected[] = u"The object invoked has disconnected from its clients.";
constexpr char16_t kInvalidClass[] = u"Invalid class string";
constexpr char16_t kUnavailable[] = u"Operation unavailable";
// Errors of the program itself.
constexpr char16_t kRangeFailed[] = u"Method 'Range' of object '_Worksheet' failed";
constexpr char16_t kOffSheet[] = u"Application-defined or object-defined error";
constexpr char16_t kAlignmentFailed[] = u"Unable to set the HorizontalAlignment property of the Range class";
constexpr char16_t kAutoFitFailed[] = u"AutoFit method of Range class failed";
constexpr char16_t kTooManyCells[] = u"Too many cells for the in-memory sheet";

constexpr char16_t kClassName[] = u"Excel.Application";
constexpr char16_t kGeneralFormat[] = u"G/標準";
constexpr std::int32_t kGeneralAlignment = 1;
// General, left, center, right, fill, justify, center across selection, distributed.
constexpr std::int32_t kAlignments[] = {1, -4131, -4108, -4152, 5, -4130, 7, -4117};
constexpr int kSheetsPerWorkbook = 3;
constexpr TCellBlock kWholeSheet = {{1, 1}, {kSheetRows, kSheetColumns}};
// Setting values, formats or alignments touches every cell: whole rows and
// columns are there to be read and fitted, not filled.
constexpr std::int64_t kMostCellsSet = 1 << 16;

constexpr const char* kTypeNames[] = {"EMPTY", "BOOL", "I2", "I4", "R8", "BSTR", "OBJ"};  // by Variant::Kind

Text FromAscii(std::string_view ascii) { return Text(ascii.begin(), ascii.end()); }
Text Decimal(std::int64_t n) { return FromAscii(std::to_string(n)); }

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }
bool IsAsciiLetter(char16_t c) { return AsciiUpper(c) >= u'A' && AsciiUpper(c) <= u'Z'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

TCellBlock Single(TCellPos cell) { return {cell, cell}; }

TCellBlock Around(const TCellBlock& a, const TCellBlock& b) {
    return {{std::min(a.first.row, b.first.row), std::min(a.first.column, b.first.column)},
            {std::max(a.last.row, b.last.row), std::max(a.last.column, b.last.column)}};
}

TCellBlock WholeRows(std::int32_t first, std::int32_t last) { return {{first, 1}, {last, kSheetColumns}}; }
TCellBlock WholeColumns(std::int32_t first, std::int32_t last) { return {{1, first}, {kSheetRows, last}}; }

// "C5" or "$C$5".
std::optional<TCellPos> ParseCell(std::u16string_view name) {
    std::size_t at = 0;
    const auto skipDollar = [&] {
        if (at < name.size() && name[at] == u'$') ++at;
    };
    skipDollar();
    std::int64_t column = 0;
    for (; at < name.size() && IsAsciiLetter(name[at]) && column <= kSheetColumns; ++at)
        column = column * 26 + (AsciiUpper(name[at]) - u'A' + 1);
    skipDollar();
    std::int64_t row = 0;
    for (; at < name.size() && IsDigit(name[at]) && row <= kSheetRows; ++at) row = row * 10 + (name[at] - u'0');
    if (at != name.size() || column < 1 || column > kSheetColumns || row < 1 || row > kSheetRows)
        return std::nullopt;
    return TCellPos{static_cast<std::int32_t>(row), static_cast<std::int32_t>(column)};
}

std::shared_ptr<TExcelWorkbook> NewWorkbook(Text name, Text path) {
    auto workbook = std::make_shared<TExcelWorkbook>();
    workbook->name = std::move(name);
    workbook->path = std::move(path);
    workbook->sheets.resize(kSheetsPerWorkbook);
    for (std::size_t i = 0; i < workbook->sheets.size(); ++i) workbook->sheets[i].name = u"Sheet" + Decimal(i + 1);
    return workbook;
}

std::shared_ptr<TExcelWorkbook> Activated(TExcelApplication& application, std::shared_ptr<TExcelWorkbook> workbook) {
    application.workbooks.push_back(workbook);
    application.activeWorkbook = workbook;
    return workbook;
}

std::string DescribeValues(const TArguments& values) {
    std::string text;
    for (const Variant& value : values) text += (text.empty() ? "" : ", ") + DescribeValue(value);
    return text;
}

}  // namespace

std::optional<TCellBlock> ParseCells(std::u16string_view a1) {
    const std::size_t colon = a1.find(u':');
    const std::optional<TCellPos> first = ParseCell(a1.substr(0, colon));
    if (!first) return std::nullopt;
    if (colon == std::u16string_view::npos) return Single(*first);
    const std::optional<TCellPos> last = ParseCell(a1.substr(colon + 1));
    if (!last) return std::nullopt;
    return Around(Single(*first), Single(*last));
}

std::shared_ptr<TExcelWorkbook> TExcelApplication::AddWorkbook() {
    return Activated(*this, NewWorkbook(u"Book" + Decimal(++added), Text()));
}

std::shared_ptr<TExcelWorkbook> TExcelApplication::OpenWorkbook(const Text& path) {
    const std::size_t slash = path.find_last_of(u"\\/");
    return Activated(*this, NewWorkbook(slash == Text::npos ? path : path.substr(slash + 1), path));
}

void TExcelApplication::CloseWorkbook(const std::shared_ptr<TExcelWorkbook>& workbook) {
    workbook->closed = true;
    std::erase(workbooks, workbook);
    if (activeWorkbook == workbook) activeWorkbook = workbooks.empty() ? nullptr : workbooks.back();
}

void TExcelApplication::Select(std::u16string_view a1) {
    const std::optional<TCellBlock> cells = ParseCells(a1);
    if (!cells) throw std::invalid_argument("not a cell name: " + TextToUtf8(Text(a1)));
    selection = *cells;
}

Text TExcelApplication::Caption() const { return activeWorkbook ? u"Excel - " + activeWorkbook->name : u"Excel"; }

std::string DescribeValue(const Variant& value) {
    const std::string type = kTypeNames[value.GetKind()];
    switch (value.GetKind()) {
    case Variant::Empty:
    case Variant::Object: return type;
    case Variant::String: return type + " \"" + TextToUtf8(value.ToText()) + "\"";
    default: return type + " " + TextToUtf8(value.ToText());
    }
}

std::string DescribeCall(const TExcelCall& call) {
    std::string line = call.object + "." + TextToUtf8(call.member);
    if (call.kind == TInvokeKind::PropertyPut) {
        line += " = " + DescribeValues(call.arguments);
    } else {
        if (!call.arguments.empty()) line += "(" + DescribeValues(call.arguments) + ")";
        line += call.kind == TInvokeKind::Method ? " call" : " get";
    }
    if (call.error) line += " -> error \"" + TextToUtf8(*call.error) + "\"";
    return line;
}

// The calls made so far and the failures planned for the next ones.
class TExcelJournal {
public:
    std::vector<TExcelCall> calls;

    // Records the call and runs its body, unless a planned failure is due.
    template <class TBody>
    auto Run(TExcelCall call, const TBody& body) -> decltype(body()) {
        ++made_;
        calls.push_back(std::move(call));
        const std::size_t index = calls.size() - 1;
        try {
            RaisePlannedFailure(calls[index].member);
            return body();
        } catch (const EOleError& error) {
            calls[index].error = error.Message();
            throw;
        }
    }

    void FailCall(int n, Text message) {
        if (n < 1) throw std::invalid_argument("calls are counted from 1");
        planned_.push_back({made_ + static_cast<std::uint64_t>(n), Text(), std::move(message)});
    }
    void FailNextCallOf(Text member, Text message) { planned_.push_back({0, std::move(member), std::move(message)}); }

private:
    struct TPlannedFailure {
        std::uint64_t call;  // 0: the next call of `member`
        Text member;
        Text message;
    };

    void RaisePlannedFailure(const Text& member) {
        const auto due = std::find_if(planned_.begin(), planned_.end(), [&](const TPlannedFailure& failure) {
            return failure.call ? failure.call == made_ : SameMemberName(failure.member, member);
        });
        if (due == planned_.end()) return;
        const EOleError error(due->message);
        planned_.erase(due);
        throw error;
    }

    std::uint64_t made_ = 0;
    std::vector<TPlannedFailure> planned_;
};

namespace {

// A member as dispatch sees it: a method, or a property that can be read and
// perhaps written.
template <class TObject>
struct TMember {
    std::u16string_view name;
    bool method;
    std::size_t fewestArguments;
    std::size_t mostArguments;
    Variant (TObject::*read)(const TArguments&);  // the call or the get
    void (TObject::*write)(const Variant&);       // the put; null for none
};

// Finds the member and calls it as dispatch would: unknown names, kinds the
// member does not have and wrong argument counts fail before it runs.
template <class TObject>
Variant DispatchTo(TObject& object, std::span<const TMember<TObject>> members, const Text& name,
                   TInvokeKind kind, const TArguments& arguments) {
    const auto member = std::find_if(members.begin(), members.end(),
                                     [&](const TMember<TObject>& m) { return SameMemberName(m.name, name); });
    if (member == members.end()) throw EOleError(kUnknownName);
    if (kind == TInvokeKind::PropertyPut) {
        if (!member->write) throw EOleError(kMemberNotFound);
        if (arguments.size() != 1) throw EOleError(kBadParamCount);
        (object.*member->write)(arguments[0]);
        return Variant();
    }
    if (kind == TInvokeKind::Method && !member->method) throw EOleError(kMemberNotFound);
    if (arguments.size() < member->fewestArguments || arguments.size() > member->mostArguments)
        throw EOleError(kBadParamCount);
    return (object.*member->read)(arguments);
}

// Where an object lives: its world's journal (held weakly, since the journal
// holds the objects passed as arguments), its application, and its workbook
// (null for the application's own objects).
struct TPlace {
    std::weak_ptr<TExcelJournal> journal;
    std::shared_ptr<TExcelApplication> application;
    std::shared_ptr<TExcelWorkbook> workbook;
};

// What every object does with a call: record it, then find the member in
// TSelf::Members() and call it. An object that outlives its world, or whose
// workbook was closed, is disconnected.
template <class TSelf>
class TExcelObject : public TAutoObject {
public:
    explicit TExcelObject(TPlace place) : place_(std::move(place)) {}

    Variant Invoke(const Text& member, TInvokeKind kind, const TArguments& arguments) final {
        const std::shared_ptr<TExcelJournal> journal = place_.journal.lock();
        if (!journal) throw EOleError(kDisconnected);
        return journal->Run(TExcelCall{TSelf::kKind, member, kind, arguments, std::nullopt}, [&] {
            if (place_.workbook && place_.workbook->closed) throw EOleError(kDisconnected);
            return DispatchTo(static_cast<TSelf&>(*this), TSelf::Members(), member, kind, arguments);
        });
    }

protected:
    TExcelApplication& Application() const { return *place_.application; }
    const std::shared_ptr<TExcelWorkbook>& Workbook() const { return place_.workbook; }

    // Another object of the same world and application, in `workbook`.
    template <class TObject, class... TParts>
    Variant Make(std::shared_ptr<TExcelWorkbook> workbook, TParts&&... parts) const {
        TPlace place{place_.journal, place_.application, std::move(workbook)};
        return TAutoObjectPtr(std::make_shared<TObject>(std::move(place), std::forward<TParts>(parts)...));
    }

private:
    TPlace place_;
};

bool ToBool(const Variant& value) {
    return value.GetKind() == Variant::Boolean ? std::get<bool>(value.Get()) : value.ToInt() != 0;
}

// A number from 1 to `most`, as row and column numbers are.
std::int32_t Numbered(const Variant& value, std::int32_t most) {
    const std::int32_t n = value.ToInt();
    if (n < 1 || n > most) throw EOleError(kOffSheet);
    return n;
}

// Cells() is the block itself; Cells(i) counts row by row from the top-left
// cell, going on below the block; Cells(row, column) counts from the top-left cell.
TCellBlock ItemOf(const TCellBlock& block, const TArguments& arguments) {
    if (arguments.empty()) return block;
    std::int64_t row = block.first.row;
    std::int64_t column = block.first.column;
    if (arguments.size() == 1) {
        const std::int64_t index = std::int64_t{arguments[0].ToInt()} - 1;
        if (index < 0) throw EOleError(kOffSheet);
        row += index / block.Width();
        column += index % block.Width();
    } else {
        row += std::int64_t{arguments[0].ToInt()} - 1;
        column += std::int64_t{arguments[1].ToInt()} - 1;
    }
    if (row < 1 || row > kSheetRows || column < 1 || column > kSheetColumns) throw EOleError(kOffSheet);
    return Single({static_cast<std::int32_t>(row), static_cast<std::int32_t>(column)});
}

template <class T>
void Fill(std::map<TCellPos, T>& cells, const TCellBlock& block, const std::optional<T>& value) {
    if (block.Count() > kMostCellsSet) throw EOleError(kTooManyCells);
    for (std::int32_t row = block.first.row; row <= block.last.row; ++row) {
        for (std::int32_t column = block.first.column; column <= block.last.column; ++column) {
            if (value) {
                cells[{row, column}] = *value;
            } else {
                cells.erase({row, column});
            }
        }
    }
}

// What all cells of the block hold (a cell not in the map holds `absent`);
// empty when they differ.
template <class T>
Variant Shared(const std::map<TCellPos, T>& cells, const TCellBlock& block, const T& absent) {
    std::optional<T> common;
    std::int64_t held = 0;
    for (const auto& [cell, value] : cells) {
        if (!block.Contains(cell)) continue;
        if (common && !(*common == value)) return Variant();
        common = value;
        ++held;
    }
    if (held == block.Count()) return Variant(*common);
    return common && !(*common == absent) ? Variant() : Variant(absent);
}

class TRangeObject final : public TExcelObject<TRangeObject> {
public:
    static constexpr const char* kKind = "range";

    // `whole`: the block is whole columns or whole rows, which AutoFit fits.
    TRangeObject(TPlace place, std::size_t sheet, TCellBlock block, std::optional<TFitKind> whole = std::nullopt)
        : TExcelObject(std::move(place)), sheet_(sheet), block_(block), whole_(whole) {}

    static std::span<const TMember<TRangeObject>> Members() {
        static constexpr TMember<TRangeObject> members[] = {
            {u"Cells", false, 0, 2, &TRangeObject::Cells, nullptr},
            {u"Column", false, 0, 0, &TRangeObject::Column, nullptr},
            {u"Row", false, 0, 0, &TRangeObject::Row, nullptr},
            {u"EntireColumn", false, 0, 0, &TRangeObject::EntireColumn, nullptr},
            {u"EntireRow", false, 0, 0, &TRangeObject::EntireRow, nullptr},
            {u"Value", false, 0, 0, &TRangeObject::Value, &TRangeObject::SetValue},
            {u"NumberFormatLocal", false, 0, 0, &TRangeObject::NumberFormatLocal,
             &TRangeObject::SetNumberFormatLocal},
            {u"HorizontalAlignment", false, 0, 0, &TRangeObject::HorizontalAlignment,
             &TRangeObject::SetHorizontalAlignment},
            {u"AutoFit", true, 0, 0, &TRangeObject::AutoFit, nullptr},
        };
        return members;
    }

private:
    Variant Cells(const TArguments& arguments) { return Range(ItemOf(block_, arguments)); }
    Variant Column(const TArguments&) { return block_.first.column; }
    Variant Row(const TArguments&) { return block_.first.row; }
    Variant EntireColumn(const TArguments&) {
        return Range(WholeColumns(block_.first.column, block_.last.column), TFitKind::Columns);
    }
    Variant EntireRow(const TArguments&) { return Range(WholeRows(block_.first.row, block_.last.row), TFitKind::Rows); }

    Variant Value(const TArguments&) { return Shared(Sheet().values, block_, Variant()); }
    void SetValue(const Variant& value) {
        if (value.GetKind() == Variant::Object) throw EOleError(kTypeMismatch);
        Fill(Sheet().values, block_, value.IsEmpty() ? std::nullopt : std::optional<Variant>(value));
    }
    Variant NumberFormatLocal(const TArguments&) { return Shared(Sheet().formats, block_, Text(kGeneralFormat)); }
    void SetNumberFormatLocal(const Variant& value) { Fill(Sheet().formats, block_, std::optional<Text>(value.ToText())); }
    Variant HorizontalAlignment(const TArguments&) { return Shared(Sheet().alignments, block_, kGeneralAlignment); }
    void SetHorizontalAlignment(const Variant& value) {
        const std::int32_t alignment = value.ToInt();
        if (std::find(std::begin(kAlignments), std::end(kAlignments), alignment) == std::end(kAlignments))
            throw EOleError(kAlignmentFailed);
        Fill(Sheet().alignments, block_, std::optional<std::int32_t>(alignment));
    }

    Variant AutoFit(const TArguments&) {
        if (!whole_) throw EOleError(kAutoFitFailed);
        Sheet().fits.push_back(*whole_ == TFitKind::Columns
                                   ? TExcelFit{TFitKind::Columns, block_.first.column, block_.last.column}
                                   : TExcelFit{TFitKind::Rows, block_.first.row, block_.last.row});
        return Variant();
    }

    TExcelSheet& Sheet() const { return Workbook()->sheets[sheet_]; }
    Variant Range(const TCellBlock& block, std::optional<TFitKind> whole = std::nullopt) const {
        return Make<TRangeObject>(Workbook(), sheet_, block, whole);
    }

    std::size_t sheet_;
    TCellBlock block_;
    std::optional<TFitKind> whole_;
};

class TWorksheetObject final : public TExcelObject<TWorksheetObject> {
public:
    static constexpr const char* kKind = "worksheet";

    TWorksheetObject(TPlace place, std::size_t sheet) : TExcelObject(std::move(place)), sheet_(sheet) {}

    static std::span<const TMember<TWorksheetObject>> Members() {
        static constexpr TMember<TWorksheetObject> members[] = {
            {u"Range", false, 1, 2, &TWorksheetObject::Range, nullptr},
            {u"Cells", false, 0, 2, &TWorksheetObject::Cells, nullptr},
            {u"Rows", false, 1, 1, &TWorksheetObject::Rows, nullptr},
            {u"Columns", false, 1, 1, &TWorksheetObject::Columns, nullptr},
            {u"Activate", true, 0, 0, &TWorksheetObject::Activate, nullptr},
        };
        return members;
    }

private:
    Variant Range(const TArguments& arguments) {
        TCellBlock block = Named(arguments[0]);
        if (arguments.size() == 2) block = Around(block, Named(arguments[1]));
        return Cells(block);
    }
    Variant Cells(const TArguments& arguments) { return Cells(ItemOf(kWholeSheet, arguments)); }
    Variant Rows(const TArguments& arguments) {
        const std::int32_t n = Numbered(arguments[0], kSheetRows);
        return Cells(WholeRows(n, n), TFitKind::Rows);
    }
    Variant Columns(const TArguments& arguments) {
        const std::int32_t n = Numbered(arguments[0], kSheetColumns);
        return Cells(WholeColumns(n, n), TFitKind::Columns);
    }
    Variant Activate(const TArguments&) {
        Workbook()->activeSheet = sheet_;
        Application().activeWorkbook = Workbook();
        return Variant();
    }

    static TCellBlock Named(const Variant& name) {
        const std::optional<TCellBlock> block = ParseCells(name.ToText());
        if (!block) throw EOleError(kRangeFailed);
        return *block;
    }
    Variant Cells(const TCellBlock& block, std::optional<TFitKind> whole = std::nullopt) const {
        return Make<TRangeObject>(Workbook(), sheet_, block, whole);
    }

    std::size_t sheet_;
};

class TWorkbookObject final : public TExcelObject<TWorkbookObject> {
public:
    static constexpr const char* kKind = "workbook";

    using TExcelObject::TExcelObject;

    static std::span<const TMember<TWorkbookObject>> Members() {
        static constexpr TMember<TWorkbookObject> members[] = {
            {u"WorkSheets", false, 1, 1, &TWorkbookObject::WorkSheets, nullptr},
            {u"Close", true, 0, 0, &TWorkbookObject::Close, nullptr},
        };
        return members;
    }

private:
    Variant WorkSheets(const TArguments& arguments) {
        const std::int32_t n = arguments[0].ToInt();
        if (n < 1 || static_cast<std::size_t>(n) > Workbook()->sheets.size()) throw EOleError(kBadIndex);
        return Make<TWorksheetObject>(Workbook(), static_cast<std::size_t>(n - 1));
    }
    Variant Close(const TArguments&) {
        Application().CloseWorkbook(Workbook());
        return Variant();
    }
};

class TWorkbooksObject final : public TExcelObject<TWorkbooksObject> {
public:
    static constexpr const char* kKind = "workbooks";

    using TExcelObject::TExcelObject;

    static std::span<const TMember<TWorkbooksObject>> Members() {
        static constexpr TMember<TWorkbooksObject> members[] = {
            {u"Add", true, 0, 0, &TWorkbooksObject::Add, nullptr},
            {u"Open", true, 1, 1, &TWorkbooksObject::Open, nullptr},
        };
        return members;
    }

private:
    Variant Add(const TArguments&) { return Make<TWorkbookObject>(Application().AddWorkbook()); }
    Variant Open(const TArguments& arguments) {
        return Make<TWorkbookObject>(Application().OpenWorkbook(arguments[0].ToText()));
    }
};

class TApplicationObject final : public TExcelObject<TApplicationObject> {
public:
    static constexpr const char* kKind = "application";

    using TExcelObject::TExcelObject;

    static std::span<const TMember<TApplicationObject>> Members() {
        static constexpr TMember<TApplicationObject> members[] = {
            {u"Workbooks", false, 0, 0, &TApplicationObject::Workbooks, nullptr},
            {u"ActiveWorkbook", false, 0, 0, &TApplicationObject::ActiveWorkbook, nullptr},
            {u"Selection", false, 0, 0, &TApplicationObject::Selection, nullptr},
            {u"Caption", false, 0, 0, &TApplicationObject::Caption, nullptr},
            {u"Visible", false, 0, 0, &TApplicationObject::Visible, &TApplicationObject::SetVisible},
        };
        return members;
    }

private:
    Variant Workbooks(const TArguments&) { return Make<TWorkbooksObject>(nullptr); }
    Variant ActiveWorkbook(const TArguments&) {
        const std::shared_ptr<TExcelWorkbook>& workbook = Application().activeWorkbook;
        return workbook ? Make<TWorkbookObject>(workbook) : Variant();
    }
    Variant Selection(const TArguments&) {
        const std::shared_ptr<TExcelWorkbook>& workbook = Application().activeWorkbook;
        return workbook ? Make<TRangeObject>(workbook, workbook->activeSheet, Application().selection) : Variant();
    }
    Variant Caption(const TArguments&) { return Application().Caption(); }
    Variant Visible(const TArguments&) { return Application().visible; }
    void SetVisible(const Variant& value) { Application().visible = ToBool(value); }
};

TExcelCall ClassCall(const char16_t* member, const Text& className) {
    return {"automation", member, TInvokeKind::Method, {className}, std::nullopt};
}

void RequireClass(const Text& className) {
    if (!SameMemberName(className, kClassName)) throw EOleError(kInvalidClass);
}

}  // namespace

bool SameMemberName(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return AsciiUpper(x) == AsciiUpper(y); });
}

TMemoryExcel::TMemoryExcel() : journal_(std::make_shared<TExcelJournal>()) {}

TAutoObjectPtr TMemoryExcel::CreateObject(const Text& className) {
    return journal_->Run(ClassCall(u"CreateObject", className), [&]() -> TAutoObjectPtr {
        RequireClass(className);
        return std::make_shared<TApplicationObject>(TPlace{journal_, StartApplication(), nullptr});
    });
}

TAutoObjectPtr TMemoryExcel::GetActiveObject(const Text& className) {
    return journal_->Run(ClassCall(u"GetActiveObject", className), [&]() -> TAutoObjectPtr {
        RequireClass(className);
        if (!running_) throw EOleError(kUnavailable);
        return std::make_shared<TApplicationObject>(TPlace{journal_, running_, nullptr});
    });
}

std::shared_ptr<TExcelApplication> TMemoryExcel::StartApplication() {
    return applications_.emplace_back(std::make_shared<TExcelApplication>());
}

const std::vector<TExcelCall>& TMemoryExcel::Calls() const { return journal_->calls; }

std::vector<std::string> TMemoryExcel::CallLines() const {
    std::vector<std::string> lines;
    for (const TExcelCall& call : journal_->calls) lines.push_back(DescribeCall(call));
    return lines;
}

void TMemoryExcel::ClearCalls() { journal_->calls.clear(); }

void TMemoryExcel::FailCall(int n, Text message) { journal_->FailCall(n, std::move(message)); }

void TMemoryExcel::FailNextCallOf(Text member, Text message) {
    journal_->FailNextCallOf(std::move(member), std::move(message));
}

}  // namespace fakes
