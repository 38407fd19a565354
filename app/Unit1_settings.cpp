// TForm1's settings file: the window's place, the choice of the radio
// buttons, the workbook chosen last and the folder of the workbook file saved
// last, one per line. A file of an older version, without the last lines,
// leaves their defaults.
#include "app/Unit1.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "common/MyFunc.h"
#include "platform/textfile.h"

namespace {

// One line of the settings file: what is written for it, and how it is read back.
struct TSettingLine {
    Text (*write)(const TForm1& form);
    void (*read)(TForm1& form, const Text& line);
};

template <int TForm1::*kNumber>
constexpr TSettingLine kNumberLine = {[](const TForm1& f) { return IntToText(f.*kNumber); },
                                      [](TForm1& f, const Text& s) { f.*kNumber = TextToInt(s); }};

template <platform::TRadioButton TForm1::*kChoice>
constexpr TSettingLine kChoiceLine = {[](const TForm1& f) { return FlagToText((f.*kChoice).Checked()); },
                                      [](TForm1& f, const Text& s) { (f.*kChoice).SetChecked(TextToFlag(s)); }};

// The lines in the file's order, for writing and reading alike.
const TSettingLine kSettingLines[] = {
    kNumberLine<&TForm1::Fmx>,
    kNumberLine<&TForm1::Fmy>,
    kChoiceLine<&TForm1::RadioButton1>,
    kChoiceLine<&TForm1::RadioButton2>,
    kChoiceLine<&TForm1::RadioButton3>,
    {[](const TForm1& f) { return f.LabelFName.Caption; }, [](TForm1& f, const Text& s) { f.LabelFName.Caption = s; }},
    {[](const TForm1& f) { return f.BookFolder; }, [](TForm1& f, const Text& s) { f.BookFolder = s; }},
};

}  // namespace

void TForm1::OpenDatFile() {
    Fmx = 50;
    Fmy = 50;
    RadioButton1.SetChecked(true);
    LabelFName.Caption = kNoWorkbook;
    BookFolder.clear();
    if (!FileThere(DatFile)) return;
    platform::TextFileContent content;
    if (!platform::LoadTextFile(DatFile, content)) return;

    // Lines past the last are ignored.
    const std::size_t n = std::min(content.lines.size(), std::size(kSettingLines));
    for (std::size_t i = 0; i < n; ++i) kSettingLines[i].read(*this, content.lines[i]);
}

void TForm1::SaveDatFile() {
    std::vector<Text> lines;
    for (const TSettingLine& line : kSettingLines) lines.push_back(line.write(*this));
    if (!platform::SaveTextFile(DatFile, lines, platform::TextEncoding::Utf8)) RemoveFile(DatFile);
}
