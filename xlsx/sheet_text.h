#pragma once
// A cell's text as a workbook holds it. The workbook is XML, which cannot
// hold NUL, most control characters, U+FFFE, U+FFFF or a lone surrogate; the
// workbook format writes such a character as "_xHHHH_" (its UTF-16 unit in
// hex), and a text that itself looks like such an escape gets its "_" written
// as "_x005F_", so that a reader turns it back into the text as it was.
#include <string>

#include "platform/text.h"

// The text as UTF-8 for libxlsxwriter, with the escapes it does not make
// itself: those of NUL (which would end the text there), U+FFFE, U+FFFF, lone
// surrogates and of texts that look like an escape. libxlsxwriter escapes the
// other control characters but tab and line feed.
std::string SheetText(const Text& text);
