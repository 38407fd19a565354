#pragma once
// A file removed should the program be interrupted while it is being written:
// on Ctrl-C, SIGTERM and SIGHUP (on Windows: the console's Ctrl-C, Ctrl-Break
// and close), after which the interruption ends the program as it would have.
// A signal that the program was started to ignore stays ignored. One file at
// a time: the signal handler can reach nothing but what it is given here.
#include "platform/text.h"

namespace platform {

class TRemovedOnInterrupt {
public:
    explicit TRemovedOnInterrupt(const Text& fileName);
    ~TRemovedOnInterrupt();
    TRemovedOnInterrupt(const TRemovedOnInterrupt&) = delete;
    TRemovedOnInterrupt& operator=(const TRemovedOnInterrupt&) = delete;
};

}  // namespace platform
