#pragma once
// The drawn table as every output writes it: rows and columns between the
// drawing's lines (lines closer than a fraction of a character snapped into
// one), the text of every cell in reading order, its alignment, the merged
// cells and the border of every drawn edge. Plain data: the live transfer, the
// workbook file, CSV and jwtable all read this one model and never look at the
// drawing's lines or texts again.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/text.h"

// Horizontal alignment of a cell; None where the cell receives no text.
enum class THorizontalAlign : std::uint8_t { None, Left, Center, Right };

// How a drawn edge shows; None for an edge that is not drawn, or drawn only
// with lines that are not printed (auxiliary lines).
enum class TLineStyle : std::uint8_t { None, Continuous, Dash, Dot, DashDot, DashDotDot };
enum class TBorderWeight : std::uint8_t { Thin, Medium, Thick };

struct TBorder {
    TLineStyle style = TLineStyle::None;
    TBorderWeight weight = TBorderWeight::Thin;

    bool Shown() const { return style != TLineStyle::None; }
    friend bool operator==(const TBorder&, const TBorder&) = default;
};

// A rectangle of cells, both corners included; rows from the top, columns
// from the left, 0-based.
struct TCellArea {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    friend bool operator==(const TCellArea&, const TCellArea&) = default;
};

struct TModelCell {
    Text text;                    // the texts joined in reading order, lines split by "\n"; "" when none
    THorizontalAlign align = THorizontalAlign::None;  // None exactly when text is ""
    bool numeric = false;         // the text is a number: right-aligned whatever the drawing says
};

struct TTableModel {
    std::vector<double> rowLines;     // y of the horizontal lines, top first
    std::vector<double> columnLines;  // x of the vertical lines, left first
    // Rows() x Columns() cells, row by row. A merged cell's text and alignment
    // are those of its top-left cell; its other cells are empty.
    std::vector<TModelCell> cells;
    std::vector<TCellArea> merges;  // the merged cells, by top row, then left column
    // The border of each cell edge. Edges inside a merged cell show none.
    std::vector<TBorder> horizontalBorders;  // (Rows() + 1) x Columns(): row line i (0 at the top), column c
    std::vector<TBorder> verticalBorders;    // Rows() x (Columns() + 1): row r, column line j (0 at the left)
    std::vector<Text> unplaced;              // non-blank texts no cell received, in store order

    int Rows() const { return rowLines.size() < 2 ? 0 : static_cast<int>(rowLines.size()) - 1; }
    int Columns() const { return columnLines.size() < 2 ? 0 : static_cast<int>(columnLines.size()) - 1; }

    const TModelCell& Cell(int row, int column) const { return cells[Index(row, column, Columns())]; }
    // The four edges of a cell.
    const TBorder& TopBorder(int row, int column) const { return horizontalBorders[Index(row, column, Columns())]; }
    const TBorder& BottomBorder(int row, int column) const {
        return horizontalBorders[Index(row + 1, column, Columns())];
    }
    const TBorder& LeftBorder(int row, int column) const { return verticalBorders[Index(row, column, Columns() + 1)]; }
    const TBorder& RightBorder(int row, int column) const {
        return verticalBorders[Index(row, column + 1, Columns() + 1)];
    }

private:
    static std::size_t Index(int row, int column, int width) {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column);
    }
};

// The most cells a table model holds: a drawing whose lines part more is no
// table a sheet takes in one piece, and building its model fails.
inline constexpr std::int64_t kMostTableCells = std::int64_t{1} << 22;

class ETableTooLarge : public std::runtime_error {
public:
    ETableTooLarge(int rows, int columns);
    int rows;
    int columns;
};

class TJGdata;
struct TTableDrawing;
struct TTableGrid;

// The table drawn in the drawing's lines and texts, on the grid positions
// recognised in them (or recognised here); or in the whole store's.
// ETableTooLarge when the lines part more than kMostTableCells cells.
TTableModel BuildTableModel(const TTableDrawing& drawing, const TTableGrid& grid);
TTableModel BuildTableModel(const TTableDrawing& drawing);
TTableModel BuildTableModel(const TJGdata& jg);
