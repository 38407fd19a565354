#pragma once
// What every object of the in-memory spreadsheet program does with a call:
// record it in the journal, find the member by name and call it as dispatch
// would. The objects themselves are made by excel_application.h,
// excel_sheet.h and excel_range.h.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

#include "fakes/excel_calls.h"
#include "fakes/excel_names.h"
#include "fakes/excel_state.h"
#include "platform/automation.h"

namespace fakes {

// Dispatch errors, with the system's texts for them.
inline constexpr char16_t kUnknownName[] = u"Unknown name.";
inline constexpr char16_t kMemberNotFound[] = u"Member not found.";
inline constexpr char16_t kBadParamCount[] = u"Invalid number of parameters.";
inline constexpr char16_t kDisconnected[] = u"The object invoked has disconnected from its clients.";
inline constexpr char16_t kServerGone[] = u"The RPC server is unavailable.";
// The program's own error for a cell or number off the sheet.
inline constexpr char16_t kOffSheet[] = u"Application-defined or object-defined error";

// A Boolean as dispatch converts one: numbers are true unless 0.
inline bool ToBool(const platform::Variant& value) {
    return value.GetKind() == platform::Variant::Boolean ? std::get<bool>(value.Held()) : value.ToInt() != 0;
}

// A number the member takes only from a list (an alignment, a line style);
// EOleError(refusal) for any other.
inline std::int32_t OneOf(const platform::Variant& value, std::span<const std::int32_t> allowed,
                          const char16_t* refusal) {
    const std::int32_t n = value.ToInt();
    if (std::find(allowed.begin(), allowed.end(), n) == allowed.end()) throw platform::EOleError(refusal);
    return n;
}

// A number the member takes from `least` to `most` (a size); EOleError(refusal)
// for any other.
inline double Within(const platform::Variant& value, double least, double most, const char16_t* refusal) {
    const double n = value.ToReal();
    if (!(n >= least && n <= most)) throw platform::EOleError(refusal);
    return n;
}

// A member as dispatch sees it: a method, or a property that can be read and
// perhaps written.
template <class TObject>
struct TMember {
    std::u16string_view name;
    bool method;
    std::size_t fewestArguments;
    std::size_t mostArguments;
    platform::Variant (TObject::*read)(const platform::TArguments&);  // the call or the get
    void (TObject::*write)(const platform::Variant&);                 // the put; null for none
};

// Finds the member and calls it as dispatch would: unknown names, kinds the
// member does not have and wrong argument counts fail before it runs.
template <class TObject>
platform::Variant DispatchTo(TObject& object, std::span<const TMember<TObject>> members, const Text& name,
                             platform::TInvokeKind kind, const platform::TArguments& arguments) {
    const auto member = std::find_if(members.begin(), members.end(),
                                     [&](const TMember<TObject>& m) { return SameMemberName(m.name, name); });
    if (member == members.end()) throw platform::EOleError(kUnknownName);
    if (kind == platform::TInvokeKind::PropertyPut) {
        if (!member->write) throw platform::EOleError(kMemberNotFound);
        if (arguments.size() != 1) throw platform::EOleError(kBadParamCount);
        (object.*member->write)(arguments[0]);
        return platform::Variant();
    }
    if (kind == platform::TInvokeKind::Method && !member->method) throw platform::EOleError(kMemberNotFound);
    if (arguments.size() < member->fewestArguments || arguments.size() > member->mostArguments)
        throw platform::EOleError(kBadParamCount);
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
class TExcelObject : public platform::TAutoObject {
public:
    explicit TExcelObject(TPlace place) : place_(std::move(place)) {}

    platform::Variant Invoke(const Text& member, platform::TInvokeKind kind,
                             const platform::TArguments& arguments) final {
        const std::shared_ptr<TExcelJournal> journal = place_.journal.lock();
        if (!journal) throw platform::EOleError(kDisconnected, platform::ole_code::kDisconnected);
        return journal->Run(TExcelCall{TSelf::kKind, member, kind, arguments, std::nullopt}, [&] {
            if (place_.application->gone) throw platform::EOleError(kServerGone, platform::ole_code::kServerUnavailable);
            if (place_.workbook && place_.workbook->closed)
                throw platform::EOleError(kDisconnected, platform::ole_code::kDisconnected);
            return DispatchTo(static_cast<TSelf&>(*this), TSelf::Members(), member, kind, arguments);
        });
    }

protected:
    TExcelApplication& Application() const { return *place_.application; }
    const std::shared_ptr<TExcelWorkbook>& Workbook() const { return place_.workbook; }

    // The place of another object of the same world and application, in `workbook`.
    TPlace In(std::shared_ptr<TExcelWorkbook> workbook) const {
        return {place_.journal, place_.application, std::move(workbook)};
    }

private:
    TPlace place_;
};

// A new object, handed out as an automation object.
template <class TObject, class... TParts>
platform::TAutoObjectPtr NewObject(TParts&&... parts) {
    return std::make_shared<TObject>(std::forward<TParts>(parts)...);
}

}  // namespace fakes
