#pragma once
// A CSV file read back as a sheet range of texts: UTF-8 with or without a
// byte-order mark, else the ANSI code page; fields quoted as RFC 4180 says
// (line breaks and doubled quotes inside quotes), records ending at CR LF,
// LF or CR. Texts only: no borders, no styles, no sizes.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "xlsx/read/sheet_range.h"

// The records of CSV text and their fields. A quoted field runs to its
// closing quote (to the end of the text when there is none), and what
// follows that quote up to the next comma is kept too; a line break at the
// very end adds no record.
std::vector<std::vector<Text>> CsvRecords(std::u16string_view text);

// The text of a CSV file's bytes: UTF-8 when they start with its byte-order
// mark or are valid UTF-8 throughout, else the ANSI code page.
Text CsvText(std::string_view bytes);

// Reads the file from A1 (the area given, else every record and field; the
// sheet name is not asked). Nothing on success, else the reason; the range
// is then empty.
std::optional<Text> ReadCsvRange(const Text& fileName, const TSheetReadOptions& options, TSheetRange& range);
