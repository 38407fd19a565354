// excel_standin: the in-memory spreadsheet program served out of process as
// "Excel.Application", so that VemoExcel.exe can be run for real under Wine.
//
//   excel_standin -Embedding   started by COM: serves new applications
//   excel_standin -running     an application with one workbook, registered
//                              as running, as a user's Excel would be
//
// Each application is registered as the running one and has a top-level
// window of class "XLMAIN", captioned and shown as the model says. Besides the
// model's members, the application object takes test-only ones:
//   VemoSelect(a1)                      selects cells on the active sheet
//   VemoPut(a1, value [, shown])        puts a value in a cell of the active sheet (a number
//                                       where it reads as one) and what the cell shows of it
//   VemoBox(a1)                         thin borders around each cell of the block
//   VemoState                           the state as JSON text (tools/excel_standin/state.h)
//   VemoFailNextCallOf(member, message) the next call of member fails with message
//   VemoRejectCalls(n)                  the next n calls of the model's members are
//                                       answered busy (RPC_E_CALL_REJECTED)
//   VemoProcessId                       the id of this process
//   VemoQuit                            the process ends
// The process never ends because its clients let go (Excel stays open); it
// ends on VemoQuit or when a window of it is closed.
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "excel/excel_constants.h"
#include "fakes/excel.h"
#include "fakes/excel_names.h"
#include "platform/textfile.h"
#include "platform/win32/com_object.h"
#include "platform/win32/com_owners.h"
#include "platform/win32/dispatch_server.h"
#include "platform/win32/wide.h"
#include "tools/excel_standin/state.h"

namespace {

// {6E1F3C52-8A4B-4D97-B0E3-5A2C9D71F4E8}, ours.
constexpr CLSID kClassId = {0x6e1f3c52, 0x8a4b, 0x4d97, {0xb0, 0xe3, 0x5a, 0x2c, 0x9d, 0x71, 0xf4, 0xe8}};
constexpr int kExitUsage = 2;

using platform::Wide;

// Command-line switches match in any case, as member names do.
bool SameSwitch(const std::wstring& a, std::u16string_view b) { return fakes::SameMemberName(platform::TextView(a), b); }

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = Wide(kExcelWindowClass);
    return RegisterClassW(&windowClass) != 0;
}

class TStandin;

// The application object as served: the model's object, and the test-only
// members in front of it.
class TServedApplication final : public platform::TAutoObject {
public:
    TServedApplication(TStandin& standin, platform::TAutoObjectPtr model,
                       std::shared_ptr<fakes::TExcelApplication> state)
        : standin_(standin), model_(std::move(model)), state_(std::move(state)) {}

    platform::Variant Invoke(const Text& member, platform::TInvokeKind kind,
                             const platform::TArguments& arguments) override;

private:
    using TArguments = platform::TArguments;
    struct TTestMember {
        const char16_t* name;
        platform::Variant (TServedApplication::*run)(const TArguments&);
    };
    static const TTestMember kTestMembers[];

    platform::Variant Select(const TArguments& arguments);
    platform::Variant Put(const TArguments& arguments);
    platform::Variant Box(const TArguments& arguments);
    platform::Variant State(const TArguments&);
    platform::Variant FailNextCallOf(const TArguments& arguments);
    platform::Variant RejectCalls(const TArguments& arguments);
    platform::Variant ProcessId(const TArguments&);
    platform::Variant Quit(const TArguments&);

    TStandin& standin_;
    platform::TAutoObjectPtr model_;
    std::shared_ptr<fakes::TExcelApplication> state_;
};

// One application with its window and its entry in the running object table.
struct TApplicationSlot {
    std::shared_ptr<fakes::TExcelApplication> state;
    HWND window = nullptr;
    bool shown = false;
    DWORD runningCookie = 0;
};

class TStandin {
public:
    explicit TStandin(HINSTANCE instance) : instance_(instance) {}
    TStandin(const TStandin&) = delete;
    TStandin& operator=(const TStandin&) = delete;

    ~TStandin() {
        for (const TApplicationSlot& slot : slots_)
            if (slot.runningCookie) RevokeActiveObject(slot.runningCookie, nullptr);
    }

    // A new application of the model, served and registered as running.
    platform::TComRef<IDispatch> NewApplication() {
        platform::TAutoObjectPtr model = excel_.CreateObject(kExcelClass);
        return Serve(std::move(model), excel_.Applications().back());
    }

    // An application with one workbook, as a user starts it; no call recorded.
    void StartRunning() {
        std::shared_ptr<fakes::TExcelApplication> state = excel_.StartApplication();
        state->AddWorkbook();
        state->visible = true;
        excel_.SetRunning(state);
        platform::TAutoObjectPtr model = excel_.GetActiveObject(kExcelClass);
        excel_.ClearCalls();
        Serve(std::move(model), state);  // the running object table keeps a reference
    }

    // Brings every window in line with its application: caption and visibility.
    void SyncWindows() {
        for (TApplicationSlot& slot : slots_) {
            if (!IsWindow(slot.window)) continue;
            const Text caption = slot.state->Caption();
            if (WindowCaption(slot.window) != caption) SetWindowTextW(slot.window, Wide(caption));
            if (slot.shown != slot.state->visible) {
                ShowWindow(slot.window, slot.state->visible ? SW_SHOW : SW_HIDE);
                slot.shown = slot.state->visible;
            }
        }
    }

    std::string StateJson() const {
        std::vector<standin::TApplicationView> applications;
        for (const TApplicationSlot& slot : slots_) applications.push_back({*slot.state, Place(slot.window)});
        return standin::StateJson(GetCurrentProcessId(), applications, excel_.CallLines());
    }

    void FailNextCallOf(Text member, Text message) { excel_.FailNextCallOf(std::move(member), std::move(message)); }
    void RejectCalls(int n) { excel_.RejectCalls(n); }

private:
    static Text WindowCaption(HWND window) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        return Text(platform::TextView(text));
    }

    static standin::TWindowPlace Place(HWND window) {
        RECT frame{};
        GetWindowRect(window, &frame);
        return {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                IsWindowVisible(window) != FALSE};
    }

    platform::TComRef<IDispatch> Serve(platform::TAutoObjectPtr model,
                                       std::shared_ptr<fakes::TExcelApplication> state) {
        TApplicationSlot& slot = slots_.emplace_back();
        slot.state = state;
        slot.window = CreateWindowExW(0, Wide(kExcelWindowClass), Wide(state->Caption()), WS_OVERLAPPEDWINDOW,
                                      CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance_, nullptr);
        platform::TComRef<IDispatch> dispatch =
            platform::ServeAsDispatch(std::make_shared<TServedApplication>(*this, std::move(model), std::move(state)));
        RegisterActiveObject(dispatch.Get(), kClassId, ACTIVEOBJECT_STRONG, &slot.runningCookie);
        SyncWindows();
        return dispatch;
    }

    HINSTANCE instance_;
    fakes::TMemoryExcel excel_;
    std::vector<TApplicationSlot> slots_;
};

const TServedApplication::TTestMember TServedApplication::kTestMembers[] = {
    {u"VemoSelect", &TServedApplication::Select},
    {u"VemoPut", &TServedApplication::Put},
    {u"VemoBox", &TServedApplication::Box},
    {u"VemoState", &TServedApplication::State},
    {u"VemoFailNextCallOf", &TServedApplication::FailNextCallOf},
    {u"VemoRejectCalls", &TServedApplication::RejectCalls},
    {u"VemoProcessId", &TServedApplication::ProcessId},
    {u"VemoQuit", &TServedApplication::Quit},
};

platform::Variant TServedApplication::Invoke(const Text& member, platform::TInvokeKind kind,
                                             const platform::TArguments& arguments) {
    for (const TTestMember& test : kTestMembers)
        if (fakes::SameMemberName(member, test.name)) return (this->*test.run)(arguments);
    return model_->Invoke(member, kind, arguments);
}

Text Argument(const platform::TArguments& arguments, std::size_t i) {
    if (i >= arguments.size()) throw platform::EOleError(u"Invalid number of parameters.");
    return arguments[i].ToText();
}

platform::Variant TServedApplication::Select(const TArguments& arguments) {
    const Text cells = Argument(arguments, 0);
    try {
        state_->Select(cells);
    } catch (const std::invalid_argument&) {
        throw platform::EOleError(u"Not a cell name: " + cells);
    }
    return {};
}

// The active sheet and the cells a name names on it.
std::pair<fakes::TExcelSheet&, fakes::TCellBlock> CellsOf(fakes::TExcelApplication& state, const Text& a1) {
    const std::optional<fakes::TCellBlock> cells = fakes::ParseCells(a1);
    if (!cells) throw platform::EOleError(u"Not a cell name: " + a1);
    if (!state.activeWorkbook) throw platform::EOleError(u"No workbook is open.");
    fakes::TExcelWorkbook& workbook = *state.activeWorkbook;
    return {workbook.sheets.at(workbook.activeSheet), *cells};
}

platform::Variant NumberOrText(const Text& value) {
    const std::string bytes = platform::TextToUtf8(value);
    double number = 0;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), number);
    if (bytes.empty() || error != std::errc() || end != bytes.data() + bytes.size()) return value;
    return number;
}

platform::Variant TServedApplication::Put(const TArguments& arguments) {
    auto [sheet, cells] = CellsOf(*state_, Argument(arguments, 0));
    sheet.values[cells.first] = NumberOrText(Argument(arguments, 1));
    if (arguments.size() > 2) sheet.shownTexts[cells.first] = Argument(arguments, 2);
    return {};
}

platform::Variant TServedApplication::Box(const TArguments& arguments) {
    auto [sheet, cells] = CellsOf(*state_, Argument(arguments, 0));
    const fakes::TExcelBorder thin{xlContinuous, xlThin};
    for (std::int32_t row = cells.first.row; row <= cells.last.row; ++row)
        for (std::int32_t column = cells.first.column; column <= cells.last.column; ++column) {
            sheet.horizontalEdges[{row, column}] = sheet.horizontalEdges[{row + 1, column}] = thin;
            sheet.verticalEdges[{row, column}] = sheet.verticalEdges[{row, column + 1}] = thin;
        }
    return {};
}

platform::Variant TServedApplication::State(const TArguments&) { return platform::Utf8ToText(standin_.StateJson()); }

platform::Variant TServedApplication::FailNextCallOf(const TArguments& arguments) {
    standin_.FailNextCallOf(Argument(arguments, 0), Argument(arguments, 1));
    return {};
}

platform::Variant TServedApplication::RejectCalls(const TArguments& arguments) {
    if (arguments.size() != 1) throw platform::EOleError(u"Invalid number of parameters.");
    const std::int32_t n = arguments[0].ToInt();
    if (n < 0) throw platform::EOleError(u"A number of calls cannot be negative.");
    standin_.RejectCalls(n);
    return {};
}

platform::Variant TServedApplication::ProcessId(const TArguments&) {
    return static_cast<std::int32_t>(GetCurrentProcessId());
}

// The message loop ends once this call has been answered.
platform::Variant TServedApplication::Quit(const TArguments&) {
    PostQuitMessage(0);
    return {};
}

// Hands out a new application for every instance a client creates.
class TClassFactory final : public platform::TComObject<IClassFactory, IID_IClassFactory> {
public:
    explicit TClassFactory(TStandin& standin) : standin_(standin) {}

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID id, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        platform::TComRef<IDispatch> application;
        try {
            application = standin_.NewApplication();
        } catch (...) {
            return E_UNEXPECTED;
        }
        return application->QueryInterface(id, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    TStandin& standin_;
};

int MessageLoop(TStandin& standin) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        standin.SyncWindows();  // calls from clients arrive as messages
    }
    return 0;
}

int Serve(HINSTANCE instance, const std::wstring& mode) {
    TStandin standin(instance);
    if (mode == L"-running") {
        standin.StartRunning();
        return MessageLoop(standin);
    }
    const platform::TComRef<IClassFactory> factory(new TClassFactory(standin));
    DWORD cookie = 0;
    const HRESULT registered =
        CoRegisterClassObject(kClassId, factory.Get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    const int code = SUCCEEDED(registered) ? MessageLoop(standin) : 1;
    if (SUCCEEDED(registered)) CoRevokeClassObject(cookie);
    return code;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    if (__argc < 2) return kExitUsage;
    const std::wstring mode = __wargv[1];
    const bool known =
        mode == L"-running" || SameSwitch(mode, u"-Embedding") || SameSwitch(mode, u"/Embedding");
    if (!known || !RegisterWindowClass(instance)) return kExitUsage;
    if (FAILED(CoInitialize(nullptr))) return 1;
    const int code = Serve(instance, mode);
    CoUninitialize();
    return code;
}
