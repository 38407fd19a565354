// Reading order, spans and alignment of the texts of a cell.
#include "table/model_texts.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace {

// A text of the line so far, then the next one: joined directly, or with one
// blank where the gap from the end of the one to the start of the other is
// wider than a character of the other.
void AppendToLine(Text& joined, const TCellText* before, const TCellText& t) {
    if (before && t.x - (before->x + before->dx) > t.width) joined += u' ';
    joined += t.text;
}

// The lines of horizontal texts.
TReadingLines LinesOf(std::span<const TCellText> texts) {
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return texts[a].y > texts[b].y; });
    TReadingLines lines;
    for (auto line = order.begin(); line != order.end();) {
        const double below = texts[*line].y - texts[*line].height / 2;
        // The line's first text is on it whatever its height (none, or a
        // negative one from a broken file, would otherwise end every line
        // before its first text and never move on).
        const auto end = std::find_if(std::next(line), order.end(), [&](std::size_t t) { return texts[t].y <= below; });
        std::stable_sort(line, end, [&](std::size_t a, std::size_t b) { return texts[a].x < texts[b].x; });
        lines.emplace_back(line, end);
        line = end;
    }
    return lines;
}

// The texts as the reading order sees them: vertical ones turned.
std::vector<TCellText> AsRead(std::span<const TCellText> texts) {
    std::vector<TCellText> read(texts.begin(), texts.end());
    if (AllVertical(texts)) std::transform(read.begin(), read.end(), read.begin(), Turned);
    return read;
}

}  // namespace

TCellText Turned(const TCellText& t) { return {-t.y, t.x, -t.dy, t.dx, t.width, t.height, t.vertical, t.text}; }

bool AllVertical(std::span<const TCellText> texts) {
    return std::all_of(texts.begin(), texts.end(), [](const TCellText& t) { return t.vertical; });
}

TReadingLines ReadingOrder(std::span<const TCellText> texts) { return LinesOf(AsRead(texts)); }

Text JoinInReadingOrder(std::span<const TCellText> texts) {
    const std::vector<TCellText> read = AsRead(texts);
    Text joined;
    const TReadingLines lines = LinesOf(read);
    for (const std::vector<std::size_t>& line : lines) {
        if (&line != &lines.front()) joined += u'\n';
        const TCellText* before = nullptr;
        for (const std::size_t t : line) {
            AppendToLine(joined, before, read[t]);
            before = &read[t];
        }
    }
    return joined;
}

TCellText CellTextOf(const TTableDrawing& drawing, const TTableText& t) {
    return {t.x, t.y, t.dx, t.dy, drawing.Height(t), drawing.Width(t), t.vertical, drawing.TextOf(t)};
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
    // A text ending a character from the border, as texts aligned right are
    // drawn, is so whatever the rounding of its coordinates.
    constexpr double kRounding = 1e-9;
    if (rightGap <= unit * (1 + kRounding) && leftGap > rightGap) return THorizontalAlign::Right;
    return THorizontalAlign::Left;
}
