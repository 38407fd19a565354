// TForm1 drawing a sheet's range (the third launcher, "/draw"): the same
// window, its texts telling of the drawing; the range selected in Excel, or
// without Excel a workbook or CSV file, drawn as a new table with its
// top-left corner at the point indicated in Jw_cad, in the write state of the
// exchange file, and written back as the answer.
#include "app/Unit1.h"

#include <array>
#include <optional>
#include <stdexcept>

#include "app/paths.h"
#include "common/MyFunc.h"
#include "excel/read_selection.h"
#include "platform/textfile.h"
#include "table/draw_answer.h"
#include "xlsx/read/sheet_drawing.h"
#include "xlsx/read/sheet_file.h"

namespace {

// The point "#1" of the launcher asks for: the table's top-left corner.
constexpr int kCornerPoint = 1;

const std::array<const char16_t*, 21> kDrawMemoLines = {
    u"※選択したセル範囲の",
    u"　罫線を線で、セルの",
    u"　文字を文字で作図し",
    u"　ます。",
    u"※線と文字は書込レイヤ",
    u"　に、書込線色・線種・",
    u"　文字種で作図します。",
    u"※列の幅と行の高さは、",
    u"　EXCELの標準フォント",
    u"　の大きさを書込文字種",
    u"　の高さとして換算し",
    u"　ます。",
    u"※数値・日付はEXCEL",
    u"　の表示のとおりに作図",
    u"　します。",
    u"",
    u"◆EXCELが無いときは、",
    u"　Excelブック(.xlsx)",
    u"　かCSVファイルを選ん",
    u"　で、その最初のシート",
    u"　の表を作図できます。",
};

// The size of a text kind for the window: "3" mm, "2.5" mm.
Text Millimetres(double size) { return RealToText(RoundDigits(size, 2, kRoundHalf)) + u"mm"; }

}  // namespace

void TForm1::LayoutDrawing() {
    Label1.Caption = u"この外部変形は、EXCELで選択したセル範囲を、指示した点を左上として";
    Label1.Width = 480;
    Label2.Caption = u"Jw_cad の図面に罫線と文字の表として作図するためのツールです。";
    Label2.Width = 480;
    for (platform::TLabel* label : {&LabelB1, &LabelB2, &LabelB3}) label->Width = 260;
    Label5.Caption = u"EXCELで図面に描くセル範囲を選択し［OK］をクリックして下さい。";
    Memo1.Lines.assign(kDrawMemoLines.begin(), kDrawMemoLines.end());
    Button1.Enabled = false;  // there is no selection to draw before "実行" reaches Excel
}

// How the table will be drawn: the scale of the write layer group, the text
// kind, and whether the corner was indicated; without it there is nothing to
// do but cancel.
void TForm1::ShowWriteState() {
    const TJwwIndPoint& corner = JG->IPoints[kCornerPoint];
    const TDrawStyle style = WriteStateStyle(*JG, corner.x, corner.y);
    const bool styleKind = JG->CurMjs >= 1 && JG->CurMjs <= 10;
    LabelB1.Caption = u"◆縮尺：1/" + RealToText(style.scale);
    LabelB2.Caption = u"◆文字種：" + (styleKind ? IntToText(JG->CurMjs) : Text(u"任意")) + u"（高さ " +
                      Millimetres(style.charHeight) + u"）";
    LabelB3.Caption = corner.flg ? u"◇表の左上：指示済み" : u"◇表の左上：指示なし";
    if (corner.flg) return;
    LabelM.Caption = u"表の左上の点がありません。Jw_cad で VemoExcelDraw.bat から実行して下さい。";
    EnableChoice(false);
}

// The range selected in Excel, drawn. False when there was nothing to draw,
// which the window says; Excel is kept for another selection.
bool TForm1::DrawExcelSelection() {
    TSheetRange range;
    std::optional<Text> reason;
    ReadFromExcel([&] { reason = ReadSelection(FExcelObj, range); });
    if (reason) throw std::runtime_error(platform::TextToUtf8(u"EXCELの選択範囲を読めませんでした。\r\n" + *reason));
    if (!DrawRange(range)) return false;
    ReleaseExcel();
    return true;
}

// The range as a new table at the indicated corner, written as the answer to
// Jw_cad. False, the exchange file untouched, when it draws nothing.
bool TForm1::DrawRange(const TSheetRange& range) {
    const TJwwIndPoint& corner = JG->IPoints[kCornerPoint];
    if (!QueueSheetRange(*JG, range, corner.x, corner.y)) {
        Host.ShowMessageBox(u"選択したセル範囲には、罫線も文字もありません。", u"情報",
                            platform::TMessageIcon::Information);
        return false;
    }
    WriteExchangeFile();
    return true;
}

// Without Excel: the first sheet of a workbook or CSV file the user chooses,
// drawn; the run then ends as after OK.
void TForm1::OfferRangeFile() {
    if (!Host.AskYesNo(u"EXCELが見つかりません。\r\nExcelブック(.xlsx)かCSVファイルの表を図面に描きますか？", u"確認"))
        return;
    if (!Host.ExecuteOpenDialog(PrepareSheetDialog())) return;
    const Text fileName = OpenDialog2.FileName;
    TSheetRange range;
    if (const std::optional<Text> reason = ReadSheetFile(fileName, {}, range)) {
        Host.ShowMessageBox(u"ファイルを読めませんでした。\r\n" + fileName + u"\r\n" + *reason, u"エラー",
                            platform::TMessageIcon::Error);
        return;
    }
    if (!DrawRange(range)) return;
    OKflag = true;
    Close();
}
