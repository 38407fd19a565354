#include "fakes/ui_host.h"

#include <stdexcept>

namespace fakes {

using platform::TControl;
using platform::TForm;
using platform::TMessageIcon;
using platform::TOpenDialog;
using platform::TPoint;
using platform::TRect;
using platform::TSaveDialog;
using platform::TWindowRef;

void TMemoryHost::ShowWindow(TForm&) { ++shown; }

void TMemoryHost::CloseWindow(TForm&) { ++closed; }

TPoint TMemoryHost::WindowPosition() const {
    if (positionFails) throw std::runtime_error(*positionFails);
    return position;
}

namespace {

// Records the dialog as it was run and answers it with the scripted choice.
template <class TDialog>
bool AnswerDialog(TDialog& dialog, std::vector<TDialog>& record, const std::optional<Text>& choice) {
    record.push_back(dialog);
    if (!choice) return false;
    dialog.FileName = *choice;
    return true;
}

}  // namespace

bool TMemoryHost::ExecuteOpenDialog(TOpenDialog& dialog) { return AnswerDialog(dialog, dialogs, dialogChoice); }

bool TMemoryHost::ExecuteSaveDialog(TSaveDialog& dialog) { return AnswerDialog(dialog, saveDialogs, saveChoice); }

void TMemoryHost::ShowMessageBox(const Text& text, const Text& caption, TMessageIcon icon) {
    messages.push_back({text, caption, icon});
}

bool TMemoryHost::AskYesNo(const Text& text, const Text& caption) {
    messages.push_back({text, caption, TMessageIcon::Question});
    return answerYes;
}

bool TMemoryHost::OpenWithAssociatedProgram(const Text& fileName) {
    openedFiles.push_back(fileName);
    return opensFiles;
}

void TMemoryHost::ShowDefaultError(const Text& message) { messages.push_back({message, title, TMessageIcon::Error}); }

TWindowRef TMemoryHost::FindWindowByClass(const Text& className) {
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i].className == className) return i + 1;
    return 0;
}

TWindowRef TMemoryHost::FindWindowByCaption(const Text& caption) {
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i].caption == caption) return i + 1;
    return 0;
}

TMemoryHost::TOtherWindow* TMemoryHost::Window(TWindowRef window) {
    return window >= 1 && window <= windows.size() ? &windows[window - 1] : nullptr;
}

void TMemoryHost::RaiseWindow(TWindowRef window) {
    if (TOtherWindow* found = Window(window)) found->raised = true;
}

void TMemoryHost::PlaceWindow(TWindowRef window, const TRect& bounds) {
    if (TOtherWindow* found = Window(window)) {
        found->raised = true;
        found->bounds = bounds;
    }
}

std::vector<Text> TMemoryHost::PaintedCaptions(const TControl& control) const {
    std::vector<Text> captions;
    for (const TPainted& p : painted)
        if (p.control == &control) captions.push_back(p.caption);
    return captions;
}

}  // namespace fakes
