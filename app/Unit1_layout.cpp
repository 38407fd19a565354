// TForm1's controls: their places, captions, colours and tab order, and the
// fixed text of the memo.
#include "app/Unit1.h"

#include <array>

#include "excel/excel_constants.h"

namespace {

using platform::TControl;

const std::array<const char16_t*, 28> kMemoLines = {
    u"※表範囲外の文字は",
    u"　対象外となります。",
    u"※なるべく余分な線分を",
    u"　含めないで下さい。",
    u"※制御文字・特殊文字等",
    u"　はそのまま出力されます",
    u"　ので御注意下さい。",
    u"※同じ項目枠内に複数の",
    u"　文字データがある場合",
    u"　文字結合を行いますが",
    u"　位置関係のチェックは",
    u"　行っていませんので",
    u"　御注意下さい。",
    u"※Excelでの書式設定は",
    u"　表示形式の分類を",
    u"　「文字列」としています。",
    u"※文字が数値の場合は",
    u"　右寄せにします。",
    u"",
    u"◆ブロック図形内のもの",
    u"　は処理出来ませんので",
    u"　御注意下さい。",
    u"　ブロック編集内で行う",
    u"　場合には、本ソフトを",
    u"　Jw_cadのインストール・",
    u"　フォルダに配置して",
    u"　実行を行う必要がある",
    u"　場合があります。",
};

// The memo when the run takes the sheet's texts back into the drawing.
const std::array<const char16_t*, 17> kUpdateMemoLines = {
    u"※EXCELの表の文字を",
    u"　図面の表と比べ、",
    u"　変わったセルの文字だけ",
    u"　書き換えます。",
    u"※線分・その他の図形は",
    u"　そのまま書き戻します。",
    u"※新しい文字は、セルの",
    u"　元の文字の書式で",
    u"　書かれます。",
    u"※空にしたセルの文字は",
    u"　消えます。",
    u"※変更がなければ",
    u"　何も書き戻しません。",
    u"",
    u"◆ブロック図形は",
    u"　書き戻せないため",
    u"　消えます。",
};

void Place(TControl& control, int left, int top, int width, int height, const Text& caption) {
    control.SetBounds(left, top, width, height);
    control.Caption = caption;
}

}  // namespace

void TForm1::Layout() {
    LayoutWindow();
    LayoutButtonPanel();
    LayoutInfoPanel();
    LayoutChoices();
    if (Mode == TRunMode::UpdateDrawing) LayoutUpdateTexts();
    for (TControl* control : Controls) {
        control->TabStop = control->Kind == platform::TControlKind::Button ||
                           control->Kind == platform::TControlKind::RadioButton;
    }
}

void TForm1::LayoutWindow() {
    Caption = kFormCaption;
    ClientWidth = 501;
    ClientHeight = 318;
    Color = platform::clMoneyGreen;
    Font = {u"Tahoma", 13, platform::clWindowText};
    BorderIcons = {.SystemMenu = true, .Minimize = true, .Maximize = false};
    Scaled = false;
    OpenDialog1.Filter = u"エクセルブック (*.xls;*.xlsx)|*.xls;*.xlsx";
    OpenDialog1.Options = {.HideReadOnly = true, .PathMustExist = true, .FileMustExist = true, .EnableSizing = true};
    SaveDialog1.Filter = u"Excel ブック (*.xlsx)|*.xlsx";
    SaveDialog1.DefaultExt = u"xlsx";
    SaveDialog1.Options = {.HideReadOnly = true, .PathMustExist = true, .OverwritePrompt = true};
    OpenDialog2.Filter = u"Excel ブック・CSV (*.xlsx;*.csv)|*.xlsx;*.csv";
    OpenDialog2.Options = OpenDialog1.Options;
}

void TForm1::LayoutButtonPanel() {
    Place(Panel2, 0, 277, 501, 41, u"");
    Panel2.Align = platform::TAlign::Bottom;
    Panel2.Color = platform::clMoneyGreen;
    Panel2.TabOrder = 1;

    Place(Button1, 4, 4, 85, 35, u"ＯＫ (&Y)");
    Button1.Default = true;
    Place(Button2, 100, 4, 130, 35, u"キャンセル (&N)");
    Button2.Cancel = true;
    Button2.TabOrder = 1;
}

void TForm1::LayoutInfoPanel() {
    Place(Panel1, 0, 0, 501, 277, u"");
    Panel1.Align = platform::TAlign::Client;
    Panel1.Color = platform::clMoneyGreen;

    Place(LabelM, 1, 260, 499, 16, u"");
    LabelM.Align = platform::TAlign::Bottom;
    LabelM.Alignment = platform::TAlignment::Center;
    Place(Label1, 8, 4, 350, 16, u"この外部変形は、Jw_cad で既に作図した表図形を選択し、");
    Place(Label2, 8, 24, 393, 16, u"文字をピックアップして Microsoft EXCELへ出力するためのツールです。");
    Place(LabelB1, 32, 44, 98, 16, u"◆水平線数：---");
    Place(LabelB2, 32, 64, 98, 16, u"◆垂直線数：---");
    Place(LabelB3, 32, 84, 83, 16, u"◇文字数：---");
    Place(Label4, 8, 224, 244, 16, u"EXCELが起動したら／EXCELと接続したら、");
    Place(Label5, 8, 240, 401, 16, u"EXCELで表を挿入する位置(左上)を選択し［OK］をクリックして下さい。");

    Place(Memo1, 304, 46, 193, 171, u"");
    Memo1.Lines.assign(kMemoLines.begin(), kMemoLines.end());
    Memo1.ReadOnly = true;
    Memo1.ScrollBars = platform::TScrollStyle::Vertical;
    Memo1.WordWrap = false;
    Memo1.WantReturns = false;
    Memo1.Color = platform::RGBColor(187, 235, 244);
}

void TForm1::LayoutChoices() {
    Place(GroupBox1, 8, 104, 290, 113, u"いずれかを選択し実行して下さい");
    GroupBox1.TabOrder = 1;
    Place(LabelFName, 24, 69, 65, 16, kNoWorkbook);
    Place(RadioButton1, 8, 24, 177, 17, u"新規でEXCEL起動");
    RadioButton1.SetChecked(true);
    Place(RadioButton2, 8, 48, 225, 17, u"ファイル選択をしてEXCEL起動");
    RadioButton2.TabOrder = 1;
    Place(RadioButton3, 8, 88, 225, 17, u"既に起動しているEXCELと接続");
    RadioButton3.TabOrder = 2;
    Place(ButtonExe, 224, 16, 63, 41, u"実行");
    ButtonExe.TabOrder = 3;
}

// The same window says what this run does: the sheet's texts go back into
// the drawn table.
void TForm1::LayoutUpdateTexts() {
    Place(Label1, 8, 4, 393, 16, u"この外部変形は、EXCELで直した文字を、Jw_cad で選択した");
    Place(Label2, 8, 24, 393, 16, u"表図形の文字に書き戻すためのツールです。");
    Place(Label5, 8, 240, 401, 16, u"EXCELで表の左上のセルを選択し、ＯＫボタンを押して下さい");
    Memo1.Lines.assign(kUpdateMemoLines.begin(), kUpdateMemoLines.end());
}
