// TForm1's run sequence: construction, show (reading the exchange file and
// recognising the table), the three ways of reaching Excel, and close (the
// transfer and writing the exchange file back).
#include "app/Unit1.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <stdexcept>

#include "app/paths.h"
#include "common/MyFunc.h"
#include "excel/excel_constants.h"
#include "excel/read_selection.h"
#include "excel/transfer.h"
#include "platform/textfile.h"

Text ProgramFolder;

namespace {

using platform::TControl;
using platform::TLabel;

const Text kTempFileName = u"JWC_TEMP.TXT";
const Text kExcelGone = u"EXCELとの接続が切れました。もう一度［実行］して下さい。";
const Text kExcelBusy = u"EXCELが応答しません。EXCELでのセルの編集やダイアログを終えてから、もう一度やり直して下さい。";

// A refusal of a busy Excel, in words the user can act on (the system has
// none for it under Wine, where the box would show only its code).
[[noreturn]] void ThrowExcelBusy() { throw std::runtime_error(platform::TextToUtf8(kExcelBusy)); }

// The path with the extension of its file name replaced (or added).
Text WithExtension(const Text& path, const Text& extension) {
    const std::size_t dot = path.find_last_of(u'.');
    const bool hasExtension = dot != Text::npos && dot >= FileNameStart(path);
    return path.substr(0, hasExtension ? dot : path.size()) + extension;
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

void Paint(TLabel& label, const Text& caption) {
    label.Caption = caption;
    label.Owner.Host.Repaint(label);
}

TForm1::TForm1(platform::TUiHost& host, platform::TAutomation& automation, platform::TWaitClock& clock,
               TRunMode mode)
    : TForm(host),
      Mode(mode),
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
      waiting_(*this),
      automation_(automation, {clock, waiting_}) {
    Layout();
    if (Mode == TRunMode::DrawTable) LayoutDrawing();
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    ButtonExe.OnClick = [this] { ButtonExeClick(); };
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
    // Whether the exchange file was read is not asked on purpose: without
    // one (the program started by hand, not by Jw_cad) the store stays empty
    // and the window shows a table of nothing, every count 0.
    JG->OpenTempFile(ProgramFolder + kTempFileName);
    JG->S_Init();
    if (Mode == TRunMode::DrawTable) {
        ShowWriteState();
    } else {
        GetDataDisp();
    }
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
    ForgetTable();
}

// Taking the texts back or drawing a range, the window stays open when
// nothing is written.
void TForm1::Button1Click() {
    if (Mode == TRunMode::UpdateDrawing && !UpdateFromExcel()) return;
    if (Mode == TRunMode::DrawTable && !DrawExcelSelection()) return;
    OKflag = true;
    Close();
}

void TForm1::Button2Click() {
    OKflag = false;
    Close();
}

void TForm1::ButtonExeClick() {
    try {
        const bool connected =
            RadioButton1.Checked() || RadioButton2.Checked() ? StartExcel() : ConnectToRunningExcel();
        if (connected) FreezeChoice();
    } catch (const platform::EOleError& error) {
        if (platform::IsBusy(error)) ThrowExcelBusy();
        throw;
    }
}

// A new Excel with a new or the chosen workbook. False when the open dialog
// is cancelled, or when Excel is not installed: the table may then go to a
// workbook file instead.
bool TForm1::StartExcel() {
    try {
        if (RadioButton1.Checked()) {
            StartWithNewWorkbook(automation_, Excel());
            return true;
        }
        if (!Host.ExecuteOpenDialog(PrepareOpenDialog())) return false;
        OpenChosenWorkbook();
        return true;
    } catch (const platform::EOleError& error) {
        // Only the start itself tells that Excel is missing.
        if (!FExcelObj.IsEmpty() || !platform::IsClassMissing(error)) throw;
        if (Mode == TRunMode::UpdateDrawing) {
            OfferTextsFile();
        } else if (Mode == TRunMode::DrawTable) {
            OfferRangeFile();
        } else {
            OfferWorkbookFile();
        }
        return false;
    }
}

TExcelHandles TForm1::Excel() { return {FExcelObj, FWorkBook, FWorkSheet, workbookOrigin_}; }

platform::TOpenDialog& TForm1::PrepareOpenDialog() {
    const bool chosenBefore = LabelFName.Caption != kNoWorkbook;
    OpenDialog1.InitialDir = chosenBefore ? FolderOf(LabelFName.Caption) : ProgramFolder;
    OpenDialog1.FileName = chosenBefore ? LabelFName.Caption.substr(FileNameStart(LabelFName.Caption)) : Text();
    return OpenDialog1;
}

// The workbook chosen in the dialog, in the Excel of this run. A workbook an
// earlier attempt opened is closed first, its window brought to the front so
// that the user sees what happens.
void TForm1::OpenChosenWorkbook() {
    LabelFName.Caption = OpenDialog1.FileName;
    EnsureApplication(automation_, Excel());
    if (!FWorkBook.IsEmpty() && workbookOrigin_ == TWorkbookOrigin::Opened) {
        Host.RaiseWindow(Host.FindWindowByCaption(ApplicationCaption(Excel())));
        CloseWorkbook(Excel());
    }
    OpenWorkbook(Excel(), LabelFName.Caption);
}

// The Excel already running, its window over the work area but for a strip as
// wide as ours at the right. False when no Excel window is there.
bool TForm1::ConnectToRunningExcel() {
    const platform::TWindowRef window = Host.FindWindowByClass(kExcelWindowClass);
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
    EnableChoice(false);
}

void TForm1::EnableChoice(bool enabled) {
    for (TControl* control : std::initializer_list<TControl*>{&GroupBox1, &ButtonExe, &RadioButton1, &RadioButton2,
                                                              &RadioButton3, &LabelFName})
        control->Enabled = enabled;
}

void TForm1::ReleaseExcel() {
    FWorkBook.Clear();
    FWorkSheet.Clear();
    FExcelObj.Clear();
    workbookOrigin_ = TWorkbookOrigin::None;
}

// Drops the recognised table and its model once they are of no more use.
void TForm1::ForgetTable() {
    lh.clear();
    lv.clear();
    mm.clear();
    Table = {};
}

void TForm1::GetDataDisp() {
    TLabelProgress progress(*this);
    const TTableDrawing drawing = DrawingOf(*JG);
    TTableGrid grid = RecogniseGrid(drawing, progress);
    try {
        Table = BuildTableModel(drawing);
    } catch (const ETableTooLarge& e) {
        Host.ShowMessageBox(u"線が多すぎるため表にできません（" + IntToText(e.rows) + u"行 × " + IntToText(e.columns) +
                                u"列）。",
                            Caption, platform::TMessageIcon::Error);
    }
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
    TransferToExcel();
    ReleaseExcel();
    ForgetTable();
    Paint(LabelM, u"");
    WriteExchangeFile();
}

// The table into Excel.
void TForm1::TransferToExcel() {
    TalkToExcel([this] {
        TransferTable(FExcelObj, Table, TableSent,
                      workbookOrigin_ == TWorkbookOrigin::Added ? FWorkBook : platform::Variant());
    });
}

// A call to Excel. When Excel has gone (closed by the user since "実行"), the
// window forgets it and says so; "実行" reaches Excel again. When it stayed
// busy for too long, the window says what to do.
void TForm1::TalkToExcel(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::EOleError& error) {
        if (platform::IsBusy(error)) ThrowExcelBusy();
        if (!platform::IsGone(error) && Host.FindWindowByClass(kExcelWindowClass) != 0) throw;
        ForgetVanishedExcel();
        throw std::runtime_error(platform::TextToUtf8(kExcelGone));
    }
}

// A read from Excel, said in the status line while it lasts.
void TForm1::ReadFromExcel(const std::function<void()>& read) {
    Paint(LabelM, u"EXCELからデータ読込中です");
    TalkToExcel(read);
    Paint(LabelM, u"");
}

// The sheet's block read from Excel's selection, and the drawing updated
// from it. True once the answer is written.
bool TForm1::UpdateFromExcel() {
    TA1Cell start;
    TSheetTexts sheet;
    ReadFromExcel([&] { sheet = ReadSelectionTexts(FExcelObj, Table.Rows(), Table.Columns(), start); });
    if (!UpdateDrawing(sheet, start)) return false;
    ReleaseExcel();
    return true;
}

void TForm1::ForgetVanishedExcel() {
    ReleaseExcel();
    TableSent = {};
    Paint(LabelM, u"");
    EnableChoice(true);
}

void TForm1::TExcelWaiting::Waiting() {
    before_ = form_.LabelM.Caption;
    Paint(form_.LabelM, u"EXCELの応答を待っています…");
}

void TForm1::TExcelWaiting::Answered() { Paint(form_.LabelM, before_); }

// The exchange file as Jw_cad reads it back: only the current layer group and
// layer, so that drawing goes on where it was.
void TForm1::WriteExchangeFile() {
    JG->S_LGrp(JG->CurLGrp);
    JG->S_Lay(JG->CurLay);
    JG->SaveTempFile(ProgramFolder + kTempFileName);
}
