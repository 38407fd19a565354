// Model lines and drawn edges.
#include "table/model_lines.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numeric>
#include <tuple>

namespace {

constexpr int kAuxiliary = 9;  // the colour and the line type of lines that are not printed
constexpr double kSame = 0.1;  // lines this close lie at one position
constexpr double kBetween = 1e-10;  // how far inside two positions a text must start to lie between them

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

// The first edge whose far end lies beyond `from`.
std::size_t FirstEdgeReaching(std::span<const double> crossLines, double from) {
    const auto far = std::upper_bound(crossLines.begin() + 1, crossLines.end(), from);
    return static_cast<std::size_t>(far - crossLines.begin()) - 1;
}

double Overlap(double from, double to, double edgeFrom, double edgeTo) {
    return std::max(0.0, std::min(to, edgeTo) - std::max(from, edgeFrom));
}

using TExtent = std::pair<double, double>;

// The union of extents as disjoint extents, in order.
std::vector<TExtent> UnionOf(std::vector<TExtent> extents) {
    std::sort(extents.begin(), extents.end());
    std::vector<TExtent> joined;
    for (const TExtent& e : extents) {
        if (!joined.empty() && e.first <= joined.back().second) {
            joined.back().second = std::max(joined.back().second, e.second);
        } else {
            joined.push_back(e);
        }
    }
    return joined;
}

double LengthOf(const std::vector<TExtent>& disjoint) {
    double length = 0;
    for (const TExtent& e : disjoint) length += e.second - e.first;
    return length;
}

double CommonLength(const std::vector<TExtent>& a, const std::vector<TExtent>& b) {
    double common = 0;
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        common += Overlap(a[i].first, a[i].second, b[j].first, b[j].second);
        if (a[i].second < b[j].second) {
            ++i;
        } else {
            ++j;
        }
    }
    return common;
}

// The lines of each position, each list in store order.
class TLinesByPosition {
public:
    TLinesByPosition(std::span<const TTableLine* const> lines, const TLinePositions& positions)
        : lines_(lines), start_(positions.values.size() + 1, 0), byPosition_(lines.size()) {
        for (const int p : positions.positionOfLine) ++start_[static_cast<std::size_t>(p) + 1];
        std::partial_sum(start_.begin(), start_.end(), start_.begin());
        std::vector<int> next(start_.begin(), start_.end() - 1);
        for (std::size_t i = 0; i < lines.size(); ++i)
            byPosition_[static_cast<std::size_t>(next[positions.positionOfLine[i]]++)] = static_cast<int>(i);
    }

    // The union of the position's lines along their direction.
    std::vector<TExtent> Extent(std::size_t position) const {
        std::vector<TExtent> extents;
        for (int k = start_[position]; k < start_[position + 1]; ++k)
            extents.emplace_back(lines_[byPosition_[k]]->from, lines_[byPosition_[k]]->to);
        return UnionOf(std::move(extents));
    }

private:
    std::span<const TTableLine* const> lines_;
    std::vector<int> start_;
    std::vector<int> byPosition_;
};

// Two positions' lines overlap along more than half of the shorter one's length.
bool LinesOverlapMostly(const std::vector<TExtent>& a, const std::vector<TExtent>& b) {
    return CommonLength(a, b) > std::min(LengthOf(a), LengthOf(b)) / 2;
}

// One model line's share of the lines, each with its position and its index
// among all lines.
struct TLineOnModel {
    int modelLine;
    int position;
    int index;
};

// What the lines of one model line give its edges: how much of each edge
// their union covers, how many of its positions cover each edge on their own,
// and the line that covers most of it.
class TModelLineEdges {
public:
    TModelLineEdges(std::span<const TTableLine* const> lines, std::span<const double> crossLines)
        : lines_(lines),
          crossLines_(crossLines),
          covered_(crossLines.size() - 1),
          best_(crossLines.size() - 1),
          positionsCovering_(crossLines.size() - 1),
          bestOfCovering_(crossLines.size() - 1) {}

    // The lines of the model line, by position, each position's in store order.
    void Take(std::span<const TLineOnModel> onLine) {
        std::fill(covered_.begin(), covered_.end(), 0.0);
        std::fill(best_.begin(), best_.end(), TBest{});
        std::fill(positionsCovering_.begin(), positionsCovering_.end(), 0);
        std::vector<std::size_t> touched;
        AddCoverage(onLine, covered_, best_, touched);
        if (onLine.front().position == onLine.back().position) return;
        // Each position on its own, counting only the edges it touches.
        std::vector<double> positionCovered(covered_.size());
        std::vector<TBest> positionBest(covered_.size());
        for (auto group = onLine.begin(); group != onLine.end();) {
            const auto end = std::find_if(group, onLine.end(), [&](const TLineOnModel& l) {
                return l.position != group->position;
            });
            touched.clear();
            AddCoverage({group, end}, positionCovered, positionBest, touched);
            for (const std::size_t k : touched) {
                if (MoreThanHalf(k, positionCovered[k])) {
                    ++positionsCovering_[k];
                    bestOfCovering_[k] = positionBest[k];
                }
                positionCovered[k] = 0;
                positionBest[k] = {};
            }
            group = end;
        }
    }

    bool Drawn(std::size_t k) const { return MoreThanHalf(k, covered_[k]); }

    TBorder Border(std::size_t k) const {
        if (positionsCovering_[k] >= 2) return {TLineStyle::Double, TBorderWeight::Thin};
        const TBest& best = positionsCovering_[k] == 1 ? bestOfCovering_[k] : best_[k];
        return lines_[best.index]->border;
    }

private:
    struct TBest {
        double length = 0;
        int index = -1;
    };

    bool MoreThanHalf(std::size_t k, double length) const { return length > (crossLines_[k + 1] - crossLines_[k]) / 2; }

    // Calls f(edge, length) for every edge the extent overlaps.
    template <class F>
    void ForEachEdge(double from, double to, F f) const {
        for (std::size_t k = FirstEdgeReaching(crossLines_, from); k + 1 < crossLines_.size(); ++k) {
            if (crossLines_[k] >= to) break;
            const double length = Overlap(from, to, crossLines_[k], crossLines_[k + 1]);
            if (length > 0) f(k, length);
        }
    }

    // The union of the lines, each part of it counted once per edge, and the
    // line covering most of each edge; every edge they reach added to touched.
    void AddCoverage(std::span<const TLineOnModel> onLine, std::vector<double>& covered, std::vector<TBest>& best,
                     std::vector<std::size_t>& touched) const {
        std::vector<TExtent> extents;
        for (const TLineOnModel& l : onLine) {
            const TTableLine& line = *lines_[l.index];
            ForEachEdge(line.from, line.to, [&](std::size_t k, double length) {
                if (best[k].index < 0) touched.push_back(k);
                if (length > best[k].length) best[k] = {length, l.index};
            });
            extents.emplace_back(line.from, line.to);
        }
        for (const TExtent& e : UnionOf(std::move(extents)))
            ForEachEdge(e.first, e.second, [&](std::size_t k, double length) { covered[k] += length; });
    }

    std::span<const TTableLine* const> lines_;
    std::span<const double> crossLines_;
    std::vector<double> covered_;
    std::vector<TBest> best_;
    std::vector<int> positionsCovering_;
    std::vector<TBest> bestOfCovering_;
};

}  // namespace

TLinePositions PositionsOf(std::span<const TTableLine* const> lines, bool topFirst) {
    std::vector<int> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    const auto before = [&](int a, int b) { return topFirst ? lines[a]->at > lines[b]->at : lines[a]->at < lines[b]->at; };
    std::stable_sort(order.begin(), order.end(), before);
    TLinePositions positions;
    positions.positionOfLine.resize(lines.size());
    // A position lies where the first of its lines in store order lies.
    int first = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int i = order[k];
        if (k == 0 || std::fabs(lines[i]->at - lines[order[k - 1]]->at) > kSame) {
            positions.values.push_back(lines[i]->at);
            first = i;
        } else if (i < first) {
            positions.values.back() = lines[i]->at;
            first = i;
        }
        positions.positionOfLine[i] = static_cast<int>(positions.values.size()) - 1;
    }
    return positions;
}

std::vector<bool> TextsBetween(const TLinePositions& positions, const TTableDrawing& drawing, double TTableText::*along) {
    const std::vector<double>& values = positions.values;
    std::vector<bool> between(values.size(), false);
    if (values.size() < 2) return between;
    const bool descending = values.front() > values.back();
    for (const TTableText& t : drawing.texts) {
        const double v = t.*along;
        // The first position past v, going the way the positions go.
        const auto after = descending ? std::upper_bound(values.begin(), values.end(), v, std::greater<>())
                                      : std::upper_bound(values.begin(), values.end(), v);
        if (after == values.begin() || after == values.end()) continue;
        const double near = *std::prev(after), far = *after;
        if (std::fabs(v - near) > kBetween && std::fabs(far - v) > kBetween) between[after - values.begin()] = true;
    }
    return between;
}

TSnappedLines SnapPositions(const TLinePositions& positions, std::span<const TTableLine* const> lines,
                            const TSnapRule& rule) {
    const TLinesByPosition byPosition(lines, positions);
    const std::vector<double>& values = positions.values;
    const auto joins = [&](std::size_t i) {
        const double distance = std::fabs(values[i] - values[i - 1]);
        if (!(distance < rule.doubleReach) || rule.textBetween[i]) return false;
        return distance < rule.reach || LinesOverlapMostly(byPosition.Extent(i - 1), byPosition.Extent(i));
    };
    TSnappedLines snapped;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i == 0 || !joins(i)) snapped.lines.push_back(values[i]);
        snapped.lineOfPosition.push_back(static_cast<int>(snapped.lines.size()) - 1);
    }
    return snapped;
}

TBorder BorderOfLine(int lineType, int color, int width) {
    if (color == kAuxiliary || lineType == kAuxiliary) return {};
    return {StyleOfType(lineType), WeightOfWidth(width)};
}

TLinePen PenOf(const TBorder& border) {
    TLinePen pen;
    switch (border.style) {
    case TLineStyle::Dash: pen.lineType = 2; break;
    case TLineStyle::Dot: pen.lineType = 4; break;
    case TLineStyle::DashDot: pen.lineType = 5; break;
    case TLineStyle::DashDotDot: pen.lineType = 7; break;
    default: break;
    }
    if (border.weight == TBorderWeight::Medium) pen.width = 2;
    if (border.weight == TBorderWeight::Thick) pen.width = 4;
    return pen;
}

TEdges DrawEdges(std::span<const TTableLine* const> lines, const TLinePositions& positions,
                 const TSnappedLines& snapped, std::span<const double> crossLines) {
    TEdges edges;
    if (snapped.lines.empty() || crossLines.size() < 2) return edges;
    const std::size_t perLine = crossLines.size() - 1;
    edges.drawn.assign(snapped.lines.size() * perLine, false);
    edges.borders.assign(snapped.lines.size() * perLine, TBorder{});

    // The lines grouped by model line, then by position, each group in store order.
    std::vector<TLineOnModel> onModel;
    onModel.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int position = positions.positionOfLine[i];
        onModel.push_back({snapped.lineOfPosition[position], position, static_cast<int>(i)});
    }
    std::stable_sort(onModel.begin(), onModel.end(), [](const TLineOnModel& a, const TLineOnModel& b) {
        return std::tie(a.modelLine, a.position) < std::tie(b.modelLine, b.position);
    });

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

std::size_t NearestValue(std::span<const double> values, double v) {
    const bool descending = values.front() > values.back();
    const auto after = descending ? std::lower_bound(values.begin(), values.end(), v, std::greater<>())
                                  : std::lower_bound(values.begin(), values.end(), v);
    if (after == values.end()) return values.size() - 1;
    if (after == values.begin()) return 0;
    const auto before = std::prev(after);
    return static_cast<std::size_t>(std::fabs(*before - v) <= std::fabs(*after - v) ? before - values.begin()
                                                                                    : after - values.begin());
}
