#include "platform/win32/com_variant.h"

#include <cstdio>

#include "platform/win32/automation.h"
#include "platform/win32/dispatch_server.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

bool IsNumber(VARTYPE type) {
    switch (type) {
    case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8:
    case VT_INT: case VT_UINT: case VT_R4: case VT_CY: case VT_DECIMAL:
        return true;
    default:
        return false;
    }
}

// Elements are addressed rows first, as a block's value is: (row, column),
// both from 1.
SAFEARRAY* NewArray(const TVariantArray& array) {
    SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(array.rows), 1}, {static_cast<ULONG>(array.columns), 1}};
    TSafeArray made(SafeArrayCreate(VT_VARIANT, 2, bounds));
    if (!made) ThrowIfFailed(E_OUTOFMEMORY);
    for (std::int32_t row = 0; row < array.rows; ++row) {
        for (std::int32_t column = 0; column < array.columns; ++column) {
            TComVariant item;
            ToComVariant(array.At(row, column), item.value);
            LONG at[2] = {static_cast<LONG>(row + 1), static_cast<LONG>(column + 1)};
            ThrowIfFailed(SafeArrayPutElement(made.Get(), at, &item.value));
        }
    }
    return made.Release();
}

// A two-dimensional array of VARIANTs, whatever its bounds.
Variant FromArray(const SAFEARRAY* source) {
    SAFEARRAY* array = const_cast<SAFEARRAY*>(source);
    VARTYPE type = VT_EMPTY;
    if (!array || SafeArrayGetDim(array) != 2 || FAILED(SafeArrayGetVartype(array, &type)) || type != VT_VARIANT)
        throw EOleError(u"Type mismatch.", static_cast<std::uint32_t>(DISP_E_TYPEMISMATCH));
    LONG first[2], last[2];
    for (UINT dimension = 0; dimension < 2; ++dimension) {
        ThrowIfFailed(SafeArrayGetLBound(array, dimension + 1, &first[dimension]));
        ThrowIfFailed(SafeArrayGetUBound(array, dimension + 1, &last[dimension]));
    }
    TVariantArray values(static_cast<std::int32_t>(last[0] - first[0] + 1),
                         static_cast<std::int32_t>(last[1] - first[1] + 1));
    for (std::int32_t row = 0; row < values.rows; ++row) {
        for (std::int32_t column = 0; column < values.columns; ++column) {
            TComVariant item;
            LONG at[2] = {first[0] + row, first[1] + column};
            ThrowIfFailed(SafeArrayGetElement(array, at, &item.value));
            values.At(row, column) = FromComVariant(item.value);
        }
    }
    return values;
}

// A value held by reference, or of a type we do not keep.
Variant Converted(const VARIANT& value) {
    TComVariant changed;
    VARIANT* source = const_cast<VARIANT*>(&value);  // not changed; some headers lack the const
    if (V_VT(&value) & VT_BYREF) {
        ThrowIfFailed(VariantCopyInd(&changed.value, source));
    } else {
        ThrowIfFailed(VariantChangeType(&changed.value, source, 0, IsNumber(V_VT(&value)) ? VT_R8 : VT_BSTR));
    }
    return FromComVariant(changed.value);
}

IDispatch* DispatchOf(const TAutoObjectPtr& object) {
    if (!object) return nullptr;
    if (IDispatch* dispatch = InterfaceOf(*object)) {
        dispatch->AddRef();
        return dispatch;
    }
    return ServeAsDispatch(object).Release();
}

}  // namespace

Text BstrText(BSTR text) {
    return Text(TextView({text, SysStringLen(text)}));
}

Variant FromComVariant(const VARIANT& value) {
    switch (V_VT(&value)) {
    case VT_EMPTY:
    case VT_NULL: return Variant();
    case VT_BOOL: return V_BOOL(&value) != VARIANT_FALSE;
    case VT_I2: return std::int16_t{V_I2(&value)};
    case VT_I4: return static_cast<std::int32_t>(V_I4(&value));
    case VT_R8: return V_R8(&value);
    case VT_BSTR: return BstrText(V_BSTR(&value));
    // An error value (a cell's #DIV/0!, #N/A, ...) by its code: a number, not
    // a text, so that a reader asks the cell what it shows.
    case VT_ERROR: return static_cast<std::int32_t>(V_ERROR(&value));
    case VT_DISPATCH: return V_DISPATCH(&value) ? Variant(DispatchObject(V_DISPATCH(&value))) : Variant();
    case VT_ARRAY | VT_VARIANT: return FromArray(V_ARRAY(&value));
    case VT_ARRAY | VT_VARIANT | VT_BYREF: return FromArray(*V_ARRAYREF(&value));
    default: return Converted(value);
    }
}

void ToComVariant(const Variant& value, VARIANT& out) {
    switch (value.GetKind()) {
    case Variant::Empty:
        V_VT(&out) = VT_EMPTY;
        break;
    case Variant::Boolean:
        V_VT(&out) = VT_BOOL;
        V_BOOL(&out) = std::get<bool>(value.Held()) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case Variant::Int16:
        V_VT(&out) = VT_I2;
        V_I2(&out) = std::get<std::int16_t>(value.Held());
        break;
    case Variant::Int32:
        V_VT(&out) = VT_I4;
        V_I4(&out) = std::get<std::int32_t>(value.Held());
        break;
    case Variant::Real:
        V_VT(&out) = VT_R8;
        V_R8(&out) = std::get<double>(value.Held());
        break;
    case Variant::String: {
        const Text& text = std::get<Text>(value.Held());
        const BSTR copy = SysAllocStringLen(Wide(text.data()), static_cast<UINT>(text.size()));
        if (!copy) ThrowIfFailed(E_OUTOFMEMORY);
        V_VT(&out) = VT_BSTR;
        V_BSTR(&out) = copy;
        break;
    }
    case Variant::Object:
        V_DISPATCH(&out) = DispatchOf(std::get<TAutoObjectPtr>(value.Held()));
        V_VT(&out) = VT_DISPATCH;
        break;
    case Variant::Array:
        V_ARRAY(&out) = NewArray(value.AsArray());
        V_VT(&out) = VT_ARRAY | VT_VARIANT;
        break;
    }
}

Text ComErrorMessage(HRESULT code) {
    TLocalText buffer;
    // The call allocates the text and leaves its address where the text would go.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(buffer.Out()), 0, nullptr);
    Text message(TextView({buffer.Get(), length}));
    while (!message.empty() && message.back() <= u' ') message.pop_back();
    if (!message.empty()) return message;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
    return Text(hex, hex + std::char_traits<char>::length(hex));
}

void ThrowIfFailed(HRESULT result) {
    if (FAILED(result)) throw EOleError(ComErrorMessage(result), static_cast<std::uint32_t>(result));
}

}  // namespace platform
