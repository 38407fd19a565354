// The recognised table as JSON, written as it is produced: the grid and
// placed texts under their own names, then the table model.
#include "tools/jwtable/grid.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "table/grid.h"
#include "table/model.h"
#include "tools/json/json_stream.h"

namespace {

std::string_view AlignName(THorizontalAlign align) {
    switch (align) {
    case THorizontalAlign::Left: return "left";
    case THorizontalAlign::Center: return "center";
    case THorizontalAlign::Right: return "right";
    case THorizontalAlign::None: break;
    }
    return "";
}

// A continuous edge by its weight, any other by its style; "" for none.
std::string_view BorderName(const TBorder& border) {
    switch (border.style) {
    case TLineStyle::None: return "";
    case TLineStyle::Dash: return "dash";
    case TLineStyle::Dot: return "dot";
    case TLineStyle::DashDot: return "dashdot";
    case TLineStyle::DashDotDot: return "dashdotdot";
    case TLineStyle::Double: return "double";
    case TLineStyle::Continuous: break;
    }
    switch (border.weight) {
    case TBorderWeight::Medium: return "medium";
    case TBorderWeight::Thick: return "thick";
    case TBorderWeight::Thin: break;
    }
    return "thin";
}

// The cell of each text (column and row), -1 and -1 for one outside the grid:
// the placing of the grid, without a copy of every text.
std::vector<std::pair<int, int>> Placed(const TTableDrawing& drawing, const TTableGrid& g) {
    std::vector<std::pair<int, int>> cells;
    cells.reserve(drawing.texts.size());
    for (const TTableText& t : drawing.texts) {
        const std::optional<TGridCell> cell = CellOf(Used(g.lv, g.lvn), Used(g.lh, g.lhn), t.x, t.y);
        cells.emplace_back(cell ? cell->column : -1, cell ? cell->row : -1);
    }
    return cells;
}

void WritePlaced(TJsonStream& json, const TTableDrawing& drawing, const std::vector<std::pair<int, int>>& cells) {
    json.BeginArray();
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (cells[k].second < 0) continue;
        json.BeginObject();
        json.Key("x");
        json.Value(cells[k].first);
        json.Key("y");
        json.Value(cells[k].second);
        json.Key("m");
        json.Value(drawing.TextOf(drawing.texts[k]));
        json.EndObject();
    }
    json.EndArray();
}

// One array per row of `count` entries, each given by value(row, column).
template <class Value>
void WriteRows(TJsonStream& json, int rows, int count, Value value) {
    json.BeginArray();
    for (int r = 0; r < rows; ++r) {
        json.BeginArray();
        for (int c = 0; c < count; ++c) json.Value(value(r, c));
        json.EndArray();
    }
    json.EndArray();
}

void WriteMerges(TJsonStream& json, const TTableModel& model) {
    json.BeginArray();
    for (const TCellArea& a : model.Merges()) json.Array(std::initializer_list<int>{a.top, a.left, a.bottom, a.right});
    json.EndArray();
}

// Paper millimetres to the hundredth.
double Hundredths(double mm) { return std::round(mm * 100) / 100; }

std::string_view DiagonalName(TDiagonalDirection direction) {
    return direction == TDiagonalDirection::Down ? "down" : "up";
}

void WriteDiagonals(TJsonStream& json, const TTableModel& model) {
    json.BeginArray();
    for (const TDiagonal& d : model.diagonals) {
        json.BeginArray();
        json.Value(d.row);
        json.Value(d.column);
        json.Value(DiagonalName(d.direction));
        json.Value(BorderName(d.border));
        json.EndArray();
    }
    json.EndArray();
}

void WriteVerticalCells(TJsonStream& json, const TTableModel& model) {
    json.BeginArray();
    for (int r = 0; r < model.Rows(); ++r)
        for (int c = 0; c < model.Columns(); ++c)
            if (model.Cell(r, c).vertical) json.Array(std::initializer_list<int>{r, c});
    json.EndArray();
}

void WriteMillimetres(TJsonStream& json, const std::vector<double>& sizes) {
    json.BeginArray();
    for (const double mm : sizes) json.Value(Hundredths(mm));
    json.EndArray();
}

void WriteModel(TJsonStream& json, const TTableModel& m) {
    const int rows = m.Rows(), columns = m.Columns();
    json.Key("rowlines");
    json.Array(m.rowLines);
    json.Key("collines");
    json.Array(m.columnLines);
    json.Key("cells");
    WriteRows(json, rows, columns, [&](int r, int c) -> const Text& { return m.Cell(r, c).text; });
    json.Key("right");
    WriteRows(json, rows, columns, [&](int r, int c) { return m.Cell(r, c).numeric; });
    json.Key("merges");
    WriteMerges(json, m);
    json.Key("hborders");
    WriteRows(json, rows == 0 ? 0 : rows + 1, columns,
              [&](int i, int c) { return BorderName(m.HorizontalBorder(i, c)); });
    json.Key("vborders");
    WriteRows(json, rows, columns == 0 ? 0 : columns + 1,
              [&](int r, int j) { return BorderName(m.VerticalBorder(r, j)); });
    json.Key("align");
    WriteRows(json, rows, columns, [&](int r, int c) { return AlignName(m.Cell(r, c).align); });
    json.Key("vertical");
    WriteVerticalCells(json, m);
    json.Key("diagonals");
    WriteDiagonals(json, m);
    json.Key("textheight");
    WriteRows(json, rows, columns, [&](int r, int c) { return Hundredths(m.Cell(r, c).textHeight); });
    json.Key("heights");
    WriteMillimetres(json, m.rowHeights);
    json.Key("widths");
    WriteMillimetres(json, m.columnWidths);
    json.Key("unplaced");
    json.Array(m.unplaced);
}

}  // namespace

std::optional<Text> PrintGrid(std::ostream& out, const TTableRead& table, const TOutputFile&) {
    const TTableGrid& g = table.grid;
    const std::vector<std::pair<int, int>> cells = Placed(table.drawing, g);
    {
        TJsonStream json(out);
        json.BeginObject();
        json.Key("lhn");
        json.Value(g.lhn);
        json.Key("lh");
        json.Array(Used(g.lh, g.lhn));
        json.Key("lvn");
        json.Value(g.lvn);
        json.Key("lv");
        json.Array(Used(g.lv, g.lvn));
        json.Key("EntTextN");
        json.Value(table.drawing.textsRead);
        json.Key("mn");
        json.Value(static_cast<int>(std::count_if(cells.begin(), cells.end(), [](auto cell) { return cell.second >= 0; })));
        json.Key("mm");
        WritePlaced(json, table.drawing, cells);
        WriteModel(json, table.model);
        json.EndObject();
    }
    out << '\n';
    return std::nullopt;
}
