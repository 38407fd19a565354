// Program start: the window host, Excel automation, the main form, the message
// loop. The process ends when the main window closes.
#include <windows.h>

#include "app/Unit1.h"
#include "excel/excel_constants.h"
#include "platform/win32/automation.h"
#include "platform/win32/ui_host.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The host plays the application: the window's own taskbar button, and
    // the title that captions the default error box.
    platform::TWin32Host host(kFormCaption);

    // Excel automation (COM on this thread). Made before the form and so gone
    // after it: the form's Excel objects are released first.
    platform::TComAutomation automation;

    TForm1 form(host, automation);
    return host.Run(form);
}
