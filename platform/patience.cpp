#include "platform/patience.h"

#include <thread>
#include <utility>

#include "platform/object_in_front.h"

namespace platform {
namespace {

class TSystemClock final : public TWaitClock {
public:
    std::chrono::milliseconds Now() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    void Sleep(std::chrono::milliseconds pause) override { std::this_thread::sleep_for(pause); }
};

// Makes the call, and again every pause while the server is busy and the
// longest wait has not passed.
template <class TCall>
auto Patiently(const TPatience& patience, const TCall& call) -> decltype(call()) {
    const std::chrono::milliseconds start = patience.clock.Now();
    bool waiting = false;
    const auto stopWaiting = [&] {
        if (waiting) patience.waiting.Answered();
    };
    for (;;) {
        try {
            auto result = call();
            stopWaiting();
            return result;
        } catch (const EOleError& error) {
            if (!IsBusy(error) || patience.clock.Now() - start >= patience.longest) {
                stopWaiting();
                throw;
            }
        }
        if (!waiting) patience.waiting.Waiting();
        waiting = true;
        patience.clock.Sleep(patience.pause);
    }
}

class TPatientObject final : public TObjectInFront {
public:
    TPatientObject(TAutoObjectPtr object, std::shared_ptr<const TPatience> patience)
        : TObjectInFront(std::move(object)), patience_(std::move(patience)) {}

    Variant Invoke(const Text& member, TInvokeKind kind, const TArguments& arguments) override {
        return Patiently(*patience_, [&] { return InvokeBehind(member, kind, arguments); });
    }

private:
    TAutoObjectPtr InFrontOf(TAutoObjectPtr behind) const override {
        return std::make_shared<TPatientObject>(std::move(behind), patience_);
    }

    std::shared_ptr<const TPatience> patience_;
};

}  // namespace

TWaitClock& SystemClock() {
    static TSystemClock clock;
    return clock;
}

TPatientAutomation::TPatientAutomation(TAutomation& server, TPatience patience)
    : server_(server), patience_(std::make_shared<const TPatience>(patience)) {}

TAutoObjectPtr TPatientAutomation::CreateObject(const Text& className) {
    return std::make_shared<TPatientObject>(Patiently(*patience_, [&] { return server_.CreateObject(className); }),
                                            patience_);
}

TAutoObjectPtr TPatientAutomation::GetActiveObject(const Text& className) {
    return std::make_shared<TPatientObject>(
        Patiently(*patience_, [&] { return server_.GetActiveObject(className); }), patience_);
}

}  // namespace platform
