// The recognised table as JSON, written as it is produced: the grid and
// placed texts under their own names, then the table model.
#include "tools/jwtable/grid.h"

#include <algorithm>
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
        const int c = ColumnOf(Used(g.lv, g.lvn), t.x);
        const int r = c < 0 ? -1 : RowOf(Used(g.lh, g.lhn), t.y);
        cells.emplace_back(r < 0 ? -1 : c, r);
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
        json.Value(drawing.texts[k].text);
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
    for (const TCellArea& a : model.merges) json.Array(std::initializer_list<int>{a.top, a.left, a.bottom, a.right});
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
              [&](int i, int c) { return BorderName(i < rows ? m.TopBorder(i, c) : m.BottomBorder(rows - 1, c)); });
    json.Key("vborders");
    WriteRows(json, rows, columns == 0 ? 0 : columns + 1,
              [&](int r, int j) { return BorderName(j < columns ? m.LeftBorder(r, j) : m.RightBorder(r, columns - 1)); });
    json.Key("align");
    WriteRows(json, rows, columns, [&](int r, int c) { return AlignName(m.Cell(r, c).align); });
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
