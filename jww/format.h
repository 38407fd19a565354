#pragma once
// Shapes of the exchange format shared by the reader and the writer.
#include <array>
#include <initializer_list>
#include <string_view>

#include "platform/text.h"

namespace jww {

// Text keywords; the index is the text kind stored in TJwwEntText::no.
inline constexpr std::array<std::u16string_view, 10> kTextKeywords = {
    u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};

// A command line: the keyword, then each number after one blank. Without a
// keyword the numbers alone, separated by blanks (a line segment).
Text CommandLine(std::u16string_view keyword, std::initializer_list<double> numbers);

// A text command: the command line, a blank, a double quote and the text.
Text TextCommandLine(std::u16string_view keyword, std::initializer_list<double> numbers, const Text& text);

// Geometric tolerance of the exchange format, in drawing units.
inline constexpr double kTolerance = 1e-10;

// The corners an "sl" solid keeps, as x1, y1, x2, y2 ...: n of them, 2 to 4,
// or none at all when n is 0.
struct TSolidCorners {
    int n;
    std::array<double, 8> xy;
};

// The length of a dimension line as its text: rounded to the tolerance
// (computed in extended precision), written as a real.
Text DimensionLength(double lx1, double ly1, double lx2, double ly2);

// A value outside low to high, which a command replaces by 0.
inline int InRangeOrZero(int v, int low, int high) { return v >= low && v <= high ? v : 0; }

// The value of "cc", 0 to 8, and the solid colour value of "lc10", a colour
// reference; outside their range they are 0.
inline int MbsValue(int mbs) { return InRangeOrZero(mbs, 0, 8); }
inline int SColValue(int col) { return InRangeOrZero(col, 0, 0xFFFFFF); }

// A solid colour value from red, green and blue; a part outside 0 to 255
// counts as 0.
int SColRGB(int r, int g, int b);

// A text kept on one line: each CR LF, lone CR or lone LF becomes one blank,
// so that no text can add a command line of its own.
Text OneLine(const Text& text);

}  // namespace jww
