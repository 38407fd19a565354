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

}  // namespace

int DisplayWidth(std::u16string_view line) {
    int width = 0;
    for (const char16_t unit : line) width += CharacterWidth(unit);
    return width;
}

std::vector<std::optional<double>> ColumnWidths(const TTableModel& model) {
    std::vector<std::optional<double>> widths(static_cast<std::size_t>(model.Columns()));
    for (int row = 0; row < model.Rows(); ++row)
        for (int column = 0; column < model.Columns(); ++column) {
            const Text& text = model.Cell(row, column).text;
            const TCellArea area = model.AreaOf(row, column);
            if (text.empty() || area.left != area.right) continue;
            std::optional<double>& width = widths[static_cast<std::size_t>(column)];
            width = std::max(width.value_or(0.0), TextWidth(text) + kColumnRoom);
        }
    return widths;
}

std::vector<double> RowHeights(const TTableModel& model) {
    std::vector<double> heights(static_cast<std::size_t>(model.Rows()), kLineHeight);
    for (int row = 0; row < model.Rows(); ++row)
        for (int column = 0; column < model.Columns(); ++column) {
            const TCellArea area = model.AreaOf(row, column);
            if (area.top != area.bottom || !model.StartsArea(row, column)) continue;
            double& height = heights[static_cast<std::size_t>(row)];
            height = std::max(height, LineCount(model.Cell(row, column).text) * kLineHeight);
        }
    return heights;
}
