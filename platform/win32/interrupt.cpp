// Removal on interrupt on Windows: a console control handler, which the
// system runs on a thread of its own before it ends the program.
#include "platform/interrupt.h"

#include <algorithm>
#include <iterator>

#include <windows.h>

#include "platform/win32/wide.h"

namespace platform {
namespace {

// What the handler reaches: it can be given nothing else. The name is
// complete before `armed` is set.
wchar_t removedName[32768];
volatile LONG armed = 0;

BOOL WINAPI RemoveAndGoOn(DWORD) {
    if (InterlockedCompareExchange(&armed, 0, 0)) DeleteFileW(removedName);
    return FALSE;  // the next handler, at last the system's, ends the program
}

}  // namespace

TRemovedOnInterrupt::TRemovedOnInterrupt(const Text& fileName) {
    const wchar_t* name = SystemName(fileName);
    if (!name || fileName.size() >= std::size(removedName)) return;
    std::copy(name, name + fileName.size() + 1, removedName);
    InterlockedExchange(&armed, 1);
    SetConsoleCtrlHandler(RemoveAndGoOn, TRUE);
}

TRemovedOnInterrupt::~TRemovedOnInterrupt() {
    if (!InterlockedExchange(&armed, 0)) return;
    SetConsoleCtrlHandler(RemoveAndGoOn, FALSE);
}

}  // namespace platform
