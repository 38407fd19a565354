// Arbitrary bytes as a sheet read back: the first byte says as what (a CSV
// file, Excel's XML Spreadsheet text of a range, a workbook file), the rest
// is the content. What is read becomes the table model and is drawn.
#include "fuzz/exercise.h"
#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "table/draw_table.h"
#include "xlsx/read/csv_reader.h"
#include "xlsx/read/sheet_model.h"
#include "xlsx/read/workbook_reader.h"
#include "xlsx/read/xml_spreadsheet.h"

namespace fuzz {

namespace {

enum class TSheetSource { Csv, XmlSpreadsheet, Workbook };

// The range the bytes give as the source says; empty when they give none.
TSheetRange ReadAs(TSheetSource source, std::string_view bytes, const Text& folder) {
    TSheetRange range;
    switch (source) {
    case TSheetSource::Csv: {
        const Text file = folder + u"/sheet.csv";
        if (platform::WriteFileBytes(file, bytes)) ReadCsvRange(file, {}, range);
        break;
    }
    case TSheetSource::XmlSpreadsheet: ReadXmlSpreadsheet(platform::Utf8ToText(bytes), {}, range); break;
    case TSheetSource::Workbook: {
        const Text file = folder + u"/sheet.xlsx";
        if (platform::WriteFileBytes(file, bytes)) ReadWorkbookRange(file, {}, range);
        break;
    }
    }
    return range;
}

}  // namespace

void ExerciseSheet(std::string_view bytes, const Text& folder) {
    if (bytes.empty()) return;
    const auto source = static_cast<TSheetSource>(static_cast<unsigned char>(bytes.front()) % 3);
    const TSheetRange range = ReadAs(source, bytes.substr(1), folder);
    const TTableModel model = ModelOfSheet(range, 2.5);
    TJGdata jg;
    jg.S_Init();
    EmitDrawnTable(jg, DrawTable(model, {100, 200, 100, 2.5, 2.5, 0}));
}

}  // namespace fuzz
