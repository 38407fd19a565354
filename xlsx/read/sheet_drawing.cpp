#include "xlsx/read/sheet_drawing.h"

#include "table/draw_answer.h"
#include "xlsx/read/sheet_model.h"

bool QueueSheetRange(TJGdata& jg, const TSheetRange& range, double left, double top) {
    const TDrawStyle style = WriteStateStyle(jg, left, top);
    const TDrawnTable drawn = DrawTable(ModelOfSheet(range, style.charHeight), style);
    if (DrawsNothing(drawn)) return false;
    QueueDrawnTable(jg, drawn);
    return true;
}
