#include "xlsx/read/sheet_file.h"

#include "platform/system.h"
#include "xlsx/read/csv_reader.h"
#include "xlsx/read/workbook_reader.h"

std::optional<Text> ReadSheetFile(const Text& fileName, const TSheetReadOptions& options, TSheetRange& range) {
    return platform::UpperCase(fileName).ends_with(u".CSV") ? ReadCsvRange(fileName, options, range)
                                                            : ReadWorkbookRange(fileName, options, range);
}
