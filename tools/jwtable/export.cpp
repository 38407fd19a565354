#include "tools/jwtable/export.h"

#include "table/model.h"
#include "xlsx/csv.h"

void WriteCsv(std::ostream& out, const TTableDrawing& drawing) { out << CsvBytes(BuildTableModel(drawing)); }

std::optional<Text> SaveCsvFile(const TTableDrawing& drawing, const TOutputFile& file) {
    return SaveCsv(BuildTableModel(drawing), file.name);
}

std::optional<Text> SaveWorkbookFile(const TTableDrawing& drawing, const TOutputFile& file) {
    TWorkbookOptions options;
    options.start = file.start;
    return SaveWorkbook(BuildTableModel(drawing), file.name, options);
}
