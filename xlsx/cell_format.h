#pragma once
// How a cell of the table looks in the sheet, and the workbook's formats for
// those looks: one format for each combination, shared by all cells that have
// it (a workbook holds a limited number of formats).
#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include <xlsxwriter.h>

#include "table/model.h"

struct TCellLook {
    THorizontalAlign align = THorizontalAlign::None;
    bool wrap = false;                        // the text has a line break
    std::array<std::uint8_t, 4> edges = {};  // libxlsxwriter's border lines: top, bottom, left, right

    friend auto operator<=>(const TCellLook&, const TCellLook&) = default;
};

// The looks of the table's cells. An edge between two cells is drawn on one of
// them only, as spreadsheet programs draw an edge that either neighbour has:
// on the cell below it or to its right; but an edge of a merged area on the
// area's own cell, since a merged area shows the edges of the cells on its
// boundary. So no look holds more than three edge lines but that of the
// table's bottom-right cell, and whatever the borders, the looks number at most
// 8 (alignments and wrapping) x (11^4 - 10^4) (edges of the 11 lines, one of
// them none) + 1: far fewer than the 64,000 formats a workbook may hold.
class TCellLooks {
public:
    explicit TCellLooks(const TTableModel& model);

    TCellLook At(int row, int column) const;

private:
    bool Merged(int row, int column) const;

    const TTableModel& model_;
};

// libxlsxwriter's border line for a drawn edge: the style with the weight's
// line where the workbook has one.
std::uint8_t BorderLine(const TBorder& border);

// The workbook's formats, made on first use: text number format ("@"),
// centred vertically, aligned, wrapped and bordered as the look says.
class TFormatCache {
public:
    explicit TFormatCache(lxw_workbook* workbook) : workbook_(workbook) {}

    lxw_format* For(const TCellLook& look);

private:
    lxw_format* Make(const TCellLook& look) const;

    lxw_workbook* workbook_;
    std::map<TCellLook, lxw_format*> formats_;
};
