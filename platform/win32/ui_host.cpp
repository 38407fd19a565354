// The window on Windows: records to windows, messages to the form.
#include "platform/win32/ui_host.h"

#include <commctrl.h>
#include <commdlg.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <utility>

#include "platform/system.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

constexpr wchar_t kFormClass[] = L"VemoExcelForm";
constexpr wchar_t kPanelClass[] = L"VemoExcelPanel";
constexpr int kIconId = 1;
// Control ids: the index in TForm::Controls plus this, clear of IDOK, IDCANCEL
// and the other ids the dialog keys use.
constexpr int kFirstId = 100;
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW;
constexpr std::size_t kPathUnits = 32768;  // the longest path the wide API takes

HWND ToHandle(TWindowRef window) { return reinterpret_cast<HWND>(window); }
TWindowRef ToRef(HWND window) { return reinterpret_cast<TWindowRef>(window); }

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// Our colours are COLORREF values; a negative one is a system colour's index.
COLORREF ToColorRef(int color) { return color < 0 ? GetSysColor(-color) : static_cast<COLORREF>(color); }

HICON ProgramIcon(int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(kIconId), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), LR_SHARED));
}

DWORD FormStyle(const TForm& form) {
    // A single fixed border: no sizing frame whatever the icons.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (form.BorderIcons.SystemMenu) style |= WS_SYSMENU;
    if (form.BorderIcons.Minimize) style |= WS_MINIMIZEBOX;
    if (form.BorderIcons.Maximize) style |= WS_MAXIMIZEBOX;
    return style;
}

// The panel: paints its colour, which it asks of the form as a static control
// does, and hands its children's notifications on to the form.
LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND form = GetAncestor(panel, GA_ROOT);
    switch (message) {
    case WM_ERASEBKGND: {
        RECT area;
        GetClientRect(panel, &area);
        const LRESULT brush = SendMessageW(form, WM_CTLCOLORSTATIC, wParam, reinterpret_cast<LPARAM>(panel));
        FillRect(reinterpret_cast<HDC>(wParam), &area, reinterpret_cast<HBRUSH>(brush));
        return 1;
    }
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        return SendMessageW(form, message, wParam, lParam);
    default:
        return DefWindowProcW(panel, message, wParam, lParam);
    }
}

// A memo without WantReturns leaves Enter, Esc and Tab to the window's dialog
// keys (a multi-line edit asks for every key otherwise).
LRESULT CALLBACK MemoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    const LRESULT result = DefSubclassProc(memo, message, wParam, lParam);
    return message == WM_GETDLGCODE ? result & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB) : result;
}

struct TWindowClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

DWORD MemoStyle(const TMemo& memo) {
    DWORD style = ES_MULTILINE | ES_AUTOVSCROLL;
    if (memo.ReadOnly) style |= ES_READONLY;
    if (memo.ScrollBars == TScrollStyle::Vertical) style |= WS_VSCROLL;
    if (!memo.WordWrap) style |= ES_AUTOHSCROLL;
    if (memo.WantReturns) style |= ES_WANTRETURN;
    return style;
}

DWORD ButtonStyle(const TButton& button) { return button.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }

DWORD LabelStyle(const TLabel& label) {
    return SS_NOPREFIX | (label.Alignment == TAlignment::Center ? SS_CENTER : SS_LEFTNOWORDWRAP);
}

TWindowClass ClassOf(const TControl& control) {
    switch (control.Kind) {
    case TControlKind::Panel:
        return {kPanelClass, 0, WS_EX_CONTROLPARENT};
    case TControlKind::Label:
        return {L"Static", LabelStyle(static_cast<const TLabel&>(control)), 0};
    case TControlKind::Memo:
        return {L"Edit", MemoStyle(static_cast<const TMemo&>(control)), WS_EX_CLIENTEDGE};
    case TControlKind::GroupBox:
        return {L"Button", BS_GROUPBOX, 0};
    case TControlKind::RadioButton:
        return {L"Button", BS_RADIOBUTTON, 0};
    case TControlKind::Button:
        return {L"Button", ButtonStyle(static_cast<const TButton&>(control)), 0};
    }
    return {L"Static", 0, 0};
}

bool HoldsWindows(const TControl& control) { return control.Kind == TControlKind::Panel; }

// The record whose window holds this control's window (null: the form).
const TControl* Container(const TControl& control) {
    const TControl* parent = control.Parent;
    while (parent && !HoldsWindows(*parent)) parent = parent->Parent;
    return parent;
}

// The position within the container's window: group boxes add their offset.
POINT PositionInContainer(const TControl& control) {
    POINT at{control.Left, control.Top};
    for (const TControl* p = control.Parent; p && !HoldsWindows(*p); p = p->Parent) {
        at.x += p->Left;
        at.y += p->Top;
    }
    return at;
}

// A control is usable only while its parents are.
bool EffectiveEnabled(const TControl& control) {
    for (const TControl* c = &control; c; c = c->Parent)
        if (!c->Enabled) return false;
    return true;
}

// A radio button is a tab stop only while checked: the arrow keys move within
// its group, as in a dialog.
bool IsTabStop(const TControl& control) {
    if (control.Kind == TControlKind::RadioButton)
        return control.TabStop && static_cast<const TRadioButton&>(control).Checked();
    return control.TabStop;
}

// The text of a control's window: the memo's lines joined by CR LF, else the caption.
Text WindowText(const TControl& control) {
    if (control.Kind != TControlKind::Memo) return control.Caption;
    const std::vector<Text>& lines = static_cast<const TMemo&>(control).Lines;
    Text text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += u"\r\n";
        text += lines[i];
    }
    return text;
}

Text CurrentText(HWND window) {
    Text text(static_cast<std::size_t>(GetWindowTextLengthW(window)), u'\0');
    const int length = GetWindowTextW(window, Wide(text.data()), static_cast<int>(text.size()) + 1);
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

// The windows of one container, in tab order: each parent's children by
// TabOrder, the children of a group box right after it.
void AppendInTabOrder(const TForm& form, const TControl* parent, std::vector<const TControl*>& order) {
    std::vector<const TControl*> children;
    for (const TControl* control : form.Controls)
        if (control->Parent == parent) children.push_back(control);
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
    for (const TControl* child : children) {
        order.push_back(child);
        if (!HoldsWindows(*child)) AppendInTabOrder(form, child, order);
    }
}

// The size of the text drawn in the window with the font.
SIZE TextExtent(HWND window, HFONT font, const Text& text) {
    SIZE extent{};
    const TWindowDC dc(window);
    const TSelection selected(dc.Get(), font);
    GetTextExtentPoint32W(dc.Get(), Wide(text), static_cast<int>(text.size()), &extent);
    return extent;
}

void SetStyleBits(HWND window, LONG_PTR bits, bool on) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR wanted = on ? style | bits : style & ~bits;
    if (wanted != style) SetWindowLongPtrW(window, GWL_STYLE, wanted);
}

void SetEnabled(HWND window, bool enabled) {
    if ((IsWindowEnabled(window) != FALSE) == enabled) return;
    // The focus moves on to the next tab stop rather than getting lost.
    if (!enabled && GetFocus() == window) SetFocus(GetNextDlgTabItem(GetAncestor(window, GA_ROOT), window, FALSE));
    EnableWindow(window, enabled);
}

DWORD OpenFlags(const TOpenOptions& options) {
    DWORD flags = OFN_EXPLORER;
    if (options.HideReadOnly) flags |= OFN_HIDEREADONLY;
    if (options.PathMustExist) flags |= OFN_PATHMUSTEXIST;
    if (options.FileMustExist) flags |= OFN_FILEMUSTEXIST;
    if (options.EnableSizing) flags |= OFN_ENABLESIZING;
    if (options.OverwritePrompt) flags |= OFN_OVERWRITEPROMPT;
    return flags;
}

// "description|patterns|..." as the dialog takes it: NUL-separated, ending in two NULs.
Text DialogFilter(const Text& filter) {
    Text pairs = filter;
    std::replace(pairs.begin(), pairs.end(), u'|', u'\0');
    pairs.append(2, u'\0');
    return pairs;
}

using TFileDialogCall = BOOL(WINAPI*)(OPENFILENAMEW*);

// Runs the open or the save dialog; the full path chosen replaces the name
// offered.
bool RunFileDialog(HWND owner, TOpenDialog& dialog, TFileDialogCall run) {
    const Text filter = DialogFilter(dialog.Filter);
    Text file = dialog.FileName.substr(0, kPathUnits - 1);
    file.resize(kPathUnits, u'\0');
    OPENFILENAMEW record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = owner;
    record.lpstrFilter = Wide(filter);
    record.nFilterIndex = 1;
    record.lpstrFile = Wide(file.data());
    record.nMaxFile = static_cast<DWORD>(file.size());
    record.lpstrInitialDir = dialog.InitialDir.empty() ? nullptr : Wide(dialog.InitialDir);
    record.lpstrDefExt = dialog.DefaultExt.empty() ? nullptr : Wide(dialog.DefaultExt);
    record.Flags = OpenFlags(dialog.Options);
    if (!run(&record)) return false;
    dialog.FileName = file.c_str();
    return true;
}

UINT IconFlag(TMessageIcon icon) {
    switch (icon) {
    case TMessageIcon::Error: return MB_ICONERROR;
    case TMessageIcon::Question: return MB_ICONQUESTION;
    default: return MB_ICONINFORMATION;
    }
}

}  // namespace

TWin32Host::TWin32Host(Text applicationTitle) : title_(std::move(applicationTitle)) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterClasses();
}

// The window goes first (it is the last member), then the font and brushes it drew with.
TWin32Host::~TWin32Host() = default;

void TWin32Host::RegisterClasses() {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = FormProc;
    form.hInstance = Instance();
    form.hIcon = ProgramIcon(SM_CXICON, SM_CYICON);
    form.hIconSm = ProgramIcon(SM_CXSMICON, SM_CYSMICON);
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.lpszClassName = kFormClass;
    RegisterClassExW(&form);

    WNDCLASSEXW panel{};
    panel.cbSize = sizeof panel;
    panel.lpfnWndProc = PanelProc;
    panel.hInstance = Instance();
    panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panel.lpszClassName = kPanelClass;
    RegisterClassExW(&panel);
}

int TWin32Host::Run(TForm& form) {
    form_ = &form;
    BuildWindows();
    form.HandleEvent([&form] { form.Show(); });
    // A show that failed leaves nothing to close: end rather than run unseen.
    return form.Visible() ? MessageLoop() : 1;
}

void TWin32Host::BuildWindows() {
    const TFont& font = form_->Font;
    font_.Reset(CreateFontW(-font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            Wide(font.Name)));
    CreateFormWindow();
    for (std::size_t i = 0; i < form_->Controls.size(); ++i) controls_.push_back(CreateControlWindow(i));
    ArrangeTabOrder(nullptr);
    for (const TControl* control : form_->Controls)
        if (HoldsWindows(*control)) ArrangeTabOrder(control);
    SyncAll();
}

void TWin32Host::CreateFormWindow() {
    const DWORD style = FormStyle(*form_);
    RECT frame{0, 0, form_->ClientWidth, form_->ClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, kFormExStyle);
    // FormProc keeps the handle in window_ from the first message on.
    CreateWindowExW(kFormExStyle, kFormClass, Wide(form_->Caption), style, 0, 0, frame.right - frame.left,
                    frame.bottom - frame.top, nullptr, nullptr, Instance(), this);
}

HWND TWin32Host::CreateControlWindow(std::size_t index) {
    const TControl& control = *form_->Controls[index];
    const TWindowClass windowClass = ClassOf(control);
    const TControl* container = Container(control);
    const HWND parent = container ? controls_[*IndexOf(container)] : window_.Get();
    const POINT at = PositionInContainer(control);
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstId + index));
    const HWND window =
        CreateWindowExW(windowClass.exStyle, windowClass.name, Wide(WindowText(control)),
                        WS_CHILD | WS_VISIBLE | windowClass.style, at.x, at.y, control.Width, control.Height, parent,
                        id, Instance(), nullptr);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    if (control.Kind == TControlKind::Memo && !static_cast<const TMemo&>(control).WantReturns)
        SetWindowSubclass(window, MemoProc, 0, 0);
    return window;
}

// Tab order is the z-order of the container's windows; a group starts at every
// control but a radio button that follows another.
void TWin32Host::ArrangeTabOrder(const TControl* container) {
    std::vector<const TControl*> order;
    AppendInTabOrder(*form_, container, order);
    HWND previous = HWND_TOP;
    bool previousRadio = false;
    for (const TControl* control : order) {
        const HWND window = controls_[*IndexOf(control)];
        SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        const bool radio = control->Kind == TControlKind::RadioButton;
        SetStyleBits(window, WS_GROUP, !(radio && previousRadio));
        previous = window;
        previousRadio = radio;
    }
}

int TWin32Host::MessageLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab, Enter, Esc, the arrows and the mnemonics work as in a dialog.
        if (window_ && IsDialogMessageW(window_.Get(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

LRESULT CALLBACK TWin32Host::FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* host = static_cast<TWin32Host*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host));
        host->window_.Reset(window);
    }
    auto* host = reinterpret_cast<TWin32Host*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return host ? host->OnFormMessage(window, message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TWin32Host::OnFormMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CLOSE:  // the close box, the system menu, Alt+F4
        Handle([](TForm& form) { form.CloseBox(); });
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        return ControlColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND: {
        RECT area;
        GetClientRect(window, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, Brush(form_->Color));
        return 1;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            KeepFocus();
        else if (!HIWORD(wParam))  // not while minimised
            RestoreFocus();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:  // whoever destroyed the window, it is gone
        window_.Release();
        lastFocus_ = nullptr;
        controls_.clear();
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Runs what the user did, then brings every window in line with its record.
void TWin32Host::Handle(const std::function<void(TForm&)>& action) {
    action(*form_);
    SyncAll();
}

void TWin32Host::OnCommand(int id, int code) {
    if (id == IDOK) return OnEnter();
    if (id == IDCANCEL) return Handle([](TForm& form) { form.PressEscape(); });
    const auto index = static_cast<std::size_t>(id - kFirstId);
    if (code != BN_CLICKED || id < kFirstId || index >= form_->Controls.size()) return;
    TControl& control = *form_->Controls[index];
    Handle([&control](TForm& form) { form.Click(control); });
}

// Enter presses the focused button, and the default button from anywhere else.
void TWin32Host::OnEnter() {
    const std::optional<std::size_t> focused = IndexOf(GetFocus());
    TControl* button = focused ? form_->Controls[*focused] : nullptr;
    if (button && button->Kind == TControlKind::Button)
        Handle([button](TForm& form) { form.Click(*button); });
    else
        Handle([](TForm& form) { form.PressEnter(); });
}

// The focus leaves with the window and comes back to the same control; the
// first tab stop has it at first.
void TWin32Host::KeepFocus() {
    const HWND focus = GetFocus();
    if (focus && IsChild(window_.Get(), focus)) lastFocus_ = focus;
}

void TWin32Host::RestoreFocus() {
    const bool usable = lastFocus_ && IsWindowEnabled(lastFocus_);
    const HWND focus = usable ? lastFocus_ : GetNextDlgTabItem(window_.Get(), nullptr, FALSE);
    if (focus) SetFocus(focus);
}

// Every control draws on its own colour, or on its parent's; labels are transparent.
LRESULT TWin32Host::ControlColors(HDC dc, HWND window) {
    const std::optional<std::size_t> index = IndexOf(window);
    const TControl* control = index ? form_->Controls[*index] : nullptr;
    const int color = EffectiveColor(control);
    SetTextColor(dc, ToColorRef(form_->Font.Color));
    SetBkColor(dc, ToColorRef(color));
    if (control && control->Kind == TControlKind::Label) SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(Brush(color));
}

// A left-aligned label is as wide as its text, as far as its parent reaches,
// and never narrower than designed: where the screen's fonts draw wider than
// the designer's, the text must not be cut short.
void TWin32Host::FitLabel(std::size_t index) {
    const auto& label = static_cast<const TLabel&>(*form_->Controls[index]);
    if (label.Alignment != TAlignment::LeftJustify) return;
    const HWND window = controls_[index];
    const SIZE extent = TextExtent(window, font_.Get(), WindowText(label));
    const int room = (label.Parent ? label.Parent->Width : form_->ClientWidth) - label.Left;
    const int width = std::max(label.Width, std::min(static_cast<int>(extent.cx), room));
    SetWindowPos(window, nullptr, 0, 0, width, label.Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32Host::SyncAll() {
    for (std::size_t i = 0; i < controls_.size(); ++i) Sync(i);
}

void TWin32Host::Sync(std::size_t index) {
    const TControl& control = *form_->Controls[index];
    const HWND window = controls_[index];
    const Text text = WindowText(control);
    if (CurrentText(window) != text) SetWindowTextW(window, Wide(text));
    if (control.Kind == TControlKind::Label) FitLabel(index);
    SetEnabled(window, EffectiveEnabled(control));
    SetStyleBits(window, WS_TABSTOP, IsTabStop(control));
    if (control.Kind == TControlKind::RadioButton) {
        const bool checked = static_cast<const TRadioButton&>(control).Checked();
        SendMessageW(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

std::optional<std::size_t> TWin32Host::IndexOf(const TControl* control) const {
    const auto& all = form_->Controls;
    const auto found = std::find(all.begin(), all.end(), control);
    if (found == all.end() || static_cast<std::size_t>(found - all.begin()) >= controls_.size()) return std::nullopt;
    return static_cast<std::size_t>(found - all.begin());
}

std::optional<std::size_t> TWin32Host::IndexOf(HWND window) const {
    const auto found = std::find(controls_.begin(), controls_.end(), window);
    if (!window || found == controls_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - controls_.begin());
}

int TWin32Host::EffectiveColor(const TControl* control) const {
    for (; control; control = control->Parent)
        if (control->Color) return *control->Color;
    return form_->Color;
}

HBRUSH TWin32Host::Brush(int color) {
    const COLORREF value = ToColorRef(color);
    auto found = brushes_.find(value);
    if (found == brushes_.end()) found = brushes_.emplace(value, CreateSolidBrush(value)).first;
    return found->second.Get();
}

Text TWin32Host::ExeName() const { return ProgramPath(); }

void TWin32Host::ShowWindow(TForm&) {
    SyncAll();
    ::ShowWindow(window_.Get(), SW_SHOWNORMAL);
    UpdateWindow(window_.Get());
}

// Closing the window ends the message loop (WM_DESTROY posts the quit).
void TWin32Host::CloseWindow(TForm&) { window_.Close(); }

void TWin32Host::MoveWindow(int left, int top) {
    SetWindowPos(window_.Get(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TPoint TWin32Host::WindowPosition() const {
    RECT frame{};
    GetWindowRect(window_.Get(), &frame);
    return {frame.left, frame.top};
}

int TWin32Host::WindowOuterWidth() const {
    RECT frame{};
    GetWindowRect(window_.Get(), &frame);
    return frame.right - frame.left;
}

// Paints at once: the work that calls this goes on without a message loop.
void TWin32Host::Repaint(const TControl& control) {
    const std::optional<std::size_t> index = IndexOf(&control);
    if (!index) return;
    Sync(*index);
    RedrawWindow(controls_[*index], nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

bool TWin32Host::ExecuteOpenDialog(TOpenDialog& dialog) {
    return RunFileDialog(window_.Get(), dialog, GetOpenFileNameW);
}

bool TWin32Host::ExecuteSaveDialog(TSaveDialog& dialog) {
    return RunFileDialog(window_.Get(), dialog, GetSaveFileNameW);
}

void TWin32Host::ShowMessageBox(const Text& text, const Text& caption, TMessageIcon icon) {
    MessageBoxW(window_.Get(), Wide(text), Wide(caption), MB_OK | IconFlag(icon));
}

bool TWin32Host::AskYesNo(const Text& text, const Text& caption) {
    return MessageBoxW(window_.Get(), Wide(text), Wide(caption), MB_YESNO | IconFlag(TMessageIcon::Question)) == IDYES;
}

Text TWin32Host::DocumentsFolder() const {
    wchar_t* path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &path);
    const TTaskText owned(path);  // given back even when the call fails
    return SUCCEEDED(result) && path ? Text(TextView(path)) : Text();
}

// Waits until the program is started (the caller may end right after) and
// shows no box of the system's own when that fails.
bool TWin32Host::OpenWithAssociatedProgram(const Text& fileName) {
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    execute.hwnd = window_.Get();
    execute.lpVerb = L"open";
    execute.lpFile = Wide(fileName);
    execute.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&execute) != FALSE;
}

void TWin32Host::ShowDefaultError(const Text& message) { ShowMessageBox(message, title_, TMessageIcon::Error); }

TWindowRef TWin32Host::FindWindowByClass(const Text& className) {
    return ToRef(FindWindowW(Wide(className), nullptr));
}

TWindowRef TWin32Host::FindWindowByCaption(const Text& caption) { return ToRef(FindWindowW(nullptr, Wide(caption))); }

void TWin32Host::RaiseWindow(TWindowRef window) {
    SetWindowPos(ToHandle(window), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TWin32Host::PlaceWindow(TWindowRef window, const TRect& bounds) {
    SetWindowPos(ToHandle(window), HWND_TOP, bounds.Left, bounds.Top, bounds.Right - bounds.Left,
                 bounds.Bottom - bounds.Top, SWP_SHOWWINDOW);
}

TRect TWin32Host::WorkArea() const {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return {area.left, area.top, area.right, area.bottom};
}

}  // namespace platform
