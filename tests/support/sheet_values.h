#pragma once
// What the in-memory Excel's sheets hold, in the shape the tests compare.
#include <string>
#include <tuple>
#include <vector>

#include "fakes/excel.h"
#include "platform/textfile.h"

namespace test_support {

// A cell's text as (row, column, text in UTF-8).
using TCellText = std::tuple<int, int, std::string>;

// The texts of the sheet's cells, row by row.
inline std::vector<TCellText> SheetValues(const fakes::TExcelSheet& sheet) {
    std::vector<TCellText> values;
    for (const auto& [cell, value] : sheet.values)
        values.emplace_back(cell.row, cell.column, platform::TextToUtf8(value.ToText()));
    return values;
}

}  // namespace test_support
