#include "xlsx/read/worksheet.h"

#include <cmath>
#include <optional>

#include "platform/textfile.h"
#include "xlsx/read/cell_values.h"

namespace {

constexpr int kSheetRows = 1048576;
constexpr int kSheetColumns = 16384;

// The default column width of a sheet that sets none, from the width of its
// standard characters: that many digits of the standard 11-point fonts
// (7 pixels each) and 5 pixels of padding, in 1/256 of a character.
double DefaultColumnWidth(double baseWidth) { return std::floor((baseWidth * 7 + 5) / 7 * 256) / 256; }

// The cell being read, from its start to its end.
struct TCellEntry {
    TSheetPosition position;
    int style = 0;
    std::string type;
    std::string value;   // the v element's UTF-8
    bool inlineString = false;
    Text inlineText;
};

class TWorksheetHandler : public TXmlHandler {
public:
    TWorksheetHandler(const TWorksheetContext& context, TSheetGatherer& gatherer)
        : context_(context), gatherer_(gatherer) {}

    void Start(std::string_view name, TXmlAttributes attributes) override {
        if (inlineDepth_ > 0) {
            ++inlineDepth_;
            item_.Start(name);
        } else if (name == "c") {
            CellStart(attributes);
        } else if (name == "v" && inCell_) {
            inValue_ = true;
        } else if (name == "is" && inCell_) {
            inlineDepth_ = 1;
            cell_.inlineString = true;
        } else if (name == "row") {
            RowStart(attributes);
        } else if (name == "col") {
            ColumnStart(attributes);
        } else if (name == "mergeCell") {
            MergeStart(attributes);
        } else if (name == "sheetFormatPr") {
            FormatStart(attributes);
        }
    }

    void End(std::string_view name) override {
        if (inlineDepth_ > 0) {
            item_.End(name);
            if (--inlineDepth_ == 0) cell_.inlineText = item_.Take();
        } else if (name == "v") {
            inValue_ = false;
        } else if (name == "c" && inCell_) {
            inCell_ = false;
            CellEnd();
        }
    }

    void Characters(std::string_view text) override {
        if (inValue_) cell_.value += text;
        if (inlineDepth_ > 0) item_.Characters(text);
    }

    TSheetDefaults defaults{TWidthUnit::Characters, 0, 15, {}};

private:
    void FormatStart(TXmlAttributes attributes) {
        defaults.rowHeight = NumberAttribute(attributes, "defaultRowHeight").value_or(defaults.rowHeight);
        defaults.columnWidth = NumberAttribute(attributes, "defaultColWidth")
                                .value_or(DefaultColumnWidth(NumberAttribute(attributes, "baseColWidth").value_or(8)));
    }

    void ColumnStart(TXmlAttributes attributes) {
        const std::optional<int> first = IntegerAttribute(attributes, "min");
        const std::optional<int> last = IntegerAttribute(attributes, "max");
        const std::optional<double> width = NumberAttribute(attributes, "width");
        Text reason;
        if (first && last && width && !gatherer_.SetColumnWidths(*first - 1, *last - 1, *width, reason))
            failure = reason;
    }

    // Rows and cells without a number follow the one before.
    void RowStart(TXmlAttributes attributes) {
        row_ = IntegerAttribute(attributes, "r").value_or(row_ + 2) - 1;
        column_ = -1;
        const std::optional<double> height = NumberAttribute(attributes, "ht");
        Text reason;
        if (height && !gatherer_.SetRowHeights(row_, row_, *height, reason)) failure = reason;
    }

    void CellStart(TXmlAttributes attributes) {
        const std::optional<std::string_view> name = FindAttribute(attributes, "r");
        const std::optional<TSheetPosition> named = name ? ParseCellName(platform::Utf8ToText(*name)) : std::nullopt;
        cell_ = {};
        cell_.position = named.value_or(TSheetPosition{row_, column_ + 1});
        cell_.style = IntegerAttribute(attributes, "s").value_or(0);
        cell_.type = FindAttribute(attributes, "t").value_or("n");
        row_ = cell_.position.row;
        column_ = cell_.position.column;
        inCell_ = true;
    }

    TRangeCell CellOf(const TCellStyle& style) const {
        const Text value = platform::Utf8ToText(cell_.value);
        if (cell_.type == "inlineStr" || cell_.inlineString) return TextCell(cell_.inlineText, style);
        if (cell_.value.empty()) return EmptyCell(style);
        if (cell_.type == "s") {
            const std::optional<int> index = IntegerOf(cell_.value);
            const bool known = index && *index >= 0 && static_cast<std::size_t>(*index) < context_.sharedStrings.size();
            if (!known) return EmptyCell(style);
            return TextCell(context_.sharedStrings[static_cast<std::size_t>(*index)], style);
        }
        if (cell_.type == "b") return BooleanCell(cell_.value == "1", style);
        if (cell_.type == "e") return ErrorCell(value, style);
        if (cell_.type == "str") return TextCell(value, style);
        if (cell_.type == "d") return DateCell(value, style);
        return NumberCell(value, style, context_.dateSystem);
    }

    void CellEnd() {
        const TSheetPosition position = cell_.position;
        if (position.row < 0 || position.row >= kSheetRows || position.column < 0 || position.column >= kSheetColumns) {
            failure = u"a cell beyond the last row or column of a sheet";
            return;
        }
        if (!gatherer_.Wants(position)) return;
        TRangeCell cell = CellOf(context_.styles.Style(static_cast<std::size_t>(std::max(cell_.style, 0))));
        // An empty cell of the first style looks as missing cells do.
        if (cell.kind == TCellKind::Empty && cell_.style == 0) return;
        Text reason;
        if (!gatherer_.AddCell(position, std::move(cell), reason)) failure = reason;
    }

    void MergeStart(TXmlAttributes attributes) {
        const std::optional<TCellArea> area = ParseAreaName(platform::Utf8ToText(FindAttribute(attributes, "ref").value_or("")));
        Text reason;
        if (area && !gatherer_.AddMerge(*area, reason)) failure = reason;
    }

    const TWorksheetContext& context_;
    TSheetGatherer& gatherer_;
    int row_ = -1;
    int column_ = -1;
    TCellEntry cell_;
    bool inCell_ = false;
    bool inValue_ = false;
    int inlineDepth_ = 0;  // inside an inline string (is) and its elements
    TStringItem item_;
};

}  // namespace

bool ReadWorksheet(TZipPackage& package, const std::string& part, const TWorksheetContext& context,
                   TSheetGatherer& gatherer, TSheetDefaults& defaults, Text& reason) {
    TWorksheetHandler handler(context, gatherer);
    if (!package.ReadXml(part, handler, reason)) return false;
    defaults = handler.defaults;
    if (defaults.columnWidth == 0) defaults.columnWidth = DefaultColumnWidth(8);
    defaults.look = context.styles.Style(0).look;
    return true;
}
