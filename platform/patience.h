#pragma once
// Calls to a busy automation server, made again until it answers. A server
// refuses calls while its user edits a cell or has a dialog open; every call
// through a patient object (and through every object reached from it) is
// then made again every pause, for up to the longest wait, and whoever
// waits is told when the waiting starts and when it ends.
#include <chrono>
#include <memory>

#include "platform/automation.h"

namespace platform {

// Time as the waiting sees it: real on the system clock, stepped by hand in tests.
class TWaitClock {
public:
    virtual ~TWaitClock() = default;
    virtual std::chrono::milliseconds Now() = 0;
    virtual void Sleep(std::chrono::milliseconds pause) = 0;
};

// The steady clock of the system, sleeping the thread.
TWaitClock& SystemClock();

// Told when a call starts waiting for a busy server, and when that wait ends
// (the call answered, or given up).
class TCallWaiting {
public:
    virtual ~TCallWaiting() = default;
    virtual void Waiting() = 0;
    virtual void Answered() = 0;
};

struct TPatience {
    TWaitClock& clock;
    TCallWaiting& waiting;
    std::chrono::milliseconds longest{10000};
    std::chrono::milliseconds pause{100};
};

// The objects of `server`, patient with it. The clock and whoever waits must
// outlive every object.
class TPatientAutomation final : public TAutomation {
public:
    TPatientAutomation(TAutomation& server, TPatience patience);

    TAutoObjectPtr CreateObject(const Text& className) override;
    TAutoObjectPtr GetActiveObject(const Text& className) override;

private:
    TAutomation& server_;
    std::shared_ptr<const TPatience> patience_;  // shared with every object, which may outlive this
};

}  // namespace platform
