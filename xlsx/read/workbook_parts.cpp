#include "xlsx/read/workbook_parts.h"

#include <map>
#include <optional>

#include "platform/textfile.h"

namespace {

// --- Relationships between parts

struct TRelationship {
    std::string target;  // the part's name in the package
    std::string type;
};

std::string FolderOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// The part a relationship's target names: from the package's root when it
// starts with "/", else from the folder of the part it belongs to.
std::string ResolvedPart(const std::string& folder, std::string_view target) {
    std::vector<std::string> names;
    std::string path = target.starts_with('/') ? std::string(target.substr(1)) : folder + std::string(target);
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& name : names) resolved += (resolved.empty() ? "" : "/") + name;
    return resolved;
}

class TRelationshipsHandler : public TXmlHandler {
public:
    explicit TRelationshipsHandler(std::string folder) : folder_(std::move(folder)) {}

    void Start(std::string_view name, TXmlAttributes attributes) override {
        // External targets (links to other files) are no parts of the package.
        if (name != "Relationship" || FindAttribute(attributes, "TargetMode") == "External") return;
        const auto id = FindAttribute(attributes, "Id");
        const auto target = FindAttribute(attributes, "Target");
        if (id && target)
            relationships[std::string(*id)] = {ResolvedPart(folder_, *target),
                                               std::string(FindAttribute(attributes, "Type").value_or(""))};
    }
    void End(std::string_view) override {}
    void Characters(std::string_view) override {}

    std::map<std::string, TRelationship> relationships;

private:
    std::string folder_;
};

// The relationships of a part, from the part "_rels/NAME.rels" beside it;
// none when it has no such part.
bool ReadRelationships(TZipPackage& package, const std::string& part, std::map<std::string, TRelationship>& found,
                       Text& reason) {
    const std::string folder = FolderOf(part);
    const std::string relsPart = folder + "_rels/" + part.substr(folder.size()) + ".rels";
    TRelationshipsHandler handler(folder);
    if (package.Has(relsPart) && !package.ReadXml(relsPart, handler, reason)) return false;
    found = std::move(handler.relationships);
    return true;
}

bool IsOfType(const TRelationship& relationship, std::string_view kind) {
    return relationship.type.ends_with("/" + std::string(kind));
}

// --- The workbook

class TWorkbookHandler : public TXmlHandler {
public:
    void Start(std::string_view name, TXmlAttributes attributes) override {
        if (name == "workbookPr") {
            if (IsTrue(FindAttribute(attributes, "date1904"))) dateSystem = TDateSystem::From1904;
        } else if (name == "sheet") {
            sheets.push_back({platform::Utf8ToText(FindAttribute(attributes, "name").value_or("")),
                              std::string(FindAttribute(attributes, "id").value_or(""))});
        }
    }
    void End(std::string_view) override {}
    void Characters(std::string_view) override {}

    struct TSheetEntry {
        Text name;
        std::string relationship;
    };
    std::vector<TSheetEntry> sheets;
    TDateSystem dateSystem = TDateSystem::From1900;
};

// The workbook part: the package's main document, where a package names one.
bool FindWorkbookPart(TZipPackage& package, std::string& part, Text& reason) {
    std::map<std::string, TRelationship> relationships;
    if (!ReadRelationships(package, "", relationships, reason)) return false;
    part = "xl/workbook.xml";
    for (const auto& [id, relationship] : relationships)
        if (IsOfType(relationship, "officeDocument")) part = relationship.target;
    return true;
}

// --- Shared strings

class TSharedStringsHandler : public TXmlHandler {
public:
    explicit TSharedStringsHandler(std::vector<Text>& strings) : strings_(strings) {}

    void Start(std::string_view name, TXmlAttributes) override { item_.Start(name); }
    void End(std::string_view name) override {
        item_.End(name);
        if (name == "si") strings_.push_back(item_.Take());
    }
    void Characters(std::string_view text) override { item_.Characters(text); }

private:
    std::vector<Text>& strings_;
    TStringItem item_;
};

// --- Styles

struct TBorderName {
    std::string_view name;
    TBorder border;
};

// Hair lines show as thin continuous ones, slanted dash-dots as medium dash-dots.
constexpr TBorderName kBorderNames[] = {
    {"thin", {TLineStyle::Continuous, TBorderWeight::Thin}},
    {"hair", {TLineStyle::Continuous, TBorderWeight::Thin}},
    {"medium", {TLineStyle::Continuous, TBorderWeight::Medium}},
    {"thick", {TLineStyle::Continuous, TBorderWeight::Thick}},
    {"dashed", {TLineStyle::Dash, TBorderWeight::Thin}},
    {"mediumDashed", {TLineStyle::Dash, TBorderWeight::Medium}},
    {"dotted", {TLineStyle::Dot, TBorderWeight::Thin}},
    {"dashDot", {TLineStyle::DashDot, TBorderWeight::Thin}},
    {"mediumDashDot", {TLineStyle::DashDot, TBorderWeight::Medium}},
    {"slantDashDot", {TLineStyle::DashDot, TBorderWeight::Medium}},
    {"dashDotDot", {TLineStyle::DashDotDot, TBorderWeight::Thin}},
    {"mediumDashDotDot", {TLineStyle::DashDotDot, TBorderWeight::Medium}},
    {"double", {TLineStyle::Double, TBorderWeight::Thin}},
};

TBorder BorderNamed(std::optional<std::string_view> name) {
    for (const TBorderName& known : kBorderNames)
        if (name == known.name) return known.border;
    return {};
}

THorizontalAlign AlignNamed(std::string_view name) {
    if (name == "left" || name == "fill" || name == "justify") return THorizontalAlign::Left;
    if (name == "center" || name == "centerContinuous" || name == "distributed") return THorizontalAlign::Center;
    if (name == "right") return THorizontalAlign::Right;
    return THorizontalAlign::None;
}

struct TBorderEntry {
    TCellBorders borders;
    TBorder diagonal;
    bool up = false;
    bool down = false;
};

struct TFormatEntry {
    int numberFormat = 0;
    int font = 0;
    int border = 0;
    THorizontalAlign align = THorizontalAlign::None;
    int textRotation = 0;
};

// Text rotation as stored: 1 to 90 degrees upward, 91 to 180 downward (90 + the
// degrees), 255 for characters stacked.
void SetRotation(TRangeCellLook& look, int textRotation) {
    look.verticalText = textRotation == 255;
    if (textRotation > 0 && textRotation <= 90) look.rotation = textRotation;
    if (textRotation > 90 && textRotation <= 180) look.rotation = 360 - (textRotation - 90);
}

class TStylesHandler : public TXmlHandler {
public:
    void Start(std::string_view name, TXmlAttributes attributes) override {
        if (name == "numFmts" || name == "fonts" || name == "borders" || name == "cellXfs") {
            section_ = name;
        } else if (section_ == "numFmts" && name == "numFmt") {
            if (const auto id = IntegerAttribute(attributes, "numFmtId"))
                formatCodes[*id] = platform::Utf8ToText(FindAttribute(attributes, "formatCode").value_or(""));
        } else if (section_ == "fonts" && name == "font") {
            fontSizes.push_back(kStandardFontSize);
        } else if (section_ == "fonts" && name == "sz" && !fontSizes.empty()) {
            fontSizes.back() = NumberAttribute(attributes, "val").value_or(kStandardFontSize);
        } else if (section_ == "borders") {
            BorderStart(name, attributes);
        } else if (section_ == "cellXfs") {
            FormatStart(name, attributes);
        }
    }
    void End(std::string_view name) override {
        if (name == section_) section_.clear();
    }
    void Characters(std::string_view) override {}

    std::map<int, Text> formatCodes;
    std::vector<double> fontSizes;
    std::vector<TBorderEntry> borders;
    std::vector<TFormatEntry> formats;

private:
    void BorderStart(std::string_view name, TXmlAttributes attributes) {
        if (name == "border") {
            borders.push_back({{}, {}, IsTrue(FindAttribute(attributes, "diagonalUp")),
                               IsTrue(FindAttribute(attributes, "diagonalDown"))});
            return;
        }
        if (borders.empty()) return;
        TBorderEntry& entry = borders.back();
        const TBorder border = BorderNamed(FindAttribute(attributes, "style"));
        if (name == "left" || name == "start") entry.borders.left = border;
        if (name == "right" || name == "end") entry.borders.right = border;
        if (name == "top") entry.borders.top = border;
        if (name == "bottom") entry.borders.bottom = border;
        if (name == "diagonal") entry.diagonal = border;
    }

    void FormatStart(std::string_view name, TXmlAttributes attributes) {
        if (name == "xf") {
            const auto number = [&](std::string_view attribute) { return IntegerAttribute(attributes, attribute).value_or(0); };
            formats.push_back({number("numFmtId"), number("fontId"), number("borderId")});
        } else if (name == "alignment" && !formats.empty()) {
            formats.back().align = AlignNamed(FindAttribute(attributes, "horizontal").value_or(""));
            formats.back().textRotation = IntegerAttribute(attributes, "textRotation").value_or(0);
        }
    }

    std::string section_;  // the part of the styles being read
};

template <typename T>
const T* At(const std::vector<T>& items, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < items.size() ? &items[static_cast<std::size_t>(index)] : nullptr;
}

TCellStyle CellStyle(const TStylesHandler& handler, const TFormatEntry& format, double bodyFontSize) {
    TCellStyle style;
    style.look.align = format.align;
    SetRotation(style.look, format.textRotation);
    const double* fontSize = At(handler.fontSizes, format.font);
    style.look.fontSize = fontSize ? *fontSize : bodyFontSize;
    if (const TBorderEntry* border = At(handler.borders, format.border)) {
        style.look.borders = border->borders;
        if (border->down) style.look.borders.diagonalDown = border->diagonal;
        if (border->up) style.look.borders.diagonalUp = border->diagonal;
    }
    const auto custom = handler.formatCodes.find(format.numberFormat);
    style.numberFormat = custom != handler.formatCodes.end() ? custom->second : Text(BuiltInFormatCode(format.numberFormat));
    return style;
}

}  // namespace

const TCellStyle& TWorkbookStyles::Style(std::size_t index) const {
    if (index < cellStyles.size()) return cellStyles[index];
    return cellStyles.empty() ? plain_ : cellStyles.front();
}

bool ReadWorkbookParts(TZipPackage& package, TWorkbookParts& parts, Text& reason) {
    std::string workbookPart;
    if (!FindWorkbookPart(package, workbookPart, reason)) return false;
    TWorkbookHandler workbook;
    std::map<std::string, TRelationship> relationships;
    if (!package.ReadXml(workbookPart, workbook, reason) ||
        !ReadRelationships(package, workbookPart, relationships, reason))
        return false;
    parts = {};
    parts.dateSystem = workbook.dateSystem;
    for (const auto& sheet : workbook.sheets) {
        const auto found = relationships.find(sheet.relationship);
        if (found != relationships.end() && IsOfType(found->second, "worksheet"))
            parts.sheets.push_back({sheet.name, found->second.target});
    }
    for (const auto& [id, relationship] : relationships) {
        if (IsOfType(relationship, "sharedStrings")) parts.sharedStrings = relationship.target;
        if (IsOfType(relationship, "styles")) parts.styles = relationship.target;
    }
    return true;
}

bool ReadSharedStrings(TZipPackage& package, const std::string& part, std::vector<Text>& strings, Text& reason) {
    strings.clear();
    TSharedStringsHandler handler(strings);
    return part.empty() || package.ReadXml(part, handler, reason);
}

bool ReadStyles(TZipPackage& package, const std::string& part, TWorkbookStyles& styles, Text& reason) {
    styles = {};
    TStylesHandler handler;
    if (!part.empty() && !package.ReadXml(part, handler, reason)) return false;
    // The first font is the workbook's standard one.
    if (!handler.fontSizes.empty()) styles.bodyFontSize = handler.fontSizes.front();
    for (const TFormatEntry& format : handler.formats) styles.cellStyles.push_back(CellStyle(handler, format, styles.bodyFontSize));
    return true;
}

void TStringItem::Start(std::string_view name) {
    if (name == "rPh") ++phoneticDepth_;
    if (name == "t" && phoneticDepth_ == 0) inText_ = true;
}

void TStringItem::End(std::string_view name) {
    if (name == "rPh" && phoneticDepth_ > 0) --phoneticDepth_;
    if (name != "t" || !inText_) return;
    inText_ = false;
    text_ += DecodeEscapes(platform::Utf8ToText(run_));
    run_.clear();
}

void TStringItem::Characters(std::string_view text) {
    if (inText_) run_ += text;
}

Text TStringItem::Take() {
    Text text = std::move(text_);
    text_.clear();
    return text;
}

Text DecodeEscapes(std::u16string_view text) {
    const auto hex = [](char16_t c) -> int {
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        return -1;
    };
    Text decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int unit = 0;
        bool escape = i + 7 <= text.size() && text[i] == u'_' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
                      text[i + 6] == u'_';
        for (std::size_t k = 2; escape && k < 6; ++k) {
            escape = hex(text[i + k]) >= 0;
            unit = unit * 16 + hex(text[i + k]);
        }
        if (!escape) {
            decoded += text[i];
            continue;
        }
        decoded += static_cast<char16_t>(unit);
        i += 6;
    }
    return decoded;
}
