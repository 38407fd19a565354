#include "xlsx/csv.h"

#include "platform/filebytes.h"
#include "platform/textfile.h"
#include "xlsx/safe_write.h"

namespace {

bool NeedsQuotes(const Text& text) { return text.find_first_of(u",\"\r\n") != Text::npos; }

}  // namespace

Text CsvField(const Text& text) {
    if (!NeedsQuotes(text)) return text;
    Text field = u"\"";
    for (const char16_t unit : text) {
        if (unit == u'"') field += u'"';
        field += unit;
    }
    return field + u'"';
}

std::string CsvBytes(const TTableModel& model) {
    Text csv = u"\uFEFF";
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            if (column > 0) csv += u',';
            csv += CsvField(model.Cell(row, column).text);
        }
        csv += u"\r\n";
    }
    return platform::TextToUtf8(csv);
}

std::optional<Text> SaveCsv(const TTableModel& model, const Text& fileName) {
    const std::string bytes = CsvBytes(model);
    return WriteSafely(fileName, [&bytes](const Text& temporary) -> std::optional<Text> {
        platform::TFileError error;
        if (platform::WriteFileBytes(temporary, bytes, error)) return std::nullopt;
        return platform::FileErrorText(error);
    });
}
