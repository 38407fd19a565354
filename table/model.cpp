// The table model. For now the grid's cells as they are, every edge drawn
// thin; the drawing's own structure comes next.
#include "table/model.h"

#include "jww/JwwGaibu.h"
#include "table/cells.h"
#include "table/grid.h"

TTableModel BuildTableModel(const TJGdata& jg) {
    TQuietProgress quiet;
    const TTableGrid grid = RecogniseGrid(jg, quiet);
    TTableModel model;
    model.rowLines.assign(grid.lh.begin(), grid.lh.begin() + grid.lhn);
    model.columnLines.assign(grid.lv.begin(), grid.lv.begin() + grid.lvn);
    for (const auto& row : TableCells(grid))
        for (const TTableCell& cell : row)
            model.cells.push_back({cell.m, cell.m.empty() ? TAlign::None : cell.right ? TAlign::Right : TAlign::Left,
                                   cell.right});
    const TBorder thin{TBorderStyle::Continuous, TBorderWeight::Thin};
    model.horizontalBorders.assign(static_cast<std::size_t>(model.Rows() + 1) * model.Columns(), thin);
    model.verticalBorders.assign(static_cast<std::size_t>(model.Rows()) * (model.Columns() + 1), thin);
    return model;
}
