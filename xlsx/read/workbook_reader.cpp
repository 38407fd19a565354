#include "xlsx/read/workbook_reader.h"

#include <algorithm>
#include <vector>

#include "xlsx/read/sheet_gatherer.h"
#include "xlsx/read/workbook_parts.h"
#include "xlsx/read/worksheet.h"
#include "xlsx/read/zip_package.h"

namespace {

// The worksheet's part; nothing, and the reason, when there is no such worksheet.
std::optional<std::string> SheetPart(const TWorkbookParts& parts, const Text& sheetName, Text& reason) {
    if (parts.sheets.empty()) {
        reason = u"the workbook holds no worksheet";
        return std::nullopt;
    }
    if (sheetName.empty()) return parts.sheets.front().part;
    const auto named = std::find_if(parts.sheets.begin(), parts.sheets.end(),
                                    [&](const TWorkbookSheet& sheet) { return sheet.name == sheetName; });
    if (named != parts.sheets.end()) return named->part;
    reason = u"the workbook holds no worksheet named " + sheetName;
    return std::nullopt;
}

bool ReadRange(const Text& fileName, const TSheetReadOptions& options, TSheetRange& range, Text& reason) {
    const std::unique_ptr<TZipPackage> package = TZipPackage::Open(fileName, reason);
    TWorkbookParts parts;
    if (!package || !ReadWorkbookParts(*package, parts, reason)) return false;
    const std::optional<std::string> sheetPart = SheetPart(parts, options.sheetName, reason);
    std::vector<Text> sharedStrings;
    TWorkbookStyles styles;
    if (!sheetPart || !ReadSharedStrings(*package, parts.sharedStrings, sharedStrings, reason) ||
        !ReadStyles(*package, parts.styles, styles, reason))
        return false;
    TSheetGatherer gatherer(options.area);
    TSheetDefaults defaults;
    if (!ReadWorksheet(*package, *sheetPart, {sharedStrings, styles, parts.dateSystem}, gatherer, defaults, reason))
        return false;
    const TCellArea area = options.area.value_or(gatherer.UsedArea().value_or(kNoCells));
    if (!gatherer.Finish(area, defaults, range, reason)) return false;
    range.bodyFontSize = styles.bodyFontSize;
    return true;
}

}  // namespace

std::optional<Text> ReadWorkbookRange(const Text& fileName, const TSheetReadOptions& options, TSheetRange& range) {
    return ReadGuarded(range, [&](Text& reason) { return ReadRange(fileName, options, range, reason); });
}
