// The COM client: objects reached by class name, and calls by member name
// through IDispatch with the DISPIDs cached per object.
#include "platform/win32/automation.h"

#include <map>
#include <utility>

#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include "platform/win32/com_owners.h"
#include "platform/win32/com_variant.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

// The error of a failed call: the other side's description and code when it
// gave them, else the system's message for the call's result.
EOleError InvokeError(HRESULT result, EXCEPINFO& exception) {
    if (result != DISP_E_EXCEPTION) return EOleError(ComErrorMessage(result), static_cast<std::uint32_t>(result));
    if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    const HRESULT code = FAILED(exception.scode) ? exception.scode : result;
    const Text message =
        SysStringLen(exception.bstrDescription) > 0 ? BstrText(exception.bstrDescription) : ComErrorMessage(code);
    return EOleError(message, static_cast<std::uint32_t>(code));
}

WORD DispatchFlags(TInvokeKind kind) {
    switch (kind) {
    case TInvokeKind::Method: return DISPATCH_METHOD;
    case TInvokeKind::PropertyPut: return DISPATCH_PROPERTYPUT;
    default: return DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    }
}

class TDispatchObject final : public TAutoObject {
public:
    explicit TDispatchObject(TComRef<IDispatch> dispatch) : dispatch_(std::move(dispatch)) {}

    IDispatch* Interface() const { return dispatch_.Get(); }

    Variant Invoke(const Text& member, TInvokeKind kind, const TArguments& arguments) override {
        const DISPID id = IdOf(member);
        // Positional arguments go last first.
        TComVariants values(arguments.size());
        for (std::size_t i = 0; i < arguments.size(); ++i) ToComVariant(arguments[i], values[arguments.size() - 1 - i]);
        DISPID putId = DISPID_PROPERTYPUT;
        const bool put = kind == TInvokeKind::PropertyPut;
        DISPPARAMS parameters{values.Data(), put ? &putId : nullptr, values.Count(), put ? 1u : 0u};
        TComVariant result;
        TExcepInfo exception;
        UINT badArgument = 0;
        const HRESULT outcome = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DispatchFlags(kind),
                                                        &parameters, put ? nullptr : &result.value,
                                                        &exception.info, &badArgument);
        if (FAILED(outcome)) throw InvokeError(outcome, exception.info);
        return FromComVariant(result.value);
    }

private:
    DISPID IdOf(const Text& member) {
        if (const auto known = ids_.find(member); known != ids_.end()) return known->second;
        LPOLESTR name = const_cast<LPOLESTR>(Wide(member));
        DISPID id = DISPID_UNKNOWN;
        ThrowIfFailed(dispatch_->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
        ids_.emplace(member, id);
        return id;
    }

    TComRef<IDispatch> dispatch_;
    std::map<Text, DISPID> ids_;
};

CLSID ClassId(const Text& className) {
    CLSID id;
    ThrowIfFailed(CLSIDFromProgID(Wide(className), &id));
    return id;
}

}  // namespace

TComAutomation::TComAutomation() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}

TComAutomation::~TComAutomation() {
    if (initialized_) CoUninitialize();
}

TAutoObjectPtr TComAutomation::CreateObject(const Text& className) {
    TComRef<IDispatch> dispatch;
    ThrowIfFailed(CoCreateInstance(ClassId(className), nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER,
                                   IID_IDispatch, dispatch.OutObject()));
    return std::make_shared<TDispatchObject>(std::move(dispatch));
}

TAutoObjectPtr TComAutomation::GetActiveObject(const Text& className) {
    TComRef<IUnknown> running;
    ThrowIfFailed(::GetActiveObject(ClassId(className), nullptr, running.Out()));
    TComRef<IDispatch> dispatch;
    ThrowIfFailed(running->QueryInterface(IID_IDispatch, dispatch.OutObject()));
    return std::make_shared<TDispatchObject>(std::move(dispatch));
}

TAutoObjectPtr DispatchObject(IDispatch* dispatch) {
    return std::make_shared<TDispatchObject>(TComRef<IDispatch>::Shared(dispatch));
}

IDispatch* InterfaceOf(const TAutoObject& object) {
    const auto* held = dynamic_cast<const TDispatchObject*>(&object);
    return held ? held->Interface() : nullptr;
}

}  // namespace platform
