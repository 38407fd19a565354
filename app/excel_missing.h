#pragma once
// Telling "Excel is not installed" from other failures to start it.
#include "platform/automation.h"

// True when the error of creating Excel's application object says that no
// such class is registered: the class name unknown, or its class id.
bool MeansExcelMissing(const platform::EOleError& error);
