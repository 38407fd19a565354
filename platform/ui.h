#pragma once
// The few controls of our window as plain records, with the property names of
// the form designer, and the host that puts them on a screen. The form and its
// handlers are plain C++; only the host knows about real windows.
//
// A host builds one child window per record, in the order of TForm::Controls
// (parents come before their children): panels and labels as static controls,
// the memo as an edit control, the group box, radio buttons and buttons as
// button controls, each with its Caption as window text. After every event it
// brings the windows in line with the records (caption, enabled, checked);
// Repaint does the same for one control at once, in the middle of a handler.
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "platform/color.h"
#include "platform/text.h"
#include "platform/textfile.h"

namespace platform {

constexpr int clMoneyGreen = RGBColor(192, 220, 192);

// A negative colour names a system colour by its index; the host resolves it.
constexpr int clWindowText = -8;
constexpr int clBtnFace = -15;

enum class TControlKind { Panel, Label, Memo, GroupBox, RadioButton, Button };
enum class TAlign { None, Top, Bottom, Client };
enum class TAlignment { LeftJustify, Center };
enum class TScrollStyle { None, Vertical };
enum class TBorderStyle { Single };
enum class TMessageIcon { Information, Error, Question };

struct TFont {
    Text Name;
    int Height = 0;  // character height in pixels
    int Color = clWindowText;
};

struct TBorderIcons {
    bool SystemMenu = true;
    bool Minimize = true;
    bool Maximize = true;
};

class TForm;

// What every control has. Controls are neither copied nor moved: the form
// keeps their addresses.
struct TControl {
    TControl(TForm& owner, TControl* parent, TControlKind kind);
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TForm& Owner;
    TControl* const Parent;  // null: the form's client area
    const TControlKind Kind;
    int Left = 0, Top = 0, Width = 0, Height = 0;  // pixels within the parent
    Text Caption;
    bool Enabled = true;
    bool TabStop = false;
    int TabOrder = 0;          // within the parent
    std::optional<int> Color;  // empty: the parent's colour
    TAlign Align = TAlign::None;
    std::function<void()> OnClick;

    void SetBounds(int left, int top, int width, int height);
};

struct TPanel : TControl {
    TPanel(TForm& owner, TControl* parent) : TControl(owner, parent, TControlKind::Panel) {}
};

struct TLabel : TControl {
    TLabel(TForm& owner, TControl* parent) : TControl(owner, parent, TControlKind::Label) {}
    TAlignment Alignment = TAlignment::LeftJustify;
};

struct TMemo : TControl {
    TMemo(TForm& owner, TControl* parent) : TControl(owner, parent, TControlKind::Memo) {}
    std::vector<Text> Lines;
    bool ReadOnly = false;
    TScrollStyle ScrollBars = TScrollStyle::None;
    bool WordWrap = true;
    bool WantReturns = true;
};

struct TGroupBox : TControl {
    TGroupBox(TForm& owner, TControl* parent) : TControl(owner, parent, TControlKind::GroupBox) {}
};

// The radio buttons that share a parent are one group: checking one unchecks
// the others, unchecking one changes nothing else.
struct TRadioButton : TControl {
    TRadioButton(TForm& owner, TControl* parent) : TControl(owner, parent, TControlKind::RadioButton) {}
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

private:
    bool checked_ = false;
};

struct TButton : TControl {
    TButton(TForm& owner, TControl* parent) : TControl(owner, parent, TControlKind::Button) {}
    bool Default = false;  // pressed by Enter
    bool Cancel = false;   // pressed by Esc
};

struct TOpenOptions {
    bool HideReadOnly = false;
    bool PathMustExist = false;
    bool FileMustExist = false;
    bool EnableSizing = false;
    bool OverwritePrompt = false;  // saving: a file that exists is replaced only when the user says so
};

struct TOpenDialog {
    Text Filter;  // description|patterns
    Text InitialDir;
    Text FileName;    // in: the name offered; out: the full path chosen
    Text DefaultExt;  // added to a name typed without one (no dot); empty: none
    TOpenOptions Options;
};

// The save dialog takes the same record.
struct TSaveDialog : TOpenDialog {};

// A top-level window of another program, as the host names it (0: none).
using TWindowRef = std::uintptr_t;

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TPoint {
    int X = 0, Y = 0;
};

// What needs the screen.
class TUiHost {
public:
    virtual ~TUiHost() = default;

    // The program file's full path, as the host knows it.
    virtual Text ExeName() const = 0;

    // Our own window: shown once, closed once; moved and measured. It exists
    // before it is shown, so OnShow may already move it.
    virtual void ShowWindow(TForm& form) = 0;
    virtual void CloseWindow(TForm& form) = 0;
    virtual void MoveWindow(int left, int top) = 0;
    virtual TPoint WindowPosition() const = 0;
    virtual int WindowOuterWidth() const = 0;

    // Brings one control's window in line with its record and paints it now.
    virtual void Repaint(const TControl& control) = 0;

    // True when a file was chosen; its full path is then in dialog.FileName.
    virtual bool ExecuteOpenDialog(TOpenDialog& dialog) = 0;
    virtual bool ExecuteSaveDialog(TSaveDialog& dialog) = 0;

    // A message box with an OK button, owned by our window.
    virtual void ShowMessageBox(const Text& text, const Text& caption, TMessageIcon icon) = 0;

    // A message box with Yes and No buttons and the question icon, owned by
    // our window; true for Yes.
    virtual bool AskYesNo(const Text& text, const Text& caption) = 0;

    // The user's documents folder.
    virtual Text DocumentsFolder() const = 0;

    // Opens the file with the program the system associates with its kind;
    // false when there is none or it cannot be started.
    virtual bool OpenWithAssociatedProgram(const Text& fileName) = 0;

    // The default error box: the message, the application title as caption, the error icon.
    virtual void ShowDefaultError(const Text& message) = 0;

    // Other programs' top-level windows.
    virtual TWindowRef FindWindowByClass(const Text& className) = 0;
    virtual TWindowRef FindWindowByCaption(const Text& caption) = 0;
    virtual void RaiseWindow(TWindowRef window) = 0;  // to the top, not moved or sized
    virtual void PlaceWindow(TWindowRef window, const TRect& bounds) = 0;  // to the top, shown, moved and sized

    // The primary screen's work area (the desktop without the taskbar).
    virtual TRect WorkArea() const = 0;
};

// The window: its looks, its controls and the ways it is shown and closed.
// The host calls Show once and then, for what the user does, Click, PressEnter,
// PressEscape and CloseBox, which run their handlers under the default error box.
class TForm {
public:
    explicit TForm(TUiHost& host) : Host(host) {}
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    TUiHost& Host;
    Text Caption;
    int ClientWidth = 0, ClientHeight = 0;  // the window is created at (0, 0) until moved
    int Color = clBtnFace;
    TFont Font;
    TBorderStyle BorderStyle = TBorderStyle::Single;
    TBorderIcons BorderIcons;
    bool Scaled = true;  // false: laid out for 96 pixels per inch whatever the screen
    std::vector<TControl*> Controls;  // in creation order, parents first
    std::function<void()> OnShow;
    std::function<void()> OnClose;

    bool Visible() const { return visible_; }

    // OnShow, then the host shows the window.
    void Show();
    // OnClose, then the host closes the window. An exception from OnClose
    // leaves the window open and goes on to the caller.
    void Close();

    // What the user does.
    void Click(TControl& control);  // a radio button is checked first
    void PressEnter();              // the default button
    void PressEscape();             // the cancel button
    void CloseBox();                // title-bar close box, system menu, Alt+F4

    // Runs a handler; an exception escaping it goes to the default error box.
    void HandleEvent(const std::function<void()>& handler);

private:
    void ClickButton(bool TButton::*role);

    bool visible_ = false;
};

// Inline, so that every host shares them without a library of their own.

inline TControl::TControl(TForm& owner, TControl* parent, TControlKind kind)
    : Owner(owner), Parent(parent), Kind(kind) {
    owner.Controls.push_back(this);
}

inline void TControl::SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

inline void TRadioButton::SetChecked(bool checked) {
    checked_ = checked;
    if (!checked) return;
    for (TControl* control : Owner.Controls) {
        if (control != this && control->Parent == Parent && control->Kind == TControlKind::RadioButton)
            static_cast<TRadioButton*>(control)->checked_ = false;
    }
}

inline void TForm::Show() {
    if (OnShow) OnShow();
    visible_ = true;
    Host.ShowWindow(*this);
}

inline void TForm::Close() {
    if (OnClose) OnClose();
    visible_ = false;
    Host.CloseWindow(*this);
}

inline void TForm::HandleEvent(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        Host.ShowDefaultError(Utf8ToText(error.what()));
    }
}

inline void TForm::Click(TControl& control) {
    if (!control.Enabled) return;
    HandleEvent([&control] {
        if (control.Kind == TControlKind::RadioButton) static_cast<TRadioButton&>(control).SetChecked(true);
        if (control.OnClick) control.OnClick();
    });
}

inline void TForm::ClickButton(bool TButton::*role) {
    for (TControl* control : Controls) {
        if (control->Kind == TControlKind::Button && static_cast<TButton*>(control)->*role) {
            Click(*control);
            return;
        }
    }
}

inline void TForm::PressEnter() { ClickButton(&TButton::Default); }

inline void TForm::PressEscape() { ClickButton(&TButton::Cancel); }

inline void TForm::CloseBox() {
    HandleEvent([this] { Close(); });
}

}  // namespace platform
