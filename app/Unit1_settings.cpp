// TForm1's settings file: the window's place, the choice of the radio
// buttons, the workbook chosen last and the folder of the workbook file saved
// last, one per line. A file of an older version, without the last lines,
// leaves their defaults.
#include "app/Unit1.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "common/MyFunc.h"
#include "platform/textfile.h"

void TForm1::OpenDatFile() {
    Fmx = 50;
    Fmy = 50;
    RadioButton1.SetChecked(true);
    LabelFName.Caption = kNoWorkbook;
    BookFolder.clear();
    if (!FileThere(DatFile)) return;
    platform::TextFileContent content;
    if (!platform::LoadTextFile(DatFile, content)) return;

    // One setter per line, in the file's order; lines past the last are ignored.
    const std::array<std::function<void(const Text&)>, 7> apply = {
        [this](const Text& s) { Fmx = TextToInt(s); },
        [this](const Text& s) { Fmy = TextToInt(s); },
        [this](const Text& s) { RadioButton1.SetChecked(TextToFlag(s)); },
        [this](const Text& s) { RadioButton2.SetChecked(TextToFlag(s)); },
        [this](const Text& s) { RadioButton3.SetChecked(TextToFlag(s)); },
        [this](const Text& s) { LabelFName.Caption = s; },
        [this](const Text& s) { BookFolder = s; },
    };
    const std::size_t n = std::min(content.lines.size(), apply.size());
    for (std::size_t i = 0; i < n; ++i) apply[i](content.lines[i]);
}

void TForm1::SaveDatFile() {
    const std::vector<Text> lines = {
        IntToText(Fmx),
        IntToText(Fmy),
        FlagToText(RadioButton1.Checked()),
        FlagToText(RadioButton2.Checked()),
        FlagToText(RadioButton3.Checked()),
        LabelFName.Caption,
        BookFolder,
    };
    if (!platform::SaveTextFile(DatFile, lines, platform::TextEncoding::Utf8)) RemoveFile(DatFile);
}
