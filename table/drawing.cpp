#include "table/drawing.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "common/MyFunc.h"
#include "table/grid.h"
#include "table/model_lines.h"

namespace {

constexpr double kStraight = 1e-10;  // how far a line may lean and still be horizontal or vertical

TTableLine TableLine(const TJwwEntLine& e, TLineDirection direction) {
    const bool horizontal = direction == TLineDirection::Horizontal;
    const double from = horizontal ? e.x1 : e.y1;
    const double to = horizontal ? e.x2 : e.y2;
    return {direction, horizontal ? e.y1 : e.x1, std::min(from, to), std::max(from, to), BorderOfLine(e.att.Ltp, e.att.Col, e.att.Wid),
            e.att.LGrp};
}

// Text kinds are numbered in the order of their keywords: ch, cv, cs, ...
constexpr int kVerticalKind = 1;  // "cv"

// Keeps the text's characters in the drawing's pool: a large table holds
// hundreds of thousands of short texts, each a string of its own otherwise.
void AddText(TTableDrawing& drawing, const TJwwEntText& t) {
    constexpr std::size_t kMostPooled = UINT32_MAX;
    if (drawing.textPool.size() + t.st.size() > kMostPooled) throw std::bad_alloc();
    const auto at = static_cast<std::uint32_t>(drawing.textPool.size());
    drawing.textPool += t.st;
    drawing.texts.push_back({t.x1, t.y1, t.x2, t.y2, t.mw, t.mh, t.att.LGrp, t.no == kVerticalKind, at,
                             static_cast<std::uint32_t>(t.st.size())});
}

}  // namespace

TLineDirection DirectionOf(const TJwwEntLine& e) {
    const double dx = std::fabs(e.x2 - e.x1);
    const double dy = std::fabs(e.y2 - e.y1);
    if (dy < kStraight && dx > kStraight) return TLineDirection::Horizontal;
    if (dx < kStraight && dy > kStraight) return TLineDirection::Vertical;
    return TLineDirection::None;
}

void AddToDrawing(TTableDrawing& drawing, const TJGdata& jg) {
    for (const TJwwEntLine& e : Used(jg.EntLine, jg.EntLineN)) {
        const TLineDirection direction = DirectionOf(e);
        if (direction != TLineDirection::None) {
            drawing.lines.push_back(TableLine(e, direction));
        } else if (const TBorder border = BorderOfLine(e.att.Ltp, e.att.Col, e.att.Wid); border.Shown()) {
            drawing.slanted.push_back({e.x1, e.y1, e.x2, e.y2, border});
        }
    }
    const auto texts = Used(jg.EntText, jg.EntTextN);
    for (const TJwwEntText& t : texts)
        if (!StripSpaces(t.st).empty()) AddText(drawing, t);
    drawing.textsRead += static_cast<int>(texts.size());
    drawing.groupScales = jg.LGrpScale;
}

TTableDrawing DrawingOf(const TJGdata& jg) {
    TTableDrawing drawing;
    AddToDrawing(drawing, jg);
    return drawing;
}
