// Program start: the window host, Excel automation, the main form, the message
// loop. The process ends when the main window closes.
#include <windows.h>

#include <shellapi.h>

#include <vector>

#include "app/Unit1.h"
#include "excel/excel_constants.h"
#include "platform/win32/automation.h"
#include "platform/win32/com_owners.h"
#include "platform/win32/wide.h"
#include "platform/win32/ui_host.h"

namespace {

// The words after the program's name on its command line.
std::vector<Text> Arguments() {
    int count = 0;
    const platform::TLocalWords words(CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<Text> arguments;
    for (int i = 1; words && i < count; ++i) arguments.emplace_back(platform::TextView(words.Get()[i]));
    return arguments;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The host plays the application: the window's own taskbar button, and
    // the title that captions the default error box.
    platform::TWin32Host host(kFormCaption);

    // Excel automation (COM on this thread). Made before the form and so gone
    // after it: the form's Excel objects are released first.
    platform::TComAutomation automation;

    TForm1 form(host, automation, platform::SystemClock(), RunModeOf(Arguments()));
    return host.Run(form);
}
