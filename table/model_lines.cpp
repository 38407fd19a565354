// Model lines and drawn edges.
#include "table/model_lines.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int kAuxiliary = 9;  // the colour and the line type of lines that are not printed

// Line types: 1 continuous, 2 to 4 dotted (the finest dotted most of all),
// 5 and 6 one-dot chains, 7 and 8 two-dot chains.
TLineStyle StyleOfType(int lineType) {
    switch (lineType) {
    case 2:
    case 3: return TLineStyle::Dash;
    case 4: return TLineStyle::Dot;
    case 5:
    case 6: return TLineStyle::DashDot;
    case 7:
    case 8: return TLineStyle::DashDotDot;
    default: return TLineStyle::Continuous;
    }
}

// Width numbers up to 16 count printer dots (0 is the pen's default width);
// larger ones hundredths of a millimetre. Up to 1 dot or 0.35 mm is thin, up
// to 3 dots or 0.6 mm medium, anything heavier thick.
TBorderWeight WeightOfWidth(int width) {
    constexpr int kMostDots = 16;
    if (width <= kMostDots) return width <= 1 ? TBorderWeight::Thin : width <= 3 ? TBorderWeight::Medium
                                                                                  : TBorderWeight::Thick;
    return width <= 35 ? TBorderWeight::Thin : width <= 60 ? TBorderWeight::Medium : TBorderWeight::Thick;
}

// The index of the position nearest to v; positions sorted either way.
std::size_t NearestPosition(std::span<const double> positions, double v) {
    const bool descending = positions.front() > positions.back();
    const auto after = descending ? std::lower_bound(positions.begin(), positions.end(), v, std::greater<>())
                                  : std::lower_bound(positions.begin(), positions.end(), v);
    if (after == positions.end()) return positions.size() - 1;
    if (after == positions.begin()) return 0;
    const auto before = std::prev(after);
    return static_cast<std::size_t>(std::fabs(*before - v) <= std::fabs(*after - v) ? before - positions.begin()
                                                                                    : after - positions.begin());
}

// The first edge whose far end lies beyond `from`.
std::size_t FirstEdgeReaching(std::span<const double> crossLines, double from) {
    const auto far = std::upper_bound(crossLines.begin() + 1, crossLines.end(), from);
    return static_cast<std::size_t>(far - crossLines.begin()) - 1;
}

double Overlap(double from, double to, double edgeFrom, double edgeTo) {
    return std::max(0.0, std::min(to, edgeTo) - std::max(from, edgeFrom));
}

// One model line's share of the lines, each with its index among all lines.
struct TLineOnModel {
    int modelLine;
    int index;
};

// What the lines of one model line give its edges: how much of each edge
// their union covers, and the line that covers most of it.
class TModelLineEdges {
public:
    TModelLineEdges(std::span<const TTableLine* const> lines, std::span<const double> crossLines)
        : lines_(lines), crossLines_(crossLines), covered_(crossLines.size() - 1), best_(crossLines.size() - 1) {}

    // The lines of the model line, in store order.
    void Take(std::span<const TLineOnModel> onLine) {
        std::fill(covered_.begin(), covered_.end(), 0.0);
        std::fill(best_.begin(), best_.end(), TBest{});
        std::vector<std::pair<double, double>> extents;
        for (const TLineOnModel& l : onLine) {
            const TTableLine& line = *lines_[l.index];
            ForEachEdge(line.from, line.to, [&](std::size_t k, double length) {
                if (length > best_[k].length) best_[k] = {length, l.index};
            });
            extents.emplace_back(line.from, line.to);
        }
        AddCoverage(std::move(extents));
    }

    bool Drawn(std::size_t k) const { return covered_[k] > (crossLines_[k + 1] - crossLines_[k]) / 2; }
    const TBorder& Border(std::size_t k) const { return lines_[best_[k].index]->border; }

private:
    struct TBest {
        double length = 0;
        int index = -1;
    };

    // Calls f(edge, length) for every edge the extent overlaps.
    template <class F>
    void ForEachEdge(double from, double to, F f) const {
        for (std::size_t k = FirstEdgeReaching(crossLines_, from); k + 1 < crossLines_.size(); ++k) {
            if (crossLines_[k] >= to) break;
            const double length = Overlap(from, to, crossLines_[k], crossLines_[k + 1]);
            if (length > 0) f(k, length);
        }
    }

    // The union of the extents, each part of it counted once per edge.
    void AddCoverage(std::vector<std::pair<double, double>> extents) {
        std::sort(extents.begin(), extents.end());
        std::size_t i = 0;
        while (i < extents.size()) {
            double from = extents[i].first, to = extents[i].second;
            for (++i; i < extents.size() && extents[i].first <= to; ++i) to = std::max(to, extents[i].second);
            ForEachEdge(from, to, [&](std::size_t k, double length) { covered_[k] += length; });
        }
    }

    std::span<const TTableLine* const> lines_;
    std::span<const double> crossLines_;
    std::vector<double> covered_;
    std::vector<TBest> best_;
};

}  // namespace

TSnappedLines SnapPositions(std::span<const double> positions, double reach) {
    TSnappedLines snapped;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i == 0 || !(std::fabs(positions[i] - positions[i - 1]) < reach)) snapped.lines.push_back(positions[i]);
        snapped.lineOfPosition.push_back(static_cast<int>(snapped.lines.size()) - 1);
    }
    return snapped;
}

TBorder BorderOfLine(int lineType, int color, int width) {
    if (color == kAuxiliary || lineType == kAuxiliary) return {};
    return {StyleOfType(lineType), WeightOfWidth(width)};
}

TEdges DrawEdges(std::span<const TTableLine* const> lines, std::span<const double> positions, const TSnappedLines& snapped,
                 std::span<const double> crossLines) {
    TEdges edges;
    if (snapped.lines.empty() || crossLines.size() < 2) return edges;
    const std::size_t perLine = crossLines.size() - 1;
    edges.drawn.assign(snapped.lines.size() * perLine, false);
    edges.borders.assign(snapped.lines.size() * perLine, TBorder{});

    // The lines grouped by model line, each group in store order.
    std::vector<TLineOnModel> onModel;
    onModel.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        onModel.push_back({snapped.lineOfPosition[NearestPosition(positions, lines[i]->at)], static_cast<int>(i)});
    std::stable_sort(onModel.begin(), onModel.end(),
                     [](const TLineOnModel& a, const TLineOnModel& b) { return a.modelLine < b.modelLine; });

    TModelLineEdges lineEdges(lines, crossLines);
    for (auto group = onModel.begin(); group != onModel.end();) {
        const auto end = std::find_if(group, onModel.end(),
                                      [&](const TLineOnModel& l) { return l.modelLine != group->modelLine; });
        lineEdges.Take(std::span<const TLineOnModel>(group, end));
        const std::size_t first = static_cast<std::size_t>(group->modelLine) * perLine;
        for (std::size_t k = 0; k < perLine; ++k) {
            if (!lineEdges.Drawn(k)) continue;
            edges.drawn[first + k] = true;
            edges.borders[first + k] = lineEdges.Border(k);
        }
        group = end;
    }
    return edges;
}
