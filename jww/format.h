#pragma once
// Shapes of the exchange format shared by the reader and the writer.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "platform/text.h"

namespace jww {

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
constexpr int InRangeOrZero(int v, int low, int high) { return v >= low && v <= high ? v : 0; }

// The place of word among blank-separated words, from 0; -1 when it is none.
constexpr int WordPlace(std::u16string_view words, std::u16string_view word) {
    int place = 0;
    for (size_t pos = 0;; ++place) {
        const size_t end = words.find(u' ', pos);
        if (words.substr(pos, end - pos) == word) return place;
        if (end == std::u16string_view::npos) return -1;
        pos = end + 1;
    }
}

// The word at a place, 0 or more, among blank-separated words; empty past the last.
constexpr std::u16string_view WordAt(std::u16string_view words, int place) {
    size_t pos = 0;
    for (; place > 0; --place) {
        pos = words.find(u' ', pos);
        if (pos == std::u16string_view::npos) return {};
        ++pos;
    }
    return words.substr(pos, words.find(u' ', pos) - pos);
}

constexpr int WordCount(std::u16string_view words) {
    return 1 + static_cast<int>(std::count(words.begin(), words.end(), u' '));
}

// The text keywords; the place of a keyword is the text kind stored in
// TJwwEntText::no, 0 "ch" to 9 "c2".
inline constexpr std::u16string_view kTextKeywords = u"ch cv cs cr co cp ct ck cz c2";
inline constexpr int kTextKinds = WordCount(kTextKeywords);

// A text kind outside 0 to 9 is 0 ("ch").
constexpr int KnownTextKind(int no) { return InRangeOrZero(no, 0, kTextKinds - 1); }
constexpr std::u16string_view TextKeyword(int no) { return WordAt(kTextKeywords, KnownTextKind(no)); }
// The kind of a text keyword; 0 for a word that is none.
constexpr int TextKind(std::u16string_view keyword) { return KnownTextKind(WordPlace(kTextKeywords, keyword)); }

// A dimension's text is a "cs" text.
inline constexpr int kDimTextKind = TextKind(u"cs");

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
