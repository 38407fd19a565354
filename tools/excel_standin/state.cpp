#include "tools/excel_standin/state.h"

#include <map>
#include <optional>
#include <type_traits>
#include <variant>

#include "common/MyFunc.h"
#include "common/cell_names.h"
#include "platform/textfile.h"
#include "tools/json/json_stream.h"

namespace standin {
namespace {

using fakes::TCellPos;

std::string CellName(const TCellPos& cell) { return platform::TextToUtf8(A1CellName({cell.row, cell.column})); }

std::string BlockName(const fakes::TCellBlock& block) {
    return block.first == block.last ? CellName(block.first) : CellName(block.first) + ":" + CellName(block.last);
}

// Values as JSON: empty as null, numbers as numbers, objects as "OBJ" (a cell
// never holds an array).
void WriteValue(TJsonStream& json, const platform::Variant& value) {
    std::visit(
        [&json](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) json.Null();
            else if constexpr (std::is_same_v<T, platform::TAutoObjectPtr>) json.Value("OBJ");
            else if constexpr (std::is_same_v<T, std::shared_ptr<const platform::TVariantArray>>) json.Value("ARRAY");
            else json.Value(held);
        },
        value.Held());
}

// A map of cells as an object keyed by cell name ("A1"), row by row.
template <class T, class TWrite>
void WriteCells(TJsonStream& json, const std::map<TCellPos, T>& cells, TWrite write) {
    json.BeginObject();
    for (const auto& [cell, value] : cells) {
        json.Key(CellName(cell));
        write(json, value);
    }
    json.EndObject();
}

template <class T>
void WritePlain(TJsonStream& json, const T& value) {
    json.Value(value);
}

// A map of columns keyed by their letters ("C"), or of rows by their numbers ("5").
template <class TWrite>
void WriteColumns(TJsonStream& json, const std::map<std::int32_t, double>& columns, TWrite write) {
    json.BeginObject();
    for (const auto& [column, size] : columns) {
        json.Key(platform::TextToUtf8(ColumnName(column)));
        write(json, size);
    }
    json.EndObject();
}

void WriteRows(TJsonStream& json, const std::map<std::int32_t, double>& rows) {
    json.BeginObject();
    for (const auto& [row, points] : rows) json.Member(std::to_string(row), points);
    json.EndObject();
}

void WriteColumnPoints(TJsonStream& json, double units) { json.Value(fakes::ColumnPoints(units)); }

// A number of the page setup, or false for none.
void WriteNumberOrFalse(TJsonStream& json, std::string_view key, const std::optional<std::int32_t>& number) {
    json.Key(key);
    if (number) json.Value(*number);
    else json.Value(false);
}

void WritePageSetup(TJsonStream& json, const fakes::TExcelPageSetup& setup) {
    json.BeginObject();
    json.Member("printArea", setup.printArea ? BlockName(*setup.printArea) : "");
    json.Member("orientation", setup.orientation);
    WriteNumberOrFalse(json, "zoom", setup.zoom);
    WriteNumberOrFalse(json, "fitToPagesWide", setup.fitToPagesWide);
    WriteNumberOrFalse(json, "fitToPagesTall", setup.fitToPagesTall);
    json.Member("centerHorizontally", setup.centerHorizontally);
    json.EndObject();
}

void WriteFit(TJsonStream& json, const fakes::TExcelFit& fit) {
    json.BeginObject();
    json.Member("kind", fit.kind == fakes::TFitKind::Columns ? "columns" : "rows");
    json.Member("first", fit.first);
    json.Member("last", fit.last);
    json.EndObject();
}

void WriteBorder(TJsonStream& json, const fakes::TExcelBorder& border) {
    json.BeginObject();
    json.Member("lineStyle", border.lineStyle);
    json.Member("weight", border.weight);
    json.EndObject();
}

// The edges with a line: horizontal ones as the top edge of the cell below
// them, vertical ones as the left edge of the cell to their right.
void WriteBorders(TJsonStream& json, const fakes::TExcelSheet& sheet) {
    json.BeginObject();
    json.Key("top");
    WriteCells(json, sheet.horizontalEdges, WriteBorder);
    json.Key("left");
    WriteCells(json, sheet.verticalEdges, WriteBorder);
    json.EndObject();
}

void WriteSheet(TJsonStream& json, const fakes::TExcelSheet& sheet) {
    json.BeginObject();
    json.Member("name", sheet.name);
    json.Key("values");
    WriteCells(json, sheet.values, WriteValue);
    json.Key("formats");
    WriteCells(json, sheet.formats, WritePlain<Text>);
    json.Key("alignments");
    WriteCells(json, sheet.alignments, WritePlain<std::int32_t>);
    json.Key("verticalAlignments");
    WriteCells(json, sheet.verticalAlignments, WritePlain<std::int32_t>);
    json.Key("wraps");
    WriteCells(json, sheet.wraps, WritePlain<bool>);
    json.Key("merges");
    json.BeginArray();
    for (const fakes::TCellBlock& area : sheet.merges) json.Value(BlockName(area));
    json.EndArray();
    json.Key("borders");
    WriteBorders(json, sheet);
    json.Key("fits");
    json.BeginArray();
    for (const fakes::TExcelFit& fit : sheet.fits) WriteFit(json, fit);
    json.EndArray();
    json.Key("diagonals");
    json.BeginObject();
    json.Key("down");
    WriteCells(json, sheet.diagonalsDown, WriteBorder);
    json.Key("up");
    WriteCells(json, sheet.diagonalsUp, WriteBorder);
    json.EndObject();
    json.Key("orientations");
    WriteCells(json, sheet.orientations, WritePlain<std::int32_t>);
    json.Key("fontSizes");
    WriteCells(json, sheet.fontSizes, WritePlain<double>);
    json.Key("columnWidths");
    WriteColumns(json, sheet.columnWidths, WritePlain<double>);
    json.Key("columnPoints");
    WriteColumns(json, sheet.columnWidths, WriteColumnPoints);
    json.Key("rowHeights");
    WriteRows(json, sheet.rowHeights);
    json.Key("pageSetup");
    WritePageSetup(json, sheet.pageSetup);
    json.EndObject();
}

void WriteWorkbook(TJsonStream& json, const fakes::TExcelWorkbook& workbook) {
    json.BeginObject();
    json.Member("name", workbook.name);
    json.Member("path", workbook.path);
    json.Member("activeSheet", static_cast<long long>(workbook.activeSheet) + 1);
    json.Key("sheets");
    json.BeginArray();
    for (const fakes::TExcelSheet& sheet : workbook.sheets) WriteSheet(json, sheet);
    json.EndArray();
    json.EndObject();
}

void WriteWindow(TJsonStream& json, const TWindowPlace& window) {
    json.BeginObject();
    json.Member("left", window.left);
    json.Member("top", window.top);
    json.Member("width", window.width);
    json.Member("height", window.height);
    json.Member("visible", window.visible);
    json.EndObject();
}

void WriteApplication(TJsonStream& json, const TApplicationView& view) {
    const fakes::TExcelApplication& application = view.application;
    json.BeginObject();
    json.Member("caption", application.Caption());
    json.Member("visible", application.visible);
    json.Member("screenUpdating", application.screenUpdating);
    json.Member("displayAlerts", application.displayAlerts);
    json.Member("standardFontSize", application.standardFontSize);
    json.Member("printCommunication", application.printCommunication);
    json.Member("selection", BlockName(application.selection));
    json.Member("activeWorkbook", application.activeWorkbook ? application.activeWorkbook->name : Text());
    json.Key("window");
    WriteWindow(json, view.window);
    json.Key("workbooks");
    json.BeginArray();
    for (const auto& workbook : application.workbooks) WriteWorkbook(json, *workbook);
    json.EndArray();
    json.EndObject();
}

}  // namespace

std::string StateJson(unsigned long processId, const std::vector<TApplicationView>& applications,
                      const std::vector<std::string>& calls) {
    return JsonText([&](TJsonStream& json) {
        json.BeginObject();
        json.Member("pid", processId);
        json.Key("applications");
        json.BeginArray();
        for (const TApplicationView& view : applications) WriteApplication(json, view);
        json.EndArray();
        json.Key("calls");
        json.Array(calls);
        json.EndObject();
    });
}

}  // namespace standin
