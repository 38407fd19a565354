#pragma once
// A rectangle of a sheet as read back from a workbook file, a CSV file or the
// XML Spreadsheet text Excel gives of a range: each cell's value and how the
// sheet shows it, its alignment, orientation, font size and borders, the
// merged cells, the columns' widths and the rows' heights. One result for
// every reader of sheets.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "table/model.h"
#include "xlsx/read/number_format.h"
#include "xlsx/workbook.h"

// A cell of a sheet as the readers place it, 0-based: A1 is row 0, column 0.
struct TSheetPosition {
    int row = 0;
    int column = 0;

    friend bool operator==(const TSheetPosition&, const TSheetPosition&) = default;
};

// The cell a name such as "C5" (or "c5", "$C$5") names; nothing when it
// names no cell of a sheet.
std::optional<TSheetPosition> ParseCellName(std::u16string_view name);

// The size of Excel's standard font, for sources that name no font.
inline constexpr double kStandardFontSize = 11;

enum class TCellKind : std::uint8_t {
    Empty,
    Text,     // a string, or a formula's string result
    Number,
    Date,     // a number shown as a date
    Boolean,  // TRUE or FALSE
    Error,    // an error value such as #DIV/0!
};

struct TCellBorders {
    TBorder left;
    TBorder top;
    TBorder right;
    TBorder bottom;
    TBorder diagonalDown;  // from the top-left corner to the bottom-right one
    TBorder diagonalUp;    // from the bottom-left corner to the top-right one

    friend bool operator==(const TCellBorders&, const TCellBorders&) = default;
};

// How a cell looks, whatever it holds.
struct TRangeCellLook {
    THorizontalAlign align = THorizontalAlign::None;  // None: the sheet's general alignment
    bool verticalText = false;  // characters stacked top to bottom
    int rotation = 0;           // degrees counterclockwise, 0 to 359: 90 reads upward, 270 downward
    double fontSize = kStandardFontSize;  // points
    TCellBorders borders;

    friend bool operator==(const TRangeCellLook&, const TRangeCellLook&) = default;
};

struct TRangeCell {
    // As the source holds it: a string's text, a number as written in the
    // file, TRUE or FALSE, an error's name; a formula's last result.
    Text value;
    // As the sheet shows it: numbers and dates by their number format,
    // everything else as the value.
    Text shown;
    TCellKind kind = TCellKind::Empty;
    TRangeCellLook look;
    // A number's: how far `shown` is what Excel shows of it.
    TNumberDisplay display = TNumberDisplay::Unsure;
};

enum class TWidthUnit : std::uint8_t {
    Characters,  // Excel's stored column widths: characters of the standard font and their padding
    Points,
};

struct TSheetRange {
    TSheetPosition origin;  // where the top-left cell stands in the sheet
    int rows = 0;
    int columns = 0;
    std::vector<TRangeCell> cells;   // rows x columns, row by row
    std::vector<TCellArea> merges;   // the merged cells, within the range, cut to it
    TWidthUnit widthUnit = TWidthUnit::Characters;
    // One for each column and row, the sheet's default where it sets none;
    // both empty for sources without sizes (CSV).
    std::vector<double> columnWidths;  // in widthUnit
    std::vector<double> rowHeights;    // points
    double bodyFontSize = kStandardFontSize;  // the workbook's standard font, points

    const TRangeCell& Cell(int row, int column) const {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(column)];
    }
    TRangeCell& Cell(int row, int column) {
        return const_cast<TRangeCell&>(static_cast<const TSheetRange&>(*this).Cell(row, column));
    }
};

// Which part of a sheet to read.
struct TSheetReadOptions {
    Text sheetName;                // empty: the workbook's first sheet
    std::optional<TCellArea> area;  // nothing: the used range (cells with a value or a look of their own)
};

// The cells a name such as "B2:H30" or "C5" names, its corners in either
// order; nothing when it names none.
std::optional<TCellArea> ParseAreaName(std::u16string_view name);
