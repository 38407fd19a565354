#pragma once
// Values across COM, the same way for both ends of a call: our Variant to
// and from VARIANT, and the message of a failed HRESULT.
#include <windows.h>
#include <oaidl.h>

#include "platform/automation.h"
#include "platform/win32/com_owners.h"

namespace platform {

Text BstrText(BSTR text);

// The value as a Variant. Objects come as DispatchObject (a null one as
// empty), null as empty; types of ours are taken as they are, numbers of other
// types as a Double and anything else as a text (EOleError when that fails).
Variant FromComVariant(const VARIANT& value);

// Fills an empty VARIANT, which then owns what it holds. Objects go as the
// interface behind a DispatchObject, any other object served by ServeAsDispatch.
void ToComVariant(const Variant& value, VARIANT& out);

// The system's message for a failed HRESULT, else its code as "0x80020006".
Text ComErrorMessage(HRESULT code);

// EOleError with the system's message and the code, when the result failed.
void ThrowIfFailed(HRESULT result);

}  // namespace platform
