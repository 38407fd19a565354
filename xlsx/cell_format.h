#pragma once
// How a cell of the table looks in the sheet, and the workbook's formats for
// those looks: one format for each combination, shared by all cells that have
// it (a workbook holds a limited number of formats).
#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include <xlsxwriter.h>

#include "table/model.h"
#include "table/sheet_sizes.h"

// A cell's diagonal lines: libxlsxwriter's diagonal type (0 for none) and the
// one border line a workbook draws them all in.
struct TDiagonalLook {
    std::uint8_t type = 0;
    std::uint8_t line = LXW_BORDER_NONE;

    friend auto operator<=>(const TDiagonalLook&, const TDiagonalLook&) = default;
};

struct TCellLook {
    THorizontalAlign align = THorizontalAlign::None;
    bool wrap = false;                        // the text has a line break
    std::array<std::uint8_t, 4> edges = {};  // libxlsxwriter's border lines: top, bottom, left, right
    // What only some cells have: a font size of their own (0 for the body
    // font), characters stacked top to bottom, diagonals.
    double fontPoints = 0;
    bool vertical = false;
    TDiagonalLook diagonal;

    // The look without a font size, stacking or diagonals of its own.
    TCellLook Plain() const { return {align, wrap, edges, 0, false, {}}; }
    bool IsPlain() const { return *this == Plain(); }

    friend auto operator<=>(const TCellLook&, const TCellLook&) = default;
};

// The looks of the table's cells. An edge between two cells is drawn on one of
// them only, as spreadsheet programs draw an edge that either neighbour has:
// on the cell below it or to its right; but an edge of a merged area on the
// area's own cell, since a merged area shows the edges of the cells on its
// boundary. So no look holds more than three edge lines but that of the
// table's bottom-right cell, and whatever the borders, the plain looks number
// at most kMostPlainLooks: 8 (alignments and wrapping) x (12^4 - 11^4) (edges
// of the 12 lines, one of them none) + 1. A merged area's diagonals are on
// each of its cells, as a spreadsheet program strikes a merged cell out.
class TCellLooks {
public:
    TCellLooks(const TTableModel& model, const TSheetSizes& sizes);

    TCellLook At(int row, int column) const;

private:
    bool Merged(int row, int column) const;
    TDiagonalLook DiagonalOf(int row, int column) const;

    const TTableModel& model_;
    const TSheetSizes& sizes_;
    // The diagonals of the cells that have any, by the index of the cell (a
    // merged area's top-left one).
    std::unordered_map<std::size_t, TDiagonalLook> diagonals_;
};

inline constexpr int kMostPlainLooks = 8 * (12 * 12 * 12 * 12 - 11 * 11 * 11 * 11) + 1;
// The formats a workbook may hold, its default one included.
inline constexpr int kMostFormats = 64000;

// libxlsxwriter's border line for a drawn edge: the style with the weight's
// line where the workbook has one.
std::uint8_t BorderLine(const TBorder& border);

// The workbook's formats, made on first use: text number format ("@"),
// centred vertically, aligned, wrapped, bordered, sized, stacked and struck
// out as the look says. Looks that are not plain take formats only while
// there is room left beside every plain look there can be; past that such a
// cell shows its plain look (its text, alignment and edges), so that the
// workbook never holds more formats than it may.
class TFormatCache {
public:
    explicit TFormatCache(lxw_workbook* workbook) : workbook_(workbook) {}

    lxw_format* For(const TCellLook& look);

private:
    lxw_format* Make(const TCellLook& look) const;

    static constexpr int kRoomBesidePlainLooks = kMostFormats - 1 - kMostPlainLooks;

    lxw_workbook* workbook_;
    std::map<TCellLook, lxw_format*> formats_;
    int notPlain_ = 0;
};
