// Rows and columns for texts outside the drawn lines.
#include "table/model_outside.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "table/model_texts.h"

namespace {

constexpr double kBorder = 1e-10;  // the grid's tolerance at cell borders
constexpr double kGapMargins = 4;  // a gap this many margins wide is a row of its own

// One reading-order line of texts beyond the table, seen from the table
// outward: its texts start between startMin and startMax and reach from low
// to high.
struct TOutsideLine {
    double startMin;
    double startMax;
    double low;
    double high;
};

// Where a text reaches up and down: a horizontal text from its baseline up
// by its height, a vertical one along its baseline.
std::pair<double, double> ReachAlongY(const TTableDrawing& drawing, const TTableText& t) {
    const double low = std::min(t.y, t.y + t.dy);
    const double high = std::max(t.y, t.y + t.dy);
    return {low, t.vertical ? high : high + drawing.Height(t)};
}

// The texts' reading-order lines, top first: a text starts a new line when it
// lies below the line's first text by half that text's height or more.
std::vector<TOutsideLine> ReadingLines(const TTableDrawing& drawing, std::vector<const TTableText*> texts) {
    std::stable_sort(texts.begin(), texts.end(), [](const TTableText* a, const TTableText* b) { return a->y > b->y; });
    std::vector<TOutsideLine> lines;
    for (auto first = texts.begin(); first != texts.end();) {
        const double below = (*first)->y - drawing.Height(**first) / 2;
        const auto end = std::find_if(std::next(first), texts.end(), [below](const TTableText* t) { return t->y <= below; });
        TOutsideLine line{(*first)->y, (*first)->y, (*first)->y, (*first)->y};
        for (auto t = first; t != end; ++t) {
            const auto [low, high] = ReachAlongY(drawing, **t);
            line = {std::min(line.startMin, (*t)->y), std::max(line.startMax, (*t)->y), std::min(line.low, low),
                    std::max(line.high, high)};
        }
        lines.push_back(line);
        first = end;
    }
    return lines;
}

// The same lines seen from the other side: below the table, outward is down.
TOutsideLine Mirrored(const TOutsideLine& l) { return {-l.startMax, -l.startMin, -l.high, -l.low}; }

// The row lines beyond `base` for lines that all lie beyond it, seen outward,
// nearest first. Each line's row reaches a margin past its texts; a gap of
// more than a character's height (four margins) before it becomes an empty
// row, a smaller one belongs to the row; where two lines' rows
// would overlap they part half way between their texts' start points, so
// every text starts strictly inside its own row.
std::vector<double> OutwardLines(std::vector<TOutsideLine> lines, double base, double margin) {
    std::sort(lines.begin(), lines.end(),
              [](const TOutsideLine& a, const TOutsideLine& b) { return a.startMin < b.startMin; });
    std::vector<double> boundaries;
    double previous = base;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const TOutsideLine& line = lines[k];
        if (line.low - margin - previous > kGapMargins * margin) boundaries.push_back(line.low - margin);
        double far = line.high + margin;
        if (k + 1 < lines.size() && far >= lines[k + 1].startMin) far = (line.startMax + lines[k + 1].startMin) / 2;
        boundaries.push_back(far);
        previous = far;
    }
    return boundaries;
}

}  // namespace

bool AboveTable(const TTableExtent& extent, const TTableText& t) { return t.y > extent.top + kBorder; }
bool BelowTable(const TTableExtent& extent, const TTableText& t) { return t.y < extent.bottom - kBorder; }
bool LeftOfTable(const TTableExtent& extent, const TTableText& t) { return t.x < extent.left - kBorder; }
bool RightOfTable(const TTableExtent& extent, const TTableText& t) { return t.x >= extent.right - kBorder; }

TAddedLines LinesForTextsOutside(const TTableDrawing& drawing, const TTableExtent& extent, double margin) {
    std::vector<const TTableText*> above, below;
    TAddedLines added;
    double leftmost = extent.left, rightmost = extent.right;
    for (const TTableText& t : drawing.texts) {
        if (!std::isfinite(t.x) || !std::isfinite(t.y)) continue;
        if (AboveTable(extent, t)) above.push_back(&t);
        if (BelowTable(extent, t)) below.push_back(&t);
        const TTextSpan span = SpanAcross(CellTextOf(drawing, t));
        if (LeftOfTable(extent, t)) leftmost = std::min(leftmost, span.start - margin);
        if (RightOfTable(extent, t)) rightmost = std::max(rightmost, span.end + margin);
    }
    added.above = OutwardLines(ReadingLines(drawing, std::move(above)), extent.top, margin);
    std::reverse(added.above.begin(), added.above.end());
    std::vector<TOutsideLine> mirrored = ReadingLines(drawing, std::move(below));
    std::transform(mirrored.begin(), mirrored.end(), mirrored.begin(), Mirrored);
    for (const double line : OutwardLines(std::move(mirrored), -extent.bottom, margin)) added.below.push_back(-line);
    if (leftmost < extent.left) added.left.push_back(leftmost);
    if (rightmost > extent.right) added.right.push_back(rightmost);
    return added;
}
