// TForm1 without Excel: when Excel is not installed, the table can go to an
// .xlsx workbook file instead, opened by whatever program the system has for
// it; the run then ends as after OK.
#include "app/Unit1.h"

#include <optional>

#include "app/paths.h"
#include "xlsx/workbook.h"

void TForm1::OfferWorkbookFile() {
    if (!Host.AskYesNo(u"EXCELが見つかりません。\r\n表をExcelブック(.xlsx)に保存しますか？", u"確認")) return;
    if (!Host.ExecuteSaveDialog(PrepareSaveDialog())) return;
    const Text fileName = SaveDialog1.FileName;
    if (!SaveTableAsWorkbook(fileName)) return;
    BookFolder = FolderOf(fileName);
    WriteExchangeFile();
    OpenWorkbookFile(fileName);
    OKflag = true;
    Close();
}

// The dialog starts where the last workbook was saved, else in the documents.
platform::TSaveDialog& TForm1::PrepareSaveDialog() {
    SaveDialog1.InitialDir = BookFolder.empty() ? Host.DocumentsFolder() : BookFolder;
    SaveDialog1.FileName = u"表.xlsx";
    return SaveDialog1;
}

// False, after saying why, when the file could not be written; an earlier
// file of that name is then as it was.
bool TForm1::SaveTableAsWorkbook(const Text& fileName) {
    const std::optional<Text> reason = SaveWorkbook(Table, fileName);
    if (reason) Host.ShowMessageBox(u"ブックを保存できませんでした。\r\n" + fileName + u"\r\n" + *reason, u"エラー",
                                    platform::TMessageIcon::Error);
    return !reason;
}

// Without a program for workbooks the user learns where the file is.
void TForm1::OpenWorkbookFile(const Text& fileName) {
    if (Host.OpenWithAssociatedProgram(fileName)) return;
    Host.ShowMessageBox(u"表をExcelブックに保存しました。\r\n" + fileName + u"\r\nこのブックを開くプログラムが見つかりません。",
                        u"情報", platform::TMessageIcon::Information);
}

// The dialog for a workbook or CSV file to read starts where the last
// workbook was saved, else in the documents.
platform::TOpenDialog& TForm1::PrepareSheetDialog() {
    OpenDialog2.InitialDir = BookFolder.empty() ? Host.DocumentsFolder() : BookFolder;
    OpenDialog2.FileName.clear();
    return OpenDialog2;
}
