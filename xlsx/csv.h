#pragma once
// The table as CSV: UTF-8 with a byte-order mark, records ending with CR LF,
// the table's first cell first; no field runs as a formula. A merged cell's text stands in the field of its
// top-left cell; the other fields of the area are empty, as the model leaves them.
#include <optional>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "table/model.h"

// A field as written: quoted when it holds a comma, a quote or a line break,
// its quotes doubled then. A text that a spreadsheet would run as a formula
// when it opens the file (one that begins, past any blanks, with "=", "+", "-"
// or "@", and is neither that character alone nor a plain number such as
// "-5.5" or "+3") begins with a single quote, which makes it text.
Text CsvField(const Text& text);

// What a field read back holds: the single quote CsvField put before a text
// that would run as a formula is taken off again (a spreadsheet saving CSV
// writes none of its own).
Text CsvFieldText(std::u16string_view field);

// The whole file's bytes.
std::string CsvBytes(const TTableModel& model);

// Writes the file whole or not at all. Nothing on success, else the reason.
std::optional<Text> SaveCsv(const TTableModel& model, const Text& fileName);
