#pragma once
// The record of calls to the in-memory spreadsheet program's objects, how a
// call reads in a test, and the failures a test plans for coming calls.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation.h"
#include "platform/text.h"

namespace fakes {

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

inline constexpr char16_t kCallRejected[] = u"Call was rejected by callee.";

// The calls made so far and the failures planned for the next ones.
class TExcelJournal {
public:
    std::vector<TExcelCall> calls;

    // Records the call and runs its body, unless the program is busy or a
    // planned failure is due. Calls the program makes to its own objects
    // while it answers one (a worksheet function reading its range) are its
    // own business: they run unrecorded and are never refused.
    template <class TBody>
    auto Run(TExcelCall call, const TBody& body) -> decltype(body()) {
        if (answering_) return body();
        ++made_;
        calls.push_back(std::move(call));
        const std::size_t index = calls.size() - 1;
        try {
            RaiseBusy();
            RaisePlannedFailure(calls[index].member);
            const TAnswering answering(answering_);
            return body();
        } catch (const platform::EOleError& error) {
            calls[index].error = error.Message();
            throw;
        }
    }

    // The n-th call from now (1: the next one) fails with the message and code.
    void FailCall(int n, Text message, std::uint32_t code = platform::ole_code::kFailed);
    // The next call of the member (any object, any case) fails with the message and code.
    void FailNextCallOf(Text member, Text message, std::uint32_t code = platform::ole_code::kFailed);

    // The next n calls are refused as a busy program refuses them:
    // EOleError(kCallRejected, ole_code::kCallRejected).
    void RejectCalls(int n);

private:
    // Set while a call's body runs.
    class TAnswering {
    public:
        explicit TAnswering(bool& flag) : flag_(flag) { flag_ = true; }
        ~TAnswering() { flag_ = false; }
        TAnswering(const TAnswering&) = delete;
        TAnswering& operator=(const TAnswering&) = delete;

    private:
        bool& flag_;
    };

    struct TPlannedFailure {
        std::uint64_t call;  // 0: the next call of `member`
        Text member;
        Text message;
        std::uint32_t code;
    };

    void RaiseBusy();
    void RaisePlannedFailure(const Text& member);

    std::uint64_t made_ = 0;
    std::uint64_t rejecting_ = 0;  // calls still to refuse
    bool answering_ = false;
    std::vector<TPlannedFailure> planned_;
};

}  // namespace fakes
