#include "fakes/excel_calls.h"

#include <algorithm>
#include <stdexcept>

#include "fakes/excel_names.h"
#include "platform/textfile.h"

namespace fakes {

using platform::TextToUtf8;
using platform::Variant;

namespace {

constexpr const char* kTypeNames[] = {"EMPTY", "BOOL", "I2", "I4", "R8", "BSTR", "OBJ", "ARRAY"};  // by Variant::Kind

std::string DescribeValues(const platform::TArguments& values) {
    std::string text;
    for (const Variant& value : values) text += (text.empty() ? "" : ", ") + DescribeValue(value);
    return text;
}

}  // namespace

std::string DescribeValue(const Variant& value) {
    const std::string type = kTypeNames[value.GetKind()];
    switch (value.GetKind()) {
    case Variant::Empty:
    case Variant::Object: return type;
    case Variant::Array:
        return type + " " + std::to_string(value.AsArray().rows) + "x" + std::to_string(value.AsArray().columns);
    case Variant::String: return type + " \"" + TextToUtf8(value.ToText()) + "\"";
    default: return type + " " + TextToUtf8(value.ToText());
    }
}

std::string DescribeCall(const TExcelCall& call) {
    std::string line = call.object + "." + TextToUtf8(call.member);
    if (call.kind == platform::TInvokeKind::PropertyPut) {
        line += " = " + DescribeValues(call.arguments);
    } else {
        if (!call.arguments.empty()) line += "(" + DescribeValues(call.arguments) + ")";
        line += call.kind == platform::TInvokeKind::Method ? " call" : " get";
    }
    if (call.error) line += " -> error \"" + TextToUtf8(*call.error) + "\"";
    return line;
}

void TExcelJournal::FailCall(int n, Text message, std::uint32_t code) {
    if (n < 1) throw std::invalid_argument("calls are counted from 1");
    planned_.push_back({made_ + static_cast<std::uint64_t>(n), Text(), std::move(message), code});
}

void TExcelJournal::FailNextCallOf(Text member, Text message, std::uint32_t code) {
    planned_.push_back({0, std::move(member), std::move(message), code});
}

void TExcelJournal::RejectCalls(int n) {
    if (n < 0) throw std::invalid_argument("a number of calls cannot be negative");
    rejecting_ = static_cast<std::uint64_t>(n);
}

void TExcelJournal::RaiseBusy() {
    if (rejecting_ == 0) return;
    --rejecting_;
    throw platform::EOleError(kCallRejected, platform::ole_code::kCallRejected);
}

void TExcelJournal::RaisePlannedFailure(const Text& member) {
    const auto due = std::find_if(planned_.begin(), planned_.end(), [&](const TPlannedFailure& failure) {
        return failure.call ? failure.call == made_ : SameMemberName(failure.member, member);
    });
    if (due == planned_.end()) return;
    const platform::EOleError error(due->message, due->code);
    planned_.erase(due);
    throw error;
}

}  // namespace fakes
