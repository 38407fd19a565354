#pragma once
// jwtable update: the texts of a workbook or CSV file put into the table
// drawn in an exchange file, written as the answer Jw_cad reads back.
#include "common/cell_names.h"

// Reads FILE (an exchange file) whole and SHEET (.xlsx, or .csv by its name)
// from `start`, as many rows and columns as the table has, and writes the
// answer into OUT, whole or not at all (null: standard output). Nothing is
// written when no cell changed. The exit status.
int RunUpdate(const char* file, const char* sheet, TA1Cell start, const char* output);
