#pragma once
// What the table commands of jwtable write: the table recognised in a drawing
// as JSON, CSV or a workbook file (without Excel).
#include <optional>
#include <ostream>

#include "platform/text.h"
#include "table/drawing.h"
#include "table/grid.h"
#include "table/model.h"
#include "xlsx/workbook.h"

// The table as read from a file: the drawing's lines and texts, their grid
// and the model built on it.
struct TTableRead {
    const TTableDrawing& drawing;
    const TTableGrid& grid;
    const TTableModel& model;
};

// The file a command writes, as the command line names it.
struct TOutputFile {
    Text name;
    TA1Cell start;  // where a workbook's table begins
};

// To standard output: nothing on success, else the reason.
std::optional<Text> PrintCsv(std::ostream& out, const TTableRead& table, const TOutputFile& file);
std::optional<Text> PrintWorkbookFile(std::ostream& out, const TTableRead& table, const TOutputFile& file);

// Write the file whole or not at all. Nothing on success, else the reason.
std::optional<Text> SaveCsvFile(const TTableRead& table, const TOutputFile& file);
std::optional<Text> SaveWorkbookFile(const TTableRead& table, const TOutputFile& file);
