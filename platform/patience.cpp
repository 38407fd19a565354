#include "platform/patience.h"

#include <thread>
#include <utility>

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

class TPatientObject final : public TAutoObject {
public:
    TPatientObject(TAutoObjectPtr object, std::shared_ptr<const TPatience> patience)
        : object_(std::move(object)), patience_(std::move(patience)) {}

    Variant Invoke(const Text& member, TInvokeKind kind, const TArguments& arguments) override {
        TArguments served = arguments;
        for (Variant& argument : served) argument = Served(argument);
        return Patient(Patiently(*patience_, [&] { return object_->Invoke(member, kind, served); }), patience_);
    }

    static Variant Patient(Variant value, const std::shared_ptr<const TPatience>& patience) {
        if (value.GetKind() != Variant::Object) return value;
        return Variant(TAutoObjectPtr(std::make_shared<TPatientObject>(std::get<TAutoObjectPtr>(value.Held()), patience)));
    }

private:
    // The server's own object for one of ours, so that it knows it.
    static Variant Served(const Variant& value) {
        if (value.GetKind() != Variant::Object) return value;
        const auto* patient = dynamic_cast<const TPatientObject*>(std::get<TAutoObjectPtr>(value.Held()).get());
        return patient ? Variant(patient->object_) : value;
    }

    TAutoObjectPtr object_;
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
