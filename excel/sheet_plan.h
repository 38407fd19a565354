#pragma once
// What the transfer of a table sets in the sheet, planned before the first
// call: the block formatted as text and centred vertically, the texts, the
// merged cells, the alignments, the wrapping, the vertical cells, the font
// sizes of their own, the borders and diagonals, the columns' widths and
// rows' heights in the drawing's proportions (table/sheet_sizes.h) and, on a
// sheet of a workbook this program added, how it prints; each grouped into
// as few blocks of cells as the table allows. Each step is one block of the
// sheet and what goes on it, so that a transfer stopped by an error goes on
// with the step that failed.
#include <cstdint>
#include <vector>

#include "common/cell_names.h"
#include "platform/automation.h"
#include "table/model.h"

// A worksheet position, 1-based.
using TSheetCell = TA1Cell;

// A block of the sheet, both corners included.
struct TSheetArea {
    TSheetCell first;
    TSheetCell last;
    friend bool operator==(const TSheetArea&, const TSheetArea&) = default;
};

// One edge of a block, or the diagonals of its cells, drawn in one style and
// weight, as Excel numbers them (excel/excel_constants.h).
struct TEdgeLine {
    std::int32_t edge;       // XlBordersIndex
    std::int32_t lineStyle;  // XlLineStyle
    std::int32_t weight;     // XlBorderWeight
};

// One column's width as Excel gives it: in points (Width) and in its own
// unit, the characters of the standard font's digits (ColumnWidth).
struct TColumnMeasure {
    double points = 0;
    double units = 0;
};

// What the plan takes from the sheet, read before the first step.
struct TSheetFacts {
    TSheetCell start;            // where the table's top-left cell goes
    bool blockIsEmpty = true;    // the block holds nothing yet
    double bodyPoints = 11;      // Excel's standard font size
    TColumnMeasure column;       // one column of the sheet, before the transfer
    bool setsPageSetup = false;  // the sheet is in a workbook this program added: its printing is ours to set
};

enum class TStepKind {
    Format,       // number format text ("@"), centred vertically
    Values,       // value: a text, or an array of the block's texts
    Merge,        // merged; value: Across (each row on its own)
    Align,        // horizontal alignment: value
    Wrap,         // texts wrapped
    Orientation,  // texts running as value says (vertical)
    FontSize,     // characters value points high
    Borders,      // edges and diagonals
    ColumnWidth,  // the block's columns value wide, in Excel's unit
    RowHeight,    // the block's rows value points high
    PageSetup,    // printed: the block, value the page's orientation, one page wide, centred
};

struct TSheetStep {
    TStepKind kind;
    TSheetArea area;
    platform::Variant value;
    std::vector<TEdgeLine> edges;
};

// The steps for the table, in the order they go to the sheet; none for a
// table without cells. Where the block holds nothing yet, its texts go as one
// array; else as one array per run of cells of a row that receive text, so
// that the other cells keep what they hold.
std::vector<TSheetStep> PlanTransfer(const TTableModel& table, const TSheetFacts& sheet);

// Excel's value of an alignment (none for left: general alignment shows text
// left) and of a border's style and weight (a double line's weight is the
// thick one Excel pairs it with).
std::int32_t ExcelAlignment(THorizontalAlign align);
std::int32_t ExcelLineStyle(TLineStyle style);
std::int32_t ExcelWeight(const TBorder& border);

// Excel's ColumnWidth for a column `points` wide, by the measured column (a
// font of `bodyPoints` where it tells nothing), at most Excel's widest.
double ColumnWidthUnits(double points, const TColumnMeasure& measured, double bodyPoints);
