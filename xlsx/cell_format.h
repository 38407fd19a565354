#pragma once
// How a cell of the table looks in the sheet, and the workbook's formats for
// those looks: one format for each combination, shared by all cells that have
// it (a workbook holds a limited number of formats).
#include <array>
#include <compare>
#include <cstdint>
#include <map>

#include <xlsxwriter.h>

#include "table/model.h"

struct TCellLook {
    THorizontalAlign align = THorizontalAlign::None;
    bool wrap = false;                        // the text has a line break
    std::array<std::uint8_t, 4> edges = {};  // libxlsxwriter's border lines: top, bottom, left, right

    friend auto operator<=>(const TCellLook&, const TCellLook&) = default;
};

// The look of the cell at row and column of the table.
TCellLook CellLook(const TTableModel& model, int row, int column);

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
