// A whole run on arbitrary bytes as the exchange file: read, recognise the
// table and build its model, write the selection back with and without
// polylines; then the model on a sheet, drawn anew, and the drawing updated
// from a sheet that changes every other cell.
#include "common/MyFunc.h"
#include "fuzz/exercise.h"
#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "table/draw_table.h"
#include "table/drawing.h"
#include "table/model.h"
#include "table/sheet_sizes.h"
#include "table/text_update.h"

namespace fuzz {

namespace {

// The model's texts with every other cell changed: emptied, or given two lines.
TSheetTexts EditedSheet(const TTableModel& model) {
    TSheetTexts sheet{model.Rows(), model.Columns(), {}};
    for (std::size_t i = 0; i < model.cells.size(); ++i)
        sheet.values.push_back(i % 2 == 0 ? model.cells[i].text : model.cells[i].text.empty() ? Text(u"新\n2") : Text());
    return sheet;
}

}  // namespace

void ExerciseExchangeFile(std::string_view bytes, const Text& folder) {
    const Text input = folder + u"/JWC_TEMP.TXT";
    if (!platform::WriteFileBytes(input, bytes)) return;
    TJGdata jg;
    jg.OpenTempFile(input);
    const TTableDrawing drawing = DrawingOf(jg);
    TTableModel model;
    try {
        model = BuildTableModel(drawing);
    } catch (const ETableTooLarge&) {
    }
    jg.S_Init();
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    jg.S_EntAllp(5, 16, 10, -1, 3, 2, 9, 255);
    jg.SaveTempFile(folder + u"/JWC_OUT.TXT");

    SheetSizes(model, 11);
    TJGdata drawn;
    drawn.S_Init();
    EmitDrawnTable(drawn, DrawTable(model, {jg.IPoints[1].x, jg.IPoints[1].y, 50, 2.5, 3, 0.5}));
    const TTextUpdate update = PlanTextUpdate(jg, drawing, model, EditedSheet(model));
    WriteTextUpdate(jg, update);
}

}  // namespace fuzz
