#include "app/Unit1.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <iterator>

#include "common/MyFunc.h"
#include "excel/transfer.h"
#include "platform/textfile.h"

Text ProgramFolder;

namespace {

using platform::TControl;
using platform::TLabel;

const Text kNoWorkbook = u"ファイル名：";
const Text kTempFileName = u"JWC_TEMP.TXT";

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

std::size_t LastDelimiter(const Text& path) {
    const std::size_t at = path.find_last_of(u"\\/");
    return at == Text::npos ? 0 : at + 1;
}

// The folder part of a path, delimiter included.
Text FolderOf(const Text& path) { return path.substr(0, LastDelimiter(path)); }

// The path with the extension of its file name replaced (or added).
Text WithExtension(const Text& path, const Text& extension) {
    const std::size_t dot = path.find_last_of(u'.');
    const bool hasExtension = dot != Text::npos && dot >= LastDelimiter(path);
    return path.substr(0, hasExtension ? dot : path.size()) + extension;
}

void Place(TControl& control, int left, int top, int width, int height, const Text& caption) {
    control.SetBounds(left, top, width, height);
    control.Caption = caption;
}

// Sets a label's text and paints it at once: the work goes on without
// processing messages.
void Paint(TLabel& label, const Text& caption) {
    label.Caption = caption;
    label.Owner.Host.Repaint(label);
}

// The status line of each phase of the recognition, in TGridPhase's order.
const std::array<const char16_t*, 4> kPhaseCaptions = {
    u"線分データを取得中です",
    u"線分データの並べ替え処理中です",
    u"文字データを取得中です",
    u"",
};

// The label of each count of the recognition and the words before the
// number, in TGridCount's order: texts read and texts placed share a label.
struct TCountLabel {
    TLabel TForm1::*label;
    const char16_t* caption;
};
const std::array<TCountLabel, 4> kCountLabels = {{
    {&TForm1::LabelB1, u"◆水平線数："},
    {&TForm1::LabelB2, u"◆垂直線数："},
    {&TForm1::LabelB3, u"◇文字数："},
    {&TForm1::LabelB3, u"◇文字数："},
}};

// The recognition's progress as the window shows it: each report replaces
// the caption of one label.
class TLabelProgress : public TGridProgress {
public:
    explicit TLabelProgress(TForm1& form) : form_(form) {}
    void Phase(TGridPhase phase) override { Paint(form_.LabelM, kPhaseCaptions.at(static_cast<std::size_t>(phase))); }
    void Count(TGridCount what, int n) override {
        const TCountLabel& count = kCountLabels.at(static_cast<std::size_t>(what));
        Paint(form_.*count.label, count.caption + IntToText(n));
    }

private:
    TForm1& form_;
};

}  // namespace

TForm1::TForm1(platform::TUiHost& host, platform::TAutomation& automation)
    : TForm(host),
      Panel2(*this, nullptr),
      Button1(*this, &Panel2),
      Button2(*this, &Panel2),
      Panel1(*this, nullptr),
      LabelM(*this, &Panel1),
      Label1(*this, &Panel1),
      Label2(*this, &Panel1),
      LabelB1(*this, &Panel1),
      LabelB2(*this, &Panel1),
      LabelB3(*this, &Panel1),
      Label4(*this, &Panel1),
      Label5(*this, &Panel1),
      Memo1(*this, &Panel1),
      GroupBox1(*this, &Panel1),
      LabelFName(*this, &GroupBox1),
      RadioButton1(*this, &GroupBox1),
      RadioButton2(*this, &GroupBox1),
      RadioButton3(*this, &GroupBox1),
      ButtonExe(*this, &GroupBox1),
      automation_(automation) {
    Layout();
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    ButtonExe.OnClick = [this] { ButtonExeClick(); };
}

void TForm1::Layout() {
    LayoutWindow();
    LayoutButtonPanel();
    LayoutInfoPanel();
    LayoutChoices();
    for (TControl* control : Controls) {
        control->TabStop = control->Kind == platform::TControlKind::Button ||
                           control->Kind == platform::TControlKind::RadioButton;
    }
}

void TForm1::LayoutWindow() {
    Caption = u"Vemo－EXCEL表作成";
    ClientWidth = 501;
    ClientHeight = 318;
    Color = platform::clMoneyGreen;
    Font = {u"Tahoma", 13, platform::clWindowText};
    BorderIcons = {true, true, false};
    Scaled = false;
    OpenDialog1.Filter = u"エクセルブック (*.xls;*.xlsx)|*.xls;*.xlsx";
    OpenDialog1.Options = {true, true, true, true};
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

void TForm1::FormShow() {
    const Text exeName = Host.ExeName();
    ProgramFolder = FolderOf(exeName);
    DatFile = WithExtension(exeName, u".dat");
    OpenDatFile();
    Host.MoveWindow(Fmx, Fmy);
    LabelM.Caption.clear();
    OKflag = false;
    JG = std::make_unique<TJGdata>();
    JG->OpenTempFile(ProgramFolder + kTempFileName);
    JG->S_Init();
    GetDataDisp();
}

void TForm1::FormClose() {
    if (OKflag) {
        RunGaibuProc();
        const platform::TPoint position = Host.WindowPosition();
        Fmx = position.X;
        Fmy = position.Y;
        SaveDatFile();
    }
    JG.reset();
    if (!FExcelObj.IsEmpty()) ReleaseExcel();
    lh.clear();
    lv.clear();
    mm.clear();
}

void TForm1::Button1Click() {
    OKflag = true;
    Close();
}

void TForm1::Button2Click() {
    OKflag = false;
    Close();
}

void TForm1::ButtonExeClick() {
    if (RadioButton1.Checked()) {
        StartWithNewWorkbook(automation_, Excel());
    } else if (RadioButton2.Checked()) {
        if (!Host.ExecuteOpenDialog(PrepareOpenDialog())) return;
        OpenChosenWorkbook();
    } else {
        if (!ConnectToRunningExcel()) return;
    }
    FreezeChoice();
}

TExcelHandles TForm1::Excel() { return {FExcelObj, FWorkBook, FWorkSheet, workbookOpened_}; }

platform::TOpenDialog& TForm1::PrepareOpenDialog() {
    const bool chosenBefore = LabelFName.Caption != kNoWorkbook;
    OpenDialog1.InitialDir = chosenBefore ? FolderOf(LabelFName.Caption) : ProgramFolder;
    OpenDialog1.FileName = chosenBefore ? LabelFName.Caption.substr(LastDelimiter(LabelFName.Caption)) : Text();
    return OpenDialog1;
}

// The workbook chosen in the dialog, in the Excel of this run. A workbook an
// earlier attempt opened is closed first, its window brought to the front so
// that the user sees what happens.
void TForm1::OpenChosenWorkbook() {
    LabelFName.Caption = OpenDialog1.FileName;
    EnsureApplication(automation_, Excel());
    if (!FWorkBook.IsEmpty() && workbookOpened_) {
        Host.RaiseWindow(Host.FindWindowByCaption(ApplicationCaption(Excel())));
        CloseWorkbook(Excel());
    }
    OpenWorkbook(Excel(), LabelFName.Caption);
}

// The Excel already running, its window over the work area but for a strip as
// wide as ours at the right. False when no Excel window is there.
bool TForm1::ConnectToRunningExcel() {
    const platform::TWindowRef window = Host.FindWindowByClass(u"XLMAIN");
    if (window == 0) {
        Host.ShowMessageBox(u"エクセルは起動していません", u"情報", platform::TMessageIcon::Information);
        return false;
    }
    const platform::TRect area = Host.WorkArea();
    Host.PlaceWindow(window, {area.Left, area.Top, area.Left + area.Right - Host.WindowOuterWidth(), area.Bottom});
    AttachToRunning(automation_, Excel());
    return true;
}

void TForm1::FreezeChoice() {
    Button1.Enabled = true;
    for (TControl* control : std::initializer_list<TControl*>{&GroupBox1, &ButtonExe, &RadioButton1, &RadioButton2,
                                                              &RadioButton3, &LabelFName})
        control->Enabled = false;
}

void TForm1::ReleaseExcel() {
    FWorkBook.Clear();
    FWorkSheet.Clear();
    FExcelObj.Clear();
}

void TForm1::OpenDatFile() {
    Fmx = 50;
    Fmy = 50;
    RadioButton1.SetChecked(true);
    LabelFName.Caption = kNoWorkbook;
    if (!FileThere(DatFile)) return;
    platform::TextFileContent content;
    if (!platform::LoadTextFile(DatFile, content)) return;

    // One setter per line, in the file's order; lines past the last are ignored.
    const std::array<std::function<void(const Text&)>, 6> apply = {
        [this](const Text& s) { Fmx = TextToInt(s); },
        [this](const Text& s) { Fmy = TextToInt(s); },
        [this](const Text& s) { RadioButton1.SetChecked(TextToFlag(s)); },
        [this](const Text& s) { RadioButton2.SetChecked(TextToFlag(s)); },
        [this](const Text& s) { RadioButton3.SetChecked(TextToFlag(s)); },
        [this](const Text& s) { LabelFName.Caption = s; },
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
    };
    if (!platform::SaveTextFile(DatFile, lines, platform::TextEncoding::Utf8)) RemoveFile(DatFile);
}

void TForm1::GetDataDisp() {
    TLabelProgress progress(*this);
    TTableGrid grid = RecogniseGrid(*JG, progress);
    lhn = grid.lhn;
    lvn = grid.lvn;
    mn = grid.mn;
    lh = std::move(grid.lh);
    lv = std::move(grid.lv);
    mm = std::move(grid.mm);
}

void TForm1::RunGaibuProc() {
    if (FExcelObj.IsEmpty()) return;
    Paint(LabelM, u"EXCELへデータ送信中です");
    const TSheetCell start = SelectedCell(FExcelObj.AsObject());
    FormatAsText(FWorkSheet.AsObject(), start, lhn - 1, lvn - 1);
    WriteCells(FWorkSheet.AsObject(), start, TableCells(lhn, lvn, mn, mm), mm);
    FitSheet(FWorkSheet.AsObject());
    ReleaseExcel();
    lh.clear();
    lv.clear();
    mm.clear();
    Paint(LabelM, u"");
    JG->S_LGrp(JG->CurLGrp);
    JG->S_Lay(JG->CurLay);
    JG->SaveTempFile(ProgramFolder + kTempFileName);
}
