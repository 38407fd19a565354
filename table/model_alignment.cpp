// Alignment evidence from the texts of a column.
#include "table/model_alignment.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

double Start(const TTextSpan& s) { return s.start; }
double End(const TTextSpan& s) { return s.end; }
double Middle(const TTextSpan& s) { return s.Middle(); }

struct TKind {
    THorizontalAlign align;
    double (*key)(const TTextSpan&);
};

// In the order ties go.
constexpr std::array<TKind, 3> kKinds = {{
    {THorizontalAlign::Left, Start},
    {THorizontalAlign::Center, Middle},
    {THorizontalAlign::Right, End},
}};

constexpr int kNoGroup = -1;

// Groups of texts whose keys follow each other within reach; for each text
// its group, or kNoGroup where its group holds no two texts of different
// widths.
struct TGroups {
    std::vector<int> groupOf;
    std::vector<int> sizes;
};

// Whether the texts' widths differ by at least the character width.
class TWidthRange {
public:
    void Add(double width) {
        narrowest_ = std::min(narrowest_, width);
        widest_ = std::max(widest_, width);
    }
    bool Differs(double characterWidth) const { return widest_ - narrowest_ >= characterWidth; }

private:
    double narrowest_ = 1e308;
    double widest_ = -1e308;
};

TGroups GroupsOf(std::span<const TColumnText> texts, double (*key)(const TTextSpan&), double snap, double characterWidth) {
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return key(texts[a].span) < key(texts[b].span); });
    TGroups groups{std::vector<int>(texts.size(), kNoGroup), {}};
    for (std::size_t first = 0; first < order.size();) {
        std::size_t end = first + 1;
        while (end < order.size() && key(texts[order[end]].span) - key(texts[order[end - 1]].span) <= snap) ++end;
        TWidthRange widths;
        for (std::size_t k = first; k < end; ++k) widths.Add(texts[order[k]].span.Width());
        if (end - first >= 2 && widths.Differs(characterWidth)) {
            for (std::size_t k = first; k < end; ++k) groups.groupOf[order[k]] = static_cast<int>(groups.sizes.size());
            groups.sizes.push_back(static_cast<int>(end - first));
        }
        first = end;
    }
    return groups;
}

// The kind of group a text takes: the largest of its groups.
int ChosenKind(const std::array<TGroups, 3>& groups, std::size_t text, THorizontalAlign own) {
    int chosen = kNoGroup;
    int size = 0;
    for (int kind = 0; kind < static_cast<int>(kKinds.size()); ++kind) {
        const int group = groups[kind].groupOf[text];
        if (group == kNoGroup) continue;
        const int groupSize = groups[kind].sizes[group];
        const bool ownWinsTie = groupSize == size && kKinds[kind].align == own;
        if (groupSize > size || ownWinsTie) {
            chosen = kind;
            size = groupSize;
        }
    }
    return chosen;
}

}  // namespace

std::vector<THorizontalAlign> ColumnAlignments(std::span<const TColumnText> texts, double snap, double characterWidth) {
    std::vector<THorizontalAlign> aligns(texts.size(), THorizontalAlign::None);
    if (!(characterWidth > 0)) return aligns;  // no width to tell texts apart by
    std::array<TGroups, 3> groups;
    for (std::size_t kind = 0; kind < kKinds.size(); ++kind)
        groups[kind] = GroupsOf(texts, kKinds[kind].key, snap, characterWidth);
    std::vector<int> chosen(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) chosen[i] = ChosenKind(groups, i, texts[i].own);

    // What each group keeps once every text has taken its own.
    std::array<std::vector<int>, 3> kept;
    std::array<std::vector<TWidthRange>, 3> keptWidths;
    for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
        kept[kind].assign(groups[kind].sizes.size(), 0);
        keptWidths[kind].assign(groups[kind].sizes.size(), TWidthRange{});
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (chosen[i] == kNoGroup) continue;
        const int group = groups[chosen[i]].groupOf[i];
        ++kept[chosen[i]][group];
        keptWidths[chosen[i]][group].Add(texts[i].span.Width());
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (chosen[i] == kNoGroup) continue;
        const int group = groups[chosen[i]].groupOf[i];
        if (kept[chosen[i]][group] >= 2 && keptWidths[chosen[i]][group].Differs(characterWidth))
            aligns[i] = kKinds[chosen[i]].align;
    }
    return aligns;
}
