#pragma once
// A host without a screen, for tests: it records what the window asks of the
// screen and answers with what the test has set up (the dialog's choice, the
// other programs' windows, the work area, a failure to raise).
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace platform {

class TMemoryHost : public TUiHost {
public:
    struct TPainted {
        const TControl* control;
        Text caption;  // the caption as it was painted
    };
    struct TMessage {
        Text text;
        Text caption;
        TMessageIcon icon;
    };
    struct TOtherWindow {
        Text className;
        Text caption;
        TRect bounds;
        bool raised = false;
    };

    // Set up by the test.
    Text exeName;
    Text title;  // the application title, caption of the default error box
    TRect workArea{0, 0, 1280, 984};
    int outerWidth = 507;
    std::optional<Text> dialogChoice;          // empty: the user cancels the dialog
    std::optional<std::string> positionFails;  // reading the window position throws this message
    std::vector<TOtherWindow> windows;         // found by class or caption; the reference is index + 1

    // Recorded.
    int shown = 0;
    int closed = 0;
    TPoint position;
    std::vector<TPainted> painted;
    std::vector<TOpenDialog> dialogs;  // each as it was when run
    std::vector<TMessage> messages;    // message boxes and default error boxes, in order

    Text ExeName() const override { return exeName; }
    void ShowWindow(TForm& form) override;
    void CloseWindow(TForm& form) override;
    void MoveWindow(int left, int top) override { position = {left, top}; }
    TPoint WindowPosition() const override;
    int WindowOuterWidth() const override { return outerWidth; }
    void Repaint(const TControl& control) override { painted.push_back({&control, control.Caption}); }
    bool ExecuteOpenDialog(TOpenDialog& dialog) override;
    void ShowMessageBox(const Text& text, const Text& caption, TMessageIcon icon) override;
    void ShowDefaultError(const Text& message) override;
    TWindowRef FindWindowByClass(const Text& className) override;
    TWindowRef FindWindowByCaption(const Text& caption) override;
    void RaiseWindow(TWindowRef window) override;
    void PlaceWindow(TWindowRef window, const TRect& bounds) override;
    TRect WorkArea() const override { return workArea; }

    // The captions painted for one control, in order.
    std::vector<Text> PaintedCaptions(const TControl& control) const;

private:
    TOtherWindow* Window(TWindowRef window);
};

}  // namespace platform
