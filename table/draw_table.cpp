// Drawing a table model as lines and texts.
#include "table/cells.h"
#include "table/draw_table.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "jww/JwwGaibu.h"
#include "table/drawing.h"
#include "table/model_lines.h"
#include "table/text_update.h"

namespace {

constexpr double kLinePitch = 1.5;        // lines of a cell, in text heights
constexpr double kDoubleApart = 1.0 / 3;  // the lines of a double border, in text heights
constexpr double kOwnSize = 0.1;          // characters this much off the typical height get a size of their own

// The grid in drawing units: x of each column line, y of each row line.
struct TGridPlaces {
    std::vector<double> xs;
    std::vector<double> ys;
};

TGridPlaces PlacesOf(const TTableModel& model, const TDrawStyle& style) {
    TGridPlaces places{{style.left}, {style.top}};
    for (const double mm : model.columnWidths) places.xs.push_back(places.xs.back() + mm * style.scale);
    for (const double mm : model.rowHeights) places.ys.push_back(places.ys.back() - mm * style.scale);
    return places;
}

class TTableDrawer {
public:
    TTableDrawer(const TTableModel& model, const TDrawStyle& style)
        : model_(model), style_(style), places_(PlacesOf(model, style)) {}

    TDrawnTable Draw() {
        DrawRowLines();
        DrawColumnLines();
        DrawDiagonals();
        for (int r = 0; r < model_.Rows(); ++r)
            for (int c = 0; c < model_.Columns(); ++c)
                if (model_.StartsArea(r, c) && !model_.Cell(r, c).text.empty()) DrawTexts(r, c);
        return std::move(table_);
    }

private:
    // A line from `from` to `to` across the grid line at `at`; a double
    // border gets its second line `apart` further (down or right).
    void AddLine(bool horizontal, double at, double from, double to, const TBorder& border) {
        const auto add = [&](double place) {
            table_.lines.push_back(horizontal ? TDrawnLine{from, place, to, place, border}
                                              : TDrawnLine{place, from, place, to, border});
        };
        add(at);
        if (border.style == TLineStyle::Double)
            add(at + (horizontal ? -1 : 1) * kDoubleApart * style_.charHeight * style_.scale);
    }

    // Runs of edges of one border along each grid line, `count` edges long;
    // edge(line, k) tells the border (none inside merged cells).
    void DrawRuns(int lines, int count, const std::function<std::optional<TBorder>(int, int)>& edge,
                  const std::vector<double>& at, const std::vector<double>& along, bool horizontal) {
        for (int line = 0; line < lines; ++line)
            for (int k = 0; k < count;) {
                const std::optional<TBorder> border = edge(line, k);
                int end = k + 1;
                while (end < count && edge(line, end) == border) ++end;
                if (border) AddLine(horizontal, at[line], along[k], along[end], *border);
                k = end;
            }
    }

    void DrawRowLines() {
        const auto edge = [&](int line, int column) -> std::optional<TBorder> {
            const TBorder& border = model_.HorizontalBorder(line, column);
            if (!border.Shown() || model_.HorizontalEdgeInside(line, column)) return std::nullopt;
            return border;
        };
        DrawRuns(model_.Rows() + 1, model_.Columns(), edge, places_.ys, places_.xs, true);
    }

    void DrawColumnLines() {
        const auto edge = [&](int line, int row) -> std::optional<TBorder> {
            const TBorder& border = model_.VerticalBorder(row, line);
            if (!border.Shown() || model_.VerticalEdgeInside(row, line)) return std::nullopt;
            return border;
        };
        DrawRuns(model_.Columns() + 1, model_.Rows(), edge, places_.xs, places_.ys, false);
    }

    void DrawDiagonals() {
        for (const TDiagonal& d : model_.diagonals) {
            const TCellArea area = model_.AreaOf(d.row, d.column);
            const double left = places_.xs[area.left], right = places_.xs[area.right + 1];
            const double top = places_.ys[area.top], bottom = places_.ys[area.bottom + 1];
            table_.lines.push_back(d.direction == TDiagonalDirection::Down
                                       ? TDrawnLine{left, top, right, bottom, d.border}
                                       : TDrawnLine{left, bottom, right, top, d.border});
        }
    }

    void DrawTexts(int row, int column) {
        const TModelCell& cell = model_.Cell(row, column);
        const TCellArea area = model_.AreaOf(row, column);
        const double left = places_.xs[area.left], right = places_.xs[area.right + 1];
        const double top = places_.ys[area.top], bottom = places_.ys[area.bottom + 1];
        const bool ownSize = cell.textHeight > 0 && std::fabs(cell.textHeight - style_.charHeight) > kOwnSize * style_.charHeight;
        const double heightMm = ownSize ? cell.textHeight : style_.charHeight;
        const double widthMm = ownSize ? cell.textHeight * style_.charWidth / style_.charHeight : style_.charWidth;
        const double spacingMm = ownSize ? 0 : style_.charSpacing;
        const double height = heightMm * style_.scale, width = widthMm * style_.scale;
        const std::vector<std::u16string_view> lines = LinesOfText(cell.text);
        // Lines follow each other down the cell (columns across it, right to
        // left, in a vertical cell), as close as the room asks.
        const double size = cell.vertical ? width : height;
        const double room = cell.vertical ? right - left : top - bottom;
        const auto gaps = static_cast<double>(lines.size() - 1);
        double pitch = kLinePitch * size;
        if (gaps > 0 && gaps * pitch + size > room) pitch = std::max(size, (room - size) / gaps);
        const double block = gaps * pitch + size;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            const double length = JwTextLength(lines[i], widthMm, spacingMm) * style_.scale;
            const double step = pitch * static_cast<double>(i);
            TDrawnText text{0, 0, length, 0, cell.vertical, ownSize, widthMm, heightMm, Text(lines[i])};
            if (cell.vertical) {
                // The rightmost column first; each column centred down the cell.
                const double blockLeft = Across(cell.align, left, right, block, width);
                text.x = blockLeft + block - size - step;
                text.y = (top + bottom) / 2 + length / 2;
                text.dx = 0;
                text.dy = -length;
            } else {
                text.x = Across(cell.align, left, right, length, width);
                text.y = (top + bottom) / 2 + block / 2 - size - step;
            }
            table_.texts.push_back(std::move(text));
        }
    }

    // Where something `extent` wide starts between the borders: one
    // character `pad` in from the left, ending that far from the right, or
    // centred.
    static double Across(THorizontalAlign align, double left, double right, double extent, double pad) {
        switch (align) {
        case THorizontalAlign::Right: return right - pad - extent;
        case THorizontalAlign::Center: return (left + right - extent) / 2;
        default: return left + pad;
        }
    }

    const TTableModel& model_;
    const TDrawStyle& style_;
    const TGridPlaces places_;
    TDrawnTable table_;
};

}  // namespace

TDrawnTable DrawTable(const TTableModel& model, const TDrawStyle& style) { return TTableDrawer(model, style).Draw(); }

void EmitDrawnTable(TJGdata& jg, const TDrawnTable& table) {
    for (const TDrawnLine& line : table.lines) {
        const TLinePen pen = PenOf(line.border);
        jg.S_Col(jg.CurCol, 0);
        jg.S_Ltp(pen.lineType.value_or(jg.CurLtp), 0);
        if (pen.width) jg.WidF = true;  // the file may not have written widths so far
        jg.S_Wid(pen.width.value_or(jg.CurWid));
        jg.S_Line(line.x1, line.y1, line.x2, line.y2);
    }
    const bool styleKind = jg.CurMjs >= 1 && jg.CurMjs <= 10;
    const int colour = styleKind ? jg.Mojisyu[jg.CurMjs].MjsC : jg.CurMjsC;
    for (const TDrawnText& text : table.texts) {
        if (text.ownSize || !styleKind) {
            jg.S_Mjs(0, text.width, text.height, text.ownSize ? 0.0 : jg.CurMjsD, colour, 0);
        } else {
            jg.S_Mjs(jg.CurMjs, text.width, text.height, 0, colour, 0);
        }
        jg.S_Text(text.vertical ? kVerticalTextKind : kHorizontalTextKind, text.x, text.y, text.dx, text.dy, text.text);
    }
}
