#pragma once
// What the fuzz targets run on one input. The regression tests replay kept
// inputs through the same functions.
#include <string_view>

#include "platform/text.h"

namespace fuzz {

// Reads the bytes as JWC_TEMP.TXT from `folder`, recognises the table and
// writes the selection back into the same folder.
void ExerciseExchangeFile(std::string_view bytes, const Text& folder);

// Reads the bytes as a sheet (the first byte says as what: CSV, XML
// Spreadsheet, workbook file; files go to `folder`), makes the table model of
// what was read and draws it.
void ExerciseSheet(std::string_view bytes, const Text& folder);

// Runs the text and number routines on the bytes and checks what must hold
// for any input; a broken rule aborts.
void ExerciseRoutines(std::string_view bytes);

}  // namespace fuzz
