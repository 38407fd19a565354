#include "fakes/excel_application.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "fakes/excel_range.h"
#include "fakes/excel_sheet.h"

namespace fakes {

using platform::EOleError;
using platform::TArguments;
using platform::Variant;

namespace {

constexpr char16_t kBadIndex[] = u"Invalid index.";

// How many of the values are not empty; an array counts its items, a range
// the values of its cells.
double CountNonEmpty(const Variant& value) {
    if (value.GetKind() == Variant::Object) return CountNonEmpty(value.Get(u"Value"));
    if (value.GetKind() != Variant::Array) return value.IsEmpty() ? 0 : 1;
    const std::vector<Variant>& items = value.AsArray().items;
    return static_cast<double>(std::count_if(items.begin(), items.end(), [](const Variant& item) { return !item.IsEmpty(); }));
}

// The worksheet functions, as the application hands them out.
class TWorksheetFunctionObject final : public TExcelObject<TWorksheetFunctionObject> {
public:
    static constexpr const char* kKind = "worksheetfunction";

    using TExcelObject::TExcelObject;

    static std::span<const TMember<TWorksheetFunctionObject>> Members() {
        static constexpr TMember<TWorksheetFunctionObject> members[] = {
            {u"CountA", true, 1, 30, &TWorksheetFunctionObject::CountA, nullptr},
        };
        return members;
    }

private:
    // The number of non-empty cells and values, as a Double.
    Variant CountA(const TArguments& arguments) {
        double count = 0;
        for (const Variant& argument : arguments) count += CountNonEmpty(argument);
        return count;
    }
};

class TWorkbookObject final : public TExcelObject<TWorkbookObject> {
public:
    static constexpr const char* kKind = "workbook";

    using TExcelObject::TExcelObject;

    static std::span<const TMember<TWorkbookObject>> Members() {
        static constexpr TMember<TWorkbookObject> members[] = {
            {u"WorkSheets", false, 1, 1, &TWorkbookObject::WorkSheets, nullptr},
            {u"Name", false, 0, 0, &TWorkbookObject::Name, nullptr},
            {u"Close", true, 0, 0, &TWorkbookObject::Close, nullptr},
        };
        return members;
    }

private:
    Variant WorkSheets(const TArguments& arguments) {
        const std::int32_t n = arguments[0].ToInt();
        if (n < 1 || static_cast<std::size_t>(n) > Workbook()->sheets.size()) throw EOleError(kBadIndex);
        return NewWorksheet(In(Workbook()), static_cast<std::size_t>(n - 1));
    }
    Variant Name(const TArguments&) { return Workbook()->name; }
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
    Variant Add(const TArguments&) { return NewObject<TWorkbookObject>(In(Application().AddWorkbook())); }
    Variant Open(const TArguments& arguments) {
        return NewObject<TWorkbookObject>(In(Application().OpenWorkbook(arguments[0].ToText())));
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
            {u"ScreenUpdating", false, 0, 0, &TApplicationObject::ScreenUpdating,
             &TApplicationObject::SetScreenUpdating},
            {u"DisplayAlerts", false, 0, 0, &TApplicationObject::DisplayAlerts, &TApplicationObject::SetDisplayAlerts},
            {u"WorksheetFunction", false, 0, 0, &TApplicationObject::WorksheetFunction, nullptr},
            {u"StandardFontSize", false, 0, 0, &TApplicationObject::StandardFontSize, nullptr},
            {u"PrintCommunication", false, 0, 0, &TApplicationObject::PrintCommunication,
             &TApplicationObject::SetPrintCommunication},
        };
        return members;
    }

private:
    Variant Workbooks(const TArguments&) { return NewObject<TWorkbooksObject>(In(nullptr)); }
    Variant ActiveWorkbook(const TArguments&) {
        const std::shared_ptr<TExcelWorkbook>& workbook = Application().activeWorkbook;
        return workbook ? NewObject<TWorkbookObject>(In(workbook)) : Variant();
    }
    Variant Selection(const TArguments&) {
        const std::shared_ptr<TExcelWorkbook>& workbook = Application().activeWorkbook;
        return workbook ? NewRange(In(workbook), workbook->activeSheet, Application().selection) : Variant();
    }
    Variant Caption(const TArguments&) { return Application().Caption(); }
    Variant Visible(const TArguments&) { return Application().visible; }
    void SetVisible(const Variant& value) { Application().visible = ToBool(value); }
    Variant ScreenUpdating(const TArguments&) { return Application().screenUpdating; }
    void SetScreenUpdating(const Variant& value) { Application().screenUpdating = ToBool(value); }
    Variant DisplayAlerts(const TArguments&) { return Application().displayAlerts; }
    void SetDisplayAlerts(const Variant& value) { Application().displayAlerts = ToBool(value); }
    Variant WorksheetFunction(const TArguments&) { return NewObject<TWorksheetFunctionObject>(In(nullptr)); }
    Variant StandardFontSize(const TArguments&) { return Application().standardFontSize; }
    // Unknown to an Excel older than 2010.
    Variant PrintCommunication(const TArguments&) {
        RequirePrintCommunication();
        return Application().printCommunication;
    }
    void SetPrintCommunication(const Variant& value) {
        RequirePrintCommunication();
        Application().printCommunication = ToBool(value);
    }
    void RequirePrintCommunication() const {
        if (!Application().hasPrintCommunication) throw EOleError(kUnknownName);
    }
};

}  // namespace

platform::TAutoObjectPtr NewApplication(TPlace place) { return NewObject<TApplicationObject>(std::move(place)); }

platform::TAutoObjectPtr NewWorkbook(TPlace place) { return NewObject<TWorkbookObject>(std::move(place)); }

}  // namespace fakes
