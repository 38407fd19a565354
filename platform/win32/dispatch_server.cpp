#include "platform/win32/dispatch_server.h"

#include <new>
#include <optional>
#include <vector>

#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include "platform/win32/com_object.h"
#include "platform/win32/com_variant.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

// The arguments as the object takes them: positional ones sit last first at
// the end of rgvarg; a put's value is the one named argument, at its start.
TArguments Arguments(const DISPPARAMS& parameters) {
    TArguments arguments;
    for (UINT i = parameters.cArgs; i > parameters.cNamedArgs; --i)
        arguments.push_back(FromComVariant(parameters.rgvarg[i - 1]));
    if (parameters.cNamedArgs == 1) arguments.push_back(FromComVariant(parameters.rgvarg[0]));
    return arguments;
}

// How the call is meant; nothing for flags or named arguments we do not take.
std::optional<TInvokeKind> KindOf(WORD flags, const DISPPARAMS& parameters) {
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        const bool value = parameters.cNamedArgs == 1 && parameters.cArgs >= 1 &&
                           parameters.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
        return value ? std::optional(TInvokeKind::PropertyPut) : std::nullopt;
    }
    if (parameters.cNamedArgs != 0) return std::nullopt;
    if (flags & DISPATCH_PROPERTYGET) return TInvokeKind::MethodOrGet;
    if (flags & DISPATCH_METHOD) return TInvokeKind::Method;
    return std::nullopt;
}

// The object's error as the caller gets it: a busy or gone server as the
// call's own result, as COM itself reports them; any other in the exception.
HRESULT Failed(const EOleError& error, EXCEPINFO* exception) {
    if (IsBusy(error) || IsGone(error)) return static_cast<HRESULT>(error.Code());
    if (!exception) return DISP_E_EXCEPTION;
    *exception = EXCEPINFO{};
    exception->scode = static_cast<SCODE>(error.Code());
    const Text& message = error.Message();
    exception->bstrDescription = SysAllocStringLen(Wide(message.data()), static_cast<UINT>(message.size()));
    return DISP_E_EXCEPTION;
}

class TDispatchServer final : public TComObject<IDispatch, IID_IDispatch> {
public:
    explicit TDispatchServer(TAutoObjectPtr object) : object_(std::move(object)) {}

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return DISP_E_BADINDEX;
    }

    // Any name gets a DISPID: whether the member exists is the object's to say
    // when it is called. Named arguments are not taken.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!names || !ids || count == 0) return E_INVALIDARG;
        for (UINT i = 1; i < count; ++i) ids[i] = DISPID_UNKNOWN;
        try {
            ids[0] = IdOf(Text(TextView(names[0])));
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                     EXCEPINFO* exception, UINT*) override {
        if (id < 1 || static_cast<std::size_t>(id) > names_.size()) return DISP_E_MEMBERNOTFOUND;
        if (!parameters) return E_INVALIDARG;
        const std::optional<TInvokeKind> kind = KindOf(flags, *parameters);
        if (!kind) return parameters->cNamedArgs != 0 ? DISP_E_NONAMEDARGS : DISP_E_MEMBERNOTFOUND;
        if (result) VariantInit(result);
        try {
            const Variant value = object_->Invoke(names_[id - 1], *kind, Arguments(*parameters));
            if (result) ToComVariant(value, *result);
            return S_OK;
        } catch (const EOleError& error) {
            return Failed(error, exception);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_UNEXPECTED;
        }
    }

private:
    DISPID IdOf(const Text& name) {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name) return static_cast<DISPID>(i + 1);
        names_.push_back(name);
        return static_cast<DISPID>(names_.size());
    }

    TAutoObjectPtr object_;
    std::vector<Text> names_;  // DISPID n names names_[n - 1]
};

}  // namespace

TComRef<IDispatch> ServeAsDispatch(TAutoObjectPtr object) {
    return TComRef<IDispatch>(new TDispatchServer(std::move(object)));
}

}  // namespace platform
