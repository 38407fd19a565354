#include "tools/excel_standin/state.h"

#include <cstdio>
#include <map>
#include <optional>
#include <type_traits>
#include <variant>

#include "common/MyFunc.h"
#include "platform/textfile.h"
#include "tools/driver/json.h"

namespace standin {
namespace {

using fakes::TCellPos;
using tools::JsonArray;
using tools::JsonString;
using tools::TJsonObject;

std::string Utf8(const Text& text) { return platform::TextToUtf8(text); }

std::string CellName(const TCellPos& cell) { return Utf8(ColumnName(cell.column) + IntToText(cell.row)); }

std::string BlockName(const fakes::TCellBlock& block) {
    return block.first == block.last ? CellName(block.first) : CellName(block.first) + ":" + CellName(block.last);
}

std::string RealJson(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Values as JSON: empty as null, numbers as numbers, objects as "OBJ" (a cell
// never holds an array).
std::string ValueJson(const platform::Variant& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) return "null";
            else if constexpr (std::is_same_v<T, bool>) return held ? "true" : "false";
            else if constexpr (std::is_same_v<T, double>) return RealJson(held);
            else if constexpr (std::is_same_v<T, Text>) return JsonString(Utf8(held));
            else if constexpr (std::is_same_v<T, platform::TAutoObjectPtr>) return JsonString("OBJ");
            else if constexpr (std::is_same_v<T, std::shared_ptr<const platform::TVariantArray>>) return JsonString("ARRAY");
            else return std::to_string(held);
        },
        value.Held());
}

std::string TextJson(const Text& text) { return JsonString(Utf8(text)); }
std::string NumberJson(std::int32_t n) { return std::to_string(n); }

// A map of cells as an object keyed by cell name ("A1"), row by row.
template <class T, class TToJson>
std::string CellsJson(const std::map<TCellPos, T>& cells, TToJson toJson) {
    TJsonObject object;
    for (const auto& [cell, value] : cells) object.Member(CellName(cell), toJson(value));
    return object.Json();
}

// A map of columns keyed by their letters ("C"), or of rows by their numbers ("5").
template <class TToJson>
std::string ColumnsJson(const std::map<std::int32_t, double>& columns, TToJson toJson) {
    TJsonObject object;
    for (const auto& [column, size] : columns) object.Member(Utf8(ColumnName(column)), toJson(size));
    return object.Json();
}

std::string RowsJson(const std::map<std::int32_t, double>& rows) {
    TJsonObject object;
    for (const auto& [row, points] : rows) object.Member(std::to_string(row), RealJson(points));
    return object.Json();
}

std::string ColumnPointsJson(double units) { return RealJson(fakes::ColumnPoints(units)); }

// A number of the page setup, or false for none.
std::string NumberOrFalseJson(const std::optional<std::int32_t>& number) {
    return number ? std::to_string(*number) : "false";
}

std::string PageSetupJson(const fakes::TExcelPageSetup& setup) {
    return TJsonObject()
        .String("printArea", setup.printArea ? BlockName(*setup.printArea) : "")
        .Number("orientation", setup.orientation)
        .Member("zoom", NumberOrFalseJson(setup.zoom))
        .Member("fitToPagesWide", NumberOrFalseJson(setup.fitToPagesWide))
        .Member("fitToPagesTall", NumberOrFalseJson(setup.fitToPagesTall))
        .Flag("centerHorizontally", setup.centerHorizontally)
        .Json();
}

std::string FitJson(const fakes::TExcelFit& fit) {
    return TJsonObject()
        .String("kind", fit.kind == fakes::TFitKind::Columns ? "columns" : "rows")
        .Number("first", fit.first)
        .Number("last", fit.last)
        .Json();
}

std::string FlagJson(bool flag) { return flag ? "true" : "false"; }

std::string BorderJson(const fakes::TExcelBorder& border) {
    return TJsonObject().Number("lineStyle", border.lineStyle).Number("weight", border.weight).Json();
}

// The edges with a line: horizontal ones as the top edge of the cell below
// them, vertical ones as the left edge of the cell to their right.
std::string BordersJson(const fakes::TExcelSheet& sheet) {
    return TJsonObject()
        .Member("top", CellsJson(sheet.horizontalEdges, BorderJson))
        .Member("left", CellsJson(sheet.verticalEdges, BorderJson))
        .Json();
}

std::string SheetJson(const fakes::TExcelSheet& sheet) {
    std::vector<std::string> fits;
    for (const fakes::TExcelFit& fit : sheet.fits) fits.push_back(FitJson(fit));
    std::vector<std::string> merges;
    for (const fakes::TCellBlock& area : sheet.merges) merges.push_back(JsonString(BlockName(area)));
    return TJsonObject()
        .String("name", Utf8(sheet.name))
        .Member("values", CellsJson(sheet.values, ValueJson))
        .Member("formats", CellsJson(sheet.formats, TextJson))
        .Member("alignments", CellsJson(sheet.alignments, NumberJson))
        .Member("verticalAlignments", CellsJson(sheet.verticalAlignments, NumberJson))
        .Member("wraps", CellsJson(sheet.wraps, FlagJson))
        .Member("merges", JsonArray(merges))
        .Member("borders", BordersJson(sheet))
        .Member("fits", JsonArray(fits))
        .Member("diagonals", TJsonObject()
                                 .Member("down", CellsJson(sheet.diagonalsDown, BorderJson))
                                 .Member("up", CellsJson(sheet.diagonalsUp, BorderJson))
                                 .Json())
        .Member("orientations", CellsJson(sheet.orientations, NumberJson))
        .Member("fontSizes", CellsJson(sheet.fontSizes, RealJson))
        .Member("columnWidths", ColumnsJson(sheet.columnWidths, RealJson))
        .Member("columnPoints", ColumnsJson(sheet.columnWidths, ColumnPointsJson))
        .Member("rowHeights", RowsJson(sheet.rowHeights))
        .Member("pageSetup", PageSetupJson(sheet.pageSetup))
        .Json();
}

std::string WorkbookJson(const fakes::TExcelWorkbook& workbook) {
    std::vector<std::string> sheets;
    for (const fakes::TExcelSheet& sheet : workbook.sheets) sheets.push_back(SheetJson(sheet));
    return TJsonObject()
        .String("name", Utf8(workbook.name))
        .String("path", Utf8(workbook.path))
        .Number("activeSheet", static_cast<long long>(workbook.activeSheet) + 1)
        .Member("sheets", JsonArray(sheets))
        .Json();
}

std::string WindowJson(const TWindowPlace& window) {
    return TJsonObject()
        .Number("left", window.left)
        .Number("top", window.top)
        .Number("width", window.width)
        .Number("height", window.height)
        .Flag("visible", window.visible)
        .Json();
}

}  // namespace

std::string ApplicationJson(const fakes::TExcelApplication& application, const TWindowPlace& window) {
    std::vector<std::string> workbooks;
    for (const auto& workbook : application.workbooks) workbooks.push_back(WorkbookJson(*workbook));
    return TJsonObject()
        .String("caption", Utf8(application.Caption()))
        .Flag("visible", application.visible)
        .Flag("screenUpdating", application.screenUpdating)
        .Flag("displayAlerts", application.displayAlerts)
        .Member("standardFontSize", RealJson(application.standardFontSize))
        .Flag("printCommunication", application.printCommunication)
        .String("selection", BlockName(application.selection))
        .String("activeWorkbook", application.activeWorkbook ? Utf8(application.activeWorkbook->name) : "")
        .Member("window", WindowJson(window))
        .Member("workbooks", JsonArray(workbooks))
        .Json();
}

std::string StateJson(unsigned long processId, const std::vector<std::string>& applications,
                      const std::vector<std::string>& calls) {
    std::vector<std::string> lines;
    for (const std::string& call : calls) lines.push_back(JsonString(call));
    return TJsonObject()
        .Number("pid", static_cast<long long>(processId))
        .Member("applications", JsonArray(applications))
        .Member("calls", JsonArray(lines))
        .Json();
}

}  // namespace standin
