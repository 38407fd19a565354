#pragma once
// What the transfer of a table sets in the sheet, planned before the first
// call: the block formatted as text and centred vertically, the texts, the
// merged cells, the alignments, the wrapping, the borders and the fitting,
// each grouped into as few blocks of cells as the table allows. Each step is
// one block of the sheet and what goes on it, so that a transfer stopped by an
// error goes on with the step that failed.
#include <cstdint>
#include <vector>

#include "platform/automation.h"
#include "table/model.h"

// A worksheet position, 1-based.
struct TSheetCell {
    int row = 1;
    int column = 1;
    friend bool operator==(const TSheetCell&, const TSheetCell&) = default;
};

// A block of the sheet, both corners included.
struct TSheetArea {
    TSheetCell first;
    TSheetCell last;
    friend bool operator==(const TSheetArea&, const TSheetArea&) = default;
};

// One edge of a block drawn in one style and weight, as Excel numbers them
// (excel/excel_constants.h).
struct TEdgeLine {
    std::int32_t edge;       // XlBordersIndex
    std::int32_t lineStyle;  // XlLineStyle
    std::int32_t weight;     // XlBorderWeight
};

enum class TStepKind {
    Format,   // number format text ("@"), centred vertically
    Values,   // value: a text, or an array of the block's texts
    Merge,    // merged; value: Across (each row on its own)
    Align,    // horizontal alignment: value
    Wrap,     // texts wrapped
    Borders,  // edges
    Fit,      // the block's columns and rows fitted
};

struct TSheetStep {
    TStepKind kind;
    TSheetArea area;
    platform::Variant value;
    std::vector<TEdgeLine> edges;
};

// The steps for the table from start on, in the order they go to the sheet;
// none for a table without cells. Where the block holds nothing yet, its
// texts go as one array; else as one array per run of cells of a row that
// receive text, so that the other cells keep what they hold.
std::vector<TSheetStep> PlanTransfer(const TTableModel& table, TSheetCell start, bool blockIsEmpty);

// Excel's value of an alignment (none for left: general alignment shows text
// left) and of a border's style and weight.
std::int32_t ExcelAlignment(THorizontalAlign align);
std::int32_t ExcelLineStyle(TLineStyle style);
std::int32_t ExcelWeight(TBorderWeight weight);
