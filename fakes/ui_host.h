#pragma once
// A host without a screen, for tests: it records what the window asks of the
// screen and answers with what the test has set up (the dialogs' choices, the
// answer to a question, the other programs' windows, the work area, the
// documents folder, whether a file can be opened, a failure to raise).
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace fakes {

class TMemoryHost : public platform::TUiHost {
public:
    struct TPainted {
        const platform::TControl* control;
        Text caption;  // the caption as it was painted
    };
    struct TMessage {
        Text text;
        Text caption;
        platform::TMessageIcon icon;
    };
    struct TOtherWindow {
        Text className;
        Text caption;
        platform::TRect bounds;
        bool raised = false;
    };

    // Set up by the test.
    Text exeName;
    Text title;  // the application title, caption of the default error box
    platform::TRect workArea{0, 0, 1280, 984};
    int outerWidth = 507;
    std::optional<Text> dialogChoice;          // empty: the user cancels the dialog
    std::optional<Text> saveChoice;            // empty: the user cancels the save dialog
    bool answerYes = false;                    // the answer to every Yes/No question
    Text documentsFolder = u"C:\\Users\\user\\Documents";
    bool opensFiles = true;                    // false: no program is associated with any file
    std::optional<std::string> positionFails;  // reading the window position throws this message
    std::vector<TOtherWindow> windows;         // found by class or caption; the reference is index + 1

    // Recorded.
    int shown = 0;
    int closed = 0;
    platform::TPoint position;
    std::vector<TPainted> painted;
    std::vector<platform::TOpenDialog> dialogs;  // each as it was when run
    std::vector<platform::TSaveDialog> saveDialogs;  // each as it was when run
    std::vector<TMessage> messages;    // message boxes, questions and default error boxes, in order
    std::vector<Text> openedFiles;     // each file asked to be opened, opened or not

    Text ExeName() const override { return exeName; }
    void ShowWindow(platform::TForm& form) override;
    void CloseWindow(platform::TForm& form) override;
    void MoveWindow(int left, int top) override { position = {left, top}; }
    platform::TPoint WindowPosition() const override;
    int WindowOuterWidth() const override { return outerWidth; }
    void Repaint(const platform::TControl& control) override { painted.push_back({&control, control.Caption}); }
    bool ExecuteOpenDialog(platform::TOpenDialog& dialog) override;
    bool ExecuteSaveDialog(platform::TSaveDialog& dialog) override;
    void ShowMessageBox(const Text& text, const Text& caption, platform::TMessageIcon icon) override;
    bool AskYesNo(const Text& text, const Text& caption) override;
    Text DocumentsFolder() const override { return documentsFolder; }
    bool OpenWithAssociatedProgram(const Text& fileName) override;
    void ShowDefaultError(const Text& message) override;
    platform::TWindowRef FindWindowByClass(const Text& className) override;
    platform::TWindowRef FindWindowByCaption(const Text& caption) override;
    void RaiseWindow(platform::TWindowRef window) override;
    void PlaceWindow(platform::TWindowRef window, const platform::TRect& bounds) override;
    platform::TRect WorkArea() const override { return workArea; }

    // The captions painted for one control, in order.
    std::vector<Text> PaintedCaptions(const platform::TControl& control) const;

private:
    TOtherWindow* Window(platform::TWindowRef window);
};

}  // namespace fakes
