// The in-memory spreadsheet program as its class: starting and reaching
// instances, and the record of calls to all their objects.
#include "fakes/excel.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "excel/excel_constants.h"
#include "fakes/excel_application.h"

namespace fakes {

using platform::EOleError;
using platform::TAutoObjectPtr;

namespace {

constexpr char16_t kInvalidClass[] = u"Invalid class string";
constexpr char16_t kUnavailable[] = u"Operation unavailable";
constexpr std::uint32_t kUnavailableCode = 0x800401E3;  // MK_E_UNAVAILABLE

TExcelCall ClassCall(const char16_t* member, const Text& className) {
    return {"automation", member, platform::TInvokeKind::Method, {className}, std::nullopt};
}

void RequireClass(const Text& className) {
    if (!SameMemberName(className, kExcelClass))
        throw EOleError(kInvalidClass, platform::ole_code::kInvalidClassString);
}

}  // namespace

TMemoryExcel::TMemoryExcel() : journal_(std::make_shared<TExcelJournal>()) {}

TAutoObjectPtr TMemoryExcel::CreateObject(const Text& className) {
    return journal_->Run(ClassCall(u"CreateObject", className), [&]() -> TAutoObjectPtr {
        RequireClass(className);
        return NewApplication(TPlace{journal_, StartApplication(), nullptr});
    });
}

TAutoObjectPtr TMemoryExcel::GetActiveObject(const Text& className) {
    return journal_->Run(ClassCall(u"GetActiveObject", className), [&]() -> TAutoObjectPtr {
        RequireClass(className);
        if (!running_) throw EOleError(kUnavailable, kUnavailableCode);
        return NewApplication(TPlace{journal_, running_, nullptr});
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

void TMemoryExcel::RejectCalls(int n) { journal_->RejectCalls(n); }

void TMemoryExcel::Vanish() {
    for (const std::shared_ptr<TExcelApplication>& application : applications_) application->gone = true;
    running_ = nullptr;
}

void TMemoryExcel::FailCall(int n, Text message, std::uint32_t code) { journal_->FailCall(n, std::move(message), code); }

void TMemoryExcel::FailNextCallOf(Text member, Text message, std::uint32_t code) {
    journal_->FailNextCallOf(std::move(member), std::move(message), code);
}

}  // namespace fakes
