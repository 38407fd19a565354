#include "tools/jwtable/update.h"

#include <iostream>
#include <optional>
#include <string>

#include "jww/JwwGaibu.h"
#include "platform/system.h"
#include "table/drawing.h"
#include "table/model.h"
#include "table/text_update.h"
#include "tools/jwtable/console.h"
#include "xlsx/read/sheet_texts.h"

namespace {

// What the user would be asked before the window writes the answer: said
// here, and the answer written all the same (the input stays as it was).
void SayWhatTheUpdateMeets(const char* file, const char* sheet, TA1Cell start, const TTextUpdate& update,
                           int blocks) {
    if (update.sheetLooksEmpty)
        std::cerr << "jwtable: " << sheet << ": empty where the table in " << file << " has texts in most cells\n";
    for (const TCellArea& area : update.crowded)
        std::cerr << "jwtable: " << sheet << ": the lines of "
                  << ConsoleText(A1CellName({start.row + area.top, start.column + area.left}))
                  << " do not fit in the cell\n";
    if (blocks > 0)
        std::cerr << "jwtable: " << file << ": " << blocks << (blocks == 1 ? " block" : " blocks")
                  << " cannot be written back and will vanish\n";
}

}  // namespace

int RunUpdate(const char* file, const char* sheet, TA1Cell start, const char* output) {
    const Text fileName = ArgText(file), sheetName = ArgText(sheet);
    if (output && (platform::SameFile(ArgText(output), fileName) || platform::SameFile(ArgText(output), sheetName)))
        return CannotWrite(output, u"it is the file being read");
    TJGdata jg;
    if (!jg.OpenTempFile(fileName)) return CannotRead(file, jg.TempFileError);
    try {
        const TTableDrawing drawing = DrawingOf(jg);
        const TTableModel model = BuildTableModel(drawing);
        TSheetTexts texts;
        if (const std::optional<Text> reason = ReadSheetTexts(sheetName, start, model.Rows(), model.Columns(), texts))
            return CannotRead(sheet, *reason);
        const TTextUpdate update = PlanTextUpdate(jg, drawing, model, texts);
        if (!update.Changes()) {
            std::cerr << "jwtable: " << sheet << ": no cell changed, nothing written\n";
            return 0;
        }
        SayWhatTheUpdateMeets(file, sheet, start, update, EntitiesNotWrittenBack(jg));
        WriteTextUpdate(jg, update);
    } catch (const ETableTooLarge& e) {
        std::cerr << "jwtable: no table in " << file << ": " << e.what() << '\n';
        return kExitFailure;
    }
    return WriteAnswer(jg, output);
}
