// Sizes on a sheet in the drawing's proportions.
#include "table/cells.h"
#include "table/sheet_sizes.h"

#include <algorithm>
#include <cmath>

#include "common/MyFunc.h"

namespace {

// A line of text needs its font size and this much more of a row (a sheet's
// 11 pt body font sits in a 15 pt row).
constexpr double kLineSpacing = 15.0 / 11.0;
// A cell keeps half a character free beside its longest line.
constexpr double kCellPadding = 0.5;
// Characters within this share of the typical height take the body font.
constexpr double kSameHeight = 0.1;

std::size_t Characters(std::u16string_view line) {
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char16_t unit) {
        return unit < 0xDC00 || unit > 0xDFFF;  // the second half of a pair counted at its first
    }));
}

// What a cell's text needs across (width) and down (height).
struct TNeeds {
    double across = 0;
    double down = 0;
};

TNeeds NeedsOf(const TModelCell& cell, double font) {
    const std::vector<std::u16string_view> lines = LinesOfText(cell.text);
    const auto count = static_cast<double>(lines.size());
    if (cell.vertical) {
        std::size_t longest = 0;
        for (const std::u16string_view line : lines) longest = std::max(longest, Characters(line));
        return {count * font * kLineSpacing + font * kCellPadding * 2, static_cast<double>(longest) * font * kLineSpacing};
    }
    double widest = 0;
    for (const std::u16string_view line : lines) widest = std::max(widest, LinePoints(line, font));
    return {widest + font * kCellPadding * 2, count * font * kLineSpacing};
}

}  // namespace

double LinePoints(std::u16string_view line, double fontPoints) {
    double points = 0;
    for (const char16_t unit : line) {
        if (unit >= 0xDC00 && unit <= 0xDFFF) continue;
        points += IsHalfWidth(Text(1, unit)) ? fontPoints / 2 : fontPoints;
    }
    return points;
}

TSheetSizes SheetSizes(const TTableModel& model, double bodyPoints) {
    const int rows = model.Rows(), columns = model.Columns();
    const double typical = model.textHeight > 0 ? model.textHeight : kDefaultTextMillimetres;
    TSheetSizes sizes;
    sizes.pointsPerMillimetre = bodyPoints / typical;
    const double k = sizes.pointsPerMillimetre;
    for (const double mm : model.rowHeights) sizes.rowPoints.push_back(mm * k);
    for (const double mm : model.columnWidths) sizes.columnPoints.push_back(mm * k);
    sizes.fontPoints.assign(model.cells.size(), 0.0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const TModelCell& cell = model.Cell(r, c);
            if (cell.text.empty()) continue;
            // A cell of unknown height (a table not drawn) takes the body size.
            const bool ownSize = cell.textHeight > 0 && std::fabs(cell.textHeight - typical) > kSameHeight * typical;
            const double font = ownSize ? cell.textHeight * k : bodyPoints;
            if (ownSize) sizes.fontPoints[static_cast<std::size_t>(r) * columns + c] = font;
            const TNeeds needs = NeedsOf(cell, font);
            const TCellArea area = model.AreaOf(r, c);
            if (area.top == area.bottom) sizes.rowPoints[r] = std::max(sizes.rowPoints[r], needs.down);
            // Texts outside the drawn lines overflow into the cells beside them.
            if (area.left == area.right && !cell.outside)
                sizes.columnPoints[c] = std::max(sizes.columnPoints[c], needs.across);
        }
    return sizes;
}
