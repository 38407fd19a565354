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


// Keeps the text's characters in the drawing's pool: a large table holds
// hundreds of thousands of short texts, each a string of its own otherwise.
// `entity` counts the texts of every batch read so far.
void AddText(TTableDrawing& drawing, const TJwwEntText& t, std::size_t entity) {
    constexpr std::size_t kMostPooled = UINT32_MAX;
    if (drawing.textPool.size() + t.st.size() > kMostPooled || entity > kMostPooled) throw std::bad_alloc();
    const auto at = static_cast<std::uint32_t>(drawing.textPool.size());
    drawing.textPool += t.st;
    // Layer groups are 0 to 15; any other number has no scale of its own.
    const auto group = static_cast<std::uint8_t>(t.att.LGrp >= 0 && t.att.LGrp < 16 ? t.att.LGrp : UINT8_MAX);
    drawing.texts.push_back({t.x1, t.y1, t.x2, t.y2, t.mw, t.mh, at, static_cast<std::uint32_t>(t.st.size()),
                             static_cast<std::uint32_t>(entity), group, IsVerticalText(t)});
}

}  // namespace

bool IsVerticalText(const TJwwEntText& t) { return t.no == kVerticalTextKind; }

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
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!StripSpaces(texts[i].st).empty()) AddText(drawing, texts[i], static_cast<std::size_t>(drawing.textsRead) + i);
    drawing.textsRead += static_cast<int>(texts.size());
    drawing.groupScales = jg.LGrpScale;
}

TTableDrawing DrawingOf(const TJGdata& jg) {
    TTableDrawing drawing;
    AddToDrawing(drawing, jg);
    return drawing;
}
