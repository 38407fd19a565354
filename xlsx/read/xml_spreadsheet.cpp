#include "xlsx/read/xml_spreadsheet.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "xlsx/read/cell_values.h"
#include "xlsx/read/sheet_gatherer.h"
#include "xlsx/read/xml_values.h"
#include "xlsx/read/xml_stream.h"

namespace {

// Sizes where the table sets none, in points.
constexpr double kDefaultColumnWidth = 48;
constexpr double kDefaultRowHeight = 12.75;

struct TNamedFormat {
    std::string_view name;
    std::u16string_view code;
};

// The format names Excel writes for its built-in formats.
constexpr TNamedFormat kNamedFormats[] = {
    {"General Number", u"General"},
    {"General Date", u"yyyy/m/d h:mm"},
    {"Short Date", u"yyyy/m/d"},
    {"Medium Date", u"d-mmm-yy"},
    {"Long Date", u"yyyy/m/d"},
    {"Long Time", u"h:mm:ss"},
    {"Medium Time", u"h:mm AM/PM"},
    {"Short Time", u"h:mm"},
    {"Fixed", u"0.00"},
    {"Standard", u"#,##0.00"},
    {"Percent", u"0.00%"},
    {"Scientific", u"0.00E+00"},
};

Text FormatCode(std::string_view format) {
    for (const TNamedFormat& named : kNamedFormats)
        if (format == named.name) return Text(named.code);
    return platform::Utf8ToText(format);
}

struct TLineStyleName {
    std::string_view name;
    TLineStyle style;
};

constexpr TLineStyleName kLineStyles[] = {
    {"Continuous", TLineStyle::Continuous}, {"Dash", TLineStyle::Dash},
    {"Dot", TLineStyle::Dot},               {"DashDot", TLineStyle::DashDot},
    {"DashDotDot", TLineStyle::DashDotDot}, {"SlantDashDot", TLineStyle::DashDot},
    {"Double", TLineStyle::Double},
};

// Weights 0 (hairline) and 1 are thin, 2 medium, 3 thick; the lines of a
// double border are thin whatever weight it names.
TBorder BorderOf(std::string_view lineStyle, int weight) {
    TBorder border;
    for (const TLineStyleName& known : kLineStyles)
        if (lineStyle == known.name) border.style = known.style;
    if (border.style == TLineStyle::None || border.style == TLineStyle::Double) return border;
    border.weight = weight >= 3 ? TBorderWeight::Thick : weight == 2 ? TBorderWeight::Medium : TBorderWeight::Thin;
    return border;
}

TBorder* BorderAt(TCellBorders& borders, std::string_view position) {
    if (position == "Left") return &borders.left;
    if (position == "Top") return &borders.top;
    if (position == "Right") return &borders.right;
    if (position == "Bottom") return &borders.bottom;
    if (position == "DiagonalLeft") return &borders.diagonalDown;
    if (position == "DiagonalRight") return &borders.diagonalUp;
    return nullptr;
}

THorizontalAlign AlignOf(std::string_view horizontal) {
    if (horizontal == "Left" || horizontal == "Fill" || horizontal == "Justify") return THorizontalAlign::Left;
    if (horizontal == "Center" || horizontal == "CenterAcrossSelection" || horizontal == "Distributed" ||
        horizontal == "JustifyDistributed")
        return THorizontalAlign::Center;
    if (horizontal == "Right") return THorizontalAlign::Right;
    return THorizontalAlign::None;
}

int IntegerAttribute(TXmlAttributes attributes, std::string_view name, int fallback) {
    return IntegerAttribute(attributes, name).value_or(fallback);
}

// The cell being read, from its start to its end.
struct TCellEntry {
    TSheetPosition position;
    std::string style;
    std::optional<std::string> type;  // the data's type; nothing without data
    std::string data;                 // the data's UTF-8, the text of its markup joined
};

class TSpreadsheetHandler : public TXmlHandler {
public:
    explicit TSpreadsheetHandler(TSheetGatherer& gatherer) : gatherer_(gatherer) {}

    void Start(std::string_view name, TXmlAttributes attributes) override {
        ++depth_;
        if (dataDepth_ > 0 || worksheets_ > 1) return;
        if (name == "Style") {
            StyleStart(attributes);
        } else if (style_) {
            StylePartStart(name, attributes);
        } else if (name == "Date1904") {
            dateSystem_ = TDateSystem::From1904;
        } else if (name == "Worksheet") {
            ++worksheets_;
        } else if (name == "Table") {
            TableStart(attributes);
        } else if (name == "Column") {
            ColumnStart(attributes);
        } else if (name == "Row") {
            RowStart(attributes);
        } else if (name == "Cell") {
            CellStart(attributes);
        } else if (name == "Data" && cell_ && depth_ == cellDepth_ + 1) {
            dataDepth_ = depth_;
            cell_->type = std::string(FindAttribute(attributes, "Type").value_or("String"));
        }
    }

    void End(std::string_view name) override {
        if (depth_-- == dataDepth_) dataDepth_ = 0;
        if (name == "Style") style_ = nullptr;
        if (name == "Worksheet" && worksheets_ == 1) worksheets_ = 2;
        if (name == "Cell" && cell_ && dataDepth_ == 0) CellEnd();
    }

    void Characters(std::string_view text) override {
        if (dataDepth_ > 0 && cell_) cell_->data += text;
    }

    int expandedRows = 0;
    int expandedColumns = 0;
    // The table's sizes; the look of the cells it leaves out and the body
    // font size are the default style's.
    TSheetDefaults Defaults() const {
        TSheetDefaults defaults = sizes_;
        defaults.look = StyleNamed("Default").look;
        return defaults;
    }

private:
    const TCellStyle& StyleNamed(const std::string& id) const {
        const auto found = styles_.find(id);
        if (found != styles_.end()) return found->second;
        const auto fallback = styles_.find("Default");
        return fallback != styles_.end() ? fallback->second : plain_;
    }

    // A style starts as its parent, else as the default style.
    void StyleStart(TXmlAttributes attributes) {
        const std::string id(FindAttribute(attributes, "ID").value_or(""));
        const TCellStyle base = StyleNamed(std::string(FindAttribute(attributes, "Parent").value_or("Default")));
        style_ = &(styles_[id] = base);
    }

    void StylePartStart(std::string_view name, TXmlAttributes attributes) {
        TRangeCellLook& look = style_->look;
        if (name == "Alignment") {
            look.align = AlignOf(FindAttribute(attributes, "Horizontal").value_or(""));
            look.verticalText = FindAttribute(attributes, "VerticalText") == "1";
            look.rotation = (IntegerAttribute(attributes, "Rotate", 0) % 360 + 360) % 360;
        } else if (name == "Borders") {
            look.borders = {};
        } else if (name == "Border") {
            if (TBorder* border = BorderAt(look.borders, FindAttribute(attributes, "Position").value_or("")))
                *border = BorderOf(FindAttribute(attributes, "LineStyle").value_or(""),
                                   IntegerAttribute(attributes, "Weight", 0));
        } else if (name == "Font") {
            look.fontSize = NumberAttribute(attributes, "Size").value_or(look.fontSize);
        } else if (name == "NumberFormat") {
            style_->numberFormat = FormatCode(FindAttribute(attributes, "Format").value_or("General"));
        }
    }

    void TableStart(TXmlAttributes attributes) {
        expandedRows = IntegerAttribute(attributes, "ExpandedRowCount", 0);
        expandedColumns = IntegerAttribute(attributes, "ExpandedColumnCount", 0);
        sizes_.columnWidth = NumberAttribute(attributes, "DefaultColumnWidth").value_or(sizes_.columnWidth);
        sizes_.rowHeight = NumberAttribute(attributes, "DefaultRowHeight").value_or(sizes_.rowHeight);
    }

    // Columns and rows without an index follow the ones before.
    void ColumnStart(TXmlAttributes attributes) {
        const int first = IntegerAttribute(attributes, "Index", column_ + 2) - 1;
        column_ = first + std::max(0, IntegerAttribute(attributes, "Span", 0));
        const std::optional<double> width = NumberAttribute(attributes, "Width");
        Text reason;
        if (width && !gatherer_.SetColumnWidths(first, column_, *width, reason)) failure = reason;
    }

    void RowStart(TXmlAttributes attributes) {
        const int first = IntegerAttribute(attributes, "Index", nextRow_ + 1) - 1;
        nextRow_ = first + 1 + std::max(0, IntegerAttribute(attributes, "Span", 0));
        row_ = first;
        nextColumn_ = 0;
        const std::optional<double> height = NumberAttribute(attributes, "Height");
        Text reason;
        if (height && !gatherer_.SetRowHeights(first, nextRow_ - 1, *height, reason)) failure = reason;
    }

    bool Covered(int column) const {
        return std::any_of(merges_.begin(), merges_.end(), [&](const TCellArea& area) {
            return area.top < row_ && row_ <= area.bottom && area.left <= column && column <= area.right;
        });
    }

    // A cell without an index follows the one before, past cells merged from rows above.
    void CellStart(TXmlAttributes attributes) {
        int column = IntegerAttribute(attributes, "Index", 0) - 1;
        if (column < 0)
            for (column = nextColumn_; Covered(column);) ++column;
        const int across = std::max(0, IntegerAttribute(attributes, "MergeAcross", 0));
        const int down = std::max(0, IntegerAttribute(attributes, "MergeDown", 0));
        nextColumn_ = column + across + 1;
        cell_ = TCellEntry{{row_, column}, std::string(FindAttribute(attributes, "StyleID").value_or("Default")), {}, {}};
        cellDepth_ = depth_;
        if (across == 0 && down == 0) return;
        const TCellArea area{row_, column, row_ + down, column + across};
        merges_.push_back(area);
        Text reason;
        if (!gatherer_.AddMerge(area, reason)) failure = reason;
    }

    TRangeCell CellOf(const TCellStyle& style) const {
        if (!cell_->type) return EmptyCell(style);
        Text data = platform::Utf8ToText(cell_->data);
        if (*cell_->type == "Number") return NumberCell(std::move(data), style, dateSystem_);
        if (*cell_->type == "DateTime") return DateCell(std::move(data), style);
        if (*cell_->type == "Boolean") return BooleanCell(data == u"1", style);
        if (*cell_->type == "Error") return ErrorCell(std::move(data), style);
        return TextCell(std::move(data), style);
    }

    void CellEnd() {
        Text reason;
        if (!gatherer_.AddCell(cell_->position, CellOf(StyleNamed(cell_->style)), reason)) failure = reason;
        cell_.reset();
    }

    TSheetGatherer& gatherer_;
    TSheetDefaults sizes_{TWidthUnit::Points, kDefaultColumnWidth, kDefaultRowHeight, {}};
    std::map<std::string, TCellStyle> styles_;
    TCellStyle plain_;
    TCellStyle* style_ = nullptr;  // the style being read
    TDateSystem dateSystem_ = TDateSystem::From1900;
    int worksheets_ = 0;           // 1 inside the first worksheet, 2 after it
    int depth_ = 0;
    int cellDepth_ = 0;
    int dataDepth_ = 0;            // the depth of the cell's data element while inside it
    int column_ = -1;              // the last column a Column element sized
    int row_ = 0;
    int nextRow_ = 0;
    int nextColumn_ = 0;
    std::vector<TCellArea> merges_;
    std::optional<TCellEntry> cell_;
};

// Excel writes a merged area as its first cell alone, in a style that holds
// the area's outline: every cell of the area takes that look, so that each
// edge of the outline shows.
void SpreadMergedLooks(TSheetRange& range) {
    for (const TCellArea& merge : range.merges) {
        const TRangeCellLook look = range.Cell(merge.top, merge.left).look;
        for (int r = merge.top; r <= merge.bottom; ++r)
            for (int c = merge.left; c <= merge.right; ++c) range.Cell(r, c).look = look;
    }
}

bool ReadRange(std::u16string_view xml, TSheetPosition origin, TSheetRange& range, Text& reason) {
    TSheetGatherer gatherer(std::nullopt);
    TSpreadsheetHandler handler(gatherer);
    // The text is UTF-16, whatever encoding its declaration names.
    TXmlStream stream(handler, "UTF-8");
    if (!stream.Feed(platform::TextToUtf8(Text(xml)), true)) {
        reason = stream.Reason();
        return false;
    }
    const TCellArea used = FromFirstCell(gatherer.UsedArea());
    const TCellArea area{0, 0, std::max(used.bottom, handler.expandedRows - 1),
                         std::max(used.right, handler.expandedColumns - 1)};
    const TSheetDefaults defaults = handler.Defaults();
    if (!gatherer.Finish(area, defaults, range, reason)) return false;
    SpreadMergedLooks(range);
    range.origin = origin;
    range.bodyFontSize = defaults.look.fontSize;
    return true;
}

}  // namespace

std::optional<Text> ReadXmlSpreadsheet(std::u16string_view xml, TSheetPosition origin, TSheetRange& range) {
    return ReadGuarded(range, [&](Text& reason) { return ReadRange(xml, origin, range, reason); });
}
