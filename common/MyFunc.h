#pragma once
// Stateless routines shared by the whole program: text and numbers, substrings,
// character classes, column names, and a few file and keyboard queries.
// Positions and lengths are 0-based and count UTF-16 units.
#include <span>

#include "platform/text.h"

bool TextToFlag(const Text& s);
Text FlagToText(bool flag);

int TextToInt(const Text& s);
Text IntToText(int value);

double TextToReal(const Text& s);
Text RealToText(double value);

double RoundDigits(double value, int digits, int mode);
void SwapReal(double& a, double& b);
double PointDist(double x1, double y1, double x2, double y2);

int TextLen(const Text& s);
Text TextCharAt(const Text& s, int index);
int TextPos(const Text& sub, const Text& s);
Text TextFrom(const Text& s, int index);
Text TextMid(const Text& s, int index, int count);

Text StripSpaces(const Text& s);
Text NumericPart(const Text& s);
bool IsHalfWidth(const Text& s);
int SurrogateKind(const Text& s);

// Copies the text into the buffer and ends it with a zero unit; a text longer
// than the buffer allows is cut so that the zero unit still fits.
void TextToWBuf(std::span<char16_t> buffer, const Text& s);

Text ColumnName(int column);

bool FileThere(const Text& fileName);
bool RemoveFile(const Text& fileName);
bool EscapeDown();

// A screen colour: red in bits 0-7, green 8-15, blue 16-23.
int MakeColorRef(int r, int g, int b);
