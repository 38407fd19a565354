// The state's own operations: block geometry, column widths in points,
// opening, adding and closing workbooks, the selection and the caption.
#include "fakes/excel_state.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "fakes/excel_names.h"
#include "platform/textfile.h"

namespace fakes {
namespace {

constexpr int kSheetsPerWorkbook = 3;

Text Decimal(std::int64_t n) {
    const std::string ascii = std::to_string(n);
    return Text(ascii.begin(), ascii.end());
}

std::shared_ptr<TExcelWorkbook> NewWorkbook(Text name, Text path) {
    auto workbook = std::make_shared<TExcelWorkbook>();
    workbook->name = std::move(name);
    workbook->path = std::move(path);
    workbook->sheets.resize(kSheetsPerWorkbook);
    for (std::size_t i = 0; i < workbook->sheets.size(); ++i) workbook->sheets[i].name = u"Sheet" + Decimal(i + 1);
    return workbook;
}

std::shared_ptr<TExcelWorkbook> Activated(TExcelApplication& application, std::shared_ptr<TExcelWorkbook> workbook) {
    application.workbooks.push_back(workbook);
    application.activeWorkbook = workbook;
    return workbook;
}

}  // namespace

TCellBlock Around(const TCellBlock& a, const TCellBlock& b) {
    return {{std::min(a.first.row, b.first.row), std::min(a.first.column, b.first.column)},
            {std::max(a.last.row, b.last.row), std::max(a.last.column, b.last.column)}};
}

double ColumnPoints(double units) {
    const double pixels =
        units < 1 ? units * (kDigitPixels + kColumnPaddingPixels) : units * kDigitPixels + kColumnPaddingPixels;
    return std::round(pixels) * kPointsPerPixel;
}

TCellBlock WholeRows(std::int32_t first, std::int32_t last) { return {{first, 1}, {last, kSheetColumns}}; }
TCellBlock WholeColumns(std::int32_t first, std::int32_t last) { return {{1, first}, {kSheetRows, last}}; }

std::shared_ptr<TExcelWorkbook> TExcelApplication::AddWorkbook() {
    return Activated(*this, NewWorkbook(u"Book" + Decimal(++added), Text()));
}

std::shared_ptr<TExcelWorkbook> TExcelApplication::OpenWorkbook(const Text& path) {
    const std::size_t slash = path.find_last_of(u"\\/");
    return Activated(*this, NewWorkbook(slash == Text::npos ? path : path.substr(slash + 1), path));
}

void TExcelApplication::CloseWorkbook(const std::shared_ptr<TExcelWorkbook>& workbook) {
    workbook->closed = true;
    std::erase(workbooks, workbook);
    if (activeWorkbook == workbook) activeWorkbook = workbooks.empty() ? nullptr : workbooks.back();
}

void TExcelApplication::Select(std::u16string_view a1) {
    const std::optional<TCellBlock> cells = ParseCells(a1);
    if (!cells) throw std::invalid_argument("not a cell name: " + platform::TextToUtf8(Text(a1)));
    selection = *cells;
}

Text TExcelApplication::Caption() const { return activeWorkbook ? u"Excel - " + activeWorkbook->name : u"Excel"; }

}  // namespace fakes
