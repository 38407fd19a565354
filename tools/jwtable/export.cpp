#include "tools/jwtable/export.h"

#include "xlsx/csv.h"

namespace {

TWorkbookOptions WorkbookOptions(const TOutputFile& file) {
    TWorkbookOptions options;
    options.start = file.start;
    return options;
}

}  // namespace

std::optional<Text> PrintCsv(std::ostream& out, const TTableRead& table, const TOutputFile&) {
    out << CsvBytes(table.model);
    return std::nullopt;
}

std::optional<Text> PrintWorkbookFile(std::ostream& out, const TTableRead& table, const TOutputFile& file) {
    return PrintWorkbook(out, table.model, WorkbookOptions(file));
}

std::optional<Text> SaveCsvFile(const TTableRead& table, const TOutputFile& file) {
    return SaveCsv(table.model, file.name);
}

std::optional<Text> SaveWorkbookFile(const TTableRead& table, const TOutputFile& file) {
    return SaveWorkbook(table.model, file.name, WorkbookOptions(file));
}
