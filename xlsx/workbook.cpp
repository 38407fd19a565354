#include "xlsx/workbook.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <new>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "common/MyFunc.h"
#include "excel/excel_constants.h"
#include "platform/filebytes.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "table/sheet_sizes.h"
#include "xlsx/cell_format.h"
#include "xlsx/safe_write.h"
#include "xlsx/sheet_text.h"

namespace {

static_assert(kLastSheetCell.row == LXW_ROW_MAX && kLastSheetCell.column == LXW_COL_MAX);

// The longest text a cell holds, in characters (UTF-16 units, as a
// spreadsheet counts them; libxlsxwriter counts characters of its own UTF-8
// text, escapes and all, and refuses a longer one too).
constexpr std::size_t kLongestText = 32767;

// The workbook's body font (its default, Calibri 11): the drawing's typical
// character becomes this size.
constexpr double kBodyPoints = 11.0;

// The widest column a sheet takes, in pixels: 255 characters of the body
// font's 7 pixels and the column's padding. Spreadsheet programs hold sizes
// past it (and past the tallest row) wrapped around: a column of 256
// characters shows hardly wider than none.
constexpr double kWidestColumnPixels = kMostColumnWidth * 7 + kColumnPaddingPixels;

// The sheet's cell of the table's top-left cell, 0-based as libxlsxwriter counts.
struct TOrigin {
    lxw_row_t row = 0;
    lxw_col_t column = 0;
};

using TWorkbookPtr = std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)>;

Text NotEnoughMemory() { return platform::FileErrorText({platform::TFileErrorKind::OutOfMemory, {}}); }

// What a failure of libxlsxwriter means. Where it failed at a file, the C
// library's error code says why (a full disk, say).
Text LibraryError(lxw_error error, int code) {
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return NotEnoughMemory();
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        if (code != 0) return platform::FileErrorText(platform::ErrnoError(code));
        break;
    default: break;
    }
    return platform::Utf8ToText(lxw_strerror(error));
}

// Nothing when libxlsxwriter succeeded, else what its failure means.
std::optional<Text> Checked(lxw_error error) {
    if (error == LXW_NO_ERROR) return std::nullopt;
    return LibraryError(error, errno);
}

Text CellName(lxw_row_t row, lxw_col_t column) {
    return A1CellName({static_cast<int>(row) + 1, static_cast<int>(column) + 1});
}

// Closes the temporary file of a sheet's rows should the workbook be dropped
// unwritten: libxlsxwriter frees such a sheet without closing the file, which
// would stay (on Windows, beside the target) until the program ends.
class TRowsFileCloser {
public:
    explicit TRowsFileCloser(lxw_worksheet* sheet) : sheet_(sheet) {}
    ~TRowsFileCloser() {
        if (!sheet_ || !sheet_->optimize_tmpfile) return;
        std::fclose(sheet_->optimize_tmpfile);
        sheet_->optimize_tmpfile = nullptr;
        sheet_->file = nullptr;
    }
    TRowsFileCloser(const TRowsFileCloser&) = delete;
    TRowsFileCloser& operator=(const TRowsFileCloser&) = delete;

    // The workbook is being written, which closes the file.
    void Release() { sheet_ = nullptr; }

private:
    lxw_worksheet* sheet_;
};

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
std::optional<Text> WriteMerges(lxw_worksheet* sheet, const TTableModel& model, TOrigin origin) {
    for (const TCellArea& area : model.Merges())
        if (std::optional<Text> failed =
                Checked(worksheet_merge_range(sheet, origin.row + area.top, origin.column + area.left,
                                              origin.row + area.bottom, origin.column + area.right, "", nullptr)))
            return failed;
    return std::nullopt;
}

// The table's rows and columns as the sheet lays them out: rows in points,
// columns in pixels, within what a sheet takes.
struct TLaidOutSizes {
    std::vector<double> rowPoints;
    std::vector<double> columnPixels;

    explicit TLaidOutSizes(const TSheetSizes& sizes) {
        for (const double points : sizes.rowPoints)
            rowPoints.push_back(std::min(WholePixelPoints(points), kMostRowPoints));
        for (const double points : sizes.columnPoints)
            columnPixels.push_back(std::min(WholePixelPoints(points) / kPointsPerPixel, kWidestColumnPixels));
    }

    bool WiderThanTall() const {
        const double wide = std::accumulate(columnPixels.begin(), columnPixels.end(), 0.0) * kPointsPerPixel;
        return wide > std::accumulate(rowPoints.begin(), rowPoints.end(), 0.0);
    }
};

std::optional<Text> SetColumnWidths(lxw_worksheet* sheet, const TLaidOutSizes& sizes, TOrigin origin) {
    for (std::size_t column = 0; column < sizes.columnPixels.size(); ++column) {
        const lxw_col_t sheetColumn = origin.column + static_cast<lxw_col_t>(column);
        const auto pixels = static_cast<std::uint32_t>(sizes.columnPixels[column]);
        if (std::optional<Text> failed =
                Checked(worksheet_set_column_pixels(sheet, sheetColumn, sheetColumn, pixels, nullptr)))
            return failed;
    }
    return std::nullopt;
}

// Printed as the table's block, one page wide and as many tall as it takes,
// centred across the page: landscape when the block is wider than tall.
std::optional<Text> SetUpPages(lxw_worksheet* sheet, const TTableModel& model, const TLaidOutSizes& sizes,
                               TOrigin origin) {
    if (model.Rows() == 0 || model.Columns() == 0) return std::nullopt;
    if (std::optional<Text> failed =
            Checked(worksheet_print_area(sheet, origin.row, origin.column, origin.row + model.Rows() - 1,
                                         origin.column + model.Columns() - 1)))
        return failed;
    if (sizes.WiderThanTall()) worksheet_set_landscape(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_center_horizontally(sheet);
    return std::nullopt;
}

// One cell; what fails is said with the cell's name.
std::optional<Text> WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const Text& text,
                              lxw_format* format) {
    const bool tooLong = text.size() > kLongestText;
    const lxw_error error =
        tooLong ? LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED : worksheet_write_string(sheet, row, column, SheetText(text).c_str(), format);
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        return u"the text of cell " + CellName(row, column) + u" has more than the " + IntToText(kLongestText) +
               u" characters a cell holds";
    if (std::optional<Text> failed = Checked(error)) return u"cell " + CellName(row, column) + u": " + *failed;
    return std::nullopt;
}

// A row's height, then its cells. A cell that shows nothing (no text, no
// edge) gets no record at all.
std::optional<Text> WriteRow(lxw_worksheet* sheet, const TTableModel& model, TOrigin origin, int row,
                             double height, const TCellLooks& looks, TFormatCache& formats) {
    const lxw_row_t sheetRow = origin.row + row;
    if (std::optional<Text> failed = Checked(worksheet_set_row(sheet, sheetRow, height, nullptr)))
        return failed;
    for (int column = 0; column < model.Columns(); ++column) {
        const Text& text = model.Cell(row, column).text;
        const TCellLook look = looks.At(row, column);
        if (text.empty() && look == TCellLook{}) continue;
        if (std::optional<Text> failed = WriteCell(sheet, sheetRow, origin.column + column, text, formats.For(look)))
            return failed;
    }
    return std::nullopt;
}

// Row by row, as constant memory mode takes them.
std::optional<Text> FillSheet(lxw_workbook* workbook, lxw_worksheet* sheet, const TTableModel& model,
                              TOrigin origin) {
    const TSheetSizes sizes = SheetSizes(model, kBodyPoints);
    const TLaidOutSizes laidOut(sizes);
    const TCellLooks looks(model, sizes);
    TFormatCache formats(workbook);
    std::optional<Text> failed = WriteMerges(sheet, model, origin);
    if (!failed) failed = SetColumnWidths(sheet, laidOut, origin);
    if (!failed) failed = SetUpPages(sheet, model, laidOut, origin);
    for (int row = 0; row < model.Rows() && !failed; ++row)
        failed = WriteRow(sheet, model, origin, row, laidOut.rowPoints[row], looks, formats);
    return failed;
}

// Writes the workbook into the named file. libxlsxwriter's constant memory
// mode keeps one row of cells at a time, whatever the table's size. Its own
// temporary files, whose writing it does not check, lie beside the file, so
// that a disk too full for them is too full for the file too.
std::optional<Text> WriteWorkbookFile(const TTableModel& model, const Text& fileName,
                                      const TWorkbookOptions& options) {
    const std::optional<std::string> name = LibraryFileName(fileName);
    const Text folder = platform::FolderOfFile(fileName);
    std::optional<std::string> temporaryFolder = LibraryFileName(folder.empty() ? Text(u".") : folder);
    if (!name || !temporaryFolder) return u"the file name has characters the system's code page lacks";
    lxw_workbook_options libraryOptions{};
    libraryOptions.constant_memory = LXW_TRUE;
    libraryOptions.tmpdir = temporaryFolder->data();
    TWorkbookPtr workbook(workbook_new_opt(name->c_str(), &libraryOptions), &lxw_workbook_free);
    if (!workbook) return NotEnoughMemory();
    const std::string sheetName = platform::TextToUtf8(options.sheetName);
    if (std::optional<Text> failed = Checked(workbook_validate_sheet_name(workbook.get(), sheetName.c_str())))
        return failed;
    // No sheet without memory, or without the temporary file that holds its rows.
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetName.c_str());
    if (!sheet) return Checked(LXW_ERROR_CREATING_TMPFILE);
    TRowsFileCloser rowsFile(sheet);
    const TOrigin origin{static_cast<lxw_row_t>(options.start.row - 1),
                         static_cast<lxw_col_t>(options.start.column - 1)};
    if (std::optional<Text> failed = FillSheet(workbook.get(), sheet, model, origin)) return failed;
    rowsFile.Release();
    errno = 0;
    return Checked(workbook_close(workbook.release()));  // closing frees the workbook
}

// The writer of the workbook's content, which says that memory ran out.
TContentWriter WorkbookWriter(const TTableModel& model, const TWorkbookOptions& options) {
    return [&model, &options](const Text& fileName) -> std::optional<Text> {
        try {
            return WriteWorkbookFile(model, fileName, options);
        } catch (const std::bad_alloc&) {
            return NotEnoughMemory();
        }
    };
}

Text Counted(int count, std::u16string_view thing) {
    return IntToText(count) + u" " + Text(thing) + (count == 1 ? u"" : u"s");
}

// Nothing when the table fits the sheet from its start cell, else why not.
std::optional<Text> PastTheSheet(const TTableModel& model, TA1Cell start) {
    const bool rowsFit = start.row - 1 + model.Rows() <= kLastSheetCell.row;
    const bool columnsFit = start.column - 1 + model.Columns() <= kLastSheetCell.column;
    if (rowsFit && columnsFit) return std::nullopt;
    const Text end = rowsFit ? u"column " + ColumnName(kLastSheetCell.column) : u"row " + IntToText(kLastSheetCell.row);
    return u"a table of " + Counted(model.Rows(), u"row") + u" and " + Counted(model.Columns(), u"column") +
           u" does not fit the sheet from " + A1CellName(start) + u": the sheet ends at " + end;
}

}  // namespace

std::optional<Text> SaveWorkbook(const TTableModel& model, const Text& fileName, const TWorkbookOptions& options) {
    if (std::optional<Text> reason = PastTheSheet(model, options.start)) return reason;
    return WriteSafely(fileName, WorkbookWriter(model, options));
}

std::optional<Text> PrintWorkbook(std::ostream& out, const TTableModel& model, const TWorkbookOptions& options) {
    if (std::optional<Text> reason = PastTheSheet(model, options.start)) return reason;
    return WriteToStream(out, WorkbookWriter(model, options));
}
