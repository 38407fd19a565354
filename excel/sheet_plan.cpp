#include "excel/sheet_plan.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <tuple>

#include "excel/excel_constants.h"
#include "excel/grouping.h"
#include "table/sheet_sizes.h"

using platform::TVariantArray;
using platform::Variant;

namespace {

// The sheet's cells for the table's rows top..bottom and columns left..right.
class TPlacement {
public:
    explicit TPlacement(TSheetCell start) : start_(start) {}

    TSheetArea Area(int top, int left, int bottom, int right) const {
        return {{start_.row + top, start_.column + left}, {start_.row + bottom, start_.column + right}};
    }
    TSheetArea Area(const TCellArea& cells) const { return Area(cells.top, cells.left, cells.bottom, cells.right); }

private:
    TSheetCell start_;
};

// The texts of the table's cells top..bottom, left..right as an array.
TVariantArray TextsOf(const TTableModel& table, int top, int left, int bottom, int right) {
    TVariantArray texts(bottom - top + 1, right - left + 1);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const Text& text = table.Cell(row, column).text;
            if (!text.empty()) texts.At(row - top, column - left) = Variant(text);
        }
    }
    return texts;
}

void PlanValues(const TTableModel& table, const TPlacement& at, bool blockIsEmpty, std::vector<TSheetStep>& steps) {
    const int rows = table.Rows();
    const int columns = table.Columns();
    if (blockIsEmpty) {
        steps.push_back({TStepKind::Values, at.Area(0, 0, rows - 1, columns - 1),
                         TextsOf(table, 0, 0, rows - 1, columns - 1), {}});
        return;
    }
    const auto written = [&](int row, int column) {
        return table.Cell(row, column).text.empty() ? std::nullopt : std::optional<bool>(true);
    };
    for (const TRun<bool>& run : RunsOf<bool>(rows, columns, written)) {
        const Variant value = run.from == run.to ? Variant(table.Cell(run.line, run.from).text)
                                                 : Variant(TextsOf(table, run.line, run.from, run.line, run.to));
        steps.push_back({TStepKind::Values, at.Area(run.line, run.from, run.line, run.to), value, {}});
    }
}

// Merged cells one row high over the same columns on consecutive rows go
// together, merged across.
void PlanMerges(const TTableModel& table, const TPlacement& at, std::vector<TSheetStep>& steps) {
    std::vector<TCellArea> single;
    for (const TCellArea& merge : table.Merges()) {
        if (merge.top == merge.bottom) {
            single.push_back(merge);
        } else {
            steps.push_back({TStepKind::Merge, at.Area(merge), false, {}});
        }
    }
    std::sort(single.begin(), single.end(), [](const TCellArea& a, const TCellArea& b) {
        return std::tie(a.left, a.right, a.top) < std::tie(b.left, b.right, b.top);
    });
    for (std::size_t first = 0; first < single.size();) {
        std::size_t last = first;
        while (last + 1 < single.size() && single[last + 1].left == single[first].left &&
               single[last + 1].right == single[first].right && single[last + 1].top == single[last].top + 1)
            ++last;
        const TCellArea rows{single[first].top, single[first].left, single[last].top, single[first].right};
        steps.push_back({TStepKind::Merge, at.Area(rows), last > first, {}});
        first = last + 1;
    }
}

// Blocks of cells sharing a setting, each one step with the setting as its
// value: runs along rows stacked over neighbouring rows, or runs along
// columns stacked over neighbouring columns, whichever makes fewer. A cell
// without text may take any setting, so a block may pass over it.
template <class TKey, class TKeyAt, class TValue>
void PlanCellSetting(const TTableModel& table, const TPlacement& at, TStepKind kind, const TKeyAt& keyAt,
                     const TValue& valueOf, std::vector<TSheetStep>& steps) {
    const auto textless = [&](int row, int column) { return table.Cell(row, column).text.empty(); };
    const std::vector<TStack<TKey>> byRows =
        Stacked(RunsOf<TKey>(table.Rows(), table.Columns(), keyAt, textless));
    const std::vector<TStack<TKey>> byColumns = Stacked(RunsOf<TKey>(
        table.Columns(), table.Rows(), [&](int column, int row) { return keyAt(row, column); },
        [&](int column, int row) { return textless(row, column); }));
    if (byColumns.size() < byRows.size()) {
        for (const TStack<TKey>& stack : byColumns)
            steps.push_back({kind, at.Area(stack.from, stack.first, stack.to, stack.last), valueOf(stack.key), {}});
    } else {
        for (const TStack<TKey>& stack : byRows)
            steps.push_back({kind, at.Area(stack.first, stack.from, stack.last, stack.to), valueOf(stack.key), {}});
    }
}

// Alignments as the fewest steps: either every cell's own one, Excel's general
// alignment showing left; or one alignment for the whole block first, then
// every cell's own one that differs from it.
std::vector<TSheetStep> AlignmentSteps(const TTableModel& table, const TPlacement& at, THorizontalAlign base) {
    std::vector<TSheetStep> steps;
    if (base != THorizontalAlign::None) {
        steps.push_back({TStepKind::Align, at.Area(0, 0, table.Rows() - 1, table.Columns() - 1),
                         ExcelAlignment(base), {}});
    }
    const auto aligned = [&](int row, int column) {
        const THorizontalAlign align = table.Cell(row, column).align;
        const bool own = align != THorizontalAlign::None && align != base && !(base == THorizontalAlign::None && align == THorizontalAlign::Left);
        return own ? std::optional(align) : std::nullopt;
    };
    PlanCellSetting<THorizontalAlign>(table, at, TStepKind::Align, aligned,
                            [](THorizontalAlign align) { return Variant(ExcelAlignment(align)); }, steps);
    return steps;
}

void PlanAlignments(const TTableModel& table, const TPlacement& at, std::vector<TSheetStep>& steps) {
    std::vector<TSheetStep> fewest;
    for (const THorizontalAlign base : {THorizontalAlign::None, THorizontalAlign::Left, THorizontalAlign::Center, THorizontalAlign::Right}) {
        std::vector<TSheetStep> planned = AlignmentSteps(table, at, base);
        if (base == THorizontalAlign::None || planned.size() < fewest.size()) fewest = std::move(planned);
    }
    steps.insert(steps.end(), fewest.begin(), fewest.end());
}

TEdgeLine EdgeLine(std::int32_t edge, const TBorder& border) {
    return {edge, ExcelLineStyle(border.style), ExcelWeight(border)};
}

// Lines `first` to `last` of a stack, as the edges of the blocks between
// them: the first line is the blocks' near edge, the last their far edge,
// any between the inside edges. A stack of one line is the near edge of the
// block after it, or the far edge of the last block.
struct TEdgeSides {
    std::int32_t nearEdge;
    std::int32_t inside;
    std::int32_t farEdge;
};

struct TBlocksOfLines {
    int first;  // the first block (row or column)
    int last;
    std::vector<TEdgeLine> edges;
};

TBlocksOfLines BlocksOfLines(const TStack<TBorder>& stack, int blocks, const TEdgeSides& sides) {
    if (stack.first == stack.last) {
        if (stack.first < blocks) return {stack.first, stack.first, {EdgeLine(sides.nearEdge, stack.key)}};
        return {blocks - 1, blocks - 1, {EdgeLine(sides.farEdge, stack.key)}};
    }
    TBlocksOfLines lines{stack.first, stack.last - 1, {EdgeLine(sides.nearEdge, stack.key)}};
    if (stack.last - stack.first >= 2) lines.edges.push_back(EdgeLine(sides.inside, stack.key));
    lines.edges.push_back(EdgeLine(sides.farEdge, stack.key));
    return lines;
}

// Adds the edges to the step of the same block, or as a step of its own.
void AddBorders(TSheetArea area, std::vector<TEdgeLine> edges, std::vector<TSheetStep>& steps, std::size_t firstBorderStep) {
    for (std::size_t i = firstBorderStep; i < steps.size(); ++i) {
        if (steps[i].area == area) {
            steps[i].edges.insert(steps[i].edges.end(), edges.begin(), edges.end());
            return;
        }
    }
    steps.push_back({TStepKind::Borders, area, Variant(), std::move(edges)});
}

void PlanBorders(const TTableModel& table, const TPlacement& at, std::vector<TSheetStep>& steps) {
    const int rows = table.Rows();
    const int columns = table.Columns();
    const std::size_t firstBorderStep = steps.size();
    // An edge inside a merged cell never shows: a border there does no harm,
    // so the blocks of borders may pass over it.
    const auto shown = [](const TBorder& border) { return border.Shown() ? std::optional(border) : std::nullopt; };
    const auto horizontal = [&](int line, int column) {
        return shown(table.HorizontalBorder(line, column));
    };
    const auto horizontalFree = [&](int line, int column) { return table.HorizontalEdgeInside(line, column); };
    for (const TStack<TBorder>& stack : Stacked(RunsOf<TBorder>(rows + 1, columns, horizontal, horizontalFree))) {
        TBlocksOfLines lines =
            BlocksOfLines(stack, rows, {xlEdgeTop, xlInsideHorizontal, xlEdgeBottom});
        AddBorders(at.Area(lines.first, stack.from, lines.last, stack.to), std::move(lines.edges), steps,
                   firstBorderStep);
    }
    const auto vertical = [&](int line, int row) {
        return shown(table.VerticalBorder(row, line));
    };
    const auto verticalFree = [&](int line, int row) { return table.VerticalEdgeInside(row, line); };
    for (const TStack<TBorder>& stack : Stacked(RunsOf<TBorder>(columns + 1, rows, vertical, verticalFree))) {
        TBlocksOfLines lines =
            BlocksOfLines(stack, columns, {xlEdgeLeft, xlInsideVertical, xlEdgeRight});
        AddBorders(at.Area(stack.from, lines.first, stack.to, lines.last), std::move(lines.edges), steps,
                   firstBorderStep);
    }
}

// The diagonal lines of one cell.
struct TDiagonalLines {
    std::optional<TBorder> down;
    std::optional<TBorder> up;
    friend bool operator==(const TDiagonalLines&, const TDiagonalLines&) = default;

    std::vector<TEdgeLine> Edges() const {
        std::vector<TEdgeLine> edges;
        if (down) edges.push_back(EdgeLine(xlDiagonalDown, *down));
        if (up) edges.push_back(EdgeLine(xlDiagonalUp, *up));
        return edges;
    }
};

// The diagonals as borders: a merged cell's across its whole area, those of
// single cells by blocks of cells with the same lines.
void PlanDiagonals(const TTableModel& table, const TPlacement& at, std::vector<TSheetStep>& steps,
                   std::size_t firstBorderStep) {
    const int columns = table.Columns();
    std::vector<std::optional<TDiagonalLines>> lines(table.cells.size());
    for (const TDiagonal& diagonal : table.diagonals) {
        std::optional<TDiagonalLines>& cell = lines[static_cast<std::size_t>(diagonal.row) * columns + diagonal.column];
        if (!cell) cell.emplace();
        (diagonal.direction == TDiagonalDirection::Down ? cell->down : cell->up) = diagonal.border;
    }
    const auto single = [&](int row, int column) {
        const TCellArea area = table.AreaOf(row, column);
        return area.top == area.bottom && area.left == area.right;
    };
    const auto linesOf = [&](int row, int column) -> const std::optional<TDiagonalLines>& {
        return lines[static_cast<std::size_t>(row) * columns + column];
    };
    for (const TCellArea& merge : table.Merges()) {
        const std::optional<TDiagonalLines>& merged = linesOf(merge.top, merge.left);
        if (merged) AddBorders(at.Area(merge), merged->Edges(), steps, firstBorderStep);
    }
    const auto singleLines = [&](int row, int column) {
        return single(row, column) ? linesOf(row, column) : std::nullopt;
    };
    for (const TStack<TDiagonalLines>& stack : Stacked(RunsOf<TDiagonalLines>(table.Rows(), columns, singleLines)))
        AddBorders(at.Area(stack.first, stack.from, stack.last, stack.to), stack.key.Edges(), steps, firstBorderStep);
}

// The sizes of the table's rows and columns on the sheet, and the font sizes
// of its cells, from a body font of `bodyPoints`.
struct TPlannedSizes {
    TSheetSizes sheet;
    std::vector<double> rowPoints;     // as Excel takes them
    std::vector<double> columnPoints;  // as Excel lays them out

    TPlannedSizes(const TTableModel& table, double bodyPoints) : sheet(SheetSizes(table, bodyPoints)) {
        for (const double points : sheet.rowPoints) rowPoints.push_back(std::min(WholePixelPoints(points), kMostRowPoints));
        for (const double points : sheet.columnPoints) columnPoints.push_back(WholePixelPoints(points));
    }
};

// Each cell with characters of its own size gets that size, by blocks.
void PlanFontSizes(const TTableModel& table, const TPlacement& at, const TSheetSizes& sizes,
                   std::vector<TSheetStep>& steps) {
    const auto ownSize = [&](int row, int column) {
        const double points = sizes.FontPoints(row, column, table.Columns());
        return points > 0 ? std::optional(ExcelFontPoints(points)) : std::nullopt;
    };
    PlanCellSetting<double>(table, at, TStepKind::FontSize, ownSize, [](double points) { return Variant(points); },
                            steps);
}

// Runs of neighbouring columns of one width, then runs of neighbouring rows
// of one height, each one step.
void PlanColumnsAndRows(const TTableModel& table, const TPlacement& at, const TPlannedSizes& sizes,
                        const TSheetFacts& sheet, std::vector<TSheetStep>& steps) {
    const auto widthOf = [&](int, int column) { return std::optional(sizes.columnPoints[column]); };
    for (const TRun<double>& run : RunsOf<double>(1, table.Columns(), widthOf)) {
        const double units = ColumnWidthUnits(run.key, sheet.column, sheet.bodyPoints);
        steps.push_back({TStepKind::ColumnWidth, at.Area(0, run.from, 0, run.to), units, {}});
    }
    const auto heightOf = [&](int, int row) { return std::optional(sizes.rowPoints[row]); };
    for (const TRun<double>& run : RunsOf<double>(1, table.Rows(), heightOf))
        steps.push_back({TStepKind::RowHeight, at.Area(run.from, 0, run.to, 0), run.key, {}});
}

// Printed as the block, one page wide, centred across it: landscape when
// the block is wider than tall.
TSheetStep PageSetupStep(const TSheetArea& block, const TPlannedSizes& sizes) {
    const double wide = std::accumulate(sizes.columnPoints.begin(), sizes.columnPoints.end(), 0.0);
    const double tall = std::accumulate(sizes.rowPoints.begin(), sizes.rowPoints.end(), 0.0);
    return {TStepKind::PageSetup, block, wide > tall ? xlLandscape : xlPortrait, {}};
}

// The standard font size as a size Excel has; 11 points where Excel gives none.
double BodyPoints(double standardFontSize) {
    constexpr double kUsualBodyPoints = 11;
    return standardFontSize >= kLeastFontPoints && standardFontSize <= kMostFontPoints ? standardFontSize
                                                                                      : kUsualBodyPoints;
}

}  // namespace

std::int32_t ExcelAlignment(THorizontalAlign align) {
    switch (align) {
    case THorizontalAlign::Right: return xlRight;
    case THorizontalAlign::Center: return xlCenter;
    default: return xlLeft;
    }
}

std::int32_t ExcelLineStyle(TLineStyle style) {
    switch (style) {
    case TLineStyle::Double: return xlDouble;
    case TLineStyle::Dash: return xlDash;
    case TLineStyle::Dot: return xlDot;
    case TLineStyle::DashDot: return xlDashDot;
    case TLineStyle::DashDotDot: return xlDashDotDot;
    default: return xlContinuous;
    }
}

std::int32_t ExcelWeight(const TBorder& border) {
    if (border.style == TLineStyle::Double) return xlThick;
    switch (border.weight) {
    case TBorderWeight::Medium: return xlMedium;
    case TBorderWeight::Thick: return xlThick;
    default: return xlThin;
    }
}

double ColumnWidthUnits(double points, const TColumnMeasure& measured, double bodyPoints) {
    // A column `units` wide is units digits and the padding; under one unit
    // wide, units × (a digit and the padding). A column narrower than a digit
    // (hidden, say) measures too coarsely in whole pixels: a digit is then
    // taken as wide as a half-width character of the body font.
    const double padding = kColumnPaddingPixels * kPointsPerPixel;
    const double measuredDigit = (measured.points - padding) / measured.units;
    const double digit = measured.units >= 1 && measuredDigit > 0 ? measuredDigit : BodyPoints(bodyPoints) / 2;
    const double units = points >= digit + padding ? (points - padding) / digit : points / (digit + padding);
    return std::min(units, kMostColumnWidth);
}

std::vector<TSheetStep> PlanTransfer(const TTableModel& table, const TSheetFacts& sheet) {
    std::vector<TSheetStep> steps;
    const int rows = table.Rows();
    const int columns = table.Columns();
    if (rows == 0 || columns == 0) return steps;
    const TPlacement at(sheet.start);
    const TSheetArea block = at.Area(0, 0, rows - 1, columns - 1);
    const TPlannedSizes sizes(table, BodyPoints(sheet.bodyPoints));
    steps.push_back({TStepKind::Format, block, Variant(), {}});
    PlanValues(table, at, sheet.blockIsEmpty, steps);
    PlanMerges(table, at, steps);
    PlanAlignments(table, at, steps);
    const auto wrapped = [&](int row, int column) { return table.Wraps(row, column) ? std::optional(true) : std::nullopt; };
    PlanCellSetting<bool>(table, at, TStepKind::Wrap, wrapped, [](bool) { return Variant(true); }, steps);
    const auto vertical = [&](int row, int column) {
        return table.Cell(row, column).vertical ? std::optional(true) : std::nullopt;
    };
    PlanCellSetting<bool>(table, at, TStepKind::Orientation, vertical, [](bool) { return Variant(xlVertical); }, steps);
    PlanFontSizes(table, at, sizes.sheet, steps);
    const std::size_t firstBorderStep = steps.size();
    PlanBorders(table, at, steps);
    PlanDiagonals(table, at, steps, firstBorderStep);
    PlanColumnsAndRows(table, at, sizes, sheet, steps);
    if (sheet.setsPageSetup) steps.push_back(PageSetupStep(block, sizes));
    return steps;
}
