#pragma once
// A clock for waiting that stands still until a wait steps it on.
#include <chrono>

#include "platform/patience.h"

namespace test_support {

class TManualClock final : public platform::TWaitClock {
public:
    std::chrono::milliseconds Now() override { return now; }
    void Sleep(std::chrono::milliseconds pause) override { now += pause; }

    std::chrono::milliseconds now{5000};
};

}  // namespace test_support
