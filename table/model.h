#pragma once
// The drawn table as every output writes it: rows and columns between the
// drawing's printed lines, the text of every cell in reading order, its
// alignment, whether it stands vertically and how high its characters are,
// the merged cells, the border of every drawn edge, the diagonals that strike
// cells out, and each row's and column's size on paper. Plain data with the
// questions every output asks of it (which cells a merged cell covers, whether
// an edge lies inside one, whether a cell wraps): the live transfer, the
// workbook file, CSV and jwtable all read this one model and never look at
// the drawing's lines or texts again.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/text.h"

// Horizontal alignment of a cell's text; None where the cell receives no text.
enum class THorizontalAlign : std::uint8_t { None, Left, Center, Right };

// How a drawn edge shows; None for an edge that is not drawn. Double is two
// parallel lines drawn close together.
enum class TLineStyle : std::uint8_t { None, Continuous, Dash, Dot, DashDot, DashDotDot, Double };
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

// A slanted line from corner to corner that strikes a cell (or a merged
// cell, named by its top-left cell) out: Down from the top left to the bottom
// right, Up from the bottom left to the top right.
enum class TDiagonalDirection : std::uint8_t { Down, Up };
struct TDiagonal {
    int row = 0;
    int column = 0;
    TDiagonalDirection direction = TDiagonalDirection::Down;
    TBorder border;

    friend bool operator==(const TDiagonal&, const TDiagonal&) = default;
};

struct TModelCell {
    Text text;                                     // texts joined in reading order, lines split by "\n"; "" when none
    THorizontalAlign align = THorizontalAlign::None;  // None exactly when text is ""
    bool numeric = false;    // the text is a number
    bool vertical = false;   // its texts all stand vertically: characters stacked top to bottom
    bool outside = false;    // in a row or column added for texts outside the drawn lines: it overflows freely
    double textHeight = 0;   // character height of its largest text, paper millimetres; 0 without text
};

struct TTableModel {
    std::vector<double> rowLines;      // y of the horizontal model lines, top first (drawing units)
    std::vector<double> columnLines;   // x of the vertical model lines, left first (drawing units)
    std::vector<double> rowHeights;    // Rows(): each row's height on paper, millimetres
    std::vector<double> columnWidths;  // Columns(): each column's width on paper, millimetres
    double textHeight = 0;             // the typical character height on paper, millimetres; 0 without texts
    // Rows() x Columns() cells, row by row. A merged cell's text and the rest
    // are those of its top-left cell; its other cells are empty.
    std::vector<TModelCell> cells;
    // The border of each cell edge. Edges inside a merged cell show none.
    std::vector<TBorder> horizontalBorders;  // (Rows() + 1) x Columns(): row line i (0 at the top), column c
    std::vector<TBorder> verticalBorders;    // Rows() x (Columns() + 1): row r, column line j (0 at the left)
    std::vector<TDiagonal> diagonals;        // by row, column, then Down before Up
    // Non-blank texts no cell could take (a drawing without a table), in store order.
    std::vector<Text> unplaced;

    // Rows x columns empty cells between the given lines, no edge drawn; no
    // lines at all where either way has fewer than two.
    static TTableModel Empty(std::vector<double> rowLines, std::vector<double> columnLines);

    int Rows() const { return rowLines.size() < 2 ? 0 : static_cast<int>(rowLines.size()) - 1; }
    int Columns() const { return columnLines.size() < 2 ? 0 : static_cast<int>(columnLines.size()) - 1; }

    const TModelCell& Cell(int row, int column) const { return cells[CellIndex(row, column)]; }
    TModelCell& Cell(int row, int column) { return cells[CellIndex(row, column)]; }

    // The border on row line `line` (0 at the top, Rows() at the bottom) over
    // a column, and on column line `line` (0 at the left) beside a row.
    const TBorder& HorizontalBorder(int line, int column) const { return horizontalBorders[HorizontalIndex(line, column)]; }
    TBorder& HorizontalBorder(int line, int column) { return horizontalBorders[HorizontalIndex(line, column)]; }
    const TBorder& VerticalBorder(int row, int line) const { return verticalBorders[VerticalIndex(row, line)]; }
    TBorder& VerticalBorder(int row, int line) { return verticalBorders[VerticalIndex(row, line)]; }
    // The four edges of a cell.
    const TBorder& TopBorder(int row, int column) const { return HorizontalBorder(row, column); }
    const TBorder& BottomBorder(int row, int column) const { return HorizontalBorder(row + 1, column); }
    const TBorder& LeftBorder(int row, int column) const { return VerticalBorder(row, column); }
    const TBorder& RightBorder(int row, int column) const { return VerticalBorder(row, column + 1); }

    // The merged cells, by top row, then left column.
    const std::vector<TCellArea>& Merges() const { return merges_; }
    // Merges the area's cells into one (an area inside the table, of two or
    // more cells, overlapping no merged cell): no border inside it.
    void Merge(const TCellArea& area);
    // The merged cell that holds a cell, or the cell alone.
    TCellArea AreaOf(int row, int column) const;
    // Whether the cell is the top-left cell of its area: it holds the area's text.
    bool StartsArea(int row, int column) const;
    // Whether the edge on row line `line` over a column, or on column line
    // `line` beside a row, lies inside a merged cell, where it never shows.
    bool HorizontalEdgeInside(int line, int column) const;
    bool VerticalEdgeInside(int row, int line) const;
    // Whether the cell's text breaks into lines.
    bool Wraps(int row, int column) const;

private:
    static constexpr std::uint32_t kAlone = UINT32_MAX;

    std::size_t CellIndex(int row, int column) const { return Index(row, column, Columns()); }
    std::size_t HorizontalIndex(int line, int column) const { return Index(line, column, Columns()); }
    std::size_t VerticalIndex(int row, int line) const { return Index(row, line, Columns() + 1); }
    static std::size_t Index(int row, int column, int width) {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column);
    }
    // The top-left cell of the merged cell a cell lies in; kAlone for a cell
    // in none. Empty until the first merge.
    std::uint32_t OwnerOf(int row, int column) const;

    std::vector<TCellArea> merges_;
    std::vector<std::uint32_t> ownerOf_;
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

// The table drawn in the drawing's lines and texts, or in the whole store's.
// ETableTooLarge when the lines part more than kMostTableCells cells.
TTableModel BuildTableModel(const TTableDrawing& drawing);
TTableModel BuildTableModel(const TJGdata& jg);
