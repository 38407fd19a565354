// The table model: the grid's positions snapped into model lines, the edges
// the drawing's lines draw, the merged cells they leave, and every cell's
// texts in reading order with their alignment.
#include "table/model.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <string>
#include <tuple>

#include "table/cells.h"
#include "table/drawing.h"
#include "table/grid.h"
#include "table/model_lines.h"
#include "table/model_texts.h"

namespace {

// The typical character height when a drawing has no text.
constexpr double kNoTextHeight = 0.1;
// Grid positions closer than this share of a character are one model line.
constexpr double kSnapShare = 0.25;

// A text of a cell with its sizes in drawing units.
TCellText CellTextOf(const TTableDrawing& drawing, const TTableText& t) {
    return {t.x, t.y, t.dx, t.dy, drawing.Height(t), drawing.Width(t), &t.text};
}

// The median character height of the texts, in drawing units.
double TypicalHeight(const TTableDrawing& drawing) {
    std::vector<double> heights;
    heights.reserve(drawing.texts.size());
    for (const TTableText& t : drawing.texts) heights.push_back(drawing.Height(t));
    if (heights.empty()) return kNoTextHeight;
    const auto middle = heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2);
    std::nth_element(heights.begin(), middle, heights.end());
    if (heights.size() % 2 != 0) return *middle;
    return (*middle + *std::max_element(heights.begin(), middle)) / 2;
}

// The lines that run one way, in store order.
std::vector<const TTableLine*> LinesRunning(const TTableDrawing& drawing, TLineDirection direction) {
    std::vector<const TTableLine*> lines;
    for (const TTableLine& line : drawing.lines)
        if (line.direction == direction) lines.push_back(&line);
    return lines;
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
    TModelBuilder(const TTableDrawing& drawing, const TTableGrid& grid) : drawing_(drawing), grid_(grid) {}

    TTableModel Build() {
        typicalHeight_ = TypicalHeight(drawing_);
        const double reach = typicalHeight_ * kSnapShare;
        rows_ = SnapPositions(Used(grid_.lh, grid_.lhn), reach);
        columns_ = SnapPositions(Used(grid_.lv, grid_.lvn), reach);
        model_.rowLines = rows_.lines;
        model_.columnLines = columns_.lines;
        if (std::int64_t{model_.Rows()} * model_.Columns() > kMostTableCells)
            throw ETableTooLarge(model_.Rows(), model_.Columns());
        model_.cells.resize(static_cast<std::size_t>(model_.Rows()) * model_.Columns());
        DrawAllEdges();
        FindMerges();
        FillCells();
        return std::move(model_);
    }

private:
    std::size_t CellIndex(int row, int column) const {
        return static_cast<std::size_t>(row) * model_.Columns() + column;
    }

    void DrawAllEdges() {
        if (model_.Rows() == 0 || model_.Columns() == 0) return;
        const TEdges horizontal = DrawEdges(LinesRunning(drawing_, TLineDirection::Horizontal), Used(grid_.lh, grid_.lhn),
                                            rows_, model_.columnLines);
        horizontalDrawn_ = horizontal.drawn;
        model_.horizontalBorders = horizontal.borders;

        // Vertical edges are found along ascending y, from the bottom row up.
        const std::vector<double> rowsUp(model_.rowLines.rbegin(), model_.rowLines.rend());
        const TEdges vertical =
            DrawEdges(LinesRunning(drawing_, TLineDirection::Vertical), Used(grid_.lv, grid_.lvn), columns_, rowsUp);
        const int rows = model_.Rows(), lines = model_.Columns() + 1;
        verticalDrawn_.assign(static_cast<std::size_t>(rows) * lines, false);
        model_.verticalBorders.assign(verticalDrawn_.size(), TBorder{});
        for (int j = 0; j < lines; ++j)
            for (int up = 0; up < rows; ++up) {
                const std::size_t from = static_cast<std::size_t>(j) * rows + up;
                const std::size_t to = static_cast<std::size_t>(rows - 1 - up) * lines + j;
                verticalDrawn_[to] = vertical.drawn[from];
                model_.verticalBorders[to] = vertical.borders[from];
            }
    }

    // Regions of cells not parted by drawn edges; those that fill a rectangle
    // of two or more cells are merged cells, with no border inside.
    void FindMerges() {
        const int rows = model_.Rows(), columns = model_.Columns();
        TRegions regions(model_.cells.size());
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                if (c > 0 && !verticalDrawn_[static_cast<std::size_t>(r) * (columns + 1) + c])
                    regions.Join(CellIndex(r, c - 1), CellIndex(r, c));
                if (r > 0 && !horizontalDrawn_[CellIndex(r, c)]) regions.Join(CellIndex(r - 1, c), CellIndex(r, c));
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
        ownerOf_.resize(model_.cells.size());
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const std::size_t root = regions.Root(CellIndex(r, c));
                const TCellArea& b = bounds[root];
                const bool merged = counts[root] > 1 && counts[root] == (b.bottom - b.top + 1) * (b.right - b.left + 1);
                ownerOf_[CellIndex(r, c)] = merged ? CellIndex(b.top, b.left) : CellIndex(r, c);
                if (merged && r == b.top && c == b.left) AddMerge(b);
            }
    }

    void AddMerge(const TCellArea& area) {
        model_.merges.push_back(area);
        const int columns = model_.Columns();
        for (int i = area.top + 1; i <= area.bottom; ++i)
            for (int c = area.left; c <= area.right; ++c) model_.horizontalBorders[CellIndex(i, c)] = {};
        for (int r = area.top; r <= area.bottom; ++r)
            for (int j = area.left + 1; j <= area.right; ++j)
                model_.verticalBorders[static_cast<std::size_t>(r) * (columns + 1) + j] = {};
    }

    // Every non-blank text to the cell that holds its start point (the
    // top-left cell of a merged one), then each cell's texts joined. The
    // texts are ordered by cell in two passes, keeping store order in each.
    void FillCells() {
        const std::vector<TTableText>& texts = drawing_.texts;
        constexpr std::size_t kNoCell = static_cast<std::size_t>(-1);
        std::vector<std::size_t> cellOf(texts.size(), kNoCell);
        std::vector<std::size_t> start(model_.cells.size() + 1, 0);
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const TTableText& t = texts[k];
            const int c = ColumnOf(model_.columnLines, t.x);
            const int r = c < 0 ? -1 : RowOf(model_.rowLines, t.y);
            if (r < 0) {
                model_.unplaced.push_back(t.text);
                continue;
            }
            cellOf[k] = ownerOf_[CellIndex(r, c)];
            ++start[cellOf[k] + 1];
        }
        std::partial_sum(start.begin(), start.end(), start.begin());
        std::vector<std::size_t> byCell(start.back());
        std::vector<std::size_t> next(start.begin(), start.end() - 1);
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (cellOf[k] != kNoCell) byCell[next[cellOf[k]]++] = k;
        std::vector<TCellText> cellTexts;
        for (std::size_t owner = 0; owner < model_.cells.size(); ++owner) {
            if (start[owner] == start[owner + 1]) continue;
            cellTexts.clear();
            for (std::size_t i = start[owner]; i < start[owner + 1]; ++i)
                cellTexts.push_back(CellTextOf(drawing_, texts[byCell[i]]));
            FillCell(owner, cellTexts);
        }
    }

    void FillCell(std::size_t owner, std::span<TCellText> texts) {
        const int row = static_cast<int>(owner / model_.Columns());
        const int column = static_cast<int>(owner % model_.Columns());
        const int lastColumn = LastColumnOfArea(row, column);
        TModelCell& cell = model_.cells[owner];
        cell.text = JoinInReadingOrder(texts);
        cell.numeric = IsNumericText(cell.text);
        cell.align = cell.numeric ? THorizontalAlign::Right
                                  : AlignmentInCell(texts, model_.columnLines[column],
                                                    model_.columnLines[lastColumn + 1], typicalHeight_);
    }

    // The right column of the merged cell whose top-left cell this is, or the
    // cell's own column.
    int LastColumnOfArea(int row, int column) const {
        const auto merge = std::lower_bound(model_.merges.begin(), model_.merges.end(), TCellArea{row, column, 0, 0},
                                            [](const TCellArea& a, const TCellArea& b) {
                                                return std::tie(a.top, a.left) < std::tie(b.top, b.left);
                                            });
        return merge != model_.merges.end() && merge->top == row && merge->left == column ? merge->right : column;
    }

    const TTableDrawing& drawing_;
    const TTableGrid& grid_;
    double typicalHeight_ = kNoTextHeight;
    TSnappedLines rows_;
    TSnappedLines columns_;
    std::vector<bool> horizontalDrawn_;
    std::vector<bool> verticalDrawn_;
    std::vector<std::size_t> ownerOf_;
    TTableModel model_;
};

}  // namespace

ETableTooLarge::ETableTooLarge(int rows, int columns)
    : std::runtime_error("the lines part " + std::to_string(rows) + " rows and " + std::to_string(columns) +
                         " columns, more cells than a table takes (" + std::to_string(kMostTableCells) + ")"),
      rows(rows),
      columns(columns) {}

TTableModel BuildTableModel(const TTableDrawing& drawing, const TTableGrid& grid) {
    return TModelBuilder(drawing, grid).Build();
}

TTableModel BuildTableModel(const TTableDrawing& drawing) {
    TQuietProgress quiet;
    return BuildTableModel(drawing, GridPositions(drawing, quiet));
}

TTableModel BuildTableModel(const TJGdata& jg) { return BuildTableModel(DrawingOf(jg)); }
