#include "xlsx/cell_format.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "excel/excel_constants.h"

namespace {

// A workbook draws dots in one weight only, and dashed lines in two: the
// heaviest line of a style stands for the heavier weights.
constexpr std::uint8_t kBorderLines[][3] = {
    // Thin, Medium, Thick
    {LXW_BORDER_NONE, LXW_BORDER_NONE, LXW_BORDER_NONE},                                   // None
    {LXW_BORDER_THIN, LXW_BORDER_MEDIUM, LXW_BORDER_THICK},                                // Continuous
    {LXW_BORDER_DASHED, LXW_BORDER_MEDIUM_DASHED, LXW_BORDER_MEDIUM_DASHED},               // Dash
    {LXW_BORDER_DOTTED, LXW_BORDER_DOTTED, LXW_BORDER_DOTTED},                             // Dot
    {LXW_BORDER_DASH_DOT, LXW_BORDER_MEDIUM_DASH_DOT, LXW_BORDER_MEDIUM_DASH_DOT},         // DashDot
    {LXW_BORDER_DASH_DOT_DOT, LXW_BORDER_MEDIUM_DASH_DOT_DOT, LXW_BORDER_MEDIUM_DASH_DOT_DOT},  // DashDotDot
    {LXW_BORDER_DOUBLE, LXW_BORDER_DOUBLE, LXW_BORDER_DOUBLE},                             // Double
};

constexpr std::uint8_t kNoLine = LXW_BORDER_NONE;

// The built-in number format "@": text.
constexpr std::uint8_t kTextFormat = 49;

constexpr std::uint8_t kAlignments[] = {LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};

// libxlsxwriter's rotation for characters stacked top to bottom.
constexpr std::int16_t kStacked = 270;

// The diagonals of each struck-out cell. A workbook draws both of a cell's
// diagonals in one line: the heavier one's where they differ.
std::unordered_map<std::size_t, TDiagonalLook> DiagonalsByCell(const TTableModel& model) {
    std::unordered_map<std::size_t, TDiagonalLook> looks;
    std::unordered_map<std::size_t, TBorder> borders;
    for (const TDiagonal& diagonal : model.diagonals) {
        const std::size_t cell = static_cast<std::size_t>(diagonal.row) * model.Columns() + diagonal.column;
        TDiagonalLook& look = looks[cell];
        look.type |= diagonal.direction == TDiagonalDirection::Down ? LXW_DIAGONAL_BORDER_DOWN : LXW_DIAGONAL_BORDER_UP;
        TBorder& border = borders[cell];
        if (!border.Shown() || diagonal.border.weight > border.weight) border = diagonal.border;
        look.line = BorderLine(border);
    }
    return looks;
}

}  // namespace

std::uint8_t BorderLine(const TBorder& border) {
    return kBorderLines[static_cast<int>(border.style)][static_cast<int>(border.weight)];
}


TCellLooks::TCellLooks(const TTableModel& model, const TSheetSizes& sizes)
    : model_(model), sizes_(sizes), diagonals_(DiagonalsByCell(model)) {}

TDiagonalLook TCellLooks::DiagonalOf(int row, int column) const {
    if (diagonals_.empty()) return {};
    const TCellArea area = model_.AreaOf(row, column);
    const auto found = diagonals_.find(static_cast<std::size_t>(area.top) * model_.Columns() + area.left);
    return found == diagonals_.end() ? TDiagonalLook{} : found->second;
}

bool TCellLooks::Merged(int row, int column) const {
    return model_.AreaOf(row, column) != TCellArea{row, column, row, column};
}

TCellLook TCellLooks::At(int row, int column) const {
    const TModelCell& cell = model_.Cell(row, column);
    const bool merged = Merged(row, column);
    const bool top = row == 0 || merged || !Merged(row - 1, column);
    const bool bottom = row == model_.Rows() - 1 || merged;
    const bool left = column == 0 || merged || !Merged(row, column - 1);
    const bool right = column == model_.Columns() - 1 || merged;
    const auto line = [](bool drawnHere, const TBorder& border) { return drawnHere ? BorderLine(border) : kNoLine; };
    const double ownFont = sizes_.FontPoints(row, column, model_.Columns());
    return {cell.align,
            model_.Wraps(row, column),
            {line(top, model_.TopBorder(row, column)), line(bottom, model_.BottomBorder(row, column)),
             line(left, model_.LeftBorder(row, column)), line(right, model_.RightBorder(row, column))},
            ownFont > 0 ? ExcelFontPoints(ownFont) : 0,
            cell.vertical,
            DiagonalOf(row, column)};
}

lxw_format* TFormatCache::For(const TCellLook& look) {
    const auto found = formats_.find(look);
    if (found != formats_.end()) return found->second;
    if (!look.IsPlain()) {
        if (notPlain_ == kRoomBesidePlainLooks) return For(look.Plain());
        ++notPlain_;
    }
    return formats_.emplace(look, Make(look)).first->second;
}

lxw_format* TFormatCache::Make(const TCellLook& look) const {
    lxw_format* format = workbook_add_format(workbook_);
    if (!format) throw std::bad_alloc();
    format_set_num_format_index(format, kTextFormat);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    format_set_align(format, kAlignments[static_cast<int>(look.align)]);
    if (look.wrap) format_set_text_wrap(format);
    format_set_top(format, look.edges[0]);
    format_set_bottom(format, look.edges[1]);
    format_set_left(format, look.edges[2]);
    format_set_right(format, look.edges[3]);
    if (look.fontPoints > 0) format_set_font_size(format, look.fontPoints);
    if (look.vertical) format_set_rotation(format, kStacked);
    if (look.diagonal.type != 0) {
        format_set_diag_type(format, look.diagonal.type);
        format_set_diag_border(format, look.diagonal.line);
    }
    return format;
}
