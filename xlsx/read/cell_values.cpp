#include "xlsx/read/cell_values.h"

#include <optional>
#include <utility>

namespace {

TRangeCell Cell(Text value, Text shown, TCellKind kind, const TCellStyle& style,
                TNumberDisplay display = TNumberDisplay::Unsure) {
    return {std::move(value), std::move(shown), kind, style.look, display};
}

}  // namespace

TRangeCell EmptyCell(const TCellStyle& style) { return Cell({}, {}, TCellKind::Empty, style); }

TRangeCell TextCell(Text text, const TCellStyle& style) {
    Text shown = text;
    return Cell(std::move(text), std::move(shown), TCellKind::Text, style);
}

TRangeCell NumberCell(Text written, const TCellStyle& style, TDateSystem system) {
    const std::optional<double> number = NumberOf(written);
    if (!number) return TextCell(std::move(written), style);
    const bool date = IsDateFormat(style.numberFormat) && DateText(*number, system);
    if (date) return Cell(std::move(written), ShownNumber(*number, style.numberFormat, system), TCellKind::Date, style);
    return Cell(std::move(written), ShownNumber(*number, style.numberFormat, system), TCellKind::Number, style,
                DisplayOf(*number, style.numberFormat));
}

TRangeCell DateCell(Text written, const TCellStyle& style) {
    std::optional<Text> shown = IsoDateText(written);
    if (!shown) return TextCell(std::move(written), style);
    return Cell(std::move(written), std::move(*shown), TCellKind::Date, style);
}

TRangeCell BooleanCell(bool value, const TCellStyle& style) {
    const Text text = value ? u"TRUE" : u"FALSE";
    return Cell(text, text, TCellKind::Boolean, style);
}

TRangeCell ErrorCell(Text name, const TCellStyle& style) {
    Text shown = name;
    return Cell(std::move(name), std::move(shown), TCellKind::Error, style);
}
