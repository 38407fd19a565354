#pragma once
// What the in-memory spreadsheet program holds: cells and blocks of cells,
// the sheets with what was set on them, workbooks and running instances.
// Tests and the stand-in automation server read and set it directly; the
// automation objects (excel_application.h, excel_sheet.h, excel_range.h)
// reach it by member name.
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "excel/excel_constants.h"
#include "platform/automation.h"
#include "platform/text.h"

namespace fakes {

// The size of a worksheet.
inline constexpr std::int32_t kSheetRows = 1048576;
inline constexpr std::int32_t kSheetColumns = 16384;

// A cell by 1-based row and column; ordered row by row.
struct TCellPos {
    std::int32_t row = 1;
    std::int32_t column = 1;
    friend auto operator<=>(const TCellPos&, const TCellPos&) = default;
};

// A rectangle of cells, both corners included.
struct TCellBlock {
    TCellPos first;
    TCellPos last;

    std::int64_t Width() const { return std::int64_t{last.column} - first.column + 1; }
    std::int64_t Height() const { return std::int64_t{last.row} - first.row + 1; }
    std::int64_t Count() const { return Width() * Height(); }
    bool Contains(TCellPos cell) const {
        return cell.row >= first.row && cell.row <= last.row && cell.column >= first.column &&
               cell.column <= last.column;
    }
    bool Overlaps(const TCellBlock& other) const {
        return first.row <= other.last.row && other.first.row <= last.row && first.column <= other.last.column &&
               other.first.column <= last.column;
    }
    friend bool operator==(const TCellBlock&, const TCellBlock&) = default;
};

inline TCellBlock Single(TCellPos cell) { return {cell, cell}; }
// The smallest block that holds both.
TCellBlock Around(const TCellBlock& a, const TCellBlock& b);
// Rows first to last, or columns first to last, across the whole sheet.
TCellBlock WholeRows(std::int32_t first, std::int32_t last);
TCellBlock WholeColumns(std::int32_t first, std::int32_t last);
inline constexpr TCellBlock kWholeSheet = {{1, 1}, {kSheetRows, kSheetColumns}};

// One AutoFit: the widths of whole columns or the heights of whole rows.
enum class TFitKind { Columns, Rows };
struct TExcelFit {
    TFitKind kind;
    std::int32_t first;
    std::int32_t last;
    friend bool operator==(const TExcelFit&, const TExcelFit&) = default;
};

// The line along one edge of a cell.
struct TExcelBorder {
    std::int32_t lineStyle = xlContinuous;
    std::int32_t weight = xlThin;
    friend bool operator==(const TExcelBorder&, const TExcelBorder&) = default;
};

// A new sheet as Japanese Excel makes it with its 11-point standard font:
// columns 8.38 characters of 8 pixels wide (72 pixels with the padding),
// rows 18.75 points high.
inline constexpr double kStandardFontSize = 11;
inline constexpr double kStandardColumnWidth = 8.38;
inline constexpr double kDigitPixels = 8;
inline constexpr double kStandardRowHeight = 18.75;

// How wide a column of `units` characters is, in points, as Excel draws it:
// whole pixels of the characters and the padding, and under one character
// the padding shrinking with them.
double ColumnPoints(double units);

// How a sheet prints; a new sheet's settings by default.
struct TExcelPageSetup {
    std::optional<TCellBlock> printArea;                // none: what the sheet holds
    std::int32_t orientation = xlPortrait;
    std::optional<std::int32_t> zoom = 100;             // percent; none (False): fitted to pages
    std::optional<std::int32_t> fitToPagesWide = 1;     // none (False): as many as the other one gives
    std::optional<std::int32_t> fitToPagesTall = 1;
    bool centerHorizontally = false;
    friend bool operator==(const TExcelPageSetup&, const TExcelPageSetup&) = default;
};

// Cells hold what was set on them; a cell not in a map has the default
// (empty value, format "G/標準", alignment xlGeneral, vertical alignment
// xlBottom, no wrapping, the standard font size, orientation xlHorizontal,
// no diagonal line); a column or row not in its map has the standard size.
//
// Borders are kept once per edge of the sheet, so that the bottom edge of a
// cell is the top edge of the one below it: a horizontal edge by {row line,
// column}, row line r being the top edge of row r (kSheetRows + 1: the bottom
// of the last row); a vertical edge by {row, column line}, column line c
// being the left edge of column c. An edge not in its map has no line.
struct TExcelSheet {
    Text name;
    std::map<TCellPos, platform::Variant> values;
    std::map<TCellPos, Text> formats;                     // NumberFormatLocal
    std::map<TCellPos, std::int32_t> alignments;          // HorizontalAlignment
    std::map<TCellPos, std::int32_t> verticalAlignments;  // VerticalAlignment
    std::map<TCellPos, bool> wraps;                       // WrapText
    std::vector<TCellBlock> merges;                       // merged areas, in the order merged
    std::map<TCellPos, TExcelBorder> horizontalEdges;
    std::map<TCellPos, TExcelBorder> verticalEdges;
    std::map<TCellPos, TExcelBorder> diagonalsDown;  // from the cell's top left to its bottom right
    std::map<TCellPos, TExcelBorder> diagonalsUp;    // from the cell's bottom left to its top right
    std::map<TCellPos, double> fontSizes;            // Font.Size
    std::map<TCellPos, std::int32_t> orientations;   // Orientation
    std::map<std::int32_t, double> columnWidths;     // ColumnWidth by column, characters
    std::map<std::int32_t, double> rowHeights;       // RowHeight by row, points
    TExcelPageSetup pageSetup;
    // Text: how a cell shows its number in its format, where a test says so;
    // any other cell shows its value as text.
    std::map<TCellPos, Text> shownTexts;
    std::vector<TExcelFit> fits;  // AutoFit calls, in order
};

struct TExcelWorkbook {
    Text name;
    Text path;  // the path it was opened from; empty for an added one
    std::vector<TExcelSheet> sheets;
    std::size_t activeSheet = 0;
    bool closed = false;  // its objects then fail
};

// One running instance of the program.
struct TExcelApplication {
    bool visible = false;
    bool screenUpdating = true;
    bool displayAlerts = true;
    double standardFontSize = kStandardFontSize;
    bool printCommunication = true;
    bool hasPrintCommunication = true;  // Excel 2010 and later; older ones know no such member
    bool gone = false;  // its process ended: its objects fail
    std::vector<std::shared_ptr<TExcelWorkbook>> workbooks;  // the open ones, oldest first
    std::shared_ptr<TExcelWorkbook> activeWorkbook;          // null when none is open
    TCellBlock selection;                                    // on the active sheet of the active workbook
    int added = 0;                                           // workbooks added so far, for "BookN"

    // A new workbook "BookN" with three sheets; it becomes the active one.
    std::shared_ptr<TExcelWorkbook> AddWorkbook();
    // A workbook named after the file of `path`; it becomes the active one.
    std::shared_ptr<TExcelWorkbook> OpenWorkbook(const Text& path);
    // Closes it; when it was the active one, the newest of the others becomes active.
    void CloseWorkbook(const std::shared_ptr<TExcelWorkbook>& workbook);
    // Selects cells by A1 name; std::invalid_argument for a bad name.
    void Select(std::u16string_view a1);
    // "Excel - <active workbook>", or "Excel" when none is open.
    Text Caption() const;
};

}  // namespace fakes
