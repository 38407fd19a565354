#pragma once
// The parts of a workbook file that its sheets refer to: the workbook (its
// sheets in order, the date system), the relationships that lead from one
// part to another, the shared strings and the cell styles.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "xlsx/read/cell_values.h"
#include "xlsx/read/number_format.h"
#include "xlsx/read/sheet_range.h"
#include "xlsx/read/xml_values.h"
#include "xlsx/read/zip_package.h"

struct TWorkbookSheet {
    Text name;
    std::string part;  // "xl/worksheets/sheet1.xml"
};

struct TWorkbookParts {
    std::vector<TWorkbookSheet> sheets;  // in the workbook's order
    TDateSystem dateSystem = TDateSystem::From1900;
    std::string sharedStrings;  // part names; empty when the workbook has none
    std::string styles;
};

struct TWorkbookStyles {
    std::vector<TCellStyle> cellStyles;  // by the index a cell names; the first for cells that name none
    double bodyFontSize = kStandardFontSize;

    // The style of the index; the first (or a plain one) for an index out of range.
    const TCellStyle& Style(std::size_t index) const;

private:
    TCellStyle plain_;
};

// Each false, with the reason, when the part is missing, damaged or broken.
bool ReadWorkbookParts(TZipPackage& package, TWorkbookParts& parts, Text& reason);
bool ReadSharedStrings(TZipPackage& package, const std::string& part, std::vector<Text>& strings, Text& reason);
bool ReadStyles(TZipPackage& package, const std::string& part, TWorkbookStyles& styles, Text& reason);

// The text of a string item (a shared string or an inline one): the texts
// of its runs joined, phonetic readings left out, "_xHHHH_" escapes decoded.
class TStringItem {
public:
    void Start(std::string_view name);
    void End(std::string_view name);
    void Characters(std::string_view text);
    // The text so far, which starts anew.
    Text Take();

private:
    int phoneticDepth_ = 0;  // inside a phonetic reading (rPh)
    bool inText_ = false;    // inside a text element (t)
    std::string run_;        // the current text element's UTF-8
    Text text_;
};

// Decodes the escapes "_xHHHH_" (four hex digits) that stand for characters
// XML cannot hold; "_x005F_" is an underscore, so "_x005F_x000D_" stays
// "_x000D_".
Text DecodeEscapes(std::u16string_view text);
