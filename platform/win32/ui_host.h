#pragma once
// The window on Windows: one top-level window for the form and one child
// window per control record, brought in line with the records after every
// event. Panels are windows that hold their children; a group box holds none:
// its children are its siblings, placed at its offset, as in a dialog.
#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/ui.h"
#include "platform/win32/handles.h"

namespace platform {

class TWin32Host : public TUiHost {
public:
    // The title captions the default error box.
    explicit TWin32Host(Text applicationTitle);
    ~TWin32Host() override;
    TWin32Host(const TWin32Host&) = delete;
    TWin32Host& operator=(const TWin32Host&) = delete;

    // Builds the form's window (hidden, at 0, 0), shows the form and dispatches
    // messages until the window is closed; the result is the exit code.
    int Run(TForm& form);

    Text ExeName() const override;
    void ShowWindow(TForm& form) override;
    void CloseWindow(TForm& form) override;
    void MoveWindow(int left, int top) override;
    TPoint WindowPosition() const override;
    int WindowOuterWidth() const override;
    void Repaint(const TControl& control) override;
    bool ExecuteOpenDialog(TOpenDialog& dialog) override;
    bool ExecuteSaveDialog(TSaveDialog& dialog) override;
    void ShowMessageBox(const Text& text, const Text& caption, TMessageIcon icon) override;
    bool AskYesNo(const Text& text, const Text& caption) override;
    Text DocumentsFolder() const override;
    bool OpenWithAssociatedProgram(const Text& fileName) override;
    void ShowDefaultError(const Text& message) override;
    TWindowRef FindWindowByClass(const Text& className) override;
    TWindowRef FindWindowByCaption(const Text& caption) override;
    void RaiseWindow(TWindowRef window) override;
    void PlaceWindow(TWindowRef window, const TRect& bounds) override;
    TRect WorkArea() const override;

private:
    static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnFormMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void RegisterClasses();
    void BuildWindows();
    void CreateFormWindow();
    HWND CreateControlWindow(std::size_t index);
    void ArrangeTabOrder(const TControl* container);
    int MessageLoop();

    void Handle(const std::function<void(TForm&)>& action);
    void OnCommand(int id, int code);
    void OnEnter();
    void KeepFocus();
    void RestoreFocus();
    LRESULT ControlColors(HDC dc, HWND window);

    void SyncAll();
    void Sync(std::size_t index);
    void FitLabel(std::size_t index);
    std::optional<std::size_t> IndexOf(const TControl* control) const;
    std::optional<std::size_t> IndexOf(HWND window) const;
    int EffectiveColor(const TControl* control) const;
    HBRUSH Brush(int color);

    Text title_;
    TForm* form_ = nullptr;
    HWND lastFocus_ = nullptr;  // the control that had the focus when the window was deactivated
    TGdiObject<HFONT> font_;
    std::vector<HWND> controls_;  // one per control record, in the order of TForm::Controls; they go with window_
    std::map<COLORREF, TGdiObject<HBRUSH>> brushes_;
    // Last, so that it goes first: its final messages still find every member
    // above, and it no longer draws with the font and brushes when they go.
    TWindow window_;
};

}  // namespace platform
