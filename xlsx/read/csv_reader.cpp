#include "xlsx/read/csv_reader.h"

#include <string>

#include "platform/filebytes.h"
#include "platform/textfile.h"
#include "xlsx/csv.h"
#include "xlsx/read/sheet_gatherer.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// Reads one field from `at` on; `at` ends on the comma or line break after it.
Text Field(std::u16string_view text, std::size_t& at) {
    Text field;
    bool quoted = at < text.size() && text[at] == u'"';
    if (quoted) ++at;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at];
        if (quoted && c == u'"') {
            // A doubled quote stands for one; a single one closes the quotes.
            const bool doubled = at + 1 < text.size() && text[at + 1] == u'"';
            if (doubled) field += c;
            at += doubled ? 1 : 0;
            quoted = doubled;
            continue;
        }
        if (!quoted && (c == u',' || IsLineBreak(c))) break;
        field += c;
    }
    return field;
}

bool ReadBytes(const Text& fileName, std::string& bytes, Text& reason) {
    platform::TFileError error;
    const auto onPiece = [&](std::string_view piece) { bytes += piece; };
    if (platform::ReadFilePieces(fileName, 1 << 16, onPiece, error)) return true;
    reason = platform::FileErrorText(error);
    return false;
}

bool ReadRange(const Text& fileName, const TSheetReadOptions& options, TSheetRange& range, Text& reason) {
    std::string bytes;
    if (!ReadBytes(fileName, bytes, reason)) return false;
    const std::vector<std::vector<Text>> records = CsvRecords(CsvText(bytes));
    TSheetGatherer gatherer(options.area);
    for (std::size_t row = 0; row < records.size(); ++row)
        for (std::size_t column = 0; column < records[row].size(); ++column) {
            // Empty fields are missing cells, so that empty records and fields at the end widen no range.
            const Text field = CsvFieldText(records[row][column]);
            if (field.empty()) continue;
            TRangeCell cell{field, field, TCellKind::Text, {}};
            if (!gatherer.AddCell({static_cast<int>(row), static_cast<int>(column)}, std::move(cell), reason))
                return false;
        }
    return gatherer.Finish(options.area.value_or(FromFirstCell(gatherer.UsedArea())), {}, range, reason);
}

}  // namespace

std::vector<std::vector<Text>> CsvRecords(std::u16string_view text) {
    std::vector<std::vector<Text>> records;
    std::size_t at = 0;
    while (at < text.size()) {
        std::vector<Text>& record = records.emplace_back();
        for (;;) {
            record.push_back(Field(text, at));
            if (at >= text.size() || text[at] != u',') break;
            ++at;
        }
        // CR LF ends a record as one break.
        if (at < text.size() && text[at] == u'\r') ++at;
        if (at < text.size() && text[at] == u'\n') ++at;
    }
    return records;
}

Text CsvText(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) return platform::Utf8ToText(bytes.substr(kUtf8Mark.size()));
    Text text = platform::Utf8ToText(bytes);
    // Valid UTF-8 encodes back to the same bytes; anything else was not UTF-8.
    if (platform::TextToUtf8(text) == bytes) return text;
    return platform::AnsiToText(bytes);
}

std::optional<Text> ReadCsvRange(const Text& fileName, const TSheetReadOptions& options, TSheetRange& range) {
    return ReadGuarded(range, [&](Text& reason) { return ReadRange(fileName, options, range, reason); });
}
