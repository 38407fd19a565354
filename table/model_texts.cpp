// Reading order and alignment of the texts of a cell.
#include "table/model_texts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Where a text's baseline starts and ends along x.
double StartX(const TCellText& t) { return std::min(t.x, t.x + t.dx); }
double EndX(const TCellText& t) { return std::max(t.x, t.x + t.dx); }

// A text of the line so far, then the next one: joined directly, or with one
// blank where the gap from the end of the one to the start of the other is
// wider than a character of the other.
void AppendToLine(Text& joined, const TCellText* before, const TCellText& t) {
    if (before && t.x - (before->x + before->dx) > t.width) joined += u' ';
    joined += *t.text;
}

}  // namespace

Text JoinInReadingOrder(std::span<TCellText> texts) {
    std::stable_sort(texts.begin(), texts.end(), [](const TCellText& a, const TCellText& b) { return a.y > b.y; });
    Text joined;
    for (auto line = texts.begin(); line != texts.end();) {
        const double below = line->y - line->height / 2;
        // The line's first text is on it whatever its height (none, or a
        // negative one from a broken file, would otherwise end every line
        // before its first text and never move on).
        const auto end =
            std::find_if(std::next(line), texts.end(), [below](const TCellText& t) { return t.y <= below; });
        std::stable_sort(line, end, [](const TCellText& a, const TCellText& b) { return a.x < b.x; });
        if (line != texts.begin()) joined += u'\n';
        const TCellText* before = nullptr;
        for (auto t = line; t != end; ++t) {
            AppendToLine(joined, before, *t);
            before = &*t;
        }
        line = end;
    }
    return joined;
}

THorizontalAlign AlignmentInCell(std::span<const TCellText> texts, double left, double right, double unit) {
    double start = EndX(texts.front()), end = StartX(texts.front());
    for (const TCellText& t : texts) {
        start = std::min(start, StartX(t));
        end = std::max(end, EndX(t));
    }
    const double leftGap = start - left;
    const double rightGap = right - end;
    const double difference = std::fabs(leftGap - rightGap);
    if (difference < unit || difference < std::max(leftGap, rightGap) / 5) return THorizontalAlign::Center;
    if (rightGap < unit && leftGap > rightGap) return THorizontalAlign::Right;
    return THorizontalAlign::Left;
}
