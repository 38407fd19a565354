#pragma once
// Owners of what COM hands out: a reference to an object, what a VARIANT
// holds, the texts of a call's exception, a SAFEARRAY, text the system
// allocated for a message. Each gives it back when it goes, so that no path
// (an early return, an exception) leaves one behind; nothing else calls
// Release, VariantClear, SysFreeString, SafeArrayDestroy or LocalFree.
#include <cstddef>
#include <vector>

#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include "platform/win32/handles.h"

namespace platform {

template <class TInterface>
BOOL ReleaseReference(TInterface* object) {
    object->Release();
    return TRUE;
}

// One reference to a COM object, released when it goes; made from a
// reference the caller owns (a new object, a call's result).
template <class TInterface>
class TComRef : public TOwned<TInterface*, ReleaseReference<TInterface>> {
public:
    using TOwned<TInterface*, ReleaseReference<TInterface>>::TOwned;

    // A reference of its own to an object that someone else holds.
    static TComRef Shared(TInterface* shared) {
        shared->AddRef();
        return TComRef(shared);
    }

    TInterface* operator->() const { return this->Get(); }
    // Where a call that takes an interface id leaves the new reference.
    void** OutObject() { return reinterpret_cast<void**>(this->Out()); }
    // (Release, as for every owner, hands the reference on: it is the
    // caller's then.)
};

// A VARIANT, cleared when it goes.
struct TComVariant {
    TComVariant() { VariantInit(&value); }
    ~TComVariant() { VariantClear(&value); }
    TComVariant(const TComVariant&) = delete;
    TComVariant& operator=(const TComVariant&) = delete;

    VARIANT value;
};

// VARIANTs in one array, as DISPPARAMS wants them, cleared when it goes.
class TComVariants {
public:
    explicit TComVariants(std::size_t count) : items_(count) {
        for (VARIANT& item : items_) VariantInit(&item);
    }
    ~TComVariants() {
        for (VARIANT& item : items_) VariantClear(&item);
    }
    TComVariants(const TComVariants&) = delete;
    TComVariants& operator=(const TComVariants&) = delete;

    VARIANT& operator[](std::size_t i) { return items_[i]; }
    VARIANT* Data() { return items_.data(); }
    UINT Count() const { return static_cast<UINT>(items_.size()); }

private:
    std::vector<VARIANT> items_;
};

// The exception of a failed call, its texts freed when it goes.
struct TExcepInfo {
    TExcepInfo() = default;
    TExcepInfo(const TExcepInfo&) = delete;
    TExcepInfo& operator=(const TExcepInfo&) = delete;
    ~TExcepInfo() {
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
    }

    EXCEPINFO info{};
};

inline BOOL DestroySafeArray(SAFEARRAY* array) { return SUCCEEDED(SafeArrayDestroy(array)); }

// A SAFEARRAY, destroyed when it goes unless it was handed on (Release).
using TSafeArray = TOwned<SAFEARRAY*, DestroySafeArray>;

inline BOOL FreeLocalText(wchar_t* text) { return LocalFree(text) == nullptr; }

// Text the system allocated with LocalAlloc (FormatMessage's message).
using TLocalText = TOwned<wchar_t*, FreeLocalText>;

inline BOOL FreeLocalWords(wchar_t** words) { return LocalFree(words) == nullptr; }

// Words the system split with LocalAlloc (CommandLineToArgvW's).
using TLocalWords = TOwned<wchar_t**, FreeLocalWords>;

}  // namespace platform
