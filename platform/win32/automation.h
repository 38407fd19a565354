#pragma once
// Automation on Windows: COM objects called through IDispatch, late bound
// by member name.
#include "platform/automation.h"

struct IDispatch;

namespace platform {

// COM for the thread that makes it, which must be the UI thread:
// CoInitialize when made, CoUninitialize when destroyed. Every object it
// gave out (and every object reached from them) must be released before it
// goes: releasing a reference after CoUninitialize is a crash.
class TComAutomation final : public TAutomation {
public:
    TComAutomation();
    ~TComAutomation() override;
    TComAutomation(const TComAutomation&) = delete;
    TComAutomation& operator=(const TComAutomation&) = delete;

    // CLSIDFromProgID, then a new instance, out of process or in process.
    TAutoObjectPtr CreateObject(const Text& className) override;
    // CLSIDFromProgID, then the instance registered as running.
    TAutoObjectPtr GetActiveObject(const Text& className) override;

private:
    bool initialized_;
};

// An automation object over a COM interface; it holds a reference of its own.
// It caches the DISPID of each member name it calls.
TAutoObjectPtr DispatchObject(IDispatch* dispatch);

// The interface behind an object made by DispatchObject; null for any other object.
IDispatch* InterfaceOf(const TAutoObject& object);

}  // namespace platform
