// The recognised table as JSON, written as it is produced: the grid and
// placed texts under their own names, then the table model.
#include "tools/jwtable/grid.h"

#include <string_view>

#include "table/grid.h"
#include "table/model.h"
#include "tools/jwtable/json_stream.h"

namespace {

std::string_view AlignName(TAlign align) {
    switch (align) {
    case TAlign::Left: return "left";
    case TAlign::Center: return "center";
    case TAlign::Right: return "right";
    case TAlign::None: break;
    }
    return "";
}

// A continuous edge by its weight, any other by its style; "" for none.
std::string_view BorderName(const TBorder& border) {
    switch (border.style) {
    case TBorderStyle::None: return "";
    case TBorderStyle::Dash: return "dash";
    case TBorderStyle::Dot: return "dot";
    case TBorderStyle::DashDot: return "dashdot";
    case TBorderStyle::DashDotDot: return "dashdotdot";
    case TBorderStyle::Continuous: break;
    }
    switch (border.weight) {
    case TBorderWeight::Medium: return "medium";
    case TBorderWeight::Thick: return "thick";
    case TBorderWeight::Thin: break;
    }
    return "thin";
}

void WritePlaced(TJsonStream& json, const TTableGrid& g) {
    json.BeginArray();
    for (const TMojiMoji& e : Used(g.mm, g.mn)) {
        json.BeginObject();
        json.Key("x");
        json.Value(e.x);
        json.Key("y");
        json.Value(e.y);
        json.Key("m");
        json.Value(e.m);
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

void WriteGrid(std::ostream& out, const TJGdata& jg) {
    TQuietProgress quiet;
    const TTableGrid g = RecogniseGrid(jg, quiet);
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
        json.Value(jg.EntTextN);
        json.Key("mn");
        json.Value(g.mn);
        json.Key("mm");
        WritePlaced(json, g);
        WriteModel(json, BuildTableModel(jg, g));
        json.EndObject();
    }
    out << '\n';
}
