// From a sheet's range to the table model.
#include "xlsx/read/sheet_model.h"

#include <algorithm>
#include <cmath>

#include "table/cells.h"
#include "table/sheet_sizes.h"

namespace {

constexpr double kDigitPixels = 7;          // the widest digit of the standard font
constexpr double kPointsPerPixel = 72.0 / 96.0;

const TBorder kThin{TLineStyle::Continuous, TBorderWeight::Thin};

// Of the two cells beside an edge, the border that shows: where both show
// one, the heavier, the first on a tie.
TBorder Stronger(const TBorder& a, const TBorder& b) {
    if (!b.Shown()) return a;
    if (!a.Shown()) return b;
    return b.weight > a.weight ? b : a;
}

// Characters stacked, or turned a right angle either way: Jw_cad writes
// either as a vertical text, the one way it has of standing a text upright.
bool IsVertical(const TRangeCellLook& look) {
    return look.verticalText || look.rotation == 90 || look.rotation == 270;
}

// How the sheet aligns a cell: its general alignment shows numbers and dates
// right, everything else left.
THorizontalAlign AlignmentOf(const TRangeCell& cell) {
    if (cell.look.align != THorizontalAlign::None) return cell.look.align;
    return cell.kind == TCellKind::Number || cell.kind == TCellKind::Date ? THorizontalAlign::Right
                                                                          : THorizontalAlign::Left;
}

class TSheetModel {
public:
    TSheetModel(const TSheetRange& range, double textMillimetres)
        : range_(range),
          body_(textMillimetres > 0 ? textMillimetres : kDefaultTextMillimetres),
          k_((range.bodyFontSize > 0 ? range.bodyFontSize : kStandardFontSize) / body_),
          sized_(!range.columnWidths.empty() && !range.rowHeights.empty()) {}

    TTableModel Build() {
        model_ = TTableModel::Empty(std::vector<double>(static_cast<std::size_t>(range_.rows) + 1),
                                    std::vector<double>(static_cast<std::size_t>(range_.columns) + 1));
        model_.textHeight = body_;
        for (const TCellArea& merge : range_.merges) model_.Merge(merge);
        FillCells();
        DrawEdges();
        if (sized_) {
            SetSizes(SheetHeights(), SheetWidths());
        } else {
            SizeByTexts();
        }
        return std::move(model_);
    }

private:
    // Paper millimetres from the sheet's points.
    double Millimetres(double points) const { return points / k_; }

    std::vector<double> SheetHeights() const {
        std::vector<double> heights;
        for (const double points : range_.rowHeights) heights.push_back(Millimetres(points));
        return heights;
    }

    std::vector<double> SheetWidths() const {
        std::vector<double> widths;
        for (const double width : range_.columnWidths)
            widths.push_back(Millimetres(range_.widthUnit == TWidthUnit::Points ? width : PointsOfCharacters(width)));
        return widths;
    }

    // The rows and columns this high and wide, their lines from (0, 0) down
    // and to the right.
    void SetSizes(std::vector<double> heights, std::vector<double> widths) {
        model_.rowLines = {0};
        for (const double mm : heights) model_.rowLines.push_back(model_.rowLines.back() - mm);
        model_.columnLines = {0};
        for (const double mm : widths) model_.columnLines.push_back(model_.columnLines.back() + mm);
        model_.rowHeights = std::move(heights);
        model_.columnWidths = std::move(widths);
    }

    void FillCells() {
        for (int r = 0; r < range_.rows; ++r)
            for (int c = 0; c < range_.columns; ++c) {
                if (!model_.StartsArea(r, c)) continue;
                const TRangeCell& from = range_.Cell(r, c);
                DrawDiagonals(r, c, from.look.borders);  // a struck-out cell is mostly empty
                if (from.shown.empty()) continue;
                TModelCell& cell = model_.Cell(r, c);
                cell.text = from.shown;
                cell.numeric = IsNumericText(cell.text);
                cell.align = AlignmentOf(from);
                cell.vertical = IsVertical(from.look);
                cell.textHeight = Millimetres(from.look.fontSize);
            }
    }

    void DrawDiagonals(int row, int column, const TCellBorders& borders) {
        if (borders.diagonalDown.Shown())
            model_.diagonals.push_back({row, column, TDiagonalDirection::Down, borders.diagonalDown});
        if (borders.diagonalUp.Shown()) model_.diagonals.push_back({row, column, TDiagonalDirection::Up, borders.diagonalUp});
    }

    // Each edge from the cells on either side; a sheet without looks (CSV)
    // draws every edge thin.
    void DrawEdges() {
        const int rows = range_.rows, columns = range_.columns;
        for (int line = 0; line <= rows; ++line)
            for (int c = 0; c < columns; ++c) {
                if (model_.HorizontalEdgeInside(line, c)) continue;
                const TBorder above = line > 0 ? range_.Cell(line - 1, c).look.borders.bottom : TBorder{};
                const TBorder below = line < rows ? range_.Cell(line, c).look.borders.top : TBorder{};
                model_.HorizontalBorder(line, c) = sized_ ? Stronger(above, below) : kThin;
            }
        for (int r = 0; r < rows; ++r)
            for (int line = 0; line <= columns; ++line) {
                if (model_.VerticalEdgeInside(r, line)) continue;
                const TBorder left = line > 0 ? range_.Cell(r, line - 1).look.borders.right : TBorder{};
                const TBorder right = line < columns ? range_.Cell(r, line).look.borders.left : TBorder{};
                model_.VerticalBorder(r, line) = sized_ ? Stronger(left, right) : kThin;
            }
    }

    // Without sizes: each row as high as its lines need, each column as wide
    // as its longest line, at the body font.
    void SizeByTexts() {
        const TSheetSizes needs = SheetSizes(model_, range_.bodyFontSize);
        std::vector<double> heights, widths;
        for (const double points : needs.rowPoints) heights.push_back(Millimetres(points));
        for (const double points : needs.columnPoints) widths.push_back(Millimetres(points));
        SetSizes(std::move(heights), std::move(widths));
    }

    const TSheetRange& range_;
    double body_;
    double k_;
    bool sized_;
    TTableModel model_;
};

}  // namespace

double PointsOfCharacters(double characters) { return characters * kDigitPixels * kPointsPerPixel; }

TTableModel ModelOfSheet(const TSheetRange& range, double textMillimetres) {
    return TSheetModel(range, textMillimetres).Build();
}
