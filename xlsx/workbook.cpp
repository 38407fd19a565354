#include "xlsx/workbook.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "common/MyFunc.h"
#include "platform/filebytes.h"
#include "platform/textfile.h"
#include "xlsx/cell_format.h"
#include "xlsx/fitting.h"
#include "xlsx/safe_write.h"
#include "xlsx/sheet_text.h"

namespace {

static_assert(kLastSheetCell.row == LXW_ROW_MAX && kLastSheetCell.column == LXW_COL_MAX);

// The widest column and the tallest row a sheet takes, in characters and
// points: spreadsheet programs hold sizes past them wrapped around (a column
// of 256 characters shows hardly wider than none).
constexpr double kWidestColumn = 255.0;
constexpr double kTallestRow = 409.0;

// The sheet's cell of the table's top-left cell, 0-based as libxlsxwriter counts.
struct TOrigin {
    lxw_row_t row = 0;
    lxw_col_t column = 0;
};

using TWorkbookPtr = std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)>;

Text NotEnoughMemory() { return platform::FileErrorText({platform::TFileErrorKind::OutOfMemory, {}}); }

Text ErrorText(lxw_error error) {
    if (error == LXW_ERROR_MEMORY_MALLOC_FAILED) return NotEnoughMemory();
    return platform::Utf8ToText(lxw_strerror(error));
}

// The file name as libxlsxwriter takes it: UTF-8, except where it is built
// with mingw-w64, where it opens files with the C library's narrow functions,
// in the ANSI code page. Nothing for a name that code page cannot spell.
std::optional<std::string> LibraryFileName(const Text& fileName) {
#ifdef __MINGW32__
    std::string name = platform::TextToAnsi(fileName);
    if (platform::AnsiToText(name) != fileName) return std::nullopt;
    return name;
#else
    return platform::TextToUtf8(fileName);
#endif
}

// Merges first: in constant memory mode a row can be given only until the
// next one is begun, and merging asks for the area's last row.
lxw_error WriteMerges(lxw_worksheet* sheet, const TTableModel& model, TOrigin origin) {
    for (const TCellArea& area : model.merges) {
        const lxw_error error = worksheet_merge_range(sheet, origin.row + area.top, origin.column + area.left,
                                                      origin.row + area.bottom, origin.column + area.right, "", nullptr);
        if (error != LXW_NO_ERROR) return error;
    }
    return LXW_NO_ERROR;
}

lxw_error SetColumnWidths(lxw_worksheet* sheet, const TTableModel& model, TOrigin origin) {
    const std::vector<std::optional<double>> widths = ColumnWidths(model);
    for (int column = 0; column < model.Columns(); ++column) {
        if (!widths[column]) continue;
        const lxw_col_t sheetColumn = origin.column + column;
        const double width = std::min(*widths[column], kWidestColumn);
        const lxw_error error = worksheet_set_column(sheet, sheetColumn, sheetColumn, width, nullptr);
        if (error != LXW_NO_ERROR) return error;
    }
    return LXW_NO_ERROR;
}

// A row's height, then its cells. A cell that shows nothing (no text, no
// edge) gets no record at all.
lxw_error WriteRow(lxw_worksheet* sheet, const TTableModel& model, TOrigin origin, int row, double height,
                   const TCellLooks& looks, TFormatCache& formats) {
    const lxw_row_t sheetRow = origin.row + row;
    lxw_error error = worksheet_set_row(sheet, sheetRow, std::min(height, kTallestRow), nullptr);
    for (int column = 0; column < model.Columns() && error == LXW_NO_ERROR; ++column) {
        const Text& text = model.Cell(row, column).text;
        const TCellLook look = looks.At(row, column);
        if (text.empty() && look == TCellLook{}) continue;
        error = worksheet_write_string(sheet, sheetRow, origin.column + column, SheetText(text).c_str(),
                                       formats.For(look));
    }
    return error;
}

// Row by row, as constant memory mode takes them.
lxw_error FillSheet(lxw_workbook* workbook, lxw_worksheet* sheet, const TTableModel& model, TOrigin origin) {
    const TCellLooks looks(model);
    TFormatCache formats(workbook);
    lxw_error error = WriteMerges(sheet, model, origin);
    if (error == LXW_NO_ERROR) error = SetColumnWidths(sheet, model, origin);
    const std::vector<double> heights = RowHeights(model);
    for (int row = 0; row < model.Rows() && error == LXW_NO_ERROR; ++row)
        error = WriteRow(sheet, model, origin, row, heights[row], looks, formats);
    return error;
}

// Writes the workbook into the named file. libxlsxwriter's constant memory
// mode keeps one row of cells at a time, whatever the table's size.
std::optional<Text> WriteWorkbookFile(const TTableModel& model, const Text& fileName,
                                      const TWorkbookOptions& options) {
    const std::optional<std::string> name = LibraryFileName(fileName);
    if (!name) return u"the file name has characters the system's code page lacks";
    lxw_workbook_options libraryOptions{};
    libraryOptions.constant_memory = LXW_TRUE;
    TWorkbookPtr workbook(workbook_new_opt(name->c_str(), &libraryOptions), &lxw_workbook_free);
    if (!workbook) return NotEnoughMemory();
    const std::string sheetName = platform::TextToUtf8(options.sheetName);
    lxw_error error = workbook_validate_sheet_name(workbook.get(), sheetName.c_str());
    if (error == LXW_NO_ERROR) {
        // No sheet without memory, or without the temporary file that holds its rows.
        lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetName.c_str());
        const TOrigin origin{static_cast<lxw_row_t>(options.start.row - 1),
                             static_cast<lxw_col_t>(options.start.column - 1)};
        error = sheet ? FillSheet(workbook.get(), sheet, model, origin) : LXW_ERROR_CREATING_TMPFILE;
    }
    if (error == LXW_NO_ERROR) error = workbook_close(workbook.release());  // closing frees the workbook
    if (error == LXW_NO_ERROR) return std::nullopt;
    return ErrorText(error);
}

// Nothing when the table fits the sheet from its start cell, else why not.
std::optional<Text> PastTheSheet(const TTableModel& model, TA1Cell start) {
    const bool rowsFit = start.row - 1 + model.Rows() <= kLastSheetCell.row;
    const bool columnsFit = start.column - 1 + model.Columns() <= kLastSheetCell.column;
    if (rowsFit && columnsFit) return std::nullopt;
    const Text end = rowsFit ? u"column " + ColumnName(kLastSheetCell.column) : u"row " + IntToText(kLastSheetCell.row);
    return u"a table of " + IntToText(model.Rows()) + u" rows and " + IntToText(model.Columns()) +
           u" columns does not fit the sheet from " + A1CellName(start) + u": the sheet ends at " + end;
}

}  // namespace

std::optional<Text> SaveWorkbook(const TTableModel& model, const Text& fileName, const TWorkbookOptions& options) {
    if (std::optional<Text> reason = PastTheSheet(model, options.start)) return reason;
    return WriteSafely(fileName, [&](const Text& temporary) -> std::optional<Text> {
        try {
            return WriteWorkbookFile(model, temporary, options);
        } catch (const std::bad_alloc&) {
            return NotEnoughMemory();
        }
    });
}
