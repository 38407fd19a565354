// The command lines of the exchange format, the length of a dimension line
// written as its text, and a solid colour from its parts.
#include <cmath>

#include "common/MyFunc.h"
#include "jww/format.h"

namespace jww {

Text CommandLine(std::u16string_view keyword, std::initializer_list<double> numbers) {
    Text line(keyword);
    for (double v : numbers) {
        if (!line.empty()) line += u' ';
        line += RealToText(v);
    }
    return line;
}

Text TextCommandLine(std::u16string_view keyword, std::initializer_list<double> numbers, const Text& text) {
    return CommandLine(keyword, numbers) + u" \"" + OneLine(text);
}

Text OneLine(const Text& text) {
    Text line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        line += (text[i] == u'\r' || text[i] == u'\n') ? u' ' : text[i];
    }
    return line;
}

Text DimensionLength(double lx1, double ly1, double lx2, double ly2) {
    constexpr long double tolerance = 1e-10L;  // kTolerance in extended precision
    const long double d = PointDist(lx1, ly1, lx2, ly2);
    return RealToText(static_cast<double>(std::trunc(d / tolerance + 0.5L) * tolerance));
}

int SColRGB(int r, int g, int b) {
    return MakeColorRef(InRangeOrZero(r, 0, 255), InRangeOrZero(g, 0, 255), InRangeOrZero(b, 0, 255));
}

}  // namespace jww
