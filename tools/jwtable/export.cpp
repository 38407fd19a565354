#include "tools/jwtable/export.h"

#include "table/model.h"
#include "xlsx/csv.h"

void WriteCsv(std::ostream& out, const TJGdata& jg) { out << CsvBytes(BuildTableModel(jg)); }

std::optional<Text> SaveCsvFile(const TJGdata& jg, const TOutputFile& file) {
    return SaveCsv(BuildTableModel(jg), file.name);
}

std::optional<Text> SaveWorkbookFile(const TJGdata& jg, const TOutputFile& file) {
    TWorkbookOptions options;
    options.start = file.start;
    return SaveWorkbook(BuildTableModel(jg), file.name, options);
}
