// Removal on interrupt on Linux: a signal handler that does only what is safe
// inside one, unlink and raise the signal again.
#include "platform/interrupt.h"

#include <array>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include "platform/posix/system_name.h"

namespace platform {
namespace {

constexpr std::array kSignals = {SIGINT, SIGTERM, SIGHUP};

// What the handler reaches: it can be given nothing else. The name is
// complete before `armed` is set.
char removedName[PATH_MAX];
volatile std::sig_atomic_t armed = 0;
std::array<struct sigaction, kSignals.size()> before{};  // the handlers replaced

extern "C" void RemoveAndEnd(int signalNumber) {
    if (armed) unlink(removedName);
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

}  // namespace

TRemovedOnInterrupt::TRemovedOnInterrupt(const Text& fileName) {
    const std::optional<std::string> name = SystemName(fileName);
    if (!name || name->size() >= sizeof removedName) return;  // no such file can be made either
    std::memcpy(removedName, name->c_str(), name->size() + 1);
    armed = 1;
    struct sigaction handler {};
    handler.sa_handler = RemoveAndEnd;
    sigemptyset(&handler.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], nullptr, &before[i]);
        if (before[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &handler, nullptr);
    }
}

TRemovedOnInterrupt::~TRemovedOnInterrupt() {
    if (!armed) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &before[i], nullptr);
    armed = 0;
}

}  // namespace platform
