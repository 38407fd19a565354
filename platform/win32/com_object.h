#pragma once
// The IUnknown part of a COM object that implements one interface: a
// reference count, starting at one, that deletes the object at zero.
#include <atomic>

#include <windows.h>
#include <unknwn.h>

namespace platform {

template <class TInterface, const IID& kInterfaceId>
class TComObject : public TInterface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object) return E_POINTER;
        if (!IsEqualIID(id, IID_IUnknown) && !IsEqualIID(id, kInterfaceId)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<TInterface*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    TComObject() = default;
    virtual ~TComObject() = default;

private:
    std::atomic<ULONG> references_{1};
};

}  // namespace platform
