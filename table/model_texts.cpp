// Reading order, spans and alignment of the texts of a cell.
#include "table/model_texts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// A vertical text as the horizontal text it reads like: its columns become
// lines (the rightmost first), its characters run along x (the topmost first).
TCellText Turned(const TCellText& t) { return {-t.y, t.x, -t.dy, t.dx, t.width, t.height, t.vertical, t.text}; }

// A text of the line so far, then the next one: joined directly, or with one
// blank where the gap from the end of the one to the start of the other is
// wider than a character of the other.
void AppendToLine(Text& joined, const TCellText* before, const TCellText& t) {
    if (before && t.x - (before->x + before->dx) > t.width) joined += u' ';
    joined += t.text;
}

Text JoinLines(std::span<TCellText> texts) {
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

}  // namespace

TCellText CellTextOf(const TTableDrawing& drawing, const TTableText& t) {
    return {t.x, t.y, t.dx, t.dy, drawing.Height(t), drawing.Width(t), t.vertical, drawing.TextOf(t)};
}

Text JoinInReadingOrder(std::span<TCellText> texts) {
    if (!std::all_of(texts.begin(), texts.end(), [](const TCellText& t) { return t.vertical; })) return JoinLines(texts);
    std::vector<TCellText> turned(texts.size());
    std::transform(texts.begin(), texts.end(), turned.begin(), Turned);
    return JoinLines(turned);
}

TTextSpan SpanAcross(const TCellText& t) {
    const TTextSpan baseline{std::min(t.x, t.x + t.dx), std::max(t.x, t.x + t.dx)};
    const double length = std::hypot(t.dx, t.dy);
    if (!t.vertical || !(length > 0)) return baseline;
    // The column stands beside the baseline on the side of its direction
    // turned a quarter anticlockwise, one character width across.
    const double side = -t.dy / length * t.width;
    return {std::min(baseline.start, baseline.start + side), std::max(baseline.end, baseline.end + side)};
}

TTextSpan SpanAcross(std::span<const TCellText> texts) {
    TTextSpan span = SpanAcross(texts.front());
    for (const TCellText& t : texts) {
        const TTextSpan one = SpanAcross(t);
        span = {std::min(span.start, one.start), std::max(span.end, one.end)};
    }
    return span;
}

THorizontalAlign AlignmentInCell(TTextSpan span, double left, double right, double unit, double snap) {
    const bool againstLeft = std::fabs(span.start - left) <= snap;
    const bool againstRight = std::fabs(right - span.end) <= snap;
    if (againstLeft && againstRight) return THorizontalAlign::Center;
    if (againstLeft) return THorizontalAlign::Left;
    if (againstRight) return THorizontalAlign::Right;
    const double leftGap = span.start - left;
    const double rightGap = right - span.end;
    const double difference = std::fabs(leftGap - rightGap);
    if (difference < unit || difference < std::max(leftGap, rightGap) / 5) return THorizontalAlign::Center;
    if (rightGap < unit && leftGap > rightGap) return THorizontalAlign::Right;
    return THorizontalAlign::Left;
}
