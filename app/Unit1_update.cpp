// TForm1 taking the texts edited in the sheet back into the drawn table: the
// update planned, the questions asked before anything is written, the answer
// written for Jw_cad; without Excel, the texts read from a workbook or CSV
// file instead.
#include "app/Unit1.h"

#include <optional>
#include <vector>

#include "common/MyFunc.h"
#include "table/drawing.h"
#include "xlsx/read/sheet_texts.h"

namespace {

const Text kAskCaption = u"確認";

// The sheet's names of the cells, by their top-left cells: "B3、D5".
Text CellNames(const std::vector<TCellArea>& areas, TA1Cell start) {
    Text names;
    for (const TCellArea& area : areas) {
        if (!names.empty()) names += u"、";
        names += A1CellName({start.row + area.top, start.column + area.left});
    }
    return names;
}

}  // namespace

// False, the exchange file untouched, when no cell changed (the window says
// so) or the user does not go on.
bool TForm1::UpdateDrawing(const TSheetTexts& sheet, TA1Cell start) {
    const TTextUpdate update = PlanTextUpdate(*JG, DrawingOf(*JG), Table, sheet);
    if (!update.Changes()) {
        Paint(LabelM, u"変更はありません。");
        return false;
    }
    if (!UpdateConfirmed(update, start)) return false;
    WriteTextUpdate(*JG, update);
    WriteExchangeFile();
    return true;
}

// What may surprise is asked first, one question after another: a sheet
// that is empty where the drawing is full (most likely the wrong place),
// lines that do not fit their cells, blocks that vanish.
bool TForm1::UpdateConfirmed(const TTextUpdate& update, TA1Cell start) {
    std::vector<Text> questions;
    if (update.sheetLooksEmpty)
        questions.push_back(u"EXCELの表は、図面の表に文字があるセルのほとんどが空です。\r\n" + A1CellName(start) +
                            u"から読み込みました。空のセルの文字は図面から消えます。続けますか？");
    if (!update.crowded.empty())
        questions.push_back(u"次のセルは文字の行が枠に収まりません。\r\n" + CellNames(update.crowded, start) +
                            u"\r\n続けますか？");
    if (const int blocks = EntitiesNotWrittenBack(*JG); blocks > 0)
        questions.push_back(u"選択範囲のブロック図形（" + IntToText(blocks) + u"個）は書き戻せないため消えます。続けますか？");
    for (const Text& question : questions)
        if (!Host.AskYesNo(question, kAskCaption)) return false;
    return true;
}

// Without Excel the texts may come from a file: a workbook or CSV, read from
// A1. The run then ends as after OK.
void TForm1::OfferTextsFile() {
    if (!Host.AskYesNo(u"EXCELが見つかりません。\r\nExcelブック(.xlsx)かCSVファイルから文字を読み込みますか？", kAskCaption))
        return;
    if (!Host.ExecuteOpenDialog(PrepareSheetDialog())) return;
    const Text fileName = OpenDialog2.FileName;
    TSheetTexts sheet;
    if (const std::optional<Text> reason = ReadSheetTexts(fileName, TA1Cell{}, Table.Rows(), Table.Columns(), sheet)) {
        Host.ShowMessageBox(u"ファイルを読み込めませんでした。\r\n" + fileName + u"\r\n" + *reason, u"エラー",
                            platform::TMessageIcon::Error);
        return;
    }
    if (!UpdateDrawing(sheet, TA1Cell{})) return;
    OKflag = true;
    Close();
}
