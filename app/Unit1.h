#pragma once
// The main window: what it shows, what it reads on show and what it writes on
// close, and the settings file that remembers its place and choices. The run
// sequence and the handlers are in Unit1.cpp, the layout in Unit1_layout.cpp,
// the settings file in Unit1_settings.cpp, the table as a workbook file when
// Excel is missing in Unit1_workbook.cpp.
#include <memory>
#include <vector>

#include "excel/connection.h"
#include "excel/transfer.h"
#include "jww/JwwGaibu.h"
#include "platform/automation.h"
#include "platform/patience.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "table/grid.h"
#include "table/model.h"

// The folder of the program file, ending in a path delimiter; set on show.
// JWC_TEMP.TXT is read from and written to it.
extern Text ProgramFolder;

class TForm1 : public platform::TForm {
public:
    // Calls to a busy Excel wait on the clock.
    TForm1(platform::TUiHost& host, platform::TAutomation& automation,
           platform::TWaitClock& clock = platform::SystemClock());

    platform::TPanel Panel2;
    platform::TButton Button1;
    platform::TButton Button2;
    platform::TPanel Panel1;
    platform::TLabel LabelM;
    platform::TLabel Label1;
    platform::TLabel Label2;
    platform::TLabel LabelB1;
    platform::TLabel LabelB2;
    platform::TLabel LabelB3;
    platform::TLabel Label4;
    platform::TLabel Label5;
    platform::TMemo Memo1;
    platform::TGroupBox GroupBox1;
    platform::TLabel LabelFName;
    platform::TRadioButton RadioButton1;
    platform::TRadioButton RadioButton2;
    platform::TRadioButton RadioButton3;
    platform::TButton ButtonExe;
    platform::TOpenDialog OpenDialog1;
    platform::TSaveDialog SaveDialog1;

    Text DatFile;
    Text BookFolder;  // where the last workbook file was saved, delimiter included; empty: none yet
    bool OKflag = false;
    int Fmx = 0;
    int Fmy = 0;
    int lhn = 0;
    int lvn = 0;
    int mn = 0;
    std::vector<double> lh;
    std::vector<double> lv;
    std::vector<TMojiMoji> mm;
    TTableModel Table;             // the table as it goes to the sheet: merged cells, texts in reading order
    TTransferProgress TableSent;   // what of it the sheet holds already
    platform::Variant FExcelObj;  // an Excel object is released by emptying its variant
    platform::Variant FWorkBook;
    platform::Variant FWorkSheet;
    std::unique_ptr<TJGdata> JG;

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
    bool workbookOpened_ = false;  // FWorkBook was opened from a file in this run

    TExcelHandles Excel();
    bool StartExcel();
    platform::TOpenDialog& PrepareOpenDialog();
    void OpenChosenWorkbook();
    bool ConnectToRunningExcel();
    void FreezeChoice();
    void EnableChoice(bool enabled);
    void ReleaseExcel();
    void TransferToExcel();
    void ForgetVanishedExcel();
    void WriteExchangeFile();

    // Unit1_workbook.cpp
    void OfferWorkbookFile();
    platform::TSaveDialog& PrepareSaveDialog();
    bool SaveTableAsWorkbook(const Text& fileName);
    void OpenWorkbookFile(const Text& fileName);

    // Unit1_layout.cpp
    void Layout();
    void LayoutWindow();
    void LayoutButtonPanel();
    void LayoutInfoPanel();
    void LayoutChoices();
};
