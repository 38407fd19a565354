#pragma once
// The main window: what it shows, what it reads on show and what it writes on
// close, and the settings file that remembers its place and choices. The run
// sequence and the handlers are in Unit1.cpp, the layout in Unit1_layout.cpp,
// the settings file in Unit1_settings.cpp, the table as a workbook file when
// Excel is missing in Unit1_workbook.cpp, the drawn table updated from the
// sheet in Unit1_update.cpp, drawing a sheet's range in Unit1_draw.cpp.
#include <functional>
#include <memory>
#include <vector>

#include "app/run_mode.h"
#include "common/cell_names.h"
#include "excel/connection.h"
#include "excel/transfer.h"
#include "jww/JwwGaibu.h"
#include "platform/automation.h"
#include "platform/patience.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "table/grid.h"
#include "table/model.h"
#include "table/text_update.h"

// The folder of the program file, ending in a path delimiter; set on show.
// JWC_TEMP.TXT is read from and written to it.
extern Text ProgramFolder;

struct TSheetRange;

// Sets a label's text and paints it at once: the work goes on without
// processing messages.
void Paint(platform::TLabel& label, const Text& caption);

class TForm1 : public platform::TForm {
public:
    // Calls to a busy Excel wait on the clock.
    TForm1(platform::TUiHost& host, platform::TAutomation& automation,
           platform::TWaitClock& clock = platform::SystemClock(), TRunMode mode = TRunMode::Transfer);

    const TRunMode Mode;  // what this run does, as the launcher asked

    // The controls, in creation order (parents first).
    platform::TPanel Panel2;              // the strip of buttons at the bottom
    platform::TButton Button1;            // OK: the table goes to Excel, the window closes
    platform::TButton Button2;            // Cancel: the window closes, nothing is sent or saved
    platform::TPanel Panel1;              // everything above the buttons
    platform::TLabel LabelM;              // the status line at the bottom: what the program is doing
    platform::TLabel Label1;              // what the tool is for, two lines
    platform::TLabel Label2;
    platform::TLabel LabelB1;             // the counts of the table read: horizontal lines,
    platform::TLabel LabelB2;             // vertical lines,
    platform::TLabel LabelB3;             // texts
    platform::TLabel Label4;              // what to do once Excel is there, two lines
    platform::TLabel Label5;
    platform::TMemo Memo1;                // notes on what the tool does and does not do
    platform::TGroupBox GroupBox1;        // the three ways of reaching Excel
    platform::TLabel LabelFName;          // the workbook chosen for the second way, else kNoWorkbook
    platform::TRadioButton RadioButton1;  // a new Excel with a new workbook
    platform::TRadioButton RadioButton2;  // a new Excel with a workbook chosen in OpenDialog1
    platform::TRadioButton RadioButton3;  // the Excel already running
    platform::TButton ButtonExe;          // "実行": reaches Excel the way chosen
    platform::TOpenDialog OpenDialog1;    // choosing the workbook of the second way
    platform::TSaveDialog SaveDialog1;    // where the table goes as a workbook file when Excel is missing
    platform::TOpenDialog OpenDialog2;    // the workbook or CSV file read when Excel is missing (texts back, drawing)

    Text DatFile;     // the settings file: the program file's path with the extension .dat
    Text BookFolder;  // where the last workbook file was saved, delimiter included; empty: none yet
    bool OKflag = false;  // closing as after OK: the table goes to the Excel reached, the settings are saved
    int Fmx = 0;          // the window's position on the screen (left, top), kept in the settings file
    int Fmy = 0;
    // The table recognised on show (table/grid.h): the numbers of distinct
    // horizontal and vertical line positions and of texts placed; the
    // positions (y of the horizontal lines, descending; x of the vertical
    // ones, ascending); the texts with their cells.
    int lhn = 0;
    int lvn = 0;
    int mn = 0;
    std::vector<double> lh;
    std::vector<double> lv;
    std::vector<TMojiMoji> mm;
    TTableModel Table;            // the table as it goes to the sheet: merged cells, texts in reading order
    TTransferProgress TableSent;  // what of it the sheet holds already
    // Excel's application, the workbook and its first worksheet, once "実行"
    // has reached them; an object is released by emptying its variant.
    platform::Variant FExcelObj;
    platform::Variant FWorkBook;
    platform::Variant FWorkSheet;
    std::unique_ptr<TJGdata> JG;  // the store of JWC_TEMP.TXT, read on show, written back after a transfer

    void FormShow();
    void FormClose();
    void Button1Click();
    void Button2Click();
    void ButtonExeClick();

    // Unit1_settings.cpp
    void OpenDatFile();
    void SaveDatFile();

    void GetDataDisp();
    void RunGaibuProc();

private:
    // LabelFName's caption while no workbook has been chosen.
    static inline const Text kNoWorkbook = u"ファイル名：";

    // LabelM while a call waits for a busy Excel, and back when it answers.
    class TExcelWaiting final : public platform::TCallWaiting {
    public:
        explicit TExcelWaiting(TForm1& form) : form_(form) {}
        void Waiting() override;
        void Answered() override;

    private:
        TForm1& form_;
        Text before_;
    };

    TExcelWaiting waiting_;
    platform::TPatientAutomation automation_;
    TWorkbookOrigin workbookOrigin_ = TWorkbookOrigin::None;  // where FWorkBook came from

    TExcelHandles Excel();
    bool StartExcel();
    platform::TOpenDialog& PrepareOpenDialog();
    void OpenChosenWorkbook();
    bool ConnectToRunningExcel();
    void FreezeChoice();
    void EnableChoice(bool enabled);
    void ReleaseExcel();
    void ForgetTable();
    void TransferToExcel();
    bool UpdateFromExcel();
    void TalkToExcel(const std::function<void()>& call);
    void ReadFromExcel(const std::function<void()>& read);
    void ForgetVanishedExcel();
    void WriteExchangeFile();

    // Unit1_workbook.cpp
    void OfferWorkbookFile();
    platform::TSaveDialog& PrepareSaveDialog();
    platform::TOpenDialog& PrepareSheetDialog();
    bool SaveTableAsWorkbook(const Text& fileName);
    void OpenWorkbookFile(const Text& fileName);

    // Unit1_update.cpp
    bool UpdateDrawing(const TSheetTexts& sheet, TA1Cell start);
    bool UpdateConfirmed(const TTextUpdate& update, TA1Cell start);
    void OfferTextsFile();

    // Unit1_draw.cpp
    void LayoutDrawing();
    void ShowWriteState();
    bool DrawExcelSelection();
    bool DrawRange(const TSheetRange& range);
    void OfferRangeFile();

    // Unit1_layout.cpp
    void Layout();
    void LayoutUpdateTexts();
    void LayoutWindow();
    void LayoutButtonPanel();
    void LayoutInfoPanel();
    void LayoutChoices();
};
