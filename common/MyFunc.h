#pragma once
// Stateless routines shared by the whole program: text and numbers, substrings,
// character classes, column names, and a few file and keyboard queries.
// Positions and lengths are 0-based and count UTF-16 units. None of them
// throws or reports an error: a text that is not what they read gives 0,
// false or the empty text.
#include <span>

#include "platform/text.h"

// True for "T", "TR", "TRU", "TRUE", "ON", "1", "１", "○", "真" and "正" after
// upper-casing under the user's locale ("true", "On"); false for anything
// else, a blank before or after the word included.
bool TextToFlag(const Text& s);
// "1" or "0", which TextToFlag reads back.
Text FlagToText(bool flag);

// A whole integer literal: leading blanks, a sign, then decimal digits or up
// to 8 hexadecimal ones after "$", "x", "X", "0x" or "0X" (a 32-bit pattern,
// "$FFFFFFFF" is -1). Anything else, a trailing blank or a value out of range
// included, gives 0.
int TextToInt(const Text& s);
Text IntToText(int value);

// A whole real literal with "." as its separator, whatever the regional
// settings say; anything else gives 0.
double TextToReal(const Text& s);
// 15 significant digits, fixed notation for exponents -3 to 15, else
// scientific ("1E-5", "2.5E20"); "." as the separator.
Text RealToText(double value);

// The modes of RoundDigits.
inline constexpr int kRoundCut = 0;   // drops the rest: 1.29 to one place is 1.2
inline constexpr int kRoundUp = 1;    // a rest of a tenth of the last place or more raises it: 1.22 is 1.3
inline constexpr int kRoundHalf = 2;  // halves away from zero: 1.25 is 1.3 (so does any other mode)
// The value to `digits` decimal places, 1 to 14 (any other count: to a whole
// number), worked on the magnitude so that -1.25 rounds as 1.25 does.
double RoundDigits(double value, int digits, int mode);
void SwapReal(double& a, double& b);
double PointDist(double x1, double y1, double x2, double y2);

int TextLen(const Text& s);
// The unit at index as a text of one unit; empty outside the text.
Text TextCharAt(const Text& s, int index);
// Where sub first occurs in s (note the order: what is looked for comes
// first); -1 when it does not, or when either text is empty.
int TextPos(const Text& sub, const Text& s);
// The text from index on; all of it for an index below 0.
Text TextFrom(const Text& s, int index);
// At most count units from index on; an index below 0 counts from 0.
Text TextMid(const Text& s, int index, int count);

// The text without blanks of either width and control units.
Text StripSpaces(const Text& s);
// The digits, ".", "-" and "," of the text, half- and full-width ("１２．５ｍ"
// gives "１２．５"); empty when it holds no digit.
Text NumericPart(const Text& s);
// True when the text sorts, unit by unit, within printable ASCII (" " to "~")
// or the half-width katakana and punctuation ("｡" to "ﾟ"): for a text of one
// unit, the unit is half-width. The empty text is not.
bool IsHalfWidth(const Text& s);

// The results of SurrogateKind.
inline constexpr int kNoSurrogate = 0;    // any other unit, or the empty text
inline constexpr int kHighSurrogate = 1;  // the first unit of a pair, U+D800 to U+DBFF
inline constexpr int kLowSurrogate = 2;   // the second unit of a pair, U+DC00 to U+DFFF
// Which half of a surrogate pair the first unit of the text is.
int SurrogateKind(const Text& s);

// Copies the text into the buffer and ends it with a zero unit; a text longer
// than the buffer allows is cut so that the zero unit still fits.
void TextToWBuf(std::span<char16_t> buffer, const Text& s);

// The column's letters, 1 "A" to 16384 "XFD"; empty below 1.
Text ColumnName(int column);

// A file (not a folder) of that name exists.
bool FileThere(const Text& fileName);
// Deletes a file (never a folder); false when nothing was deleted.
bool RemoveFile(const Text& fileName);
// The Escape key is held down now.
bool EscapeDown();

// A screen colour: red in bits 0-7, green 8-15, blue 16-23.
int MakeColorRef(int r, int g, int b);
