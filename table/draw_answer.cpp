#include "table/draw_answer.h"

#include <cmath>

#include "table/sheet_sizes.h"

namespace {

constexpr int kLayerGroups = 16;
constexpr int kFirstTextKind = 1;
constexpr int kLastTextKind = 10;

bool Positive(double value) { return std::isfinite(value) && value > 0; }

}  // namespace

TDrawStyle WriteStateStyle(const TJGdata& jg, double left, double top) {
    TDrawStyle style;
    style.left = left;
    style.top = top;
    const bool group = jg.CurLGrp >= 0 && jg.CurLGrp < kLayerGroups;
    const double scale = group ? jg.LGrpScale[static_cast<std::size_t>(jg.CurLGrp)] : 1;
    style.scale = Positive(scale) ? scale : 1;
    const bool styleKind = jg.CurMjs >= kFirstTextKind && jg.CurMjs <= kLastTextKind;
    const TJwwMojisyu kind = styleKind ? jg.Mojisyu[static_cast<std::size_t>(jg.CurMjs)]
                                       : TJwwMojisyu{jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC};
    const bool sized = Positive(kind.MjsW) && Positive(kind.MjsH);
    style.charWidth = sized ? kind.MjsW : kDefaultTextMillimetres;
    style.charHeight = sized ? kind.MjsH : kDefaultTextMillimetres;
    style.charSpacing = sized && std::isfinite(kind.MjsD) ? kind.MjsD : 0;
    return style;
}

void QueueDrawnTable(TJGdata& jg, const TDrawnTable& table) {
    jg.S_LGrp(jg.CurLGrp);
    jg.S_Lay(jg.CurLay);
    EmitDrawnTable(jg, table);
}
