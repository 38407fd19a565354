// The table model: the printed lines' positions snapped into model lines,
// rows and columns added for texts outside them, the edges the lines draw,
// the merged cells they leave, the diagonals, every cell's texts in reading
// order with their alignment, and the sizes on paper.
#include "table/model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "table/cell_texts.h"
#include "table/cells.h"
#include "table/drawing.h"
#include "table/grid.h"
#include "table/model_alignment.h"
#include "table/model_lines.h"
#include "table/model_outside.h"
#include "table/model_texts.h"

namespace {

// The typical character height when a drawing has no text.
constexpr double kNoTextHeight = 0.1;
// Grid positions closer than this share of a character are one model line;
// a double line's two lines lie closer than twice that.
constexpr double kSnapShare = 0.25;
constexpr double kDoubleReach = 2;
// Texts of a column tell their alignment when their widths differ by a
// half-width character or more (counts of one and two digits among them).
constexpr double kHalfWidth = 0.5;
// The margin around texts outside the drawn lines never falls below this,
// so that they start strictly inside their rows.
constexpr double kLeastMargin = 1e-3;

// The median of the values (taken apart); `none` when there are none.
double Median(std::vector<double> values, double none) {
    if (values.empty()) return none;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0) return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

// The median character height and width of the texts, in drawing units;
// sizes that are no number (a broken file's) left out.
template <class Size>
double TypicalSize(const TTableDrawing& drawing, Size size) {
    std::vector<double> sizes;
    sizes.reserve(drawing.texts.size());
    for (const TTableText& t : drawing.texts)
        if (const double s = size(t); !std::isnan(s)) sizes.push_back(s);
    return Median(std::move(sizes), kNoTextHeight);
}

// The printed lines that run one way, in store order.
std::vector<const TTableLine*> PrintedLines(const TTableDrawing& drawing, TLineDirection direction) {
    std::vector<const TTableLine*> lines;
    for (const TTableLine& line : drawing.lines)
        if (line.direction == direction && line.Printed()) lines.push_back(&line);
    return lines;
}

// The scale the table is drawn at: that of the layer group holding most of
// its lines (the lowest group of those that hold equally many).
double TableScale(const TTableDrawing& drawing) {
    std::map<int, int> linesOfGroup;
    for (const TTableLine& line : drawing.lines)
        if (line.Printed()) ++linesOfGroup[line.group];
    const auto most = std::max_element(linesOfGroup.begin(), linesOfGroup.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == linesOfGroup.end() ? 1.0 : drawing.Scale(most->first);
}

std::vector<double> Concatenated(std::initializer_list<const std::vector<double>*> parts) {
    std::vector<double> all;
    for (const std::vector<double>* part : parts) all.insert(all.end(), part->begin(), part->end());
    return all;
}

// Cells joined through edges that are not drawn, each region by its first cell.
class TRegions {
public:
    explicit TRegions(std::size_t cells) : parent_(cells) { std::iota(parent_.begin(), parent_.end(), 0); }

    std::size_t Root(std::size_t cell) {
        while (parent_[cell] != cell) cell = parent_[cell] = parent_[parent_[cell]];
        return cell;
    }
    void Join(std::size_t a, std::size_t b) {
        const std::size_t ra = Root(a), rb = Root(b);
        if (ra != rb) parent_[std::max(ra, rb)] = std::min(ra, rb);
    }

private:
    std::vector<std::size_t> parent_;
};

class TModelBuilder {
public:
    explicit TModelBuilder(const TTableDrawing& drawing) : drawing_(drawing) {}

    TTableModel Build() {
        typicalHeight_ = TypicalSize(drawing_, [&](const TTableText& t) { return drawing_.Height(t); });
        typicalWidth_ = TypicalSize(drawing_, [&](const TTableText& t) { return drawing_.Width(t); });
        snap_ = typicalHeight_ * kSnapShare;
        scale_ = TableScale(drawing_);
        horizontal_ = PrintedLines(drawing_, TLineDirection::Horizontal);
        vertical_ = PrintedLines(drawing_, TLineDirection::Vertical);
        rowPositions_ = PositionsOf(horizontal_, true);
        columnPositions_ = PositionsOf(vertical_, false);
        rows_ = SnapPositions(rowPositions_, horizontal_,
                              {snap_, snap_ * kDoubleReach, TextsBetween(rowPositions_, drawing_, &TTableText::y)});
        columns_ = SnapPositions(columnPositions_, vertical_,
                                 {snap_, snap_ * kDoubleReach, TextsBetween(columnPositions_, drawing_, &TTableText::x)});
        if (rows_.lines.size() < 2 || columns_.lines.size() < 2) return WithoutTable();

        const TTableExtent extent{rows_.lines.front(), rows_.lines.back(), columns_.lines.front(),
                                  columns_.lines.back()};
        const TAddedLines added = LinesForTextsOutside(drawing_, extent, std::max(snap_, kLeastMargin));
        rowsAbove_ = static_cast<int>(added.above.size());
        rowsBelow_ = static_cast<int>(added.below.size());
        columnsLeft_ = static_cast<int>(added.left.size());
        columnsRight_ = static_cast<int>(added.right.size());
        std::vector<double> rowLines = Concatenated({&added.above, &rows_.lines, &added.below});
        std::vector<double> columnLines = Concatenated({&added.left, &columns_.lines, &added.right});
        const std::int64_t rows = static_cast<std::int64_t>(rowLines.size()) - 1;
        const std::int64_t columns = static_cast<std::int64_t>(columnLines.size()) - 1;
        if (rows * columns > kMostTableCells) throw ETableTooLarge(static_cast<int>(rows), static_cast<int>(columns));
        model_ = TTableModel::Empty(std::move(rowLines), std::move(columnLines));

        DrawAllEdges();
        FindMerges();
        FindDiagonals();
        MarkOutside();
        FillCells();
        MeasureOnPaper();
        return std::move(model_);
    }

private:
    // Without two lines each way there are no cells to place texts in or
    // beside: no lines either, and every text is left over.
    TTableModel WithoutTable() {
        for (const TTableText& t : drawing_.texts) model_.unplaced.emplace_back(drawing_.TextOf(t));
        return std::move(model_);
    }

    std::size_t CellIndex(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(model_.Columns()) + static_cast<std::size_t>(column);
    }

    // Whether a cell lies in a row or column added for texts outside the lines.
    bool Outside(int row, int column) const {
        return row < rowsAbove_ || row >= model_.Rows() - rowsBelow_ || column < columnsLeft_ ||
               column >= model_.Columns() - columnsRight_;
    }

    // The drawn lines' edges, on the model lines they snapped to; the lines
    // added for texts outside draw none.
    void DrawAllEdges() {
        const int rows = model_.Rows(), columns = model_.Columns();
        horizontalDrawn_.assign(static_cast<std::size_t>(rows + 1) * columns, false);
        verticalDrawn_.assign(static_cast<std::size_t>(rows) * (columns + 1), false);
        const TEdges horizontal = DrawEdges(horizontal_, rowPositions_, rows_, model_.columnLines);
        for (std::size_t i = 0; i < rows_.lines.size(); ++i)
            for (int c = 0; c < columns; ++c) {
                const std::size_t from = i * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c);
                const int line = rowsAbove_ + static_cast<int>(i);
                horizontalDrawn_[static_cast<std::size_t>(line) * columns + c] = horizontal.drawn[from];
                model_.HorizontalBorder(line, c) = horizontal.borders[from];
            }

        // Vertical edges are found along ascending y, from the bottom row up.
        const std::vector<double> rowsUp(model_.rowLines.rbegin(), model_.rowLines.rend());
        const TEdges vertical = DrawEdges(vertical_, columnPositions_, columns_, rowsUp);
        for (std::size_t j = 0; j < columns_.lines.size(); ++j)
            for (int up = 0; up < rows; ++up) {
                const std::size_t from = j * static_cast<std::size_t>(rows) + static_cast<std::size_t>(up);
                const int line = columnsLeft_ + static_cast<int>(j), row = rows - 1 - up;
                verticalDrawn_[static_cast<std::size_t>(row) * (columns + 1) + line] = vertical.drawn[from];
                model_.VerticalBorder(row, line) = vertical.borders[from];
            }
    }

    // Regions of cells not parted by drawn edges; those that fill a rectangle
    // of two or more cells are merged cells. Cells added for texts outside
    // the lines are never merged.
    void FindMerges() {
        const int rows = model_.Rows(), columns = model_.Columns();
        TRegions regions(model_.cells.size());
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                if (Outside(r, c)) continue;
                if (c > 0 && !Outside(r, c - 1) && !verticalDrawn_[static_cast<std::size_t>(r) * (columns + 1) + c])
                    regions.Join(CellIndex(r, c - 1), CellIndex(r, c));
                if (r > 0 && !Outside(r - 1, c) && !horizontalDrawn_[CellIndex(r, c)])
                    regions.Join(CellIndex(r - 1, c), CellIndex(r, c));
            }
        std::vector<TCellArea> bounds(model_.cells.size());
        std::vector<int> counts(model_.cells.size(), 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const std::size_t root = regions.Root(CellIndex(r, c));
                TCellArea& b = bounds[root];
                if (counts[root]++ == 0) b = {r, c, r, c};
                b = {std::min(b.top, r), std::min(b.left, c), std::max(b.bottom, r), std::max(b.right, c)};
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const std::size_t root = regions.Root(CellIndex(r, c));
                const TCellArea& b = bounds[root];
                const bool merged = counts[root] > 1 && counts[root] == (b.bottom - b.top + 1) * (b.right - b.left + 1);
                if (merged && r == b.top && c == b.left) model_.Merge(b);
            }
    }

    // The model line within snapping distance of a value, if any.
    std::optional<int> LineNear(const std::vector<double>& lines, double v) const {
        const std::size_t nearest = NearestValue(lines, v);
        if (!(std::fabs(lines[nearest] - v) <= snap_)) return std::nullopt;
        return static_cast<int>(nearest);
    }

    // The crossing of model lines within snapping distance of a point, if
    // any: (row line, column line).
    std::optional<std::pair<int, int>> CornerNear(double x, double y) const {
        const std::optional<int> column = LineNear(model_.columnLines, x);
        if (!column) return std::nullopt;  // most slanted lines end at no corner: one search decides
        const std::optional<int> row = LineNear(model_.rowLines, y);
        if (!row) return std::nullopt;
        return std::pair{*row, *column};
    }

    // Slanted lines from corner to corner of a cell or merged cell strike it
    // out; any other slanted line plays no part.
    void FindDiagonals() {
        for (const TSlantedLine& line : drawing_.slanted) {
            const auto first = CornerNear(line.x1, line.y1);
            if (!first) continue;
            const auto second = CornerNear(line.x2, line.y2);
            if (!second) continue;
            const auto [r1, c1] = *first;
            const auto [r2, c2] = *second;
            if (c1 == c2 || r1 == r2) continue;
            const bool firstLeft = c1 < c2;
            const TCellArea area{std::min(r1, r2), std::min(c1, c2), std::max(r1, r2) - 1, std::max(c1, c2) - 1};
            if (Outside(area.top, area.left) || model_.AreaOf(area.top, area.left) != area) continue;
            const int leftEndRow = firstLeft ? r1 : r2;
            const TDiagonalDirection direction =
                leftEndRow == area.top ? TDiagonalDirection::Down : TDiagonalDirection::Up;
            model_.diagonals.push_back({area.top, area.left, direction, line.border});
        }
        const auto key = [](const TDiagonal& d) { return std::tie(d.row, d.column, d.direction); };
        std::stable_sort(model_.diagonals.begin(), model_.diagonals.end(),
                         [&](const TDiagonal& a, const TDiagonal& b) { return key(a) < key(b); });
        model_.diagonals.erase(std::unique(model_.diagonals.begin(), model_.diagonals.end(),
                                           [&](const TDiagonal& a, const TDiagonal& b) { return key(a) == key(b); }),
                               model_.diagonals.end());
    }

    // Every non-blank text to the cell that holds its start point (the
    // top-left cell of a merged one), then each cell's texts joined.
    void FillCells() {
        const TTextsOfCells textsOfCells(drawing_, model_);
        // Only a start point that is not a number lies in no cell: rows and
        // columns were added for every other one.
        for (const std::size_t k : textsOfCells.Unplaced())
            model_.unplaced.emplace_back(drawing_.TextOf(drawing_.texts[k]));
        spans_.resize(model_.cells.size());
        shownByLines_.resize(model_.cells.size(), THorizontalAlign::None);
        std::vector<TCellText> cellTexts;
        for (int r = 0; r < model_.Rows(); ++r)
            for (int c = 0; c < model_.Columns(); ++c) {
                const std::span<const std::size_t> texts = textsOfCells.Of(r, c);
                if (texts.empty()) continue;
                cellTexts.clear();
                for (const std::size_t k : WithoutCopies(drawing_, texts))
                    cellTexts.push_back(CellTextOf(drawing_, drawing_.texts[k]));
                FillCell(r, c, cellTexts);
            }
        AlignCells();
    }

    void FillCell(int row, int column, std::span<const TCellText> texts) {
        TModelCell& cell = model_.Cell(row, column);
        cell.text = JoinInReadingOrder(texts);
        cell.numeric = IsNumericText(cell.text);
        cell.vertical = AllVertical(texts);
        double tallest = 0;
        for (const TCellText& t : texts) tallest = std::max(tallest, t.height);
        cell.textHeight = tallest / scale_;
        spans_[CellIndex(row, column)] = SpanAcross(texts);
        shownByLines_[CellIndex(row, column)] = ShownByLines(texts);
    }

    // A cell of several lines shows its alignment itself when its lines,
    // of different widths, all start (end, have their middle) at one x: that
    // settles a cell whose gaps on either side are alike.
    THorizontalAlign ShownByLines(std::span<const TCellText> texts) const {
        const TReadingLines lines = ReadingOrder(texts);
        if (lines.size() < 2) return THorizontalAlign::None;
        std::vector<TColumnText> spans;
        std::vector<TCellText> line;
        for (const std::vector<std::size_t>& indices : lines) {
            line.clear();
            for (const std::size_t i : indices) line.push_back(texts[i]);
            const TTextSpan span = SpanAcross(line);
            if (!std::isfinite(span.start) || !std::isfinite(span.end)) return THorizontalAlign::None;
            spans.push_back({span, THorizontalAlign::None});
        }
        const std::vector<THorizontalAlign> shown = ColumnAlignments(spans, snap_, typicalWidth_ * kHalfWidth);
        const bool agree = std::all_of(shown.begin(), shown.end(), [&](THorizontalAlign a) { return a == shown.front(); });
        return agree ? shown.front() : THorizontalAlign::None;
    }

    // The border x of the cell's area on each side.
    std::pair<double, double> Borders(int row, int column) const {
        const TCellArea area = model_.AreaOf(row, column);
        return {model_.columnLines[area.left], model_.columnLines[area.right + 1]};
    }

    // Single-line texts of single cells of one column, not vertical, with a
    // span that is a number: the column's evidence.
    bool GivesEvidence(int row, int column) const {
        const TModelCell& cell = model_.Cell(row, column);
        const TCellArea area = model_.AreaOf(row, column);
        const TTextSpan& span = spans_[CellIndex(row, column)];
        return !cell.text.empty() && area.left == area.right && !cell.vertical && !model_.Wraps(row, column) &&
               !Outside(row, column) && std::isfinite(span.start) && std::isfinite(span.end);
    }

    void AlignCells() {
        const int rows = model_.Rows(), columns = model_.Columns();
        for (int c = 0; c < columns; ++c) {
            std::vector<int> evidenceRows;
            std::vector<TColumnText> texts;
            for (int r = 0; r < rows; ++r)
                if (model_.StartsArea(r, c) && GivesEvidence(r, c)) {
                    evidenceRows.push_back(r);
                    texts.push_back({spans_[CellIndex(r, c)], OwnPlacement(r, c)});
                }
            const std::vector<THorizontalAlign> shown = ColumnAlignments(texts, snap_, typicalWidth_ * kHalfWidth);
            std::size_t k = 0;
            for (int r = 0; r < rows; ++r) {
                if (model_.Cell(r, c).text.empty()) continue;
                const bool evidence = k < evidenceRows.size() && evidenceRows[k] == r;
                model_.Cell(r, c).align = Alignment(r, c, evidence ? shown[k++] : THorizontalAlign::None);
            }
        }
    }

    THorizontalAlign OwnPlacement(int row, int column) const {
        const auto [left, right] = Borders(row, column);
        return AlignmentInCell(spans_[CellIndex(row, column)], left, right, typicalHeight_, snap_);
    }

    // A text outside the lines, or running past its single cell's right
    // border on one line, overflows to the right as drawn: left. Else what
    // the column shows wins over the cell's own placement; a number the
    // column shows nothing of goes right.
    THorizontalAlign Alignment(int row, int column, THorizontalAlign shownByColumn) const {
        if (Outside(row, column)) return THorizontalAlign::Left;
        const TCellArea area = model_.AreaOf(row, column);
        const double right = model_.columnLines[area.right + 1];
        if (area.left == area.right && !model_.Wraps(row, column) && spans_[CellIndex(row, column)].end > right + snap_)
            return THorizontalAlign::Left;
        if (shownByColumn != THorizontalAlign::None) return shownByColumn;
        if (model_.Cell(row, column).numeric) return THorizontalAlign::Right;
        const THorizontalAlign own = OwnPlacement(row, column);
        const THorizontalAlign shownByLines = shownByLines_[CellIndex(row, column)];
        return own == THorizontalAlign::Center && shownByLines != THorizontalAlign::None ? shownByLines : own;
    }

    void MarkOutside() {
        for (int r = 0; r < model_.Rows(); ++r)
            for (int c = 0; c < model_.Columns(); ++c) model_.Cell(r, c).outside = Outside(r, c);
    }

    void MeasureOnPaper() {
        for (int r = 0; r < model_.Rows(); ++r)
            model_.rowHeights[r] = (model_.rowLines[r] - model_.rowLines[r + 1]) / scale_;
        for (int c = 0; c < model_.Columns(); ++c)
            model_.columnWidths[c] = (model_.columnLines[c + 1] - model_.columnLines[c]) / scale_;
        model_.textHeight = drawing_.texts.empty() ? 0.0 : typicalHeight_ / scale_;
    }

    const TTableDrawing& drawing_;
    double typicalHeight_ = kNoTextHeight;
    double typicalWidth_ = kNoTextHeight;
    double snap_ = 0;
    double scale_ = 1;
    std::vector<const TTableLine*> horizontal_;
    std::vector<const TTableLine*> vertical_;
    TLinePositions rowPositions_;
    TLinePositions columnPositions_;
    TSnappedLines rows_;
    TSnappedLines columns_;
    int rowsAbove_ = 0, rowsBelow_ = 0, columnsLeft_ = 0, columnsRight_ = 0;
    std::vector<bool> horizontalDrawn_;
    std::vector<bool> verticalDrawn_;
    std::vector<TTextSpan> spans_;  // per cell: where the texts of the area it starts lie along x
    std::vector<THorizontalAlign> shownByLines_;  // per cell: the alignment its lines show, if they do
    TTableModel model_;
};

}  // namespace

ETableTooLarge::ETableTooLarge(int rows, int columns)
    : std::runtime_error("the lines part " + std::to_string(rows) + " rows and " + std::to_string(columns) +
                         " columns, more cells than a table takes (" + std::to_string(kMostTableCells) + ")"),
      rows(rows),
      columns(columns) {}

TTableModel BuildTableModel(const TTableDrawing& drawing) { return TModelBuilder(drawing).Build(); }

TTableModel BuildTableModel(const TJGdata& jg) { return BuildTableModel(DrawingOf(jg)); }
