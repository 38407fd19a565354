// driver: works VemoExcel.exe from outside as a user would, for the window
// tests under Wine. Starts the program in its own folder, waits until its
// window shows, then runs the steps given, in order, printing what it sees as
// JSON lines (UTF-8).
//
//   driver PROGRAM STEP...
//
// PROGRAM "-" starts nothing: only the steps that talk to Excel then work.
// PROGRAM "+" starts nothing either but waits for the program's window to
// show, started by another (the batch file that Jw_cad runs, say).
//
//   dump          the window (position, client size), then each child window in
//                 z-order (which is tab order): class, id, text, enabled,
//                 checked, focused, tab stop, group start, rectangle within the
//                 client area
//   key:NAME      a key pressed on the focused control: esc, enter, tab, space,
//                 up, down, left, right, or alt+LETTER for a mnemonic
//   click:TEXT    clicks the child window that shows TEXT
//   disabled:TEXT waits until the child window that shows TEXT is disabled
//                 (a button that the program disables when a step is done)
//   await-text:TEXT waits until a static control (a label) shows TEXT; the
//                 program need not answer messages meanwhile (it may be
//                 waiting for Excel)
//   close         the system menu's Close, which the close box sends too
//   await:FILE    waits until FILE exists, giving the calling script its turn
//                 (a screenshot of the window, say)
//   wait-exit     waits for the program to end and prints its exit code
//   workarea      the screen's work area and the window's outer rectangle
//   dialog:PATH   answers the program's open-file or save dialog: prints its
//                 caption, the name in its file-name box, its file type and
//                 the folder it shows, puts PATH there (when given) and
//                 presses Open or Save
//   dialog-cancel prints the dialog likewise and cancels it
//   message       prints the program's message box (caption, text, whether it
//                 has an icon) and presses OK
//   message:yes   likewise for a box that asks: presses Yes (or message:no)
// Steps that talk to the running Excel (the stand-in, tools/excel_standin):
//   select:A1     selects cells
//   put:TEXT      the selected cells take the text, as a user types it over
//                 the text format
//   put-number:N  the selected cells take the number N, as typed over a
//                 changed format
//   cell:A1=VALUE[=SHOWN]  puts VALUE in a cell of the active sheet (a number
//                 where it reads as one), shown as SHOWN
//   box:A1:B2     thin borders around each cell of the block
//   state         prints its state (one JSON line)
//   fail:MEMBER=MESSAGE  the next call of MEMBER fails with MESSAGE
//   reject:N      the next N calls to it are answered busy
//   quit          ends it and waits until its process has gone (prints
//                 whether one was running)
//
// Keys and clicks are posted to the program's queue, so its message loop sees
// them as it sees the keyboard's; each step then waits until the program has
// taken them in. Exit code: 0 when every step ran and the program has ended,
// 1 when a step failed or the program still runs after the last one (the
// program is then ended), 2 for a command line it does not understand.
#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "excel/excel_constants.h"
#include "platform/textfile.h"
#include "platform/win32/automation.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"
#include "tools/json/json_stream.h"

namespace {

constexpr DWORD kPollMs = 50;
constexpr DWORD kWindowTimeoutMs = 30000;
constexpr DWORD kExitTimeoutMs = 30000;
constexpr DWORD kAwaitTimeoutMs = 60000;
constexpr UINT kSendTimeoutMs = 5000;
// Each message sent is answered at the program's next look into its queue,
// after the posted message ahead of it: this many rounds take in a key's
// down, up and the characters made of them.
constexpr int kSettleRounds = 8;
constexpr int kExitUsage = 2;

struct TProgram {
    platform::TKernelHandle process{};
    DWORD processId = 0;
    HWND window = nullptr;
    DWORD thread = 0;
    platform::TAutomation& automation;
};

std::string Utf8(std::wstring_view text) { return platform::TextToUtf8(Text(platform::TextView(text))); }

void Write(DWORD handle, const std::string& line) {
    const std::string bytes = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(handle), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

bool Fail(const std::wstring& message) {
    Write(STD_ERROR_HANDLE, "driver: " + Utf8(message));
    return false;
}

// One JSON object on one line, its members in the order added.
class TJsonLine {
public:
    TJsonLine() { json_->BeginObject(); }

    TJsonLine& Text(std::string_view name, std::wstring_view value) {
        json_->Member(name, Utf8(value));
        return *this;
    }
    TJsonLine& Number(std::string_view name, long value) {
        json_->Member(name, value);
        return *this;
    }
    TJsonLine& Flag(std::string_view name, bool value) {
        json_->Member(name, value);
        return *this;
    }
    void Print() {
        json_->EndObject();
        json_.reset();  // hands over what it holds
        Write(STD_OUTPUT_HANDLE, text_.str());
    }

private:
    std::ostringstream text_;
    std::unique_ptr<TJsonStream> json_ = std::make_unique<TJsonStream>(text_);
};

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

// Another program's window text is asked of the window itself.
std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(Send(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    const LRESULT length = Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

HWND Focus(const TProgram& program) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(program.thread, &info) ? info.hwndFocus : nullptr;
}

// Lets the program take in what was posted to it.
void Settle(const TProgram& program) {
    for (int i = 0; i < kSettleRounds; ++i) {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(program.window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result)) return;
    }
}

void PrintChild(HWND form, HWND child, HWND focus) {
    RECT bounds{};
    GetWindowRect(child, &bounds);
    MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&bounds), 2);
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    const std::wstring className = ClassName(child);
    const bool checked = className == L"Button" && Send(child, BM_GETCHECK, 0, 0) == BST_CHECKED;
    TJsonLine()
        .Text("class", className)
        .Number("id", GetDlgCtrlID(child))
        .Text("text", WindowText(child))
        .Flag("enabled", IsWindowEnabled(child) != FALSE)
        .Flag("checked", checked)
        .Flag("focused", child == focus)
        .Flag("tabStop", (style & WS_TABSTOP) != 0)
        .Flag("group", (style & WS_GROUP) != 0)
        .Number("left", bounds.left)
        .Number("top", bounds.top)
        .Number("width", bounds.right - bounds.left)
        .Number("height", bounds.bottom - bounds.top)
        .Print();
}

bool Dump(TProgram& program, const std::wstring&) {
    RECT frame{}, client{};
    GetWindowRect(program.window, &frame);
    GetClientRect(program.window, &client);
    TJsonLine()
        .Text("window", WindowText(program.window))
        .Number("left", frame.left)
        .Number("top", frame.top)
        .Number("clientWidth", client.right)
        .Number("clientHeight", client.bottom)
        .Print();
    const HWND focus = Focus(program);
    for (const HWND child : Children(program.window)) PrintChild(program.window, child, focus);
    return true;
}

struct TKey {
    std::wstring_view name;
    UINT code;
};

constexpr TKey kKeys[] = {
    {L"esc", VK_ESCAPE}, {L"enter", VK_RETURN}, {L"tab", VK_TAB},   {L"space", VK_SPACE},
    {L"up", VK_UP},      {L"down", VK_DOWN},    {L"left", VK_LEFT}, {L"right", VK_RIGHT},
};

// The key data of a keyboard message: one stroke, the scan code, Alt held, released.
LPARAM KeyData(UINT code, bool alt, bool up) {
    LPARAM data = 1 | static_cast<LPARAM>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC)) << 16;
    if (alt) data |= LPARAM{1} << 29;
    if (up) data |= LPARAM{3} << 30;
    return data;
}

void Stroke(HWND target, UINT code, bool alt) {
    PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, code, KeyData(code, alt, false));
    PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, code, KeyData(code, alt, true));
}

bool PressKey(TProgram& program, const std::wstring& name) {
    const HWND focus = Focus(program);
    const HWND target = focus ? focus : program.window;
    constexpr std::wstring_view kAlt = L"alt+";
    if (name.size() == kAlt.size() + 1 && name.starts_with(kAlt) && std::iswalnum(name.back())) {
        Stroke(target, static_cast<UINT>(std::towupper(name.back())), true);  // letters and digits are their own key codes
    } else {
        const TKey* key = nullptr;
        for (const TKey& k : kKeys)
            if (k.name == name) key = &k;
        if (!key) return Fail(L"no key named " + name);
        Stroke(target, key->code, false);
    }
    Settle(program);
    return true;
}

bool Click(TProgram& program, const std::wstring& text) {
    for (const HWND child : Children(program.window)) {
        if (WindowText(child) != text) continue;
        PostMessageW(child, BM_CLICK, 0, 0);
        Settle(program);
        return true;
    }
    return Fail(L"no window shows " + text);
}

bool AwaitDisabled(TProgram& program, const std::wstring& text) {
    for (DWORD waited = 0; waited < kAwaitTimeoutMs; waited += kPollMs) {
        for (const HWND child : Children(program.window))
            if (WindowText(child) == text && !IsWindowEnabled(child)) return true;
        Sleep(kPollMs);
    }
    return Fail(L"still enabled: " + text);
}

// The text the system keeps for a window, read without a message to it.
std::wstring KeptText(HWND window) {
    wchar_t text[512] = {};
    InternalGetWindowText(window, text, 512);
    return text;
}

bool AwaitText(TProgram& program, const std::wstring& text) {
    for (DWORD waited = 0; waited < kAwaitTimeoutMs; waited += kPollMs) {
        for (const HWND child : Children(program.window))
            if (ClassName(child) == L"Static" && KeptText(child) == text) return true;
        Sleep(kPollMs);
    }
    return Fail(L"no label showed " + text);
}

bool Close(TProgram& program, const std::wstring&) {
    PostMessageW(program.window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Settle(program);
    return true;
}

bool Await(TProgram&, const std::wstring& file) {
    for (DWORD waited = 0; waited < kAwaitTimeoutMs; waited += kPollMs) {
        if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(kPollMs);
    }
    return Fail(L"no file " + file);
}

bool WaitExit(TProgram& program, const std::wstring&) {
    if (WaitForSingleObject(program.process.Get(), kExitTimeoutMs) != WAIT_OBJECT_0)
        return Fail(L"the program did not end");
    DWORD code = 0;
    GetExitCodeProcess(program.process.Get(), &code);
    TJsonLine().Number("exit", static_cast<long>(code)).Print();
    return true;
}

bool WorkArea(TProgram& program, const std::wstring&) {
    RECT work{}, frame{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(program.window, &frame);
    TJsonLine()
        .Number("workLeft", work.left)
        .Number("workTop", work.top)
        .Number("workRight", work.right)
        .Number("workBottom", work.bottom)
        .Number("outerWidth", frame.right - frame.left)
        .Number("outerHeight", frame.bottom - frame.top)
        .Print();
    return true;
}

// A dialog box of the program (class "#32770") that holds every control given
// and none of those ruled out; waits for it to show.
HWND ProgramDialog(const TProgram& program, std::initializer_list<int> controls,
                   std::initializer_list<int> without = {}) {
    const auto fits = [&](HWND dialog) {
        for (const int control : controls)
            if (!GetDlgItem(dialog, control)) return false;
        for (const int control : without)
            if (GetDlgItem(dialog, control)) return false;
        return true;
    };
    for (DWORD waited = 0; waited < kWindowTimeoutMs; waited += kPollMs) {
        for (HWND dialog = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); dialog;
             dialog = FindWindowExW(nullptr, dialog, L"#32770", nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(dialog, &owner);
            if (owner == program.processId && IsWindowVisible(dialog) && fits(dialog)) return dialog;
        }
        Sleep(kPollMs);
    }
    return nullptr;
}

// A box that the dialog box shows over itself (a question before a file is
// replaced, say).
bool ShowsOwnBox(HWND dialog) {
    for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
         box = FindWindowExW(nullptr, box, L"#32770", nullptr))
        if (GetWindow(box, GW_OWNER) == dialog && IsWindowVisible(box)) return true;
    return false;
}

// Presses a button of the dialog box and waits until the box has gone, or
// asks something first in a box of its own.
bool PressButton(const TProgram& program, HWND dialog, int button) {
    const LPARAM control = reinterpret_cast<LPARAM>(GetDlgItem(dialog, button));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), control);
    for (DWORD waited = 0; IsWindow(dialog) && !ShowsOwnBox(dialog); waited += kPollMs) {
        if (waited >= kWindowTimeoutMs) return Fail(L"the dialog box stays: " + WindowText(dialog));
        Sleep(kPollMs);
    }
    Settle(program);
    return true;
}

// The file-name box of the open-file and save dialogs (a combo box in the
// Explorer style), the box of the file types and the box of the folder shown.
constexpr int kFileNameBox = 0x047c;
constexpr int kFileTypeBox = 0x0470;
constexpr int kFolderBox = 0x0471;

HWND FileDialog(const TProgram& program) {
    const HWND dialog = ProgramDialog(program, {kFileNameBox});
    if (!dialog) return nullptr;
    TJsonLine()
        .Text("dialog", WindowText(dialog))
        .Text("fileName", WindowText(GetDlgItem(dialog, kFileNameBox)))
        .Text("fileType", WindowText(GetDlgItem(dialog, kFileTypeBox)))
        .Text("folder", WindowText(GetDlgItem(dialog, kFolderBox)))
        .Print();
    return dialog;
}

bool AnswerDialog(TProgram& program, const std::wstring& path) {
    const HWND dialog = FileDialog(program);
    if (!dialog) return Fail(L"no file dialog");
    if (!path.empty())
        Send(GetDlgItem(dialog, kFileNameBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    return PressButton(program, dialog, IDOK);
}

bool CancelDialog(TProgram& program, const std::wstring&) {
    const HWND dialog = FileDialog(program);
    if (!dialog) return Fail(L"no file dialog");
    return PressButton(program, dialog, IDCANCEL);
}

// The text and icon controls of a message box.
constexpr int kMessageText = 0xffff;
constexpr int kMessageIcon = 0x0440;

struct TAnswer {
    std::wstring_view name;
    int button;
};

constexpr TAnswer kAnswers[] = {{L"", IDOK}, {L"yes", IDYES}, {L"no", IDNO}};

// The message box with the button of the answer (not a file dialog, which
// may have labels of the same id as the text).
bool AnswerMessage(TProgram& program, const std::wstring& answer) {
    const TAnswer* chosen = nullptr;
    for (const TAnswer& a : kAnswers)
        if (a.name == answer) chosen = &a;
    if (!chosen) return Fail(L"no answer named " + answer);
    const HWND box = ProgramDialog(program, {kMessageText, chosen->button}, {kFileNameBox});
    if (!box) return Fail(L"no message box with that button");
    const HWND icon = GetDlgItem(box, kMessageIcon);
    // The texts the system keeps: a program that has just waited long for
    // Excel counts as hung until its box takes in messages.
    TJsonLine()
        .Text("caption", KeptText(box))
        .Text("message", KeptText(GetDlgItem(box, kMessageText)))
        .Flag("icon", icon && IsWindowVisible(icon))
        .Print();
    return PressButton(program, box, chosen->button);
}

// The running Excel; waits a while for one to be registered.
platform::TAutoObjectPtr RunningExcel(TProgram& program) {
    for (DWORD waited = 0;; waited += kPollMs) {
        try {
            return program.automation.GetActiveObject(kExcelClass);
        } catch (const platform::EOleError&) {
            if (waited >= kWindowTimeoutMs) throw;
        }
        Sleep(kPollMs);
    }
}

Text AsText(const std::wstring& text) { return Text(platform::TextView(text)); }

bool FailExcel(const platform::EOleError& error) {
    return Fail(L"Excel: " + std::wstring(platform::WideView(error.Message())));
}

// Runs one call on the running Excel; an automation error fails the step.
template <class TCall>
bool WithExcel(TProgram& program, TCall call) {
    try {
        call(*RunningExcel(program));
        return true;
    } catch (const platform::EOleError& error) {
        return FailExcel(error);
    }
}

bool SelectCells(TProgram& program, const std::wstring& a1) {
    return WithExcel(program, [&](platform::TAutoObject& excel) { excel.Call(u"VemoSelect", {AsText(a1)}); });
}

// The selection's cells take the value.
bool PutValue(TProgram& program, const platform::Variant& value) {
    return WithExcel(program, [&](platform::TAutoObject& excel) { excel.Get(u"Selection").Put(u"Value", value); });
}

bool PutText(TProgram& program, const std::wstring& text) { return PutValue(program, AsText(text)); }

bool PutNumber(TProgram& program, const std::wstring& number) {
    wchar_t* end = nullptr;
    const double value = std::wcstod(number.c_str(), &end);
    if (number.empty() || *end != L'\0') return Fail(L"put-number: not a number: " + number);
    return PutValue(program, value);
}

// A cell of the active sheet takes a value, and what it shows.
bool PutCell(TProgram& program, const std::wstring& cellAndValue) {
    const std::size_t equals = cellAndValue.find(L'=');
    if (equals == std::wstring::npos) return Fail(L"cell: wants A1=VALUE[=SHOWN]");
    const std::size_t shown = cellAndValue.find(L'=', equals + 1);
    platform::TArguments arguments = {AsText(cellAndValue.substr(0, equals)),
                                      AsText(cellAndValue.substr(equals + 1, shown - equals - 1))};
    if (shown != std::wstring::npos) arguments.push_back(AsText(cellAndValue.substr(shown + 1)));
    return WithExcel(program, [&](platform::TAutoObject& excel) { excel.Call(u"VemoPut", arguments); });
}

bool BoxCells(TProgram& program, const std::wstring& a1) {
    return WithExcel(program, [&](platform::TAutoObject& excel) { excel.Call(u"VemoBox", {AsText(a1)}); });
}

bool PrintState(TProgram& program, const std::wstring&) {
    return WithExcel(program, [&](platform::TAutoObject& excel) {
        Write(STD_OUTPUT_HANDLE, platform::TextToUtf8(excel.Get(u"VemoState").ToText()));
    });
}

bool FailNextCall(TProgram& program, const std::wstring& memberAndMessage) {
    const std::size_t equals = memberAndMessage.find(L'=');
    if (equals == std::wstring::npos) return Fail(L"fail: wants MEMBER=MESSAGE");
    return WithExcel(program, [&](platform::TAutoObject& excel) {
        excel.Call(u"VemoFailNextCallOf",
                   {AsText(memberAndMessage.substr(0, equals)), AsText(memberAndMessage.substr(equals + 1))});
    });
}

bool RejectCalls(TProgram& program, const std::wstring& count) {
    return WithExcel(program, [&](platform::TAutoObject& excel) { excel.Call(u"VemoRejectCalls", {AsText(count)}); });
}

// Ends the running Excel, if one runs, and waits until its process has gone.
bool QuitExcel(TProgram& program, const std::wstring&) {
    platform::TAutoObjectPtr excel;
    try {
        excel = program.automation.GetActiveObject(kExcelClass);
    } catch (const platform::EOleError&) {
        TJsonLine().Flag("quit", false).Print();
        return true;
    }
    platform::TKernelHandle process;
    try {
        const auto id = static_cast<DWORD>(excel->Get(u"VemoProcessId").ToInt());
        process = platform::TKernelHandle(OpenProcess(SYNCHRONIZE, FALSE, id));
        excel->Call(u"VemoQuit");
    } catch (const platform::EOleError& error) {
        return FailExcel(error);
    }
    excel.reset();
    const bool ended = process && WaitForSingleObject(process.Get(), kExitTimeoutMs) == WAIT_OBJECT_0;
    if (!ended) return Fail(L"Excel did not end");
    TJsonLine().Flag("quit", true).Print();
    return true;
}

struct TStep {
    std::wstring_view name;
    bool (*run)(TProgram&, const std::wstring& argument);
};

constexpr TStep kSteps[] = {
    {L"dump", Dump},           {L"key", PressKey},
    {L"click", Click},         {L"disabled", AwaitDisabled},
    {L"await-text", AwaitText}, {L"close", Close},
    {L"await", Await},         {L"wait-exit", WaitExit},
    {L"workarea", WorkArea},   {L"dialog", AnswerDialog},
    {L"dialog-cancel", CancelDialog}, {L"message", AnswerMessage},
    {L"select", SelectCells},  {L"state", PrintState},
    {L"put", PutText},         {L"put-number", PutNumber},
    {L"cell", PutCell},        {L"box", BoxCells},
    {L"fail", FailNextCall},   {L"reject", RejectCalls},
    {L"quit", QuitExcel},
};

struct TCall {
    const TStep* step;
    std::wstring argument;
};

// "name" or "name:argument"; no step for a name it does not know.
TCall Parse(const std::wstring& text) {
    const std::size_t colon = text.find(L':');
    const std::wstring name = text.substr(0, colon);
    const std::wstring argument = colon == std::wstring::npos ? L"" : text.substr(colon + 1);
    for (const TStep& step : kSteps)
        if (step.name == name) return {&step, argument};
    return {nullptr, argument};
}

// The program's visible window with our caption (another program's window of
// that caption does not count).
HWND ProgramWindow(DWORD processId) {
    for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, platform::Wide(kFormCaption)); window;
         window = FindWindowExW(nullptr, window, nullptr, platform::Wide(kFormCaption))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

// The program's window, from the process that shows it.
bool TakeWindow(TProgram& program, HWND window) {
    program.window = window;
    program.thread = GetWindowThreadProcessId(window, &program.processId);
    return true;
}

// The window of a program another has started, and its process: any visible
// window with our caption.
bool Attach(TProgram& program) {
    for (DWORD waited = 0; waited < kWindowTimeoutMs; waited += kPollMs) {
        const HWND window = FindWindowW(nullptr, platform::Wide(kFormCaption));
        if (window && IsWindowVisible(window)) {
            TakeWindow(program, window);
            program.process = platform::TKernelHandle(
                OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE,
                            program.processId));
            return program.process ? true : Fail(L"cannot reach the program's process");
        }
        Sleep(kPollMs);
    }
    return Fail(L"no program's window showed");
}

bool Start(const std::wstring& path, TProgram& program) {
    const std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started))
        return Fail(L"cannot start " + path);
    program.process = platform::TKernelHandle(started.hProcess);
    const platform::TKernelHandle mainThread(started.hThread);  // not needed: let go at once
    program.processId = started.dwProcessId;
    for (DWORD waited = 0; waited < kWindowTimeoutMs; waited += kPollMs) {
        if (const HWND window = ProgramWindow(program.processId)) return TakeWindow(program, window);
        if (WaitForSingleObject(program.process.Get(), kPollMs) == WAIT_OBJECT_0)
            return Fail(L"the program ended before its window showed");
    }
    return Fail(L"the program's window did not show");
}

int Usage() {
    Write(STD_ERROR_HANDLE,
          "usage: driver PROGRAM STEP...\n"
          "steps: dump, key:NAME, click:TEXT, disabled:TEXT, await-text:TEXT, close, await:FILE, wait-exit,\n"
          "       workarea, dialog:PATH, dialog-cancel, message[:yes|:no], select:A1, put:TEXT, put-number:N,\n"
          "       cell:A1=VALUE[=SHOWN], box:A1:B2, state, fail:MEMBER=MESSAGE, reject:N, quit\n"
          "PROGRAM - starts nothing; + waits for the window of a program started by another");
    return kExitUsage;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return Usage();
    std::vector<TCall> calls;
    for (int i = 2; i < argc; ++i) {
        calls.push_back(Parse(argv[i]));
        if (!calls.back().step) return Usage();
    }
    platform::TComAutomation automation;
    TProgram program{.automation = automation};
    const std::wstring path = argv[1];
    bool ok = path == L"-" || (path == L"+" ? Attach(program) : Start(path, program));
    for (const TCall& call : calls) {
        if (!ok) break;
        ok = call.step->run(program, call.argument);
    }
    // The program never outlives the driver.
    if (ok && program.process && WaitForSingleObject(program.process.Get(), 0) == WAIT_TIMEOUT)
        ok = Fail(L"the program still runs after the last step");
    if (!ok && program.process) TerminateProcess(program.process.Get(), 1);
    return ok ? 0 : 1;
}
