#include "fakes/excel_xml_spreadsheet.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "fakes/excel_cells.h"

namespace fakes {
namespace {

using platform::Variant;

constexpr char16_t kGeneralFormat[] = u"G/標準";
constexpr char16_t kFontName[] = u"ＭＳ Ｐゴシック";

struct TName {
    std::int32_t value;
    std::u16string_view name;
};

constexpr TName kLineStyles[] = {
    {xlContinuous, u"Continuous"}, {xlDash, u"Dash"},         {xlDot, u"Dot"},
    {xlDashDot, u"DashDot"},       {xlDashDotDot, u"DashDotDot"}, {xlSlantDashDot, u"SlantDashDot"},
    {xlDouble, u"Double"},
};
constexpr TName kWeights[] = {{xlHairline, u"0"}, {xlThin, u"1"}, {xlMedium, u"2"}, {xlThick, u"3"}};
constexpr TName kAlignments[] = {
    {xlLeft, u"Left"},       {xlCenter, u"Center"},   {xlRight, u"Right"},
    {xlFill, u"Fill"},       {xlJustify, u"Justify"}, {xlCenterAcrossSelection, u"CenterAcrossSelection"},
    {xlDistributed, u"Distributed"},
};
constexpr TName kVerticalAlignments[] = {
    {xlTop, u"Top"}, {xlCenter, u"Center"}, {xlBottom, u"Bottom"}, {xlJustify, u"Justify"}, {xlDistributed, u"Distributed"},
};

std::u16string_view NameOf(std::span<const TName> names, std::int32_t value) {
    const auto found = std::find_if(names.begin(), names.end(), [&](const TName& n) { return n.value == value; });
    return found == names.end() ? std::u16string_view() : found->name;
}

Text Number(double value) { return Variant(value).ToText(); }

// Text as XML content, or inside an attribute's quotes; line breaks kept as
// references, as Excel writes them.
Text Escaped(std::u16string_view text) {
    Text escaped;
    for (const char16_t c : text) {
        switch (c) {
        case u'&': escaped += u"&amp;"; break;
        case u'<': escaped += u"&lt;"; break;
        case u'>': escaped += u"&gt;"; break;
        case u'"': escaped += u"&quot;"; break;
        case u'\n': escaped += u"&#10;"; break;
        case u'\r': escaped += u"&#13;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

Text Attribute(std::u16string_view name, std::u16string_view value) {
    return Text(u" ss:") + Text(name) + u"=\"" + Escaped(value) + u"\"";
}

template <class T>
std::optional<T> Held(const std::map<TCellPos, T>& cells, TCellPos cell) {
    const auto held = cells.find(cell);
    return held == cells.end() ? std::nullopt : std::optional<T>(held->second);
}

// The cells a merged area covers within the block; nothing for none.
std::optional<TCellBlock> MergedAt(const TExcelSheet& sheet, const TCellBlock& block, TCellPos cell) {
    for (const TCellBlock& merged : sheet.merges) {
        if (!merged.Contains(cell)) continue;
        const TCellBlock cut{{std::max(merged.first.row, block.first.row), std::max(merged.first.column, block.first.column)},
                             {std::min(merged.last.row, block.last.row), std::min(merged.last.column, block.last.column)}};
        if (cut.Count() > 1) return cut;
    }
    return std::nullopt;
}

// The elements of a cell's style (or of a merged area's, `area` being the
// cells it covers in the block); empty for the default style.
class TStyleWriter {
public:
    TStyleWriter(const TExcelApplication& application, const TExcelSheet& sheet)
        : application_(application), sheet_(sheet) {}

    Text Of(const TCellBlock& area) const {
        const TCellPos first = area.first;
        return AlignmentOf(first) + BordersOf(area) + FontOf(first) + NumberFormatOf(first);
    }

private:
    Text AlignmentOf(TCellPos cell) const {
        Text attributes;
        if (const auto align = Held(sheet_.alignments, cell); align && *align != xlGeneral)
            attributes += Attribute(u"Horizontal", NameOf(kAlignments, *align));
        if (const auto vertical = Held(sheet_.verticalAlignments, cell))
            attributes += Attribute(u"Vertical", NameOf(kVerticalAlignments, *vertical));
        if (Held(sheet_.wraps, cell).value_or(false)) attributes += Attribute(u"WrapText", u"1");
        attributes += OrientationOf(Held(sheet_.orientations, cell).value_or(xlHorizontal));
        return attributes.empty() ? Text() : u"<Alignment" + attributes + u"/>";
    }

    static Text OrientationOf(std::int32_t orientation) {
        switch (orientation) {
        case xlHorizontal:
        case 0: return Text();
        case xlVertical: return Attribute(u"VerticalText", u"1");
        case xlUpward: return Attribute(u"Rotate", u"90");
        case xlDownward: return Attribute(u"Rotate", u"-90");
        default: return Attribute(u"Rotate", Number(orientation));
        }
    }

    // A merged area's outline is that of its first row and column.
    Text BordersOf(const TCellBlock& area) const {
        const TCellPos first = area.first;
        const std::pair<std::u16string_view, std::optional<TExcelBorder>> borders[] = {
            {u"Bottom", Held(sheet_.horizontalEdges, {area.last.row + 1, first.column})},
            {u"Left", Held(sheet_.verticalEdges, first)},
            {u"Right", Held(sheet_.verticalEdges, {first.row, area.last.column + 1})},
            {u"Top", Held(sheet_.horizontalEdges, first)},
            {u"DiagonalLeft", Held(sheet_.diagonalsDown, first)},
            {u"DiagonalRight", Held(sheet_.diagonalsUp, first)},
        };
        Text elements;
        for (const auto& [position, border] : borders) {
            if (!border) continue;
            elements += u"<Border" + Attribute(u"Position", position) +
                        Attribute(u"LineStyle", NameOf(kLineStyles, border->lineStyle)) +
                        Attribute(u"Weight", NameOf(kWeights, border->weight)) + u"/>";
        }
        return elements.empty() ? Text() : u"<Borders>" + elements + u"</Borders>";
    }

    Text FontOf(TCellPos cell) const {
        const std::optional<double> size = Held(sheet_.fontSizes, cell);
        if (!size || *size == application_.standardFontSize) return Text();
        return u"<Font" + Attribute(u"FontName", kFontName) + Attribute(u"Size", Number(*size)) + u"/>";
    }

    Text NumberFormatOf(TCellPos cell) const {
        const Text format = Held(sheet_.formats, cell).value_or(kGeneralFormat);
        return format == kGeneralFormat ? Text() : u"<NumberFormat" + Attribute(u"Format", format) + u"/>";
    }

    const TExcelApplication& application_;
    const TExcelSheet& sheet_;
};

Text DataOf(const Variant& value) {
    switch (value.GetKind()) {
    case Variant::Empty: return Text();
    case Variant::Boolean: return u"<Data ss:Type=\"Boolean\">" + Text(value.ToInt() != 0 ? u"1" : u"0") + u"</Data>";
    case Variant::String: return u"<Data ss:Type=\"String\">" + Escaped(value.ToText()) + u"</Data>";
    default: return u"<Data ss:Type=\"Number\">" + value.ToText() + u"</Data>";
    }
}

class TSpreadsheetWriter {
public:
    TSpreadsheetWriter(const TExcelApplication& application, const TExcelSheet& sheet, const TCellBlock& block)
        : application_(application), sheet_(sheet), block_(block), styles_(application, sheet) {}

    Text Write() {
        Text rows;
        for (std::int32_t row = block_.first.row; row <= block_.last.row; ++row) rows += Row(row);
        return Text(u"<?xml version=\"1.0\"?>\r\n<?mso-application progid=\"Excel.Sheet\"?>\r\n") +
               u"<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\r\n"
               u" xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
               u" xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\r\n"
               u" xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"\r\n"
               u" xmlns:html=\"http://www.w3.org/TR/REC-html40\">\r\n" +
               Styles() + u"<Worksheet" + Attribute(u"Name", sheet_.name) + u">\r\n" + TableStart() + Columns() +
               rows + u"</Table>\r\n</Worksheet>\r\n</Workbook>\r\n";
    }

private:
    Text Styles() const {
        Text styles = u"<Styles>\r\n<Style ss:ID=\"Default\" ss:Name=\"Normal\"><Alignment ss:Vertical=\"Bottom\"/>"
                      u"<Font" + Attribute(u"FontName", kFontName) + u" x:CharSet=\"128\"" +
                      Attribute(u"Size", Number(application_.standardFontSize)) + u"/></Style>\r\n";
        for (const auto& [elements, id] : styleIds_)
            styles += u"<Style" + Attribute(u"ID", id) + u">" + elements + u"</Style>\r\n";
        return styles + u"</Styles>\r\n";
    }

    Text TableStart() const {
        return u"<Table" + Attribute(u"ExpandedColumnCount", Number(static_cast<double>(block_.Width()))) +
               Attribute(u"ExpandedRowCount", Number(static_cast<double>(block_.Height()))) +
               u" x:FullColumns=\"1\" x:FullRows=\"1\"" +
               Attribute(u"DefaultColumnWidth", Number(ColumnPoints(kStandardColumnWidth))) +
               Attribute(u"DefaultRowHeight", Number(kStandardRowHeight)) + u">\r\n";
    }

    // The columns of a width of their own.
    Text Columns() const {
        Text columns;
        for (std::int32_t column = block_.first.column; column <= block_.last.column; ++column) {
            const auto width = sheet_.columnWidths.find(column);
            if (width == sheet_.columnWidths.end()) continue;
            columns += u"<Column" + Attribute(u"Index", Number(column - block_.first.column + 1)) +
                       Attribute(u"AutoFitWidth", u"0") + Attribute(u"Width", Number(ColumnPoints(width->second))) +
                       u"/>\r\n";
        }
        return columns;
    }

    Text Row(std::int32_t row) {
        Text cells;
        std::int32_t next = block_.first.column;  // where a cell without an index stands
        for (std::int32_t column = block_.first.column; column <= block_.last.column; ++column) {
            const TCellPos cell{row, column};
            const std::optional<TCellBlock> merged = MergedAt(sheet_, block_, cell);
            if (merged && !(merged->first == cell)) continue;
            const TCellBlock area = merged.value_or(Single(cell));
            const Text style = StyleId(styles_.Of(area));
            const Text data = DataOf(Held(sheet_.values, cell).value_or(Variant()));
            if (style.empty() && data.empty() && !merged) continue;
            cells += u"<Cell";
            if (column != next) cells += Attribute(u"Index", Number(column - block_.first.column + 1));
            if (area.Width() > 1) cells += Attribute(u"MergeAcross", Number(static_cast<double>(area.Width() - 1)));
            if (area.Height() > 1) cells += Attribute(u"MergeDown", Number(static_cast<double>(area.Height() - 1)));
            if (!style.empty()) cells += Attribute(u"StyleID", style);
            cells += data.empty() ? u"/>" : u">" + data + u"</Cell>";
            next = area.last.column + 1;
        }
        const auto height = sheet_.rowHeights.find(row);
        const bool sized = height != sheet_.rowHeights.end();
        if (cells.empty() && !sized) return Text();
        Text start = u"<Row" + Attribute(u"Index", Number(row - block_.first.row + 1));
        if (sized) start += Attribute(u"AutoFitHeight", u"0") + Attribute(u"Height", Number(height->second));
        return start + u">" + cells + u"</Row>\r\n";
    }

    // The id of the style with these elements, numbered as Excel numbers its
    // own from s62; empty for the default style.
    Text StyleId(const Text& elements) {
        if (elements.empty()) return Text();
        const auto [at, added] = styleIds_.try_emplace(elements);
        if (added) at->second = u"s" + Number(static_cast<double>(62 + styleIds_.size() - 1));
        return at->second;
    }

    const TExcelApplication& application_;
    const TExcelSheet& sheet_;
    const TCellBlock& block_;
    const TStyleWriter styles_;
    std::map<Text, Text> styleIds_;  // by the style's elements
};

}  // namespace

Text XmlSpreadsheetOf(const TExcelApplication& application, const TExcelSheet& sheet, const TCellBlock& block) {
    RequireFewCells(block);
    return TSpreadsheetWriter(application, sheet, block).Write();
}

}  // namespace fakes
