#pragma once
// Any automation object served to COM clients as IDispatch: members are
// called by name, with DISPIDs handed out per name, and no type library.
// In-process it lets the COM client run against the in-memory objects; a
// stand-in automation server serves its objects through it.
#include "platform/automation.h"
#include "platform/win32/com_owners.h"

namespace platform {

// A new IDispatch over the object. Object results are served the same way;
// an EOleError of the object becomes DISP_E_EXCEPTION with its message as the
// description.
TComRef<IDispatch> ServeAsDispatch(TAutoObjectPtr object);

}  // namespace platform
