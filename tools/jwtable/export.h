#pragma once
// `jwtable csv` and `jwtable xlsx`: the table recognised in a drawing as CSV
// or as a workbook file, without Excel.
#include <optional>
#include <ostream>

#include "table/drawing.h"
#include "platform/text.h"
#include "xlsx/workbook.h"

// The file a command writes, as the command line names it.
struct TOutputFile {
    Text name;
    TA1Cell start;  // where a workbook's table begins
};

// Writes the CSV file's bytes.
void WriteCsv(std::ostream& out, const TTableDrawing& drawing);

// Write the file whole or not at all. Nothing on success, else the reason.
std::optional<Text> SaveCsvFile(const TTableDrawing& drawing, const TOutputFile& file);
std::optional<Text> SaveWorkbookFile(const TTableDrawing& drawing, const TOutputFile& file);
