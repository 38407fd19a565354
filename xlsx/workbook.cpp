#include "xlsx/workbook.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "platform/textfile.h"
#include "xlsx/cell_format.h"
#include "xlsx/fitting.h"
#include "xlsx/safe_write.h"

namespace {

static_assert(kLastSheetCell.row == LXW_ROW_MAX && kLastSheetCell.column == LXW_COL_MAX);

// The sheet's cell of the table's top-left cell, 0-based as libxlsxwriter counts.
struct TOrigin {
    lxw_row_t row = 0;
    lxw_col_t column = 0;
};

using TWorkbookPtr = std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)>;

Text ErrorText(lxw_error error) { return platform::Utf8ToText(lxw_strerror(error)); }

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

// Merges first: libxlsxwriter fills a merged area with one format, which the
// cells' own formats then replace.
lxw_error WriteMerges(lxw_worksheet* sheet, const TTableModel& model, TOrigin start) {
    for (const TCellArea& area : model.merges) {
        const lxw_error error = worksheet_merge_range(sheet, start.row + area.top, start.column + area.left,
                                                      start.row + area.bottom, start.column + area.right, "", nullptr);
        if (error != LXW_NO_ERROR) return error;
    }
    return LXW_NO_ERROR;
}

lxw_error WriteCells(lxw_worksheet* sheet, const TTableModel& model, TOrigin start, TFormatCache& formats) {
    for (int row = 0; row < model.Rows(); ++row)
        for (int column = 0; column < model.Columns(); ++column) {
            const std::string text = platform::TextToUtf8(model.Cell(row, column).text);
            const lxw_error error = worksheet_write_string(sheet, start.row + row, start.column + column, text.c_str(),
                                                           formats.For(CellLook(model, row, column)));
            if (error != LXW_NO_ERROR) return error;
        }
    return LXW_NO_ERROR;
}

lxw_error FitColumnsAndRows(lxw_worksheet* sheet, const TTableModel& model, TOrigin start) {
    const std::vector<std::optional<double>> widths = ColumnWidths(model);
    for (int column = 0; column < model.Columns(); ++column) {
        if (!widths[column]) continue;
        const lxw_col_t sheetColumn = start.column + column;
        const lxw_error error = worksheet_set_column(sheet, sheetColumn, sheetColumn, *widths[column], nullptr);
        if (error != LXW_NO_ERROR) return error;
    }
    const std::vector<double> heights = RowHeights(model);
    for (int row = 0; row < model.Rows(); ++row) {
        const lxw_error error = worksheet_set_row(sheet, start.row + row, heights[row], nullptr);
        if (error != LXW_NO_ERROR) return error;
    }
    return LXW_NO_ERROR;
}

lxw_error FillSheet(lxw_workbook* workbook, lxw_worksheet* sheet, const TTableModel& model, TOrigin start) {
    TFormatCache formats(workbook);
    lxw_error error = WriteMerges(sheet, model, start);
    if (error == LXW_NO_ERROR) error = WriteCells(sheet, model, start, formats);
    if (error == LXW_NO_ERROR) error = FitColumnsAndRows(sheet, model, start);
    return error;
}

// Writes the workbook into the named file.
std::optional<Text> WriteWorkbookFile(const TTableModel& model, const Text& fileName,
                                      const TWorkbookOptions& options) {
    const std::optional<std::string> name = LibraryFileName(fileName);
    if (!name) return u"the file name has characters the system's code page lacks";
    TWorkbookPtr workbook(workbook_new(name->c_str()), &lxw_workbook_free);
    if (!workbook) throw std::bad_alloc();
    const std::string sheetName = platform::TextToUtf8(options.sheetName);
    lxw_error error = workbook_validate_sheet_name(workbook.get(), sheetName.c_str());
    if (error == LXW_NO_ERROR) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetName.c_str());
        error = sheet ? FillSheet(workbook.get(), sheet, model, {static_cast<lxw_row_t>(options.start.row - 1), static_cast<lxw_col_t>(options.start.column - 1)}) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    }
    if (error == LXW_NO_ERROR) error = workbook_close(workbook.release());  // closing frees the workbook
    if (error == LXW_NO_ERROR) return std::nullopt;
    return ErrorText(error);
}

}  // namespace

std::optional<Text> SaveWorkbook(const TTableModel& model, const Text& fileName, const TWorkbookOptions& options) {
    return WriteSafely(fileName, [&](const Text& temporary) { return WriteWorkbookFile(model, temporary, options); });
}
