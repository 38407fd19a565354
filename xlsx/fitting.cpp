#include "xlsx/fitting.h"

#include <algorithm>

#include "common/MyFunc.h"
#include "platform/utf16.h"

namespace {

// The default font of the workbook (Calibri 11) sets 15 points per line, and
// a fitted column leaves about one character of room beside the text.
constexpr double kLineHeight = 15.0;
constexpr double kColumnRoom = 1.0;

int CharacterWidth(char16_t unit) {
    if (platform::IsLowSurrogate(unit)) return 0;  // the second half of a character counted at its first
    return IsHalfWidth(Text(1, unit)) ? 1 : 2;
}

int TextWidth(std::u16string_view text) {
    int widest = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        widest = std::max(widest, DisplayWidth(text.substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

int LineCount(const Text& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), u'\n')); }

bool InsideTable(const TTableModel& model, const TCellArea& area) {
    return area.top >= 0 && area.left >= 0 && area.top <= area.bottom && area.left <= area.right &&
           area.bottom < model.Rows() && area.right < model.Columns();
}

// The merged area each cell starts, the cell alone where it starts none.
std::vector<TCellArea> AreasByTopLeft(const TTableModel& model) {
    std::vector<TCellArea> areas;
    areas.reserve(model.cells.size());
    for (int row = 0; row < model.Rows(); ++row)
        for (int column = 0; column < model.Columns(); ++column) areas.push_back({row, column, row, column});
    for (const TCellArea& merge : model.merges)
        if (InsideTable(model, merge)) areas[static_cast<std::size_t>(merge.top) * model.Columns() + merge.left] = merge;
    return areas;
}

}  // namespace

int DisplayWidth(std::u16string_view line) {
    int width = 0;
    for (const char16_t unit : line) width += CharacterWidth(unit);
    return width;
}

std::vector<std::optional<double>> ColumnWidths(const TTableModel& model) {
    const std::vector<TCellArea> areas = AreasByTopLeft(model);
    std::vector<std::optional<double>> widths(static_cast<std::size_t>(model.Columns()));
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Text& text = model.cells[i].text;
        if (text.empty() || areas[i].left != areas[i].right) continue;
        const double width = TextWidth(text) + kColumnRoom;
        std::optional<double>& column = widths[static_cast<std::size_t>(areas[i].left)];
        column = std::max(column.value_or(0.0), width);
    }
    return widths;
}

std::vector<double> RowHeights(const TTableModel& model) {
    const std::vector<TCellArea> areas = AreasByTopLeft(model);
    std::vector<double> heights(static_cast<std::size_t>(model.Rows()), kLineHeight);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].top != areas[i].bottom) continue;
        double& row = heights[static_cast<std::size_t>(areas[i].top)];
        row = std::max(row, LineCount(model.cells[i].text) * kLineHeight);
    }
    return heights;
}
